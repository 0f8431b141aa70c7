/*
 * Opens and closes a door around a passing ball, using two volumes that share one class. An
 * instance with b_Exit clear lowers obj_Door when a ball enters, and one with b_Exit set raises it
 * when a ball leaves. Each ignores the other's event and whatever is not a ball.
 */
#include "playfield/door_spring_launcher.h"

#include "platform/class_builder.h"
#include "platform/math.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"
#include "playfield/playfield_common.h"

namespace playfield {

using platform::Vec3;

PLATFORM_REGISTER(Door_Spring_Launcher) {
    b.field("obj_Door", &Door_Spring_Launcher::obj_Door);
    b.field("b_Exit", &Door_Spring_Launcher::b_Exit);
}

void Door_Spring_Launcher::onTriggerEnter(platform::Collider& other) {
    if (b_Exit || !isBall(ownerOf(other))) return;
    platform::SceneObject* door = obj_Door.get();
    if (!door) return;
    Vec3 p = door->localPosition();
    p.y = -1.0f;
    door->setLocalPosition(p);
    // A trigger collider stops nothing, so the ball gets through even where the lowered door still
    // overlaps its path.
    if (auto* c = door->getComponent<platform::Collider>()) c->setTrigger(true);
}

void Door_Spring_Launcher::onTriggerExit(platform::Collider& other) {
    if (!b_Exit || !isBall(ownerOf(other))) return;
    if (platform::SceneObject* door = obj_Door.get()) {
        Vec3 p = door->localPosition();
        p.y = 0.0f;
        door->setLocalPosition(p);
    }
    // The closer sits on the door itself, so its own volume is the door's.
    if (auto* c = object().getComponent<platform::Collider>()) c->setTrigger(false);
}

}  // namespace playfield
