// A toy's state machine for the playfield tests: an idle state and "Move_1" …
// "Move_6" of half a second each, entered on "b_Move" with "number" N.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"

namespace playfield_test {

// Builds the controller as JSON and loads it through the parser, with every move sharing one clip
// of moveSeconds, so that a single argument sets how long each of them lasts.
inline std::shared_ptr<platform::AnimatorController> toyController(float moveSeconds = 0.5f) {
    nlohmann::json states = nlohmann::json::array({{{"name", "Idle"}}});
    nlohmann::json transitions = nlohmann::json::array();
    for (int n = 1; n <= 6; ++n) {
        const std::string move = "Move_" + std::to_string(n);
        states.push_back({{"name", move}, {"clip", "Move"}});
        // Both conditions must hold, and moves are entered from Idle only, so a number without
        // "b_Move" starts nothing and one move cannot cut into another.
        transitions.push_back({{"from", "Idle"},
                               {"to", move},
                               {"conditions",
                                {{{"parameter", "b_Move"}, {"mode", "equals"}, {"value", true}},
                                 {{"parameter", "number"}, {"mode", "equals"}, {"value", n}}}}});
        // No condition here: the move falls back to Idle by itself once its clip has played
        // through.
        transitions.push_back({{"from", move}, {"to", "Idle"}, {"exitTime", 1.0}});
    }
    const nlohmann::json j = {
        {"parameters", {{{"name", "b_Move"}, {"type", "bool"}}, {{"name", "number"}, {"type", "int"}}}},
        {"clips", {{"Move", {{"length", moveSeconds}}}}},
        {"layers", {{{"name", "Base"}, {"defaultState", "Idle"}, {"states", states}, {"transitions", transitions}}}}};
    auto c = std::make_shared<platform::AnimatorController>();
    std::string error;
    // gtest's ASSERT macros need a function returning void, so a parse failure is recorded here
    // and the controller is still returned.
    EXPECT_TRUE(platform::AnimatorController::fromJson(j, "toy", *c, error)) << error;
    return c;
}

}  // namespace playfield_test
