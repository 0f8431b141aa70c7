// What the engine gives menus: display requests passed to the program, a key
// rebound on named inputs, a key that shows and hides a panel, and the event
// lines of clicks and scene switches.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/key_toggle.h"
#include "platform/world.h"
#include "support/fixture_config.h"

using namespace platform;

namespace {

TEST(DisplayRequests, TheHandlerHearsTheStateAtOnceAndEachChangeOnce) {
    Application app({});
    // The handler writes into this list by reference, so it holds the calls in the order they
    // came.
    std::vector<std::pair<bool, Application::GraphicsQuality>> heard;
    app.setFullscreen(true);  // before a handler: only kept
    // Setting the handler has to call it straight away: the first expected entry, fullscreen with
    // High, matches no later change. High was never set here, so it is the quality a new
    // application starts with.
    app.setDisplayHandler([&](bool f, Application::GraphicsQuality q) { heard.emplace_back(f, q); });
    app.setFullscreen(true);  // no change
    app.setGraphicsQuality(Application::GraphicsQuality::Low);
    app.setFullscreen(false);
    using Q = Application::GraphicsQuality;
    // Two of the four setter calls reach the list, for three entries with the opening one. Each
    // entry carries both values, so a change of one setting repeats the other as it stands.
    EXPECT_EQ(heard, (std::vector<std::pair<bool, Q>>{{true, Q::High}, {true, Q::Low}, {false, Q::Low}}));
}

TEST(InputRebind, AKeyReplacesTheKeysOfAButtonAndItsAxisButNotTheController) {
    Input in;
    in.setConfig(InputConfig::defaults());
    // The key takes the place of the keyboard names and goes first in the list, while the gamepad
    // name stays. The axis of the same name has to change with the button, or the two would answer
    // to different keys.
    EXPECT_TRUE(in.rebindKeys("Flipper_Left", "z"));
    EXPECT_EQ(in.config().buttons.at("Flipper_Left"), (std::vector<std::string>{"z", "gamepad leftshoulder"}));
    EXPECT_EQ(in.config().axes.at("Flipper_Left").positive, (std::vector<std::string>{"z", "gamepad leftshoulder"}));
    in.setKey("z", true);
    EXPECT_TRUE(in.getButton("Flipper_Left"));
    // No frame has run since the key was set, so a press can be read at once by name.
    EXPECT_EQ(in.keyWentDown(), "z");
    EXPECT_FALSE(in.rebindKeys("Flipper_Left", "Left Shift"));  // not a key name
    EXPECT_FALSE(in.rebindKeys("No_Such_Button", "z"));
    // A refused rebind must leave the old binding as it was.
    EXPECT_EQ(in.config().buttons.at("Flipper_Left").front(), "z");
}

TEST(MenuEvents, ClicksAndSceneSwitchesPrintLinesButTheFirstSceneDoesNot) {
    Engine engine{testing_support::fixtureConfig()};
    std::vector<nlohmann::json> seen;
    engine.events().setObserver([&](const nlohmann::json& e) { seen.push_back(e); });
    engine.scenes().setBuildList({"scene_front.json", "scene_basic.json"});
    // The observer is already listening here, so the count of two below also proves that this
    // first load printed nothing.
    ASSERT_TRUE(engine.scenes().loadSceneNow("scene_front.json").empty());
    SceneObject* o = engine.world().createObject("btn_Go");
    o->addComponent<Button>()->click();
    // The number is a place in the build list, counted from 0, so 1 means scene_basic.json. A
    // frame runs before the events are counted.
    engine.scenes().loadScene(1);
    engine.runFrame(1.0f / 60.0f);
    // An assert rather than an expect, because the lines below index into the list.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0]["event"], "ui_click");
    EXPECT_EQ(seen[0]["button"], "btn_Go");
    EXPECT_EQ(seen[1]["event"], "scene_loaded");
    EXPECT_EQ(seen[1]["index"], 1);
}

TEST(KeyToggle, EachPressFlipsItsTarget) {
    Engine engine{testing_support::fixtureConfig()};
    SceneObject* panel = engine.world().createObject("Panel");
    SceneObject* o = engine.world().createObject("Toggle");
    auto* toggle = o->addComponent<KeyToggle>();
    toggle->key = "f2";
    toggle->target = panel;
    // Down and up each get a frame of their own. Without the frame after the release, the second
    // tap would look like a key still held and not like a new press.
    auto tap = [&] {
        engine.input().setKey("f2", true);
        engine.runFrame(1.0f / 60.0f);
        engine.input().setKey("f2", false);
        engine.runFrame(1.0f / 60.0f);
    };
    // The panel starts out shown, so the first press hides it and the second brings it back.
    tap();
    EXPECT_FALSE(panel->activeSelf());
    tap();
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
