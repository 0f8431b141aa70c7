/*
 * Lowers or raises a door when a ball enters the trigger, through the Target component looked up
 * on obj_Gate at start.
 */
#include "playfield/gate.h"

#include "platform/class_builder.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"
#include "playfield/playfield_common.h"
#include "playfield/target.h"

namespace playfield {

PLATFORM_REGISTER(Gate) {
    b.field("b_Trigger_Open", &Gate::b_Trigger_Open);
    b.field("obj_Gate", &Gate::obj_Gate);
    b.field("target", &Gate::target);
}

// Without obj_Gate the target is null and a passing ball does nothing.
void Gate::onStart() { target = obj_Gate ? obj_Gate->getComponent<Target>() : nullptr; }

void Gate::onTriggerEnter(platform::Collider& other) {
    if (!isBall(ownerOf(other)) || !target) return;
    if (b_Trigger_Open) target->Desactivate_Object();
    else target->Activate_Object();
}

}  // namespace playfield
