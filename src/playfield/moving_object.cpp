/*
 * Slides a door one step a frame between local x 0 and endPosition. The door operations only set
 * b_openDoor and the movement happens in onUpdate, so a door reversed halfway turns back from
 * where it is.
 */
#include "playfield/moving_object.h"

#include "platform/class_builder.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "playfield/playfield_common.h"

namespace playfield {

PLATFORM_REGISTER(movingObject) {
    b.field("Mode_Pause", &movingObject::Mode_Pause);
    b.field("b_openDoor", &movingObject::b_openDoor);
    b.field("endPosition", &movingObject::endPosition);
    b.field("currentPos", &movingObject::currentPos);
    b.field("speed_Open", &movingObject::speed_Open, kPartSpeed);
    b.field("speed_Close", &movingObject::speed_Close, kPartSpeed);
    b.op("openDoor", &movingObject::openDoor);
    b.op("closeDoor", &movingObject::closeDoor);
    b.op("Pause_Anim", &movingObject::Pause_Anim);
}

void movingObject::onUpdate() {
    if (Mode_Pause) return;
    platform::Vec3 p = object().localPosition();
    if (p.x != endPosition && !b_openDoor) {
        // With currentPos at 0.98, endPosition 1 and a step of 0.05, moveTowards stops at exactly
        // 1, which lets the plain != above end the movement.
        currentPos = platform::moveTowards(currentPos, endPosition, speed_Close * time().deltaTime);
    } else if (p.x != 0.0f && b_openDoor) {
        currentPos = platform::moveTowards(currentPos, 0.0f, speed_Open * time().deltaTime);
    } else {
        return;
    }
    p.x = currentPos;
    object().setLocalPosition(p);
}

}  // namespace playfield
