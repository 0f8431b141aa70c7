// After a game on the first table the player enters a name on the letter
// wheel and validates it, through the real program: the record is stored, the
// list shows it among the stored ones and the games service keeps the score.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "leaderboards/play_games_script.h"
#include "platform/games/games_services.h"
#include "platform/settings_store.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<json> ofType(const testing_support::ProgramRun& r, const std::string& type) {
    std::vector<json> out;
    for (const json& e : r.events)
        if (e["event"] == type) out.push_back(e);
    return out;
}

TEST(LeaderboardRun, NameEnteredAfterAGameIsStoredListedAndPosted) {
    const fs::path dir = fs::temp_directory_path() / ("pinball-lead-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    {
        platform::SettingsStore store(dir / "data" / "settings.sqlite");
        store.setString("Table1_Lead", "CPT,900000,,900000,MATE,1000,,1000,");
    }
    // Three balls launched and left to drain, then the name "ABC" and OK.
    std::ofstream(dir / "script.txt") << "1.0 key tap return\n"
                                         "3.0 key down return\n3.6 key up return\n"
                                         "20.0 key down return\n20.6 key up return\n"
                                         "35.0 key down return\n35.6 key up return\n"
                                         "49.0 click btn_Lead_Add\n"
                                         "49.2 key tap right\n"
                                         "49.4 key tap up\n"
                                         "49.6 click btn_Lead_Next\n"
                                         "49.8 click btn_Lead_Add\n"
                                         "50.0 click btn_Lead_Add\n"
                                         "50.2 key tap backspace\n"
                                         "50.5 click Button_Next_Lead\n";
    const auto r = testing_support::runCommand(std::string(PINBALL_BINARY) + " --headless --events --seed 3 --scene 1" +
                                               " --script " + (dir / "script.txt").string() + " --seconds 52" +
                                               " --data-dir " + (dir / "data").string() + " 2>&1");
    ASSERT_EQ(r.status, 0) << r.out.substr(0, 2000);
    const auto over = ofType(r, "game_over");
    ASSERT_EQ(over.size(), 1u);
    // The record takes the stored "CurrentScore"; the games service the manager's score.
    const int managerScore = over[0]["score"];
    const int score = platform::SettingsStore(dir / "data" / "settings.sqlite").getInt("CurrentScore");
    ASSERT_GT(score, 1000);
    ASSERT_EQ(ofType(r, "name_entry").size(), 1u);
    const auto validated = ofType(r, "leaderboard_validated");
    ASSERT_EQ(validated.size(), 1u);
    EXPECT_EQ(validated[0]["name"], "ABC");
    EXPECT_EQ(validated[0]["score"], score);
    // The list after validation: the new record in its place among the stored ones.
    const auto shown = ofType(r, "leaderboard_shown");
    ASSERT_EQ(shown.size(), 2u);  // when the panel appears and after validation
    EXPECT_EQ(shown[0]["entries"], json::parse(R"([["CPT", 900000], ["MATE", 1000]])"));
    EXPECT_EQ(shown[1]["entries"], json::array({json::array({"CPT", 900000}), json::array({"ABC", score}),
                                                json::array({"MATE", 1000})}));

    platform::SettingsStore store(dir / "data" / "settings.sqlite");
    EXPECT_EQ(store.getString("Table1_Lead"),
              "CPT,900000,,900000,MATE,1000,,1000,ABC," + std::to_string(score) + ",," + std::to_string(score) + ",");
    platform::GamesServices games(store);
    EXPECT_EQ(games.bestScore(leaderboards::GPGSIds::leaderboard_pirate_ranking), managerScore);
    fs::remove_all(dir);
}

}  // namespace

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<json> eventsOf(const testing_support::ProgramRun& r, const std::string& type) {
    std::vector<json> out;
    for (const json& e : r.events)
        if (e["event"] == type) out.push_back(e);
    return out;
}

