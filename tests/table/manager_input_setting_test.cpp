// Table input bindings: defaults, accessors, and the one-time switch of every
// input reader of the table to named input buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missions/mission_start.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/world.h"
#include "playfield/flippers.h"
#include "playfield/spring_launcher.h"
#include "table/manager_game.h"
#include "table/manager_input_setting.h"

using namespace platform;
using table::Manager_Input_Setting;

namespace {

TEST(ManagerInputSetting, AccessorsReturnTheNamesUnchanged) {
    // The settings object stands alone, without an engine or world, since the accessors just hand
    // back their fields.
    Manager_Input_Setting s;
    s.Flipper_Left = "Flipper_Left";
    s.Flipper_Right = "z";
    s.Plunger = "space";
    s.Pause_Game = "escape";
    s.Change_Camera = "v";
    s.Shake_Left = "left";
    s.Shake_Right = "right";
    // An empty name must come back empty and not be replaced by the default key.
    s.Shake_Up = "";
    EXPECT_EQ(s.F_flipper_Left(), "Flipper_Left");
    EXPECT_EQ(s.F_flipper_Right(), "z");
    EXPECT_EQ(s.F_Plunger(), "space");
    EXPECT_EQ(s.F_Pause_Game(), "escape");
    EXPECT_EQ(s.F_Change_Camera(), "v");
    EXPECT_EQ(s.F_Shake_Left(), "left");
    EXPECT_EQ(s.F_Shake_Right(), "right");
    EXPECT_EQ(s.F_Shake_Up(), "");
}

// Untouched bindings play with the keys a player expects.
TEST(ManagerInputSetting, DefaultBindingsAnswerTheirKeys) {
    const Manager_Input_Setting s;
    const std::pair<std::string, const char*> cases[] = {
        {s.Flipper_Left, "left shift"}, {s.Flipper_Right, "right shift"}, {s.Plunger, "return"},
        {s.Pause_Game, "e"},            {s.Change_Camera, "c"},           {s.Shake_Left, "r"},
        {s.Shake_Right, "t"},           {s.Shake_Up, "f"},
    };
    for (const auto& [binding, key] : cases) {
        // A new input for each binding keeps the keys of earlier cases from being held, so every
        // binding has to answer to its own key.
        Input input;
        input.setKey(key, true);
        EXPECT_TRUE(table::bindingDown(input, binding, false)) << key;
        EXPECT_TRUE(table::bindingHeld(input, binding, false)) << key;
        // Ending the frame turns the press into a hold: bindingDown is true just in the frame of
        // the press, while bindingHeld stays true until the key is released.
        input.endFrame();
        EXPECT_FALSE(table::bindingDown(input, binding, false)) << key;
        EXPECT_TRUE(table::bindingHeld(input, binding, false)) << key;
    }
}

// In button mode the binding names a button of the configuration, and the key
// of the same name no longer counts.
TEST(ManagerInputSetting, ButtonModeReadsTheNamedButtonNotTheKey) {
    InputConfig config;
    // The button has the same name as a key but is worked by a different control. That makes the
    // two readings of "e" tell apart: pressing the key counts in key mode, pressing the gamepad
    // control counts in button mode.
    config.buttons["e"] = {"gamepad start"};
    config.axes["Horizontal"] = {};
    struct Case {
        const char* pressed;
        bool buttonMode;
        bool pauses;
    };
    const Case cases[] = {
        {"e", false, true},
        {"gamepad start", false, false},
        {"e", true, false},
        {"gamepad start", true, true},
    };
    for (const Case& c : cases) {
        Input input;
        input.setConfig(config);
        input.setKey(c.pressed, true);
        EXPECT_EQ(table::bindingDown(input, "e", c.buttonMode), c.pauses) << c.pressed << " button mode " << c.buttonMode;
        EXPECT_EQ(table::bindingHeld(input, "e", c.buttonMode), c.pauses) << c.pressed << " button mode " << c.buttonMode;
    }
}

// A small table: the manager object, two flippers (one answering both halves),
// a plunger and two missions, plus a tagged object without the behaviour.
class InputSwitchTest : public ::testing::Test {
protected:
    void build(bool buttonMode, bool withManagerObject = true) {
        World& w = engine.world();
        w.beginCreationBatch();
        if (withManagerObject) {
            SceneObject* m = w.createObject("Manager_Game");
            game = m->addComponent<table::Manager_Game>();
            setting = m->addComponent<Manager_Input_Setting>();
            // The flag is set inside the batch because it is read once, around the first frame.
            // Set later, it would switch nothing.
            setting->_Input_GetButton = buttonMode;
            setting->Flipper_Left = "Flipper_Left";
            setting->Flipper_Right = "Flipper_Right";
        }
        left = flipper("Flipper_L", true, false);
        right = flipper("Flipper_R", false, true);
        both = flipper("Flipper_Both", true, true);
        // The switch walks the objects by tag, so it also meets this one and has to skip it when
        // no flipper behaviour is found.
        w.createObject("Flipper_NoBehaviour")->setTag("Flipper");
        SceneObject* p = w.createObject("Plunger");
        p->setTag("Plunger");
        plunger = p->addComponent<playfield::Spring_Launcher>();
        for (const char* name : {"Mission_1", "Mission_2"}) {
            SceneObject* o = w.createObject(name);
            o->setTag("Missions");
            missions.push_back(o->addComponent<missions::Mission_Start>());
        }
        w.endCreationBatch();
    }
    // Call this while a creation batch is open, so that the sides and the name are set before the
    // flipper's creation steps run.
    playfield::Flippers* flipper(const char* name, bool isLeft, bool isRight) {
        SceneObject* o = engine.world().createObject(name);
        o->setTag("Flipper");
        auto* f = o->addComponent<playfield::Flippers>();
        f->b_Flipper_Left = isLeft;
        f->b_Flipper_Right = isRight;
        // This marker is no real binding. If it is still there later, nothing has written to the
        // name.
        f->name_F = "scene value";
        return f;
    }

