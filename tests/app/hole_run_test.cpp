// Holes waiting on their mini-game, through the real `pinball` binary on a
// small fixture (tests/fixtures/hole_minigame.json): one hole's mini-game sits
// under a hidden canvas and cannot run, the other's shows and keeps its ball.
#include <gtest/gtest.h>

#include <string>

#include "support/program_run.h"

namespace {

using testing_support::fixturePath;
using testing_support::runProgram;

TEST(HoleRun, AMiniGameThatCannotRunGivesTheBallBackWithOneLogLineAndOneThatRunsKeepsIt) {
    const auto r = runProgram("--headless --events --seconds 6 --scene-file " + fixturePath("hole_minigame.json"));
    ASSERT_EQ(r.status, 0) << r.out;
    int lostCaught = 0, lostKicked = 0, waitingCaught = 0, waitingKicked = 0;
    double caughtAt = -1.0, kickedAt = -1.0;
    for (const auto& e : r.events) {
        const std::string name = e.value("name", "");
        if (e["event"] == "hole_capture") {
            if (name == "Hole_Lost_Game") {
                ++lostCaught;
                caughtAt = e["t"].get<double>();
            }
            waitingCaught += name == "Hole_Waiting_Game";
        }
        if (e["event"] == "hole_kick") {
            if (name == "Hole_Lost_Game") {
                ++lostKicked;
                kickedAt = e["t"].get<double>();
            }
            waitingKicked += name == "Hole_Waiting_Game";
        }
    }
    EXPECT_EQ(lostCaught, 1);
    EXPECT_EQ(lostKicked, 1) << "the ball was kept for a mini-game that cannot run";
    // Held its own time only: 0.3 s, with the sink and the rise.
    EXPECT_NEAR(kickedAt - caughtAt, 0.4, 0.1);
    EXPECT_EQ(waitingCaught, 1);
    EXPECT_EQ(waitingKicked, 0) << "the shown mini-game still keeps its ball";
    size_t lines = 0;
    for (size_t at = r.out.find("mini-game"); at != std::string::npos; at = r.out.find("mini-game", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << r.out;
    EXPECT_NE(r.out.find("Hole_Lost_Game"), std::string::npos);
}

}  // namespace
