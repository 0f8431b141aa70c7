/*
 * Shows and changes the sound, display and key settings, keeping them in the settings store so
 * that onStart can apply them again. A change works out the new value, stores and applies it, then
 * calls show, which redraws the labels from the current state. A key change takes several frames:
 * Rebind notes the action and holds back menu navigation, then onUpdate waits for a key, stores it
 * and later lets navigation return. waiting_ holds the action being rebound and is empty at other
 * times.
 */
#include "frontend/options_panel.h"

#include <algorithm>
#include <cctype>

#include "platform/application.h"
#include "platform/audio/audio_system.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/input/input.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "table/manager_game.h"
#include "table/manager_input_setting.h"

namespace frontend {

namespace {

using Quality = platform::Application::GraphicsQuality;

const char* qualityName(Quality q) {
    switch (q) {
        case Quality::Low: return "LOW";
        case Quality::Medium: return "MEDIUM";
        case Quality::High: return "HIGH";
    }
    // Reached only by a value outside the three cases.
    return "HIGH";
}

void setText(const platform::Ref<platform::Text>& t, const std::string& s) {
    if (t) t->text = s;
}

std::string upper(std::string s) {
    // std::toupper is undefined for most negative values, so each char is taken as unsigned first.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

table::Manager_Input_Setting* OptionsPanel::tableBindings() const {
    platform::SceneObject* m = find("Manager_Game");
    return m ? m->getComponent<table::Manager_Input_Setting>() : nullptr;
}

void OptionsPanel::onStart() {
    platform::SettingsStore& store = settings();
    // The front end has no table bindings; the named input buttons take the keys.
    if (!tableBindings()) table::Manager_Input_Setting::applyStoredKeys(input(), store, nullptr);
    applySound();
    // Without a stored choice the application's own display settings stand. A stored quality is
    // clamped before the cast, so 7 becomes 2.
    if (store.hasKey("Fullscreen")) engine().app().setFullscreen(store.getInt("Fullscreen") != 0);
    if (store.hasKey("GraphicsQuality"))
        engine().app().setGraphicsQuality(static_cast<Quality>(std::clamp(store.getInt("GraphicsQuality"), 0, 2)));
    show();
}

void OptionsPanel::applySound() {
    // Muting is separate from the volume: at 70 it sends 0 to the audio but leaves 70 stored, and
    // unmuting sends 0.7 again. With nothing stored the volume is 100 and the sound is on.
    const int volume = std::clamp(settings().getInt("MasterVolume", 100), 0, 100);
    const bool muted = settings().getString("SoundIs") == "Muted";
    engine().audio().setMasterVolume(muted ? 0.0f : static_cast<float>(volume) / 100.0f);
}

void OptionsPanel::F_Open() {
    platform::EventSystem* es = platform::EventSystem::current(world());
    // Taken before the selection moves into the panel, so that F_Close can give the focus back.
    returnTo_ = es ? es->currentSelectedGameObject() : nullptr;
    platform::SceneObject* m = find("Manager_Game");
    auto* manager = m ? m->getComponent<table::Manager_Game>() : nullptr;
    openedPaused_ = manager && manager->b_Pause;
    if (panel) panel->setActive(true);
    if (es && firstSelected) es->setSelectedGameObject(firstSelected.get());
    show();
}

void OptionsPanel::F_Close() {
    // Drops a rebind that is still waiting; with waiting_ empty, onUpdate can restore navigation.
    waiting_.clear();
    if (panel) panel->setActive(false);
    if (platform::EventSystem* es = platform::EventSystem::current(world()))
        es->setSelectedGameObject(returnTo_.get());
}

void OptionsPanel::changeVolume(int by) {
    // Clamped after the step, so 95 plus 10 stores 100.
    const int volume = std::clamp(settings().getInt("MasterVolume", 100) + by, 0, 100);
    settings().setInt("MasterVolume", volume);
    applySound();
    show();
}

void OptionsPanel::ToggleMute() {
    const bool muted = settings().getString("SoundIs") == "Muted";
    settings().setString("SoundIs", muted ? "Enabled" : "Muted");
    applySound();
    show();
}

void OptionsPanel::ToggleFullscreen() {
    const bool on = !engine().app().fullscreen();
    engine().app().setFullscreen(on);
    settings().setInt("Fullscreen", on ? 1 : 0);
    show();
}

void OptionsPanel::NextQuality() {
    // Steps through 0, 1, 2 and back: (2 + 1) % 3 = 0. A new quality level needs a change here, in
    // qualityName and in the clamp in onStart.
    const int q = (static_cast<int>(engine().app().graphicsQuality()) + 1) % 3;
    engine().app().setGraphicsQuality(static_cast<Quality>(q));
    settings().setInt("GraphicsQuality", q);
    show();
}

void OptionsPanel::Rebind(std::string action) {
    const auto& actions = table::Manager_Input_Setting::actions();
    // An action that is not in the list is ignored, so no stray "Key_" setting gets written.
    if (std::find(actions.begin(), actions.end(), action) == actions.end()) return;
    waiting_ = std::move(action);
    // The key or click that asked is not the answer: listen from the next frame.
    armedFrame_ = time().frameCount;
    // Keys that would move the focus or press a button are the answer now.
    if (platform::EventSystem* es = platform::EventSystem::current(world())) {
        es->sendNavigationEvents = false;
        heldNavigation_ = es;
    }
    show();
}

void OptionsPanel::onUpdate() {
    // Opened from the pause menu, the panel goes with it when the pause key resumes the game.
    if (openedPaused_ && panel && panel->activeSelf()) {
        platform::SceneObject* m = find("Manager_Game");
        auto* manager = m ? m->getComponent<table::Manager_Game>() : nullptr;
        if (manager && !manager->b_Pause) {
            openedPaused_ = false;
            F_Close();
        }
    }
    // Navigation comes back a frame after the answer, so that key presses nothing.
    if (waiting_.empty() && heldNavigation_ && time().frameCount > answeredFrame_) {
        heldNavigation_->sendNavigationEvents = true;
        heldNavigation_ = nullptr;
    }
    // Frames up to and including armedFrame_ are skipped: armed in frame 120, the first key is
    // read in 121.
    if (waiting_.empty() || time().frameCount <= armedFrame_) return;
    const std::string key = input().keyWentDown();
    if (key.empty()) return;
    // Escape ends the wait and leaves the old key in place, so it cannot be bound here.
    if (key != "escape") {
        // Stored before the call below, which takes its keys from the settings.
        settings().setString("Key_" + waiting_, key);
        // A table that is running takes the new key at once.
        table::Manager_Input_Setting::applyStoredKeys(input(), settings(), tableBindings());
        platform::EventLog& events = engine().events();
        if (events.wanted()) events.emit("key_bound", {{"action", waiting_}, {"key", key}});
    }
    // Cleared before show, which would otherwise still print PRESS A KEY for this action.
    waiting_.clear();
    answeredFrame_ = time().frameCount;
    show();
}

std::string OptionsPanel::keyOf(const std::string& action) const {
    const std::string stored = settings().getString("Key_" + action);
    // An empty or unknown key name falls through to the binding of a freshly made
    // Manager_Input_Setting. The dereference below needs an action that binding knows; show passes
    // only names from actions().
    if (!stored.empty() && platform::isKeyName(stored)) return stored;
    table::Manager_Input_Setting defaults;
    return *defaults.binding(action);
}

void OptionsPanel::show() {
    const bool muted = settings().getString("SoundIs") == "Muted";
    setText(Txt_Volume, std::to_string(std::clamp(settings().getInt("MasterVolume", 100), 0, 100)) + "%");
    setText(Txt_Sound, muted ? "MUTED" : "ON");
    setText(Txt_Fullscreen, engine().app().fullscreen() ? "ON" : "OFF");
    setText(Txt_Quality, qualityName(engine().app().graphicsQuality()));
    const auto& actions = table::Manager_Input_Setting::actions();
    // Labels pair with actions by position, so Txt_Keys has to follow the order of actions(); a
    // surplus on either side is left alone.
    for (size_t i = 0; i < actions.size() && i < Txt_Keys.size(); ++i)
        setText(Txt_Keys[i], actions[i] == waiting_ ? "PRESS A KEY" : upper(keyOf(actions[i])));
}

PLATFORM_REGISTER(OptionsPanel) {
    b.field("panel", &OptionsPanel::panel);
    b.field("firstSelected", &OptionsPanel::firstSelected);
    b.field("Txt_Volume", &OptionsPanel::Txt_Volume);
    b.field("Txt_Sound", &OptionsPanel::Txt_Sound);
    b.field("Txt_Fullscreen", &OptionsPanel::Txt_Fullscreen);
    b.field("Txt_Quality", &OptionsPanel::Txt_Quality);
    b.field("Txt_Keys", &OptionsPanel::Txt_Keys);
    b.field("volumeStep", &OptionsPanel::volumeStep);
    b.op("F_Open", &OptionsPanel::F_Open);
    b.op("F_Close", &OptionsPanel::F_Close);
    b.op("VolumeUp", &OptionsPanel::VolumeUp);
    b.op("VolumeDown", &OptionsPanel::VolumeDown);
    b.op("ToggleMute", &OptionsPanel::ToggleMute);
    b.op("ToggleFullscreen", &OptionsPanel::ToggleFullscreen);
    b.op("NextQuality", &OptionsPanel::NextQuality);
    b.op("Rebind", &OptionsPanel::Rebind);
}

}  // namespace frontend
