// The front end played from outside, through the real `pinball` binary: the
// carousel both ways, the lock, loading the first table, a game paused and
// quit, and the way back to the front end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/settings_store.h"
#include "support/program_run.h"

namespace {

using nlohmann::json;

// The events that tell the tour, in order, each with its telling field.
std::vector<std::string> tour(const std::vector<json>& events) {
    std::vector<std::string> out;
    for (const json& e : events) {
        const std::string type = e["event"];
        if (type == "carousel") out.push_back("carousel " + std::to_string(e["table"].get<int>()) +
                                              (e["unlocked"].get<bool>() ? " open" : " locked"));
        else if (type == "play_locked" || type == "loading_released" || type == "game_start" || type == "paused" ||
                 type == "resumed" || type == "plunger_launch")
            out.push_back(type);
        else if (type == "scene_loaded") out.push_back("scene " + e["scene"].get<std::string>());
    }
    return out;
}

TEST(FrontendRun, TourFromTheFrontEndToATableAndBack) {
    const auto r = testing_support::runProgram("--headless --events --adverts not-ready --seconds 10 --script " +
                                               testing_support::fixturePath("frontend_tour.script"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(tour(r.events), (std::vector<std::string>{
                                  "carousel 1 locked", "play_locked",  // the second table stays shut
                                  "carousel 0 open", "carousel 1 locked", "carousel 0 open",  // back past the first
                                  "loading_released", "scene Table1", "game_start", "plunger_launch", "paused",
                                  "resumed", "scene Frontend"}))
        << r.out;
    for (const json& e : r.events)
        if (e["event"] == "loading_released") EXPECT_EQ(e["text"], "Loading 100%");
    ASSERT_FALSE(r.events.empty());
    EXPECT_EQ(r.events.back()["scene"], "Frontend");
}

TEST(FrontendRun, TheProgramOpensOnTheFrontEndAndATableByIndex) {
    for (const auto& [args, scene] : std::vector<std::pair<std::string, std::string>>{
             {"", "Frontend"}, {"--scene 0", "Frontend"}, {"--scene 1", "Table1"}}) {
        const auto r = testing_support::runProgram("--headless --events --frames 2 " + args);
        ASSERT_EQ(r.status, 0) << r.out;
        ASSERT_FALSE(r.events.empty());
        EXPECT_EQ(r.events.back()["scene"], scene) << args;
    }
}

}  // namespace

namespace {

using nlohmann::json;

// A key changed and the volume turned down in the front end's options hold in
// the next run of the program, on the table: the new key pauses, the old one
// no longer does.
TEST(FrontendRun, AChangedKeyAndVolumeSurviveARestart) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("pinball-options-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string program = std::string(PINBALL_BINARY) + " --data-dir " + (dir / "data").string();
    std::ofstream(dir / "set.script") << "0.5 click btn_Options\n1.0 click btn_Volume_Down\n1.5 click btn_Volume_Down\n"
                                         "2.0 click btn_Key_Pause_Game\n2.5 key tap p\n3.0 click btn_Options_Back\n";
    const auto set = testing_support::runCommand(program + " --headless --events --seconds 4 --script " +
                                                 (dir / "set.script").string() + " 2>&1");
    ASSERT_EQ(set.status, 0) << set.out;
    std::vector<std::string> bound;
    for (const json& e : set.events)
        if (e["event"] == "key_bound") bound.push_back(e["action"].get<std::string>() + "=" + e["key"].get<std::string>());
    EXPECT_EQ(bound, std::vector<std::string>{"Pause_Game=p"}) << set.out;

    std::ofstream(dir / "play.script") << "0.5 click btn_InsertCoin\n1.0 key tap e\n1.5 key tap p\n2.0 key tap p\n";
    const auto play = testing_support::runCommand(program + " --headless --events --scene 1 --seconds 3 --script " +
                                                  (dir / "play.script").string() + " 2>&1");
    ASSERT_EQ(play.status, 0) << play.out;
    std::vector<double> pauses;
    for (const json& e : play.events)
        if (e["event"] == "paused" || e["event"] == "resumed") pauses.push_back(e["t"].get<double>());
    ASSERT_EQ(pauses.size(), 2u) << play.out;  // "e" did nothing; "p" paused and resumed
    EXPECT_NEAR(pauses[0], 1.5, 0.05);
    EXPECT_NEAR(pauses[1], 2.0, 0.05);
    {
        platform::SettingsStore store(dir / "data" / "settings.sqlite");
        EXPECT_EQ(store.getInt("MasterVolume"), 80);
        EXPECT_EQ(store.getString("Key_Pause_Game"), "p");
    }
    fs::remove_all(dir);
}

}  // namespace
