#include "playfield/hole.h"

#include "platform/class_builder.h"

namespace playfield {

PLATFORM_REGISTER(Hole) {
    b.field("Pause", &Hole::Pause);
    b.field("b_Part_1", &Hole::b_Part_1);
    b.field("b_Part_2", &Hole::b_Part_2);
    b.field("b_Part_3", &Hole::b_Part_3);
    b.op("F_Pause", &Hole::F_Pause);
    b.op("initHole", &Hole::initHole);
}

}  // namespace playfield
