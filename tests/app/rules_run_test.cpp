// The game's rules played from outside, through the real `pinball` binary:
// tilt, pause, restarts, the score cap, the multiball launcher, drains during
// the ball-out phases, the plunger's arming delay, the ball's spin over a pause
// and which lamp and toy a hit reaches. Most cases play the small table of
// tests/fixtures/rules_table.json (one flipper, a bumper, a slingshot, a drop
// target, a multiball launcher and buttons for the manager's debug operations);
// the shooter-lane tilt plays the first table.
#include <gtest/gtest.h>

#include "platform/settings_store.h"
#include "support/program_run.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::fixturePath;
using testing_support::ProgramRun;

constexpr long long kScoreCap = 999999999;

fs::path scratchDir(const std::string& name) {
    static int serial = 0;
    const fs::path dir = fs::temp_directory_path() /
                         ("pinball-rules-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + "-" + name);
    fs::create_directories(dir);
    return dir;
}

struct Play {
    std::string script;                                     // lines of scripted input
    double seconds = 14.0;
    std::vector<std::pair<std::string, std::string>> scene;  // text replaced in the fixture's scene
    std::vector<std::pair<std::string, int>> stored;         // settings stored before the run
    std::string sceneArgs;                                   // instead of the fixture (the first table)
};

// Plays the fixture (or `sceneArgs`) with the script; the run's own folder holds
// the scene copy, the script and the settings store.
ProgramRun play(const Play& p) {
    const fs::path dir = scratchDir("run");
    std::string scene = p.sceneArgs;
    if (scene.empty()) {
        std::ifstream in(fixturePath("rules_table.json"));
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        for (const auto& [from, to] : p.scene) {
            const size_t at = s.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos) s.replace(at, from.size(), to);
        }
        std::ofstream(dir / "rules_table.json") << s;
        fs::copy_file(fixturePath("rules_ball.json"), dir / "rules_ball.json");
        scene = "--scene-file " + (dir / "rules_table.json").string();
    }
    std::ofstream(dir / "script.txt") << p.script;
    const fs::path data = dir / "data";
    if (!p.stored.empty()) {
        fs::create_directories(data);
        platform::SettingsStore store(data / "settings.sqlite");
        for (const auto& [key, value] : p.stored) store.setInt(key, value);
    }
    std::ostringstream seconds;
    seconds << p.seconds;
    ProgramRun r = testing_support::runProgram("--headless --events --seed 5 " + scene + " --script " +
                                               (dir / "script.txt").string() + " --seconds " + seconds.str() +
                                               " --data-dir " + data.string());
    std::error_code ec;
    fs::remove_all(dir, ec);
    return r;
}

std::vector<json> ofType(const ProgramRun& r, const std::string& type) {
    std::vector<json> out;
    for (const json& e : r.events)
        if (e["event"] == type) out.push_back(e);
    return out;
}

double t(const json& e) { return e["t"].get<double>(); }

// The first event of `type` after `from` seconds that `match` accepts, or null.
json firstAfter(const ProgramRun& r, const std::string& type, double from,
                const std::function<bool(const json&)>& match = nullptr) {
    for (const json& e : r.events)
        if (e["event"] == type && t(e) > from && (!match || match(e))) return e;
    return nullptr;
}

bool shows(const json& display, const std::string& text) {
    return display["score_line"].get<std::string>().find(text) != std::string::npos;
}

std::string eventList(const ProgramRun& r) {
    std::string s;
    for (const json& e : r.events)
        if (e["event"] != "probe" && e["event"] != "lamp") s += e.dump() + "\n";
    return s;
}

// The ball of the fixture: served by the plunger key at 0.5 s, lying armed on
// the plunger from about 1.6 s; a 0.55 s pull sends it round the bumper, the
// slingshot and the drop target onto the flipper, which flips it at 6.55 s; it
// drains at about 10.2 s and the second ball is served 1.5 s later.
const std::string kStart = "0.5 key tap return\n";
const std::string kLaunch = "2.0 key down return\n2.55 key up return\n";
const std::string kFlip = "6.55 key down left shift\n6.85 key up left shift\n";
const std::string kTilt = "3.0 key tap t\n3.2 key tap t\n";  // two nudges in the cool-down
constexpr double kDrain = 10.2;

