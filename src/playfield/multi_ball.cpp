#include "playfield/multi_ball.h"

#include "platform/class_builder.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"
#include "playfield/playfield_common.h"

namespace playfield {

PLATFORM_REGISTER(MultiBall) {
    b.field("Pause", &MultiBall::Pause);
    b.field("b_Part_1", &MultiBall::b_Part_1);
    b.field("b_Part_2", &MultiBall::b_Part_2);
    b.op("KickBack_MultiOnOff", &MultiBall::KickBack_MultiOnOff);
    b.op("F_Pause", &MultiBall::F_Pause);
    b.op("initHole", &MultiBall::initHole);
}

void MultiBall::setSolid(bool solid) {
    auto* box = object().getComponent<platform::BoxCollider>();
    if (!box || box->isTrigger() != solid) return;
    box->setTrigger(!solid);
    emitEvent(*this, "launcher_surface", {{"solid", solid}});
}

void MultiBall::KickBack_MultiOnOff() {
    if (auto* box = object().getComponent<platform::BoxCollider>()) setSolid(box->isTrigger());
}

void MultiBall::initHole() {
    b_Part_1 = true;
    b_Part_2 = true;
    setSolid(false);
}

}  // namespace playfield
