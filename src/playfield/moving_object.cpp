#include "playfield/moving_object.h"

#include "platform/class_builder.h"

namespace playfield {

PLATFORM_REGISTER(movingObject) {
    b.field("Mode_Pause", &movingObject::Mode_Pause);
    b.op("Pause_Anim", &movingObject::Pause_Anim);
}

}  // namespace playfield