// ---- tilt

// A tilt with the ball on the first table's plunger: the lane gives the ball up,
// it drains with the flippers dead, and the game goes on with the next ball.
TEST(RulesRun, ATiltWithTheBallOnThePlungerEndsTheBallAndTheGameGoesOn) {
    const ProgramRun r = play({.script = "0.5 key tap return\n2.0 key tap r\n2.3 key tap r\n",
                               .seconds = 40.0,
                               .sceneArgs = "--scene 1"});
    ASSERT_EQ(r.status, 0) << r.out;
    const json tilt = firstAfter(r, "display", 2.0, [](const json& e) { return shows(e, "TILT"); });
    ASSERT_FALSE(tilt.is_null()) << eventList(r);
    const json drained = firstAfter(r, "ball_drained", t(tilt));
    ASSERT_FALSE(drained.is_null()) << "the tilted ball never left the lane:\n" << eventList(r);
    EXPECT_TRUE(firstAfter(r, "flipper", t(tilt)).is_null() ||
                t(firstAfter(r, "flipper", t(tilt))) > t(drained))
        << "the flippers stay dead until the ball drains";
    const json next = firstAfter(r, "ball_served", t(drained));
    ASSERT_FALSE(next.is_null()) << eventList(r);
    EXPECT_EQ(next["ball"], 2);
    EXPECT_TRUE(ofType(r, "ball_stuck").empty()) << eventList(r);
}

