#include "missions/pause_mission.h"

#include "lamps/manager_led_animation.h"
#include "platform/class_builder.h"
#include "platform/scene_object.h"

namespace missions {

PLATFORM_REGISTER(Pause_Mission) {
    b.field("Pause", &Pause_Mission::Pause);
    b.field("Led", &Pause_Mission::Led);
    b.op("Start_Pause_Mission", &Pause_Mission::Start_Pause_Mission);
    b.op("Stop_Pause_Mission", &Pause_Mission::Stop_Pause_Mission);
    b.op("Return_Pause", &Pause_Mission::Return_Pause);
    b.op("Pause_Game", &Pause_Mission::Pause_Game);
}

void Pause_Mission::Start_Pause_Mission() {
    Pause = true;
    object().sendMessage("Pause_Start");
}

void Pause_Mission::Stop_Pause_Mission() {
    Pause = false;
    object().sendMessage("Pause_Stop");
}

void Pause_Mission::Pause_Game() {
    if (auto* leds = object().getComponent<lamps::Manager_Led_Animation>()) leds->Pause_Anim();
    object().sendMessage("Pause_Game_Mission");
}

}  // namespace missions
