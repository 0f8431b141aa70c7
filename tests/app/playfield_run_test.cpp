// One ball played through the real `pinball` binary on a small physical table
// (tests/fixtures/pf_run.json): served, launched by the plunger, kicked by a
// bumper and a slingshot, dropping a target, flipped, drained, game over.
#include <gtest/gtest.h>

#include "support/program_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using testing_support::fixturePath;
using RunResult = testing_support::ProgramRun;

std::string fixture(const std::string& name) { return fixturePath(name); }

fs::path scratch(const std::string& name) {
    return fs::temp_directory_path() / ("pinball-pfrun-" + std::to_string(::getpid()) + "-" + name);
}

RunResult run(const std::string& script, double seconds, int seed = 5) {
    return testing_support::runProgram("--headless --events --scene-file " + fixture("pf_run.json") +
                                           (script.empty() ? "" : " --script " + script) + " --seconds " +
                                           std::to_string(seconds) + " --seed " + std::to_string(seed),
                                       false);
}

const std::string kScript = fixture("pf_run_script.txt");
constexpr double kSeconds = 14.0;

// The full run, shared by the checks that only read it.
const RunResult& fullRun() {
    static const RunResult r = run(kScript, kSeconds);
    return r;
}

// Index of the first event of `type` (with `up` when given) at or after `from`, or -1.
int find(const std::vector<json>& events, const std::string& type, size_t from = 0, const json* up = nullptr) {
    for (size_t i = from; i < events.size(); ++i)
        if (events[i]["event"] == type && (!up || events[i]["up"] == *up)) return static_cast<int>(i);
    return -1;
}

std::string types(const std::vector<json>& events) {
    std::string s;
    for (const json& e : events) s += e["event"].get<std::string>() + " ";
    return s;
}

TEST(PlayfieldRun, OneBallMeetsEveryElementInPlayingOrder) {
    const RunResult& r = fullRun();
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<json>& ev = r.events;
    const json up = true, down = false;
    struct Step {
        std::string type;
        const json* up;
    };
    const Step order[] = {{"game_start", nullptr},    {"ball_served", nullptr}, {"plunger_launch", nullptr},
                          {"bumper_hit", nullptr},    {"slingshot_hit", nullptr}, {"target_down", nullptr},
                          {"flipper", &up},           {"flipper", &down},       {"ball_drained", nullptr},
                          {"game_over", nullptr},     {"run_end", nullptr}};
    size_t from = 0;
    for (const Step& s : order) {
        const int at = find(ev, s.type, from, s.up);
        ASSERT_GE(at, 0) << "no " << s.type << " after event " << from << " in: " << types(ev);
        from = static_cast<size_t>(at) + 1;
    }

    const json& served = ev[static_cast<size_t>(find(ev, "ball_served"))];
    EXPECT_EQ(served["ball"], 1);
    EXPECT_EQ(served["on_table"], 1);
    EXPECT_EQ(ev[static_cast<size_t>(find(ev, "game_start"))]["balls"], 1);
    EXPECT_EQ(ev[static_cast<size_t>(find(ev, "ball_drained"))]["on_table"], 0);

    // Released after 0.55 s of pull at 1 unit per second: 7 × (7 × 0.5 × 0.55²)².
    const json& launch = ev[static_cast<size_t>(find(ev, "plunger_launch"))];
    EXPECT_EQ(launch["auto"], false);
    const double pull = 7.0 * 0.5 * 0.55 * 0.55;
    EXPECT_NEAR(launch["speed"].get<double>(), 7.0 * pull * pull, 1e-3);
    EXPECT_GE(launch["t"].get<double>(), 2.55) << "the rod springs back after the key is let go";
    EXPECT_LT(launch["t"].get<double>(), 2.7);

    // The flipper goes up and down on the frames the script presses and releases its key.
    const json& flipUp = ev[static_cast<size_t>(find(ev, "flipper", 0, &up))];
    const json& flipDown = ev[static_cast<size_t>(find(ev, "flipper", 0, &down))];
    EXPECT_EQ(flipUp["side"], "left");
    EXPECT_EQ(flipUp["name"], "Flipper_Left");
    EXPECT_NEAR(flipUp["t"].get<double>(), 6.55, 1e-3);
    EXPECT_NEAR(flipDown["t"].get<double>(), 6.85, 1e-3);
    // Each press is one line: no repeats while the key is held.
    int flips = 0;
    for (const json& e : ev) flips += e["event"] == "flipper";
    EXPECT_EQ(flips, 2) << types(ev);

    EXPECT_EQ(ev.back()["event"], "run_end");
    EXPECT_EQ(ev.back()["scene"], "PfRun");
}

