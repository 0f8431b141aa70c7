// The front end played from outside, through the real `pinball` binary: the
// carousel both ways, the lock, loading the first table, a game paused and
// quit, and the way back to the front end.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
    const auto r = testing_support::runProgram("--headless --events --seconds 10 --script " +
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
