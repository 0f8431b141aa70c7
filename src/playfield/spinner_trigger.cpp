/*
 * Starts the spinner's flap with the ball's speed and a sign for its direction. In each physics
 * step onFixedUpdate looks for a ball both ways along the lane and keeps the side in dir, which
 * onTriggerEnter reads when the ball comes in.
 */
#include "playfield/spinner_trigger.h"

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene_object.h"
#include "playfield/playfield_common.h"
#include "playfield/spinner_rotation.h"

namespace playfield {

PLATFORM_REGISTER(Spinner_Trigger) {
    b.field("obj_Spinner", &Spinner_Trigger::obj_Spinner);
    b.field("spinner", &Spinner_Trigger::spinner);
    b.field("dir", &Spinner_Trigger::dir);
    b.field("lookAhead", &Spinner_Trigger::lookAhead, {0.0f, 100.0f});
}

void Spinner_Trigger::onStart() {
    spinner = obj_Spinner ? obj_Spinner->getComponent<Spinner_Rotation>() : nullptr;
}

void Spinner_Trigger::onFixedUpdate() {
    // The world's forward taken into the lane's own frame and used as a world
    // direction, so a lane turned by a quarter looks along its length.
    const platform::Vec3 d = object().inverseTransformDirection(platform::Vec3(0, 0, 1));
    const platform::Vec3 from = object().position();
    platform::PhysicsWorld& physics = engine().physics();
    platform::RaycastHit hit;
    // The forward ray wins when balls lie on both sides, and its hit saves the second ray. When
    // both miss, dir keeps its last value.
    if (physics.raycastForTag(from, d, lookAhead, kBallTag, hit)) {
        dir = 1;
        return;
    }
    if (physics.raycastForTag(from, -d, lookAhead, kBallTag, hit)) dir = -1;
}

void Spinner_Trigger::onTriggerEnter(platform::Collider& other) {
    if (!isBall(ownerOf(other))) return;
    platform::RigidBody* rb = other.attachedRigidBody();
    if (!rb || !spinner) return;
    // A length has no sign, so dir supplies it: velocity (0, 0, 3) with dir -1 gives Spin(-3), and
    // dir 0 gives Spin(0).
    spinner->Spin(glm::length(rb->velocity()) * static_cast<float>(dir));
}

}  // namespace playfield