TEST(PlayfieldRun, EveryHitScoresItsPointsAndOneBonusHitAndTheBonusEndsTheGame) {
    const RunResult& r = fullRun();
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<json>& ev = r.events;
    // The points each element of the fixture is given.
    const std::vector<std::pair<std::string, int>> elements = {
        {"bumper_hit", 500}, {"slingshot_hit", 300}, {"target_down", 700}};
    const int expectedIndex[] = {1, 2, 3};

    long long score = 0;
    int bonusHits = 0;
    int hits = 0;
    for (size_t i = 0; i < ev.size(); ++i) {
        const std::string type = ev[i]["event"];
        if (type == "score") {
            ADD_FAILURE() << "a score without a hit before it at event " << i << ": " << ev[i].dump();
            continue;
        }
        for (size_t k = 0; k < elements.size(); ++k) {
            if (type != elements[k].first) continue;
            SCOPED_TRACE(type);
            ++hits;
            EXPECT_EQ(ev[i]["index"], expectedIndex[k]);
            EXPECT_EQ(ev[i]["points"], elements[k].second);
            ASSERT_LT(i + 1, ev.size());
            const json& s = ev[i + 1];
            ASSERT_EQ(s["event"], "score") << "the hit scores at once: " << s.dump();
            EXPECT_EQ(s["frame"], ev[i]["frame"]);
            EXPECT_EQ(s["points"], elements[k].second);
            EXPECT_EQ(s["score"].get<long long>(), score + elements[k].second);
            EXPECT_EQ(s["bonus_hits"], bonusHits + 1);
            score = s["score"].get<long long>();
            bonusHits = s["bonus_hits"].get<int>();
            ++i;  // the score line is accounted for
        }
    }
    EXPECT_GE(hits, 3);
    // The only ball is lost: its bonus (hits × 100 base points × multiplier 1) goes on the final score.
    const int over = find(ev, "game_over");
    ASSERT_GE(over, 0) << types(ev);
    EXPECT_EQ(ev[static_cast<size_t>(over)]["score"].get<long long>(), score + 100LL * bonusHits);
}

TEST(PlayfieldRun, TheSameSeedAndScriptPrintTheSameRun) {
    const RunResult& a = fullRun();
    const RunResult b = run(kScript, kSeconds);
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(b.status, 0);
    EXPECT_EQ(a.repeatable(), b.repeatable());
}

// Without an interface the plunger key starts the game. That first press serves
// the ball but does not launch it; kept down, it pulls the rod once the plunger
// is armed, and the release launches at full pull.
TEST(PlayfieldRun, TheFirstPlungerPressStartsTheGameAndOnlyAPullLaunches) {
    struct Case {
        std::string name;
        std::string script;               // empty: no script at all
        std::vector<std::string> events;  // the run's first events
        double launchSpeed;               // of the first launch; 0: none
    };
    const double fullPull = 7.0 * 0.5 * 0.6 * 0.6;
    const std::vector<Case> cases = {
        {"no input", "", {"run_end"}, 0.0},
        {"start press only", "0.5 key tap return\n", {"game_start", "ball_served", "run_end"}, 0.0},
        {"start press held", "0.5 key down return\n3.0 key up return\n",
         {"game_start", "ball_served", "plunger_launch"}, 7.0 * fullPull * fullPull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path;
        if (!c.script.empty()) {
            path = scratch("script.txt").string();
            std::ofstream(path) << c.script;
        }
        const RunResult r = run(path, 4.0);
        ASSERT_EQ(r.status, 0) << r.out;
        std::vector<std::string> got;
        for (const json& e : r.events)
            if (e["event"] != "plunger_ball" && e["event"] != "plunger_armed") got.push_back(e["event"]);
        got.resize(std::min(got.size(), c.events.size()));
        EXPECT_EQ(got, c.events) << r.out;
        const int launch = find(r.events, "plunger_launch");
        if (c.launchSpeed == 0.0) {
            EXPECT_EQ(launch, -1) << r.out;
        } else {
            ASSERT_GE(launch, 0) << r.out;
            EXPECT_NEAR(r.events[static_cast<size_t>(launch)]["speed"].get<double>(), c.launchSpeed, 1e-3);
            EXPECT_GE(r.events[static_cast<size_t>(launch)]["t"].get<double>(), 3.0);
        }
    }
}

}  // namespace