// Pause and resume give every part back the state it had: a tilted flipper stays
// dead, one that no game has woken stays asleep, a live one works on.
TEST(RulesRun, PauseAndResumeLeaveTheFlippersAsTheyWere) {
    struct Case {
        std::string name;
        std::string script;
        double pressAt;  // the flipper key goes down then
        bool rises;
    };
    const std::string pauseAndPress = "3.5 key tap e\n3.8 key tap e\n4.0 key down left shift\n4.3 key up left shift\n";
    const std::vector<Case> cases = {
        {"tilted", kStart + kLaunch + kTilt + pauseAndPress, 4.0, false},
        {"in play", kStart + kLaunch + pauseAndPress, 4.0, true},
        {"before any game", "0.3 key tap e\n0.6 key tap e\n1.0 key down left shift\n1.3 key up left shift\n", 1.0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun r = play({.script = c.script, .seconds = 8.0});
        ASSERT_EQ(r.status, 0) << r.out;
        const json up = firstAfter(r, "flipper", c.pressAt - 0.01, [](const json& e) { return e["up"] == true; });
        EXPECT_EQ(!up.is_null(), c.rises) << eventList(r);
        if (c.rises) EXPECT_NEAR(t(up), c.pressAt, 1e-3);
    }
}

// A game started while the table is tilted, or while the ball-out phases block
// nudging, starts with nudging free: the first nudge warns and pushes.
TEST(RulesRun, AGameStartClearsTheTilt) {
    struct Case {
        std::string name;
        std::string script;
        double restartAt;
    };
    const std::vector<Case> cases = {
        {"restart while tilted", kStart + kLaunch + kTilt + "4.0 click btn_InsertCoin\n5.0 key tap t\n", 4.0},
        {"start after the start menu while tilted",
         kStart + kLaunch + kTilt + "3.6 click btn_Quit_Yes\n4.0 key tap return\n5.0 key tap t\n", 4.0},
        {"restart in the ball-out phases", kStart + kLaunch + kFlip + "10.4 click btn_InsertCoin\n11.5 key tap t\n",
         10.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun r = play({.script = c.script, .seconds = 13.0});
        ASSERT_EQ(r.status, 0) << r.out;
        const json start = firstAfter(r, "game_start", c.restartAt - 0.01);
        ASSERT_FALSE(start.is_null()) << eventList(r);
        const json warned = firstAfter(r, "display", t(start), [](const json& e) { return shows(e, "NUDGE"); });
        EXPECT_FALSE(warned.is_null()) << "the nudge after the start is dead:\n" << eventList(r);
    }
}

// ---- score

// A bonus big enough to pass the cap: the score stops at the cap, never goes
// down, and the shown, final and stored scores agree.
TEST(RulesRun, TheScoreStopsAtTheCapAndNeverGoesDown) {
    // Ball 2 is served at 11.65 s, 11.15 s after ball 1, launched the same way and flipped once it rests.
    const std::string secondBall = "13.15 key down return\n13.7 key up return\n19.5 key down left shift\n"
                                   "19.8 key up left shift\n";
    const ProgramRun r = play({.script = kStart + kLaunch + kFlip + secondBall,
                               .seconds = 26.0,
                               .scene = {{"\"Bonus_Base\": 100", "\"Bonus_Base\": 400000000"}}});
    ASSERT_EQ(r.status, 0) << r.out;
    long long last = 0;
    for (const json& s : ofType(r, "score")) {
        const long long score = s["score"].get<long long>();
        EXPECT_GE(score, last) << s.dump();
        EXPECT_LE(score, kScoreCap) << s.dump();
        last = score;
    }
    long long shown = -1;
    for (const json& d : ofType(r, "display")) {
        // The score line and the total-score text end in the score.
        const std::string line = d["score_line"];
        const size_t digits = line.find_last_not_of("0123456789");
        const std::string tail = line.substr(digits == std::string::npos ? 0 : digits + 1);
        if (tail.empty() || tail.size() > 12) continue;
        const long long value = std::stoll(tail);
        EXPECT_LE(value, kScoreCap) << line;
        if (line.rfind("TOTAL", 0) == 0 || digits == std::string::npos) shown = value;
    }
    ASSERT_EQ(ofType(r, "score").empty(), false) << eventList(r);
    EXPECT_TRUE(ofType(r, "display").size() > 0);
    const std::vector<json> over = ofType(r, "game_over");
    ASSERT_EQ(over.size(), 1u) << eventList(r);
    EXPECT_EQ(over[0]["score"].get<long long>(), kScoreCap);
    EXPECT_EQ(shown, kScoreCap);
    EXPECT_EQ(r.summary["best_score"].get<long long>(), kScoreCap) << "the stored best is the shown score";
    EXPECT_EQ(r.summary["score"].get<long long>(), kScoreCap);
}

// Power-ups stored at the int maximum: a game still starts, with as many balls
// as an int holds and a multiplier capped at x10 for the bonus.
TEST(RulesRun, PowerUpsStoredAtTheIntMaximumStartAGame) {
    const ProgramRun r = play({.script = kStart + kLaunch + kFlip,
                               .seconds = 12.0,
                               .stored = {{"Multiplier", INT_MAX}, {"Extraball", INT_MAX}}});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("runtime error"), std::string::npos) << r.out;
    const std::vector<json> start = ofType(r, "game_start");
    ASSERT_EQ(start.size(), 1u) << eventList(r);
    EXPECT_EQ(start[0]["balls"], INT_MAX);
    const json bonus = firstAfter(r, "display", 0.0, [](const json& e) { return shows(e, "BONUS"); });
    ASSERT_FALSE(bonus.is_null()) << eventList(r);
    EXPECT_NE(bonus["score_line"].get<std::string>().find(" x \n10"), std::string::npos) << bonus.dump();
    EXPECT_FALSE(firstAfter(r, "ball_served", t(bonus), [](const json& e) { return e["ball"] == 2; }).is_null())
        << "the game goes on with the next ball:\n" << eventList(r);
}

// ---- multiball launcher and drains

// Whatever switched the launcher's catching surface before a restart or the
// return to the start menu, the new game finds it passable and serves one ball.
TEST(RulesRun, AGameStartAndTheStartMenuLeaveTheLauncherIdle) {
    struct Case {
        std::string name;
        std::string script;
        double resetAt;
        bool restart;  // a new game follows the reset
    };
    const std::vector<Case> cases = {
        {"multiball serving, restart", kStart + "1.0 click btn_MultiBall\n1.5 click btn_InsertCoin\n", 1.5, true},
        {"multiball serving, start menu", kStart + "1.0 click btn_MultiBall\n1.5 click btn_Quit_Yes\n", 1.5, false},
        {"ball just saved, restart",
         kStart + "1.0 click btn_BallSaver\n" + kLaunch + kFlip + "10.5 click btn_InsertCoin\n", 10.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun r = play({.script = c.script, .seconds = c.resetAt + 5.0});
        ASSERT_EQ(r.status, 0) << r.out;
        std::vector<json> surface = ofType(r, "launcher_surface");
        ASSERT_FALSE(surface.empty()) << "the surface was never switched:\n" << eventList(r);
        EXPECT_LT(t(surface.front()), c.resetAt) << eventList(r);
        EXPECT_EQ(surface.back()["solid"], false) << eventList(r);
        if (!c.restart) continue;
        const json start = firstAfter(r, "game_start", c.resetAt - 0.01);
        ASSERT_FALSE(start.is_null()) << eventList(r);
        int served = 0;
        for (const json& e : ofType(r, "ball_served")) served += t(e) >= t(start);
        EXPECT_EQ(served, 1) << eventList(r);
    }
}

// A ball that drains while the ball-out phases run (here one served by the
// debug button) is drained quietly: the game does not end twice and the next
// ball is served when the phases end.
TEST(RulesRun, ADrainDuringTheBallOutPhasesDoesNotRunTheDrainAgain) {
    // Phase 3 is long; the debug ball is served at 11.5 s, launched as ball 1 was and flipped once it rests.
    const std::string debugBall = "11.5 click btn_NewBall\n13.0 key down return\n13.55 key up return\n"
                                  "19.0 key down left shift\n19.3 key up left shift\n";
    const ProgramRun r = play(
        {.script = kStart + kLaunch + kFlip + debugBall,
         .seconds = 27.0,
         .scene = {{"\"Time_Ballout_Part_3_TotalScore\": 0.5", "\"Time_Ballout_Part_3_TotalScore\": 12.0"}}});
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<json> drained = ofType(r, "ball_drained");
    ASSERT_EQ(drained.size(), 2u) << eventList(r);
    EXPECT_NEAR(t(drained[0]), kDrain, 0.1);
    EXPECT_GT(t(drained[1]), 13.0) << "the debug ball drained in the phases";
    EXPECT_TRUE(ofType(r, "game_over").empty()) << eventList(r);
    EXPECT_TRUE(firstAfter(r, "display", t(drained[1]), [](const json& e) { return shows(e, "GAME OVER"); }).is_null())
        << eventList(r);
    const json next = firstAfter(r, "ball_served", t(drained[1]));
    ASSERT_FALSE(next.is_null()) << eventList(r);
    EXPECT_EQ(next["ball"], 2);
    EXPECT_NEAR(t(next), 11.17 + 12.0, 0.1) << "served when phase 3 ends";
}

// ---- plunger and ball

// A ball back on the plunger after a weak launch waits the whole arming delay
// again, counted from its new rest.
TEST(RulesRun, ThePlungerArmsHalfASecondAfterEachRest) {
    const ProgramRun r = play({.script = kStart + "2.0 key down return\n2.3 key up return\n", .seconds = 5.0});
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<json> launches = ofType(r, "plunger_launch");
    ASSERT_EQ(launches.size(), 1u) << eventList(r);
    EXPECT_LT(launches[0]["speed"].get<double>(), 1.0) << "a weak launch";
    std::vector<double> rests, arms;
    for (const json& e : ofType(r, "plunger_ball"))
        if (e["on"] == true) rests.push_back(t(e));
    for (const json& e : ofType(r, "plunger_armed")) arms.push_back(t(e));
    ASSERT_EQ(rests.size(), 2u) << eventList(r);
    ASSERT_EQ(arms.size(), 2u) << eventList(r);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Counted by frames: the first whole frame after the rest begins the delay.
        EXPECT_GE(arms[i] - rests[i], 0.5 - 1.0 / 60.0 - 1e-3);
        EXPECT_LE(arms[i] - rests[i], 0.5 + 1.0 / 60.0 + 1e-3);
    }
    EXPECT_GT(rests[1], t(launches[0]));
}

// A pause keeps the ball's spin as well as its velocity: after the resume the
// ball runs exactly the path it would have run without the pause.
TEST(RulesRun, APausedBallGoesOnAsIfThereHadBeenNoPause) {
    constexpr double pause = 1.0;  // 60 frames: the physics steps keep their phase
    const ProgramRun straight = play({.script = kStart + kLaunch, .seconds = 7.0});
    const ProgramRun paused = play({.script = kStart + kLaunch + "3.0 key tap e\n4.0 key tap e\n", .seconds = 8.0});
    ASSERT_EQ(straight.status, 0) << straight.out;
    ASSERT_EQ(paused.status, 0) << paused.out;
    std::vector<std::pair<double, json>> before, after;
    for (const json& e : ofType(straight, "probe"))
        if (t(e) > 3.1 && t(e) < 6.9) before.emplace_back(t(e), e["position"]);
    for (const json& e : ofType(paused, "probe"))
        if (t(e) > 3.1 + pause && t(e) < 6.9 + pause) after.emplace_back(t(e) - pause, e["position"]);
    ASSERT_GE(before.size(), 10u) << eventList(straight);
    ASSERT_EQ(before.size(), after.size());
    double moved = 0.0;
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].first);
        EXPECT_NEAR(after[i].first, before[i].first, 1e-3);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(after[i].second[k].get<double>(), before[i].second[k].get<double>(), 2e-3);
        if (i > 0) moved += std::abs(before[i].second[2].get<double>() - before[i - 1].second[2].get<double>());
    }
    EXPECT_GT(moved, 1.0) << "the ball rolled while compared";
}

