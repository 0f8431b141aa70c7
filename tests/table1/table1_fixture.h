// The first table loaded from assets/scenes/table1.json into a real engine,
// with helpers to place balls and read positions in the playfield's own frame
// (x across, z up the table, y off the surface).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/object_ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/world.h"
#include "table/manager_game.h"

namespace table1_test {

using platform::Vec3;

// Figures of the table's layout that the tests aim at (they mirror tools/tablegen/layout.h).
constexpr float kBallRadius = 0.135f;
constexpr float kHalfWidth = 2.5f;
constexpr float kHalfLength = 5.0f;
constexpr float kLaneWallX = 2.05f;
constexpr float kDrainZ = -4.5f;  // just above the drain volume's upper edge
constexpr float kFlipperLength = 0.85f;

inline platform::EngineConfig config(uint64_t seed = 1) {
    platform::EngineConfig c;
    c.headless = true;
    c.seed = seed;
    return c;
}

class Table1 {
public:
    explicit Table1(uint64_t seed = 1) : engine(config(seed)) {
        const auto errors = engine.scenes().loadSceneNow("scenes/table1.json");
        for (const auto& e : errors) ADD_FAILURE() << e;
        table = engine.world().find("Table");
        manager = engine.world().find("Manager_Game");
        if (manager) gm = manager->getComponent<table::Manager_Game>();
        step(1);  // every onStart has run
    }

    // One frame of exactly one physics step, so per-step checks see every step.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.runFrame(engine.time().fixedDeltaTime);
    }
    // One step; false once the ball is gone (drained), so callers stop reading it.
    bool stepWith(const platform::ObjectRef& b) {
        step();
        return alive(b);
    }
    void seconds(float s) { step(int(std::lround(s / engine.time().fixedDeltaTime))); }

    Vec3 toWorld(float x, float y, float z) const { return table->transformPoint(Vec3(x, y, z)); }
    Vec3 toTable(const Vec3& world) const {
        return glm::inverse(table->rotation()) * (world - table->position());
    }
    Vec3 dirToWorld(const Vec3& d) const { return table->rotation() * d; }
    Vec3 dirToTable(const Vec3& d) const { return glm::inverse(table->rotation()) * d; }

    // A ball from the table's own template, resting (or moving) at a playfield point.
    // Balls are held by generation-checked references: the drain destroys them.
    platform::ObjectRef ball(float x, float z, Vec3 velocityInTable = Vec3(0.0f)) {
        const size_t before = engine.world().findAllWithTag("Ball").size();
        gm->newBall(toWorld(x, kBallRadius + 0.002f, z));
        auto balls = engine.world().findAllWithTag("Ball");
        EXPECT_EQ(balls.size(), before + 1);
        platform::SceneObject* b = balls.back();
        body(b)->setVelocity(dirToWorld(velocityInTable));
        return b;
    }
    bool alive(const platform::ObjectRef& b) {
        for (auto* o : engine.world().findAllWithTag("Ball"))
            if (b == o) return true;
        return false;
    }
    static platform::RigidBody* body(const platform::ObjectRef& o) { return o->getComponent<platform::RigidBody>(); }
    Vec3 at(const platform::ObjectRef& b) const { return toTable(body(b)->position()); }
    Vec3 vel(const platform::ObjectRef& b) const { return dirToTable(body(b)->velocity()); }

    // Keys by name, as a player presses them; they stay as set until set again.
    void key(const std::string& name, bool down) { engine.input().setKey(name, down); }
    void tap(const std::string& name) {
        key(name, true);
        step();
        key(name, false);
        step();
    }
    // Starts a game with the plunger key (a table without an interface panel does so) and
    // lets the flippers take their key names; the served ball waits in the shooter lane.
    platform::ObjectRef startGame() {
        tap("return");
        step(2);
        auto balls = engine.world().findAllWithTag("Ball");
        EXPECT_EQ(balls.size(), 1u);
        return balls.empty() ? platform::ObjectRef() : platform::ObjectRef(balls.front());
    }
    // Moves a ball to a playfield point with a velocity (table frame).
    void place(const platform::ObjectRef& b, float x, float z, Vec3 velocityInTable = Vec3(0.0f)) {
        body(b)->setPosition(toWorld(x, kBallRadius + 0.002f, z));
        body(b)->setVelocity(dirToWorld(velocityInTable));
        body(b)->setAngularVelocity(Vec3(0.0f));
    }

    platform::SceneObject* object(const std::string& name) { return engine.world().find(name); }
    platform::HingeJoint* hinge(const std::string& flipper) {
        auto* o = object(flipper);
        return o ? o->getComponent<platform::HingeJoint>() : nullptr;
    }

    platform::Engine engine;
    platform::SceneObject* table = nullptr;
    platform::SceneObject* manager = nullptr;
    table::Manager_Game* gm = nullptr;
};

}  // namespace table1_test
