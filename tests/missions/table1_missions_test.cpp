// The first table's missions played through the program: scripted keys only
// (plunges and a steady flipper rhythm), read back from the event lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "support/program_run.h"

namespace {

using testing_support::ProgramRun;
using testing_support::runProgram;

// A plunge every 12 s (held 0.85 s: a full pull), both flippers every 0.7 s,
// and the mini-game key every 0.45 s (the kickout hole's coin game starts on
// it and jumps to it, until a barrel ends the run and the ball comes back);
// half an hour of it.
std::string writeScript() {
    std::map<double, std::vector<std::string>> at;
    const double end = 1800.0;
    for (double t = 2.0; t < end; t += 12.0) {
        at[t].push_back("key down return");
        at[t + 0.85].push_back("key up return");
    }
    for (double t = 4.0; t < end; t += 0.7) {
        at[t].push_back("key down left shift");
        at[t + 0.12].push_back("key up left shift");
        at[t + 0.2].push_back("key down right shift");
        at[t + 0.32].push_back("key up right shift");
    }
    for (double t = 3.05; t < end; t += 0.45) {
        at[t].push_back("key down g");
        at[t + 0.05].push_back("key up g");
    }
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("pinball-missions-" + std::to_string(::getpid()) + ".script");
    std::ofstream out(path);
    for (const auto& [t, lines] : at)
        for (const auto& l : lines) {
            char time[32];
            std::snprintf(time, sizeof time, "%.2f", t);
            out << time << ' ' << l << '\n';
        }
    return path.string();
}

TEST(Table1Missions, ScriptedPlayCompletesMissionsFailsTheHuntAndEveryRewardTakesEffect) {
    const std::string script = writeScript();
    const ProgramRun r = runProgram("--headless --scene 1 --script " + script + " --seconds 1800 --events");
    // Removed before the first assertion, because a failing ASSERT returns at once and would leave
    // the file behind.
    std::filesystem::remove(script);
    ASSERT_EQ(r.status, 0) << r.out.substr(0, 2000);
    ASSERT_TRUE(r.summary.is_object());

    // Sets, so a mission completed several times counts once here; the summary's total can
    // therefore be higher, which is why it is compared with "at least" below.
    std::set<std::string> completed, effects;
    int huntFailures = 0;
    bool raidStarted = false;
    for (const auto& e : r.events) {
        const std::string type = e.value("event", "");
        if (type == "mission") {
            const std::string what = e.value("what", ""), reward = e.value("reward", "");
            // A mission may finish through the end of its multiball instead of a plain completion,
            // and both count.
            if (what == "completed" || what == "multiball_ended") completed.insert(e.value("mission", ""));
            if (what == "failed" && e.value("mission", "") == "Kraken Hunt") ++huntFailures;
            if (what == "part2" && e.value("multiball", 0) > 0) raidStarted = true;
            // Events other than rewards stop here; what follows compares the reward's name with
            // the state reported in the same event.
            if (what != "reward") continue;
            // Each reward is read back from the game manager right after it was paid.
            if (reward.find("extra_ball") != std::string::npos && e.value("extra_ball", false)) effects.insert("extra ball lit");
            if (reward.find("ball_saver") != std::string::npos && e.value("ball_saver", false)) effects.insert("saver on");
            if (reward.find("multiplier") != std::string::npos && e.value("multiplier", 1) > 1)
                effects.insert("multiplier up");
            // The kickback must be the whole reward text, while the names above may be part of a
            // longer one.
            if (reward == "kickback" && e.value("doors_open", 0) >= 1) effects.insert("kickback open");
        }
        // The raid's multiball serves its ball: two on the table.
        if (type == "ball_served" && raidStarted && e.value("on_table", 0) == 2) {
            effects.insert("multiball served");
            // Disarmed after one match, so a later ball counts only after another multiball part
            // has begun.
            raidStarted = false;
        }
    }
    EXPECT_GE(huntFailures, 1) << "the timed hunt runs out at least once";
    for (const char* mission : {"Cannon Fire", "Kraken Hunt", "Broadside", "Black Spot Raid"})
        EXPECT_TRUE(completed.count(mission)) << mission << " never completed";
    for (const char* effect : {"extra ball lit", "saver on", "multiplier up", "kickback open", "multiball served"})
        EXPECT_TRUE(effects.count(effect)) << "no " << effect;
    EXPECT_EQ(r.summary["ball_escapes"], 0);
    EXPECT_EQ(r.summary["stuck_balls"], 0);
    EXPECT_GE(r.summary["missions_completed"].get<int>(), static_cast<int>(completed.size()));
    EXPECT_GE(r.summary["missions_failed"].get<int>(), huntFailures);
    // These figures are only printed for the reader of the log; no check depends on them.
    std::printf("[ figures ] scripted half hour: %d missions completed, %d failed; completed: ",
                r.summary["missions_completed"].get<int>(), r.summary["missions_failed"].get<int>());
    for (const auto& m : completed) std::printf("%s; ", m.c_str());
    std::printf("\n");
}

}  // namespace
