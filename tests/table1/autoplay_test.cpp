// The built-in player: in-process on the first table, and as the real program
// with --autoplay.
#include <gtest/gtest.h>

#include "support/program_run.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/autoplay.h"
#include "platform/events.h"
#include "playfield/flippers.h"
#include "playfield/spring_launcher.h"
#include "table/manager_input_setting.h"
#include "table1/table1_fixture.h"

namespace {

using namespace table1_test;
using platform::ObjectRef;
using platform::Vec3;

// Keeps a pointer to the player while the input owns it.
app::Autoplay* installAutoplay(Table1& t) {
    auto player = std::make_unique<app::Autoplay>(t.engine);
    app::Autoplay* p = player.get();
    t.engine.input().setBackend(std::move(player));
    return p;
}

TEST(Autoplay, StartsAGameThenPullsThePlungerFully) {
    Table1 t;
    std::vector<nlohmann::json> seen;
    t.engine.events().setObserver([&](const nlohmann::json& e) { seen.push_back(e); });
    installAutoplay(t);
    ASSERT_FALSE(t.gm->b_Game);
    t.seconds(1.0f);
    EXPECT_FALSE(t.gm->b_Game) << "starts only after its delay";
    t.seconds(1.0f);
    ASSERT_TRUE(t.gm->b_Game);
    // The served ball lands on the plunger; the player pulls it all the way and lets go.
    auto* launcher = t.object("Plunger")->getComponent<playfield::Spring_Launcher>();
    float deepest = 0.0f;
    bool launched = false;
    for (int i = 0; i < 2500 && !launched; ++i) {
        t.step();
        deepest = std::min(deepest, t.object("Plunger")->localPosition().z);
        for (platform::SceneObject* b : t.engine.world().findAllWithTag("Ball"))
            if (t.toTable(b->position()).z > 0.0f) launched = true;
    }
    EXPECT_TRUE(launched);
    EXPECT_NEAR(deepest, launcher->Spring_Min_Position, 1e-4f) << "a full pull";
    int starts = 0, plunges = 0;
    for (const auto& e : seen) {
        if (e["event"] != "autoplay") continue;
        if (e["action"] == "start") ++starts;
        if (e["action"] == "plunge") ++plunges;
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(plunges, 1);
}

// A window that draws 7 frames a second plays only the table's longest frame of
// each: the player's holds must last in game time, or its pull comes out short.
TEST(Autoplay, SlowFramesStillGetAFullPull) {
    Table1 t;
    installAutoplay(t);
    const float slowFrame = 1.0f / 7.0f;
    ASSERT_GT(slowFrame, t.engine.time().maximumDeltaTime);
    auto* launcher = t.object("Plunger")->getComponent<playfield::Spring_Launcher>();
    float deepest = 0.0f;
    bool launched = false;
    for (int i = 0; i < 400 && !launched; ++i) {
        t.engine.runFrame(slowFrame);
        deepest = std::min(deepest, t.object("Plunger")->localPosition().z);
        for (platform::SceneObject* b : t.engine.world().findAllWithTag("Ball"))
            if (t.toTable(b->position()).z > 0.0f) launched = true;
    }
    EXPECT_TRUE(launched);
    EXPECT_NEAR(deepest, launcher->Spring_Min_Position, 1e-4f) << "a full pull";
}

TEST(Autoplay, FlipsABallRollingOntoABatAndLeavesAnEmptyTableAlone) {
    Table1 t;
    installAutoplay(t);
    t.seconds(2.5f);  // game started, ball on the plunger
    ASSERT_TRUE(t.gm->b_Game);
    auto balls = t.engine.world().findAllWithTag("Ball");
    ASSERT_EQ(balls.size(), 1u);
    ObjectRef b(balls.front());
    platform::HingeJoint* left = t.hinge("Flipper_Left");
    platform::HingeJoint* right = t.hinge("Flipper_Right");
    // Nothing near the bats: they stay down.
    float highest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        t.step();
        highest = std::max({highest, left->angle(), right->angle()});
    }
    EXPECT_LT(highest, 5.0f);
    // A ball rolling down the left inlane onto the left bat gets flipped (unless the
    // player misses it, which the seed decides: try a few balls).
    int flipped = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        t.place(b, -1.9f, -2.3f, Vec3(0.0f, 0.0f, -1.0f));
        bool up = false;
        for (int i = 0; i < 800 && t.stepWith(b); ++i) up = up || left->angle() > 30.0f;
        flipped += up;
        if (!t.alive(b)) break;
    }
    EXPECT_GE(flipped, 3);
}