    Engine engine;
    table::Manager_Game* game = nullptr;
    Manager_Input_Setting* setting = nullptr;
    playfield::Flippers *left = nullptr, *right = nullptr, *both = nullptr;
    playfield::Spring_Launcher* plunger = nullptr;
    std::vector<missions::Mission_Start*> missions;
};

TEST_F(InputSwitchTest, ButtonModeSwitchesEveryReaderBeforeTheFirstFrame) {
    build(true);
    EXPECT_EQ(left->gameManager_Input.get(), setting);  // found at creation
    // Ending the batch already links the flipper to the settings but does not switch it yet. That
    // happens in the first frame, which is run next.
    EXPECT_FALSE(left->_GetButton);
    engine.runFrame(1.0f / 60.0f);
    for (auto* f : {left, right, both}) EXPECT_TRUE(f->_GetButton) << f->object().name();
    EXPECT_EQ(left->name_F, "Flipper_Left");
    EXPECT_EQ(right->name_F, "Flipper_Right");
    EXPECT_EQ(both->name_F, "Flipper_Right");  // the right binding is taken last
    EXPECT_TRUE(game->_GetButton);
    EXPECT_TRUE(plunger->_GetButton);
    for (auto* m : missions) EXPECT_TRUE(m->_GetButton) << m->object().name();
}

TEST_F(InputSwitchTest, KeyModeLeavesEveryReaderAlone) {
    build(false);
    // A tenth of a second at 60 frames a second is about 6 frames, enough to show that the flags
    // stay down beyond the first frame too.
    engine.runFor(0.1, 1.0f / 60.0f);
    for (auto* f : {left, right, both}) EXPECT_FALSE(f->_GetButton);
    // Key mode: the flippers take their key names at the end of their first frame.
    EXPECT_EQ(left->name_F, "Flipper_Left");
    EXPECT_EQ(right->name_F, "Flipper_Right");
    EXPECT_EQ(both->name_F, "Flipper_Right");
    EXPECT_FALSE(game->_GetButton);
    EXPECT_FALSE(plunger->_GetButton);
    for (auto* m : missions) EXPECT_FALSE(m->_GetButton);
}

TEST_F(InputSwitchTest, SettingTheFlagAfterTheFirstFrameSwitchesNothing) {
    build(false);
    // This frame uses up the one-time check while the flag is still false, so raising it
    // afterwards must have no effect on any reader.
    engine.runFrame(1.0f / 60.0f);
    setting->_Input_GetButton = true;
    engine.runFor(0.1, 1.0f / 60.0f);
    EXPECT_FALSE(left->_GetButton);
    EXPECT_FALSE(game->_GetButton);
    EXPECT_FALSE(plunger->_GetButton);
    for (auto* m : missions) EXPECT_FALSE(m->_GetButton);
}

TEST_F(InputSwitchTest, AFlipperWithoutTheManagerObjectKeepsItsSceneBinding) {
    build(false, false);
    EXPECT_FALSE(left->gameManager_Input);
    EXPECT_FALSE(left->obj_Game_Manager);
    // The switch is called by hand with no settings to read from. It must still set the flag, and
    // it leaves the name alone because there is no binding to copy.
    left->F_InputGetButton();
    EXPECT_TRUE(left->_GetButton);
    EXPECT_EQ(left->name_F, "scene value");
}

// The flags reach the same place as each reader's own switch.
TEST(InputSwitchOperations, OwnSwitchesSetTheSameFlag) {
    Engine engine;
    SceneObject* o = engine.world().createObject("o");
    auto* g = o->addComponent<table::Manager_Game>();
    auto* p = o->addComponent<playfield::Spring_Launcher>();
    auto* m = o->addComponent<missions::Mission_Start>();
    // The three behaviours share one object and are called through the common base by operation
    // name. The call returns true when the behaviour knows that name, so a reader that did not
    // offer the operation would fail here.
    for (Behaviour* b : std::vector<Behaviour*>{g, p, m}) EXPECT_TRUE(b->callOperation("F_InputGetButton"));
    EXPECT_TRUE(g->_GetButton);
    EXPECT_TRUE(p->_GetButton);
    EXPECT_TRUE(m->_GetButton);
}

}  // namespace
