// After a game on the first table the player enters a name on the letter
// wheel and validates it, through the real program: the record is stored, the
// list shows it among the stored ones and the games service keeps the score.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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
