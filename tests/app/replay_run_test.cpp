// Replays through the real program: a scripted game played in a window under
// Xvfb is recorded and played back headless to the same event lines and score;
// a replay of another table, a changed table or another version is refused
// with its message; the best game of a table is kept and played by its index.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::fixturePath;
using testing_support::ProgramRun;
using testing_support::runProgram;

// Start, plunge, flip, two nudges (a warning, then the tilt), as a person would.
constexpr const char* kGame =
    "0.5 key tap return\n2.0 key down return\n2.55 key up return\n"
    "4.0 key down left shift\n4.3 key up left shift\n5.0 key tap r\n5.2 key tap r\n";

// The game's own lines: the built-in player's notes on what it pressed are not replayed.
std::vector<nlohmann::json> gameEvents(const ProgramRun& r) {
    std::vector<nlohmann::json> out;
    for (const auto& e : r.events)
        if (e.value("event", "") != "autoplay") out.push_back(e);
    return out;
}

class ReplayRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pinball-replay-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(fixturePath("rules_table.json"), dir / "rules_table.json");
        fs::copy_file(fixturePath("rules_ball.json"), dir / "rules_ball.json");
        std::ofstream(dir / "game.txt") << kGame;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string table() const { return "--scene-file " + (dir / "rules_table.json").string(); }
    // Records the game (headless unless `window`), returns the run.
    ProgramRun record(const fs::path& replay, bool window) const {
        return runProgram(std::string(window ? "" : "--headless ") + "--events --seed 5 " + table() + " --script " +
                              (dir / "game.txt").string() + " --seconds 8 --record " + replay.string(),
                          false);
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

    fs::path dir;
};

TEST_F(ReplayRun, AWindowedGameReplaysHeadlessToTheSameEventsAndScore) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const fs::path replay = dir / "game.replay";
    const ProgramRun live = record(replay, true);
    ASSERT_EQ(live.status, 0) << live.out;
    ASSERT_TRUE(fs::is_regular_file(replay));
    const ProgramRun played = runProgram("--headless --events --replay " + replay.string());
    ASSERT_EQ(played.status, 0) << played.out;

    ASSERT_GT(live.events.size(), 20u);
    EXPECT_EQ(played.events, live.events);
    auto count = [](const ProgramRun& r, const std::string& type) {
        int n = 0;
        for (const auto& e : r.events) n += e.value("event", "") == type;
        return n;
    };
    EXPECT_GT(count(live, "score"), 0) << "the recorded game scored";
    EXPECT_EQ(count(live, "game_start"), 1);
    const std::string end = read(replay).substr(read(replay).rfind('\n', read(replay).size() - 2) + 1);
    EXPECT_NE(end.find(" end "), std::string::npos) << end;
    EXPECT_NE(end.find(" " + std::to_string(played.summary["score"].get<int>()) + "\n"), std::string::npos)
        << "the replay's final score is the recorded one: " << end << played.summary.dump();
    EXPECT_GT(played.summary["score"].get<int>(), 0);
}

TEST_F(ReplayRun, AHeadlessRecordingPlaysBackTheSame) {
    const fs::path replay = dir / "game.replay";
    const ProgramRun live = record(replay, false);
    ASSERT_EQ(live.status, 0) << live.out;
    const ProgramRun played = runProgram("--headless --events --replay " + replay.string());
    ASSERT_EQ(played.status, 0) << played.out;
    EXPECT_EQ(played.events, live.events);
    EXPECT_EQ(played.summary["score"], live.summary["score"]);
}

