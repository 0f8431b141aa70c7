#include "stand_ins.h"

#include "platform/class_builder.h"

namespace lamps_test {

PLATFORM_REGISTER(StandInManager) {
    b.field("multiplier", &StandInManager::multiplier);
    b.field("b_ExtraBall", &StandInManager::b_ExtraBall);
    b.field("b_Ball_Saver", &StandInManager::b_Ball_Saver);
    b.field("b_Pause", &StandInManager::b_Pause);
    lamps::describeTableLampSequenceFields(b, &StandInManager::lampSequences);
    b.op("PlayMultiLeds", &StandInManager::PlayMultiLeds);
    b.op("F_PlayMultiLeds", &StandInManager::F_PlayMultiLeds);
    b.op("checkGlobalAnimationEnded", &StandInManager::checkGlobalAnimationEnded);
    b.op("HowManyAnimation", &StandInManager::HowManyAnimation);
}

PLATFORM_REGISTER(StandInMission) { b.op("Init_Leds_State", &StandInMission::Init_Leds_State); }

}  // namespace lamps_test
