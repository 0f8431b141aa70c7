// The run watch counts escaped and stuck balls on a small table of its own.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/run_watch.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderer.h"
#include "platform/scene_object.h"
#include "platform/world.h"

using namespace platform;

namespace {

// The engine runs without the program around it: each test steps it by hand and reads the totals
// straight from the watch. The floor is the only fixed piece, so the balls a test adds are the
// only ones counted.
class RunWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* floor = world.createObject("Floor");
        floor->setLocalScale(Vec3(4.0f, 0.2f, 4.0f));
        floor->addComponent<BoxCollider>();
        floor->addComponent<MeshRenderer>()->setPrimitive(MeshPrimitive::Cube);
    }
    SceneObject* addBall(const Vec3& at) {
        SceneObject* ball = world.createObject("Ball");
        ball->setTag("Ball");
        ball->setPosition(at);
        ball->setLocalScale(Vec3(0.27f));
        ball->addComponent<RigidBody>();
        ball->addComponent<SphereCollider>();
        return ball;
    }
    // Steps 1/60 s frames up to a time on the engine's own clock, and the watch looks at the world
    // after each one. The 1e-9 margin keeps rounding in the summed time from adding a frame, so
    // 2.0 s is 120 frames.
    void runFor(double seconds) {
        const double end = engine.time().time + seconds;
        while (engine.time().time < end - 1e-9) {
            engine.runFrame(1.0f / 60.0f);
            watch.afterFrame();
        }
    }

    Engine engine;
    World& world = engine.world();
    // Declared after the engine it is built on, so it is also destroyed before it.
    app::RunWatch watch{engine};
};

TEST_F(RunWatchTest, ABallRestingTwentySecondsIsStuckOnce) {
    addBall(Vec3(0.0f, 0.3f, 0.0f));
    runFor(19.5);
    EXPECT_EQ(watch.summary().stuckBalls, 0);
    // 19.5 s and then 20.5 s in total put the limit between the two checks, with room for the
    // short drop onto the floor.
    runFor(1.0);
    EXPECT_EQ(watch.summary().stuckBalls, 1);
    EXPECT_TRUE(world.findAllWithTag("Ball").empty()) << "the stuck ball is taken off the table";
    // Longer than a second full waiting time, so a repeated count would show.
    runFor(25.0);
    EXPECT_EQ(watch.summary().stuckBalls, 1);
}

TEST_F(RunWatchTest, ABallLeavingTheTableEscapes) {
    runFor(0.1);  // the table's volume is measured on the first frame
    SceneObject* ball = addBall(Vec3(0.0f, 0.3f, 0.0f));
    runFor(0.5);
    EXPECT_EQ(watch.summary().ballEscapes, 0);
    // Moved below the floor directly, so the escape doesn't depend on how a ball would roll off.
    ball->getComponent<RigidBody>()->setPosition(Vec3(0.0f, -5.0f, 0.0f));
    runFor(0.1);
    EXPECT_EQ(watch.summary().ballEscapes, 1);
    EXPECT_TRUE(world.findAllWithTag("Ball").empty());
}

TEST_F(RunWatchTest, SummaryLineCountsTheRun) {
    runFor(2.0);
    const auto line = nlohmann::json::parse(watch.summaryLine());
    EXPECT_EQ(line["summary"]["frames"], 120);
    EXPECT_EQ(line["summary"]["sim_seconds"], 2.0);
    EXPECT_EQ(line["summary"]["games"], 0);
    // Real time differs from run to run, so only its presence is checked.
    EXPECT_TRUE(line["summary"].contains("wall_seconds"));
}

TEST_F(RunWatchTest, SummaryCountsMissionsWonAndLost) {
    const char* outcomes[] = {"started", "part2", "completed", "failed", "multiball_ended", "reward", "failed"};
    // No frame runs here: the counts must come from the events as they are emitted. "completed"
    // occurs once but two wins are expected, so another of these outcomes also counts as one.
    for (const char* what : outcomes) engine.events().emit("mission", {{"mission", "Kraken Hunt"}, {"what", what}});
    const auto line = nlohmann::json::parse(watch.summaryLine());
    EXPECT_EQ(line["summary"]["missions_completed"], 2);
    EXPECT_EQ(line["summary"]["missions_failed"], 2);
}

}  // namespace