TEST(Autoplay, PressesTheKeysTheTableIsBoundTo) {
    Table1 t;
    // The table plays through named buttons: bind the plunger and the left bat to other keys.
    ASSERT_TRUE(t.manager->getComponent<table::Manager_Input_Setting>()->_Input_GetButton);
    platform::InputConfig config = t.engine.input().config();
    config.buttons["Plunger"] = {"space"};
    config.buttons["Flipper_Left"] = {"a"};
    config.axes["Flipper_Left"].positive = {"a"};
    config.axes["Flipper_Left"].controllerAxes.clear();
    t.engine.input().setConfig(config);
    installAutoplay(t);
    t.seconds(2.5f);
    ASSERT_TRUE(t.gm->b_Game) << "started with the plunger binding";
    EXPECT_FALSE(t.engine.input().getKey("return"));
    ObjectRef b(t.engine.world().findAllWithTag("Ball").front());
    bool aHeld = false, shiftHeld = false, up = false;
    for (int attempt = 0; attempt < 5 && !up; ++attempt) {
        t.place(b, -1.9f, -2.3f, Vec3(0.0f, 0.0f, -1.0f));
        for (int i = 0; i < 800 && t.stepWith(b); ++i) {
            aHeld = aHeld || t.engine.input().getKey("a");
            shiftHeld = shiftHeld || t.engine.input().getKey("left shift");
            up = up || t.hinge("Flipper_Left")->angle() > 30.0f;
        }
        if (!t.alive(b)) break;
    }
    EXPECT_TRUE(aHeld);
    EXPECT_FALSE(shiftHeld);
    EXPECT_TRUE(up);
}

using RunResult = testing_support::ProgramRun;
RunResult run(const std::string& args) { return testing_support::runProgram(args); }

TEST(Autoplay, AMinuteOfHeadlessPlayScoresAndRepeatsWithTheSameSeed) {
    const std::string args = "--headless --scene 1 --autoplay --seconds 60 --events --seed 4";
    const RunResult a = run(args);
    ASSERT_EQ(a.status, 0) << a.out;
    int best = 0, flips = 0, plunges = 0;
    for (const auto& e : a.events) {
        if (e["event"] == "score") best = std::max(best, e["score"].get<int>());
        if (e["event"] == "autoplay" && e["action"] == "flip") ++flips;
        if (e["event"] == "autoplay" && e["action"] == "plunge") ++plunges;
    }
    EXPECT_GT(best, 0);
    EXPECT_GT(flips, 0);
    EXPECT_GT(plunges, 0);
    std::printf("[ figures ] 60 s of autoplay, seed 4: best score %d, %d flips, %d plunges\n", best, flips, plunges);

    const RunResult b = run(args);
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(a.repeatable(), b.repeatable()) << "same seed, same game";
    const RunResult c = run("--headless --scene 1 --autoplay --seconds 60 --events --seed 5");
    EXPECT_NE(a.repeatable(), c.repeatable()) << "another seed plays another game";
}

}  // namespace

namespace {

// A shorter form of the hour-long soak: the built-in player on the real table,
// ten minutes of game time. No ball may leave the table or get stuck, and the
// games go on (at least one ball ends about every half minute).
TEST(Autoplay, TenMinutesOfPlayLoseNoBallAndGetNoneStuck) {
    const RunResult r = run("--headless --scene 1 --autoplay --seconds 600 --seed 1");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(r.summary.is_object()) << r.out;
    EXPECT_EQ(r.summary["sim_seconds"], 600.0);
    EXPECT_EQ(r.summary["ball_escapes"], 0);
    EXPECT_EQ(r.summary["stuck_balls"], 0);
    EXPECT_GE(r.summary["balls_drained"].get<int>(), 20);
    EXPECT_GE(r.summary["games"].get<int>(), 5);
    EXPECT_GT(r.summary["best_score"].get<int>(), 0);
    std::printf("[ figures ] %s\n", r.summary.dump().c_str());
}

}  // namespace
