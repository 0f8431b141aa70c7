#include "playfield/toys.h"

#include "platform/class_builder.h"

namespace playfield {

PLATFORM_REGISTER(Toys) {
    b.field("Mode_Pause", &Toys::Mode_Pause);
    b.op("Pause_Anim", &Toys::Pause_Anim);
}

}  // namespace playfield
