/*
 * Turns a needle towards target_Fixed or, with b_follow set, towards the ball while its local z is
 * above followAboveZ.
 */
#include "playfield/kompas.h"

#include "platform/class_builder.h"
#include "platform/scene_object.h"
#include "playfield/look_at.h"

namespace playfield {

PLATFORM_REGISTER(Kompas) {
    b.field("Ball", &Kompas::Ball);
    b.field("b_follow", &Kompas::b_follow);
    b.field("target_Fixed", &Kompas::target_Fixed);
    b.field("followAboveZ", &Kompas::followAboveZ);
}

void Kompas::onUpdate() {
    if (!b_follow) {
        if (target_Fixed) lookAt(object(), *target_Fixed);
        return;
    }
    if (Ball && Ball->localPosition().z > followAboveZ) {
        // Only the turn about the vertical: the needle stays flat on its card.
        platform::Quat q;
        // When lookRotation returns false the needle keeps its last turn.
        if (lookRotation(Ball->position() - object().position(), object().up(), q))
            object().setLocalEulerAngles(platform::Vec3(0.0f, platform::eulerDegreesFromQuat(q).y, 0.0f));
    } else {
        // Repeated on each frame without a ball in range, so a new ball is picked up.
        Ball = findWithTag("Ball");
    }
}

}  // namespace playfield
