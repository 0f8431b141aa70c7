// One physics step of a table-sized scene: a rolling ball, two hinged flippers
// with their motors on, and 300 static volumes (posts, walls, targets, sensors).
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/world.h"

using namespace platform;

namespace {

void buildTable(Engine& engine) {
    World& w = engine.world();
    engine.physics().setGravity(Vec3(0, -9.81f, -4.0f));
    SceneObject* table = w.createObject("table");
    SceneObject* floor = w.createObject("playfield", table);
    floor->setLocalPosition(Vec3(0, -0.05f, 0));
    floor->addComponent<BoxCollider>()->setSize(Vec3(5, 0.1f, 10));
    // 299 more static volumes spread over the playfield; every tenth a trigger.
    for (int i = 0; i < 299; ++i) {
        SceneObject* o = w.createObject("volume", table);
        const float x = -2.3f + float(i % 13) * 0.38f;
        const float z = -3.3f + float(i / 13) * 0.34f;  // clear of the flippers
        o->setLocalPosition(Vec3(x, 0.15f, z));
        if (i % 3 == 0) {
            auto* c = o->addComponent<CylinderCollider>();
            c->setRadius(0.05f);
            c->setHeight(0.3f);
        } else {
            o->addComponent<BoxCollider>()->setSize(Vec3(0.08f, 0.3f, 0.08f));
        }
        if (i % 10 == 0) o->getComponent<Collider>()->setTrigger(true);
    }
    for (int side : {-1, 1}) {
        SceneObject* bat = w.createObject(side < 0 ? "flipper left" : "flipper right", table);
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
    }
    SceneObject* ball = w.createObject("ball");
    ball->setPosition(Vec3(0.1f, 0.135f, 3.0f));
    ball->addComponent<SphereCollider>()->setRadius(0.135f);
    auto* rb = ball->addComponent<RigidBody>();
    rb->setMass(0.08f);
    rb->setContinuousCollision(true);
    rb->setVelocity(Vec3(1.5f, 0, -6));
}

void BM_PhysicsStepOfTable(benchmark::State& state) {
    Engine engine;
    engine.setFixedDeltaTime(0.002f);
    buildTable(engine);
    engine.runFrame(0.002f);
    PhysicsWorld& physics = engine.physics();
    for (auto _ : state) physics.step(0.002f);
    state.counters["bodies"] = physics.bodyCount();
    state.counters["objects"] = physics.collisionObjectCount();
}
BENCHMARK(BM_PhysicsStepOfTable)->Unit(benchmark::kMicrosecond);

}  // namespace
