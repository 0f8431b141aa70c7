#include "lamps/manager_led_animation.h"

#include "platform/class_builder.h"

namespace lamps {

PLATFORM_REGISTER(Manager_Led_Animation) {
    b.field("Led_Anim_isPlaying", &Manager_Led_Animation::Led_Anim_isPlaying);
    b.field("isPlaying_Pattern", &Manager_Led_Animation::isPlaying_Pattern);
    b.field("b_Pause", &Manager_Led_Animation::b_Pause);
    b.op("Play_New_Pattern", &Manager_Led_Animation::Play_New_Pattern);
    b.op("Pause_Anim", &Manager_Led_Animation::Pause_Anim);
}

}  // namespace lamps