// ---- lamps and toys

// A hit lights the lamp the element refers to and plays its toy, not every
// behaviour on their objects that knows those operations.
TEST(RulesRun, AHitReachesOnlyTheReferencedLampAndToy) {
    const ProgramRun r = play({.script = kStart + kLaunch, .seconds = 6.0});
    ASSERT_EQ(r.status, 0) << r.out;
    struct Element {
        std::string hit, lamp, toy;
        int animation;
    };
    const std::vector<Element> elements = {{"bumper_hit", "Bumper_Lamp", "Bumper_Toy", 1},
                                           {"slingshot_hit", "Sling_Lamp", "Sling_Toy", 2},
                                           {"target_down", "", "Target_Toy", 3}};
    for (const Element& el : elements) {
        SCOPED_TRACE(el.hit);
        const std::vector<json> hits = ofType(r, el.hit);
        ASSERT_FALSE(hits.empty()) << eventList(r);
        int plays = 0;
        for (const json& e : ofType(r, "toy_animation")) {
            if (e["toy"] != el.toy) continue;
            ++plays;
            EXPECT_EQ(e["number"], el.animation);
        }
        EXPECT_EQ(plays, static_cast<int>(hits.size())) << "one toy, one animation per hit";
        if (el.lamp.empty()) continue;
        std::vector<std::string> lit;
        for (const json& e : ofType(r, "lamp"))
            if (e["lamp"] == el.lamp && e["lit"] == true) lit.push_back(e["class"]);
        EXPECT_EQ(lit, std::vector<std::string>{"ChangeSpriteRenderer"});
    }
}

// ---- the built-in player over-nudging

// Five minutes on the first table with a tilt forced every other ball: every
// ball served leaves the table, none sticks or escapes, games end and start.
TEST(RulesRun, TiltsForcedByTheBuiltInPlayerNeverLockTheGame) {
    const ProgramRun r = play({.seconds = 300.0, .sceneArgs = "--scene 1 --autoplay-tilt 2"});
    ASSERT_EQ(r.status, 0) << r.out;
    int tilts = 0;
    for (const json& d : ofType(r, "display")) tilts += shows(d, "TILT");
    EXPECT_GE(tilts, 5);
    const size_t served = ofType(r, "ball_served").size();
    const size_t drained = ofType(r, "ball_drained").size();
    EXPECT_GE(served, drained);
    EXPECT_LE(served - drained, 1u) << "at most the ball in play is left";
    EXPECT_GE(ofType(r, "game_over").size(), 3u);
    EXPECT_EQ(r.summary["stuck_balls"], 0);
    EXPECT_EQ(r.summary["ball_escapes"], 0);
}

}  // namespace
