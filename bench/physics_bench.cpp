// One physics step of a table-sized scene: a rolling ball, two hinged flippers
// with their motors on, and 300 static volumes (posts, walls, targets, sensors).
#include <benchmark/benchmark.h>

#include "bench_table.h"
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
    for (int side : {-1, 1}) bench_table::addFlipperBat(w, side < 0 ? "flipper left" : "flipper right", side, table);
    bench_table::addBall(w, Vec3(0.1f, 0.135f, 3.0f), Vec3(1.5f, 0, -6));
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
