#include "playfield/toys.h"

#include "platform/class_builder.h"
#include "platform/scene_object.h"
#include "playfield/playfield_common.h"

namespace playfield {

PLATFORM_REGISTER(Toys) {
    b.field("Mode_Pause", &Toys::Mode_Pause);
    b.op("Pause_Anim", &Toys::Pause_Anim);
    b.op("PlayAnimationNumber", &Toys::PlayAnimationNumber);
}

void Toys::PlayAnimationNumber(int num) {
    emitEvent(*this, "toy_animation", {{"toy", object().name()}, {"number", num}});
}

}  // namespace playfield
