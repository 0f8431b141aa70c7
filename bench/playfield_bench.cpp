// Cost of the playfield behaviours in one physics step: the same closed table
// with three balls, two flippers, bumpers, slingshots, targets and rollovers,
// once as bare bodies and volumes and once with every playfield behaviour on.
// The difference between the two is what the behaviours add to a step.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_table.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/trail_renderer.h"
#include "platform/world.h"
#include "playfield/ball.h"
#include "playfield/bumper.h"
#include "playfield/flippers.h"
#include "playfield/rollovers.h"
#include "playfield/target.h"
#include "table/manager_game.h"
#include "table/manager_input_setting.h"

using namespace platform;

namespace {

// Fifty zero samples, so a hit has a real clip to play that makes no sound. Each call builds a new
// clip, and the four bumpers share none.
std::shared_ptr<AudioClip> shortClip() {
    return std::make_shared<AudioClip>("hit", 1, 1000, std::vector<int16_t>(50, 0));
}

// Lays out the same table for both runs. With `behaviours` on it only adds components, their
// settings and one child object per ball; the shapes, places and starting velocities are set alike
// either way, which is what makes the two timings comparable.
void buildTable(Engine& engine, bool behaviours) {
    World& w = engine.world();
    engine.setFixedDeltaTime(0.002f);
    engine.physics().setGravity(Vec3(0, -9.81f, -4.0f));
    // Closed by endCreationBatch at the end of the function. Everything is created and configured
    // between the two calls, so an early return added in between would leave the batch open.
    w.beginCreationBatch();
    SceneObject* m = w.createObject("Manager_Game");
    // Added in the bare run too, unlike Manager_Game on the next line.
    m->addComponent<table::Manager_Input_Setting>();
    if (behaviours) m->addComponent<table::Manager_Game>();

    // Adds a box with a collider and no rigid body. `size` is the full extent and `pos` the
    // centre. The object is returned so that callers can turn it or put a behaviour on it.
    auto box = [&](const char* name, Vec3 pos, Vec3 size, bool trigger = false) {
        SceneObject* o = w.createObject(name);
        o->setPosition(pos);
        auto* c = o->addComponent<BoxCollider>();
        c->setSize(size);
        c->setTrigger(trigger);
        c->setMaterial({0.2f, 0.6f});
        return o;
    };
    // The floor's top is at y = -0.05 + 0.05 = 0 and the lid's underside at 0.4 - 0.05 = 0.35,
    // which leaves a ball 0.27 across 0.08 of headroom. The walls' inner faces stand at x = ±2.5
    // and z = ±5, flush with the floor's edges, so the balls stay in play however long the run
    // lasts.
    box("floor", Vec3(0, -0.05f, 0), Vec3(5, 0.1f, 10));
    box("lid", Vec3(0, 0.4f, 0), Vec3(5, 0.1f, 10));
    box("wall l", Vec3(-2.55f, 0.15f, 0), Vec3(0.1f, 0.4f, 10));
    box("wall r", Vec3(2.55f, 0.15f, 0), Vec3(0.1f, 0.4f, 10));
    box("wall top", Vec3(0, 0.15f, 5.05f), Vec3(5, 0.4f, 0.1f));
    box("wall bottom", Vec3(0, 0.15f, -5.05f), Vec3(5, 0.4f, 0.1f));

    for (int i = 0; i < 4; ++i) {
        SceneObject* o = w.createObject("bumper");
        // A zigzag: x = -1.2, -0.4, 0.4, 1.2 with z = 2.0, 2.5, 2.0, 2.5. Neighbouring centres are
        // about 0.94 apart, so with a radius of 0.25 each the gap is about 0.44 and a ball fits
        // through.
        o->setPosition(Vec3(-1.2f + 0.8f * float(i), 0.15f, 2.0f + 0.5f * float(i % 2)));
        auto* c = o->addComponent<CylinderCollider>();
        c->setRadius(0.25f);
        c->setHeight(0.3f);
        if (behaviours) {
            o->addComponent<AudioSource>()->playOnAwake = false;
            auto* bj = o->addComponent<playfield::Bumper_js>();
            bj->bumperForce = 4.0f;
            bj->Sfx_Hit = shortClip();
        }
    }
    for (int side : {-1, 1}) {
        SceneObject* o = box("sling", Vec3(float(side) * 1.6f, 0.15f, -2.5f), Vec3(0.1f, 0.3f, 1.2f));
        // Mirrors the pair: side -1 turns by +70 degrees and side 1 by -70. The 1.2 long edge
        // starts along z and ends up mostly across the table.
        o->setRotation(quatFromEulerDegrees(Vec3(0, float(side) * -70.0f, 0)));
        if (behaviours) o->addComponent<playfield::Slingshot>();
    }
    for (int i = 0; i < 5; ++i) {
        SceneObject* t = box("target", Vec3(-1.6f + 0.8f * float(i), 0.11f, 4.3f), Vec3(0.3f, 0.2f, 0.05f));
        // Targets 0, 2 and 4 are drop targets; 1 and 3 are not.
        if (behaviours) t->addComponent<playfield::Target>()->b_Drop_Target = (i % 2) == 0;
        // Same five columns as the targets, from x = -1.6 to 1.6, but made as triggers so that
        // balls pass through them.
        SceneObject* r = box("rollover", Vec3(-1.6f + 0.8f * float(i), 0.15f, 0.5f), Vec3(0.2f, 0.3f, 0.2f), true);
        if (behaviours) r->addComponent<playfield::Rollovers>();
    }
    for (int side : {-1, 1}) {
        SceneObject* bat = bench_table::addFlipperBat(w, "flipper", side);
        bat->setTag("Flipper");
        // addFlipperBat has already put the hinge on the bat and switched its motor on. The spring
        // is added to that same hinge, in both runs.
        auto* h = bat->getComponent<HingeJoint>();
        h->setUseSpring(true);
        h->setSpring({2.0f, 0.1f, 0.0f});
        if (behaviours) {
            bat->addComponent<AudioSource>()->playOnAwake = false;
            auto* f = bat->addComponent<playfield::Flippers>();
            f->b_Flipper_Left = side < 0;
            f->b_Flipper_Right = side > 0;
            // Called after the two side flags are set, so the flipper knows its side when it is
            // activated.
            f->F_Activate();
        }
    }
    for (int i = 0; i < 3; ++i) {
        // Ball 0 starts at (-1, 0.135, 1) with velocity (3, 0, -8), ball 1 at (0, 0.135, 2) with
        // (0.5, 0, -2), ball 2 at (1, 0.135, 3) with (-2, 0, 4). The height equals the ball's
        // radius, so each starts just touching the floor.
        SceneObject* ball = bench_table::addBall(w, Vec3(-1.0f + float(i), 0.135f, 1.0f + float(i)),
                                                 Vec3(3.0f - float(i) * 2.5f, 0, -8.0f + float(i) * 6.0f));
        ball->setTag("Ball");
        if (behaviours) {
            auto* s = ball->addComponent<AudioSource>();
            s->playOnAwake = false;
            s->loop = true;
            s->clip = std::make_shared<AudioClip>("roll", 1, 1000, std::vector<int16_t>(1000, 0));
            ball->addComponent<TrailRenderer>();
            ball->addComponent<playfield::Ball>();
            w.createObject("kulka", ball);
        }
    }
    w.endCreationBatch();
}

// Each iteration: one frame of one physics step (so every frame hook runs once per step too).
void runSteps(benchmark::State& state, bool behaviours) {
    Engine engine;
    buildTable(engine, behaviours);
    // 100 steps before timing, so that start-up work is not measured.
    engine.runFor(0.2, 0.002f);
    int n = 0;
    for (auto _ : state) {
        // Flippers flick every quarter of a second so the balls stay lively.
        if (++n % 125 == 0) {
            // At n = 125 the quotient is 1, so the keys are set up; at 250 it is 2 and they go
            // down; at 375 they are released again. The bare run sets the keys as well, which
            // keeps the loops alike.
            const bool down = (n / 125) % 2 == 0;
            engine.input().setKey("left shift", down);
            engine.input().setKey("right shift", down);
        }
        engine.runFrame(0.002f);
    }
    state.SetItemsProcessed(state.iterations());
}

// The behaviours' own hooks for one step and one frame (3 balls, 2 flippers),
// without the simulation, plus one bumper and one target hit per iteration.
void BM_PlayfieldHooksPerStep(benchmark::State& state) {
    Engine engine;
    buildTable(engine, true);
    engine.runFor(0.2, 0.002f);
    World& w = engine.world();
    auto* bumper = w.findComponent<playfield::Bumper_js>();
    auto* target = w.findComponent<playfield::Target>();
    // The target found may be one of the drop targets. Clearing the flag makes the measured hit
    // the same kind whichever one it is.
    target->b_Drop_Target = false;
    SceneObject* ball = w.findWithTag("Ball");
    // One hand-made contact serves both hits in every iteration. Object, body and collider must
    // all belong to the same ball.
    Contact hit;
    hit.object = ball;
    hit.rigidBody = ball->getComponent<RigidBody>();
    hit.collider = ball->getComponent<Collider>();
    hit.relativeVelocity = Vec3(0, 0, 2);
    hit.points.push_back(ContactPoint{Vec3(0.0f), Vec3(0, 0, 1), 0.0f, nullptr, hit.collider});
    const Vec3 v = hit.rigidBody->velocity();
    for (auto _ : state) {
        w.runFixedUpdates();
        w.runUpdates();
        bumper->onContactBegin(hit);
        target->onContactBegin(hit);
        // No physics step runs in this loop, so a push given by a hit would carry over into the
        // next iteration. Restoring the velocity starts each one from the same state.
        hit.rigidBody->setVelocity(v);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PlayfieldStepBare(benchmark::State& state) { runSteps(state, false); }
void BM_PlayfieldStepWithBehaviours(benchmark::State& state) { runSteps(state, true); }

}  // namespace

BENCHMARK(BM_PlayfieldHooksPerStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayfieldStepBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayfieldStepWithBehaviours)->Unit(benchmark::kMicrosecond);
