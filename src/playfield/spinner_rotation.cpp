#include "playfield/spinner_rotation.h"

#include "platform/class_builder.h"

namespace playfield {

PLATFORM_REGISTER(Spinner_Rotation) {
    b.field("b_Pause", &Spinner_Rotation::b_Pause);
    b.op("F_Pause_Start", &Spinner_Rotation::F_Pause_Start);
    b.op("F_Pause_Stop", &Spinner_Rotation::F_Pause_Stop);
}

}  // namespace playfield