TEST_F(ReplayRun, AReplayOfAnotherTableOrVersionIsRefusedWithItsMessage) {
    const fs::path replay = dir / "game.replay";
    ASSERT_EQ(record(replay, false).status, 0);
    const std::string text = read(replay);
    const std::string scene = (dir / "rules_table.json").string();
    auto edited = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    struct Case {
        std::string name, replayText, sceneText, message;
    };
    const std::string sceneText = read(dir / "rules_table.json");
    const Case cases[] = {
        {"version", edited("0 program pinball ", "0 program pinball 0.0-"), sceneText,
         "the replay was made by pinball 0.0-"},
        {"table", edited("0 scene " + scene, "0 scene scenes/table1.json"), sceneText,
         "the replay was recorded on another version of the table scenes/table1.json"},
        {"changed", text, std::regex_replace(sceneText, std::regex("\"Bonus_Base\": 100"), "\"Bonus_Base\": 150"),
         "the replay was recorded on another version of the table " + scene},
        {"cut_short", text.substr(0, text.rfind(" end ")), sceneText,
         "the replay stops before its 'end' line (cut short?)"},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / (c.name + ".replay");
        write(file, c.replayText);
        write(dir / "rules_table.json", c.sceneText);
        const ProgramRun r = runProgram("--headless --events --replay " + file.string());
        EXPECT_EQ(r.status, 2) << c.name << ": " << r.out;
        EXPECT_NE(r.out.find("pinball: " + file.string() + ": " + c.message), std::string::npos)
            << c.name << ": " << r.out;
        EXPECT_TRUE(r.events.empty()) << c.name << ": nothing is played";
    }
}

TEST_F(ReplayRun, TheBestGameKeptForATableIsPlayedByItsIndex) {
    const fs::path data = dir / "data";
    ProgramRun none = runProgram("--headless --replay-best 1 --data-dir " + data.string());
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.out.find("--replay-best 1: no best game of scenes/table1.json is kept yet"), std::string::npos)
        << none.out;

    // A game of the first table, recorded, stands in for the kept best one.
    const fs::path replay = dir / "table1.replay";
    const ProgramRun live = runProgram("--headless --events --scene 1 --autoplay --seconds 6 --record " +
                                       replay.string() + " --data-dir " + data.string());
    ASSERT_EQ(live.status, 0) << live.out;
    fs::create_directories(data / "replays");
    fs::copy_file(replay, data / "replays" / "table1.replay");
    const ProgramRun best = runProgram("--headless --events --replay-best 1 --data-dir " + data.string());
    ASSERT_EQ(best.status, 0) << best.out;
    EXPECT_EQ(best.events, gameEvents(live));
}

// A game that ends in a window is kept as the table's best, up to its last frame.
TEST_F(ReplayRun, AWindowedGameThatEndsIsKeptAsTheTablesBest) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    std::string scene = read(dir / "rules_table.json");
    scene.replace(scene.find("\"Life\": 2"), 9, "\"Life\": 1");
    write(dir / "rules_table.json", scene);
    // One ball, nudged about and left to drain: at the frame times a window runs at it drains
    // after 9 to 30 s of play, so leave room.
    write(dir / "tilt.txt", "0.5 key tap return\n2.0 key down return\n2.55 key up return\n4.0 key tap r\n"
                            "4.2 key tap r\n4.4 key tap r\n4.6 key tap r\n4.8 key tap r\n");
    const fs::path data = dir / "data";
    const ProgramRun live = runProgram("--events --seed 5 " + table() + " --script " + (dir / "tilt.txt").string() +
                                           " --seconds 40 --data-dir " + data.string(),
                                       false);
    ASSERT_EQ(live.status, 0) << live.out;
    int gameOver = -1;
    for (size_t i = 0; i < live.events.size(); ++i)
        if (live.events[i].value("event", "") == "game_over") gameOver = static_cast<int>(i);
    ASSERT_GE(gameOver, 0) << "the game ended";

    const fs::path kept = data / "replays" / "rules_table.replay";
    ASSERT_TRUE(fs::is_regular_file(kept));
    ProgramRun best = runProgram("--headless --events --replay " + kept.string());
    ASSERT_EQ(best.status, 0) << best.out;
    // The same game up to the frame it ended in, then the replay's end.
    const int lastFrame = live.events[static_cast<size_t>(gameOver)]["frame"];
    std::vector<nlohmann::json> upToTheEnd;
    for (const auto& e : live.events)
        if (e["frame"].get<int>() <= lastFrame && e.value("event", "") != "run_end") upToTheEnd.push_back(e);
    ASSERT_FALSE(best.events.empty());
    best.events.pop_back();  // its run_end
    EXPECT_EQ(best.events, upToTheEnd);
    EXPECT_EQ(best.summary["score"], live.events[static_cast<size_t>(gameOver)]["score"]);
}

}  // namespace
