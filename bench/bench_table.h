// Parts the table benchmarks build alike: a hinged flipper bat with its motor
// on, and a rolling ball.
#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/world.h"

namespace bench_table {

// A bat at (side x 0.9, 0.1, -4.2) hinged at its outer end, driven towards its
// upper limit (side -1: left, 1: right).
inline platform::SceneObject* addFlipperBat(platform::World& w, const char* name, int side,
                                            platform::SceneObject* parent = nullptr) {
    using namespace platform;
    SceneObject* bat = w.createObject(name, parent);
    bat->setLocalPosition(Vec3(float(side) * 0.9f, 0.1f, -4.2f));
    bat->addComponent<BoxCollider>()->setSize(Vec3(0.76f, 0.1f, 0.12f));
    auto* rb = bat->addComponent<RigidBody>();
    rb->setMass(0.5f);
    rb->setUseGravity(false);
    auto* h = bat->addComponent<HingeJoint>();
    h->setAnchor(Vec3(-float(side) * 0.38f, 0, 0));
    h->setAxis(Vec3(0, 1, 0));
    h->setUseLimits(true);
    h->setLimits({-25.0f, 25.0f});
    h->setMotor({float(side) * 1500.0f, 50.0f});
    h->setUseMotor(true);
    return bat;
}

// A ball of the table's size and mass, with continuous collision, moving at `velocity`.
inline platform::SceneObject* addBall(platform::World& w, platform::Vec3 position, platform::Vec3 velocity) {
    using namespace platform;
    SceneObject* ball = w.createObject("ball");
    ball->setPosition(position);
    ball->addComponent<SphereCollider>()->setRadius(0.135f);
    auto* rb = ball->addComponent<RigidBody>();
    rb->setMass(0.08f);
    rb->setContinuousCollision(true);
    rb->setVelocity(velocity);
    return ball;
}

}  // namespace bench_table
