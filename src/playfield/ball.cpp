#include "playfield/ball.h"

#include "platform/class_builder.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene_object.h"

namespace playfield {

PLATFORM_REGISTER(Ball) {
    b.field("Shake_Force", &Ball::Shake_Force);
    b.field("b_OnHole", &Ball::b_OnHole);
    b.field("tmp_vel", &Ball::tmp_vel);
    b.op("Ball_Shake", &Ball::Ball_Shake);
    b.op("Ball_Pause", &Ball::Ball_Pause);
}

void Ball::Ball_Shake(platform::Vec3 Direction) {
    if (auto* body = object().getComponent<platform::RigidBody>())
        body->addForce(Direction * Shake_Force, platform::ForceMode::VelocityChange);
}

void Ball::Ball_Pause() {
    if (b_OnHole) return;
    auto* body = object().getComponent<platform::RigidBody>();
    if (!body) return;
    if (body->isKinematic()) {
        body->setKinematic(false);
        body->setVelocity(tmp_vel);
    } else {
        tmp_vel = body->velocity();
        body->setKinematic(true);
    }
}

}  // namespace playfield
