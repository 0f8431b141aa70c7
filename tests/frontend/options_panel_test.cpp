// The options panel on the real front end: volume steps and their limits,
// mute, graphics quality, and a key changed by pressing it, with escape
// keeping the old one and the confirming key never taken for the answer.
#include <gtest/gtest.h>

#include <string>

#include "frontend/options_panel.h"
#include "platform/application.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/world.h"

using namespace platform;

namespace {

// Front loads the front end and opens the options panel by a click, so each test begins with the
// panel open. The tests press its buttons and check up to three results of a change: the stored
// setting, the effect in the engine and the text on the button. Changing a key takes two steps:
// pressing its button makes the panel wait, and the next key is taken as the answer instead of
// moving the focus.
struct Front {
    Front() {
        engine.scenes().setBuildList({"scenes/frontend.json", "scenes/table1.json"});
        const auto errors = engine.scenes().loadSceneNow("scenes/frontend.json");
        for (const auto& e : errors) ADD_FAILURE() << e;
        options = engine.world().find("Options")->getComponent<frontend::OptionsPanel>();
        // The scene gets a frame to start before the click that opens the panel.
        frame();
        click("btn_Options");
    }
    void frame() { engine.runFrame(1.0f / 60.0f); }
    void click(const char* name) {
        engine.input().addInterfaceClick(name);
        frame();
    }
    void tap(const char* key) {
        engine.input().setKey(key, true);
        frame();
        engine.input().setKey(key, false);
        frame();
    }
    // A missing object gives "?", which matches none of the labels expected here.
    std::string text(const std::string& id) const {
        for (SceneObject* o : engine.world().objects())
            if (o->name() == id) return o->getComponent<Text>()->text;
        return "?";
    }
    mutable Engine engine;
    frontend::OptionsPanel* options = nullptr;
};

TEST(OptionsPanel, VolumeStepsStopAtTheirEndsAndMuteSilences) {
    Front f;
    EXPECT_EQ(f.text("btn_Volume_Up_Text"), "+");
    // Pressing up at the top leaves 100 in place.
    for (int i = 0; i < 3; ++i) f.click("btn_Volume_Up");
    EXPECT_EQ(f.engine.settings().getInt("MasterVolume"), 100);
    // Ten steps of 10 lead from 100 to 0; the two extra presses must not go below.
    for (int i = 0; i < 12; ++i) f.click("btn_Volume_Down");
    EXPECT_EQ(f.engine.settings().getInt("MasterVolume"), 0);
    EXPECT_EQ(f.engine.audio().masterVolume(), 0.0f);
    for (int i = 0; i < 7; ++i) f.click("btn_Volume_Up");
    // The setting counts from 0 to 100 and the audio system from 0 to 1: seven steps up from 0
    // store 70 and sound at 0.7.
    EXPECT_FLOAT_EQ(f.engine.audio().masterVolume(), 0.7f);
    f.click("btn_Mute");
    EXPECT_EQ(f.engine.settings().getString("SoundIs"), "Muted");
    EXPECT_EQ(f.engine.audio().masterVolume(), 0.0f);
    EXPECT_EQ(f.text("btn_Mute_Text"), "MUTED");
    f.click("btn_Mute");
    // Muting silences the output without losing the level, so the second press brings 0.7 back.
    EXPECT_FLOAT_EQ(f.engine.audio().masterVolume(), 0.7f);
}

TEST(OptionsPanel, QualityAndFullscreenAreAskedOfTheApplicationAndKept) {
    Front f;
    f.click("btn_Quality");
    EXPECT_EQ(f.engine.app().graphicsQuality(), Application::GraphicsQuality::Low);
    // Low is stored as 0, so the default of -1 tells a stored value from a missing one.
    EXPECT_EQ(f.engine.settings().getInt("GraphicsQuality", -1), 0);
    EXPECT_EQ(f.text("btn_Quality_Text"), "LOW");
    f.click("btn_Fullscreen");
    EXPECT_TRUE(f.engine.app().fullscreen());
    EXPECT_EQ(f.engine.settings().getInt("Fullscreen"), 1);
}

TEST(OptionsPanel, AKeyIsChangedByPressingItAndEscapeKeepsTheOldOne) {
    Front f;
    EXPECT_EQ(f.text("btn_Key_Plunger_Text"), "RETURN");
    // Chosen with the keyboard: the confirming key is not the answer.
    EventSystem* es = EventSystem::current(f.engine.world());
    es->setSelectedGameObject(f.engine.world().find("btn_Key_Plunger"));
    f.tap("return");
    // The tap ran two frames, so neither the press nor the release of return was taken as the
    // answer.
    EXPECT_TRUE(f.options->waitingForKey());
    EXPECT_EQ(f.text("btn_Key_Plunger_Text"), "PRESS A KEY");
    f.tap("down");  // an arrow answers, it does not move the focus
    EXPECT_FALSE(f.options->waitingForKey());
    EXPECT_EQ(f.engine.settings().getString("Key_Plunger"), "down");
    EXPECT_EQ(f.text("btn_Key_Plunger_Text"), "DOWN");
    // The focus is still on the key's button, which shows that the arrow was used up by the panel.
    EXPECT_EQ(es->currentSelectedGameObject()->name(), "btn_Key_Plunger");
    // The named input button takes the key, keeping its controller button.
    const auto& plunger = f.engine.input().config().buttons.at("Plunger");
    // The whole list is compared: the old "return" must be gone, not merely joined by the new key.
    EXPECT_EQ(plunger, (std::vector<std::string>{"down", "gamepad a"}));

    // This time the wait is started by a click and ended by escape, which leaves the stored "down"
    // as it was.
    f.click("btn_Key_Plunger");
    f.tap("escape");
    EXPECT_FALSE(f.options->waitingForKey());
    EXPECT_EQ(f.engine.settings().getString("Key_Plunger"), "down");
    // The same arrow that was an answer before moves the focus now that no key is awaited.
    f.tap("down");  // navigation is back
    EXPECT_NE(es->currentSelectedGameObject()->name(), "btn_Key_Plunger");
}

TEST(OptionsPanel, BackClosesThePanelAndGivesTheFocusBack) {
    Front f;
    EXPECT_TRUE(f.engine.world().find("Options_Canvas"));
    f.click("btn_Options_Back");
    EXPECT_EQ(f.engine.world().find("Options_Canvas"), nullptr);
    SceneObject* selected = EventSystem::current(f.engine.world())->currentSelectedGameObject();
    ASSERT_NE(selected, nullptr);
    // The focus returns to btn_Play and not to btn_Options, as the scripted click that opened the
    // panel did not select the button it pressed.
    EXPECT_EQ(selected->name(), "btn_Play");
}

}  // namespace
