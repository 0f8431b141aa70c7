// The coin mini-game through the real `pinball` binary: on a small table
// (tests/fixtures/minigame_table.json) the ball drops into the hole that opens
// the mini-game; the script starts it, jumps by key, touch and controller
// button, and lets the pirate crash. The event lines show the coins banked
// once and the ball kicked back into play after the mini-game has closed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace {

using nlohmann::json;
using testing_support::fixturePath;

const testing_support::ProgramRun& run() {
    static const testing_support::ProgramRun r = testing_support::runProgram(
        "--headless --events --scene-file " + fixturePath("minigame_table.json") + " --script " +
            fixturePath("minigame_run_script.txt") + " --seconds 8 --seed 3",
        false);
    return r;
}

int first(const std::vector<json>& ev, const std::string& type, size_t from = 0) {
    for (size_t i = from; i < ev.size(); ++i)
        if (ev[i]["event"] == type) return int(i);
    return -1;
}

TEST(MinigameRun, JumpsThenACrashBankTheCoinsAndTheHoleGivesTheBallBack) {
    const auto& r = run();
    ASSERT_EQ(r.status, 0) << r.out;
    const auto& ev = r.events;
    const int capture = first(ev, "hole_capture");
    const int start = first(ev, "minigame_start");
    const int crash = first(ev, "minigame_crash");
    const int banked = first(ev, "minigame_coins_banked");
    const int end = first(ev, "minigame_end");
    const int kick = first(ev, "hole_kick");
    ASSERT_GE(capture, 0) << r.out;
    ASSERT_GT(start, capture) << r.out;
    ASSERT_GT(crash, start) << r.out;
    ASSERT_GT(banked, crash) << r.out;
    ASSERT_GT(end, banked) << r.out;
    ASSERT_GT(kick, end) << "the ball comes back only after the mini-game has closed\n" << r.out;

    int jumps = 0;
    for (int i = start; i < crash; ++i)
        if (ev[size_t(i)]["event"] == "minigame_jump") ++jumps;
    EXPECT_EQ(jumps, 3) << "key, touch and controller button each jumped\n" << r.out;
    EXPECT_EQ(ev[size_t(banked)]["coins"], 3);
    EXPECT_EQ(ev[size_t(banked)]["total"], 3) << "into an empty wallet";

    // later endings bank nothing more
    for (size_t i = size_t(banked) + 1; i < ev.size(); ++i)
        if (ev[i]["event"] == "minigame_coins_banked") EXPECT_EQ(ev[i]["total"], 3) << r.out;
    // the crash clip plays out before the end
    EXPECT_GT(ev[size_t(banked)]["t"].get<double>() - ev[size_t(crash)]["t"].get<double>(), 0.5);
    ASSERT_TRUE(r.summary.is_object()) << r.out;
    EXPECT_EQ(r.summary["ball_escapes"], 0);
    EXPECT_EQ(r.summary["stuck_balls"], 0);
}

TEST(MinigameRun, RepeatsExactly) {
    const auto again = testing_support::runProgram(
        "--headless --events --scene-file " + fixturePath("minigame_table.json") + " --script " +
            fixturePath("minigame_run_script.txt") + " --seconds 8 --seed 3",
        false);
    EXPECT_EQ(again.repeatable(), run().repeatable());
}

}  // namespace

namespace {

TEST(MinigameRun, TheBuiltInPlayerPlaysItTooAndTheBallComesBack) {
    for (int seed : {1, 2}) {
        SCOPED_TRACE(seed);
        const auto r = testing_support::runProgram("--headless --autoplay --events --scene-file " +
                                                       fixturePath("minigame_table.json") + " --seconds 90 --seed " +
                                                       std::to_string(seed),
                                                   false);
        ASSERT_EQ(r.status, 0) << r.out;
        const int start = first(r.events, "minigame_start");
        const int banked = first(r.events, "minigame_coins_banked");
        const int kick = first(r.events, "hole_kick");
        ASSERT_GE(start, 0) << r.out;
        ASSERT_GT(banked, start) << "the run ended\n" << r.out;
        ASSERT_GT(kick, banked) << r.out;
        int jumps = 0;
        for (int i = start; i < banked; ++i)
            if (r.events[size_t(i)]["event"] == "minigame_jump") ++jumps;
        EXPECT_GE(jumps, 1) << "it jumped before it crashed";
        EXPECT_EQ(r.events[size_t(banked)]["coins"], r.events[size_t(banked)]["total"]);
        EXPECT_EQ(r.summary["stuck_balls"], 0);
    }
}

}  // namespace

namespace {

// On the first table the kickout hole opens the coin game; the built-in player
// plays it, and every ball it held comes back into play.
TEST(MinigameRun, OnTheFirstTableTheKickoutOpensTheGameAndEveryHeldBallComesBack) {
    const auto r = testing_support::runProgram("--headless --scene 1 --autoplay --events --seconds 240 --seed 1", false);
    ASSERT_EQ(r.status, 0) << r.out.substr(0, 2000);
    int captures = 0, kicks = 0, cycles = 0;
    int stage = 0;  // 0 waiting for a capture, 1 shown, 2 banked
    for (const json& e : r.events) {
        const std::string type = e["event"];
        if (type == "hole_capture" && e["name"] == "Kickout_Hole") {
            ++captures;
            stage = 0;
        }
        if (type == "minigame_start" && e.contains("name")) stage = std::max(stage, 1);
        if (type == "minigame_coins_banked" && stage == 1) stage = 2;
        if (type == "hole_kick" && e["name"] == "Kickout_Hole") {
            ++kicks;
            if (stage == 2) ++cycles;
        }
    }
    EXPECT_GE(cycles, 1) << "a ball caught, the game played, the coins banked, the ball kicked back";
    EXPECT_GE(kicks, captures - 1) << "at most the last ball is still in the hole when the run ends";
    ASSERT_TRUE(r.summary.is_object());
    EXPECT_EQ(r.summary["stuck_balls"], 0);
    EXPECT_EQ(r.summary["ball_escapes"], 0);
}

}  // namespace