// From the front end to the first table and back: a game, the name entered
// and validated, then the front end's leaderboard panel lists it among the
// seeded names, the games service's screen holds the score, and the panel
// closes from the keyboard once its CLOSE has the focus.
TEST(LeaderboardRun, TheFrontEndListsTheNameEnteredAfterAGame) {
    const fs::path dir = fs::temp_directory_path() / ("pinball-lead-fe-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << "0.5 click btn_Play\n"
                                         "3.0 click btn_InsertCoin\n"
                                         "5.0 key down return\n5.6 key up return\n"
                                         "22.0 key down return\n22.6 key up return\n"
                                         "37.0 key down return\n37.6 key up return\n"
                                         "51.0 click btn_Lead_Add\n"
                                         "51.2 click btn_Lead_Next\n"
                                         "51.4 click btn_Lead_Add\n"
                                         "51.8 click Button_Next_Lead\n"
                                         "52.5 click btn_GameOver_MainMenu\n"
                                         "55.0 click btn_Leaderboard\n"
                                         "55.5 click btn_Games_Ranking\n"
                                         "56.0 click Games_Leaderboard_Close\n"
                                         "56.5 key tap return\n";
    const auto r = testing_support::runCommand(std::string(PINBALL_BINARY) + " --headless --events --seed 3" +
                                               " --script " + (dir / "script.txt").string() + " --seconds 58" +
                                               " --data-dir " + (dir / "data").string() + " 2>&1");
    ASSERT_EQ(r.status, 0) << r.out.substr(0, 2000);
    const auto over = eventsOf(r, "game_over");
    ASSERT_EQ(over.size(), 1u) << r.out.substr(0, 4000);
    const int managerScore = over[0]["score"];
    const auto validated = eventsOf(r, "leaderboard_validated");
    ASSERT_EQ(validated.size(), 1u);
    EXPECT_EQ(validated[0]["name"], "AB");
    const int score = validated[0]["score"];

    // The last list shown is the front end's, for the table on show: the seeded
    // captains with the new name in its place.
    const auto shown = eventsOf(r, "leaderboard_shown");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back()["key"], "Table1_Lead");
    json expected = json::array();
    bool placed = false;
    for (const auto& [name, total] : std::vector<std::pair<std::string, int>>{{"BLACKBEARD", 500000}, {"ANNE", 250000}, {"CALICO", 100000}}) {
        if (!placed && score > total) {
            expected.push_back(json::array({"AB", score}));
            placed = true;
        }
        expected.push_back(json::array({name, total}));
    }
    if (!placed) expected.push_back(json::array({"AB", score}));
    EXPECT_EQ(shown.back()["entries"], expected);

    // The games service's own screen, opened from the panel, holds the score.
    const auto screens = eventsOf(r, "games_screen");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]["screen"], "leaderboard");
    EXPECT_EQ(screens[0]["best"], managerScore);

    // Opened by the button, closed by the key on its focused CLOSE, on the front end.
    std::vector<std::string> panel;
    for (const json& e : r.events)
        if (e["event"] == "leaderboard_opened" || e["event"] == "leaderboard_closed") panel.push_back(e["event"]);
    EXPECT_EQ(panel, (std::vector<std::string>{"leaderboard_opened", "leaderboard_closed"}));
    ASSERT_FALSE(r.events.empty());
    EXPECT_EQ(r.events.back()["scene"], "Frontend");
    fs::remove_all(dir);
}

// The panel on a fresh start: the seeded list of the table on show (the
// second table's after a step of the carousel), closed by a touch on CLOSE and
// by a controller's button on the focused CLOSE.
TEST(LeaderboardRun, TheFrontEndPanelShowsTheSeedAndClosesByTouchAndController) {
    const fs::path dir = fs::temp_directory_path() / ("pinball-lead-fe2-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << "0 screen 1280 720\n"
                                         "0.5 click btn_Leaderboard\n"
                                         "1.0 touch down 0 640 98\n1.1 touch up 0 640 98\n"
                                         "1.5 click btn_Next_Table\n"
                                         "2.0 click btn_Leaderboard\n"
                                         "2.5 button tap a\n";
    const auto r = testing_support::runCommand(std::string(PINBALL_BINARY) + " --headless --events" +
                                               " --script " + (dir / "script.txt").string() + " --seconds 3" +
                                               " --data-dir " + (dir / "data").string() + " 2>&1");
    ASSERT_EQ(r.status, 0) << r.out.substr(0, 2000);
    const auto shown = eventsOf(r, "leaderboard_shown");
    ASSERT_EQ(shown.size(), 2u) << r.out.substr(0, 4000);
    EXPECT_EQ(shown[0]["key"], "Table1_Lead");
    EXPECT_EQ(shown[0]["entries"], json::parse(R"([["BLACKBEARD", 500000], ["ANNE", 250000], ["CALICO", 100000]])"));
    EXPECT_EQ(shown[1]["key"], "Table2_Lead");
    EXPECT_EQ(shown[1]["entries"], json::parse(R"([["KRAKEN", 300000]])"));
    std::vector<double> closed;
    for (const json& e : r.events)
        if (e["event"] == "leaderboard_closed") closed.push_back(e["t"].get<double>());
    ASSERT_EQ(closed.size(), 2u) << r.out.substr(0, 4000);
    EXPECT_NEAR(closed[0], 1.1, 0.1);
    EXPECT_NEAR(closed[1], 2.5, 0.1);
    fs::remove_all(dir);
}

}  // namespace
