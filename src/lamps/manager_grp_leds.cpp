/*
 * Passes the scene's lamp list at start to the Manager_Led_Animation on the same object, if there
 * is one.
 */
#include "lamps/manager_grp_leds.h"

#include "lamps/manager_led_animation.h"
#include "platform/class_builder.h"
#include "platform/scene_object.h"

namespace lamps {

void Manager_Grp_Leds::onStart() {
    if (auto* group = object().getComponent<Manager_Led_Animation>()) group->Init_Obj_Led_Animation(obj_Led);
}

PLATFORM_REGISTER(Manager_Grp_Leds) { b.field("obj_Led", &Manager_Grp_Leds::obj_Led); }

}  // namespace lamps
