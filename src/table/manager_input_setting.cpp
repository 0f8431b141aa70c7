/*
 * Applies the player's stored keys to the table's bindings, then tells the table's input readers
 * how to interpret them. The stored keys go in at creation and the switch to named buttons follows
 * at start, both steered by _Input_GetButton. The action names tie it together: the same string
 * picks the binding field, completes the settings key and, without a table, names the input
 * button.
 */
#include "table/manager_input_setting.h"

#include "missions/mission_start.h"
#include "platform/class_builder.h"
#include "platform/input/input.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "playfield/flippers.h"
#include "playfield/spring_launcher.h"
#include "table/manager_game.h"

namespace table {

// asButton has to match what the binding holds, since the same string is looked up either as a
// button name or as a key name, with no fallback from one to the other.
bool bindingDown(const platform::Input& input, std::string_view name, bool asButton) {
    return asButton ? input.getButtonDown(name) : input.getKeyDown(name);
}

bool bindingHeld(const platform::Input& input, std::string_view name, bool asButton) {
    return asButton ? input.getButton(name) : input.getKey(name);
}

PLATFORM_REGISTER(Manager_Input_Setting) {
    b.field("Flipper_Left", &Manager_Input_Setting::Flipper_Left);
    b.field("Flipper_Right", &Manager_Input_Setting::Flipper_Right);
    b.field("Plunger", &Manager_Input_Setting::Plunger);
    b.field("Pause_Game", &Manager_Input_Setting::Pause_Game);
    b.field("Change_Camera", &Manager_Input_Setting::Change_Camera);
    b.field("Shake_Left", &Manager_Input_Setting::Shake_Left);
    b.field("Shake_Right", &Manager_Input_Setting::Shake_Right);
    b.field("Shake_Up", &Manager_Input_Setting::Shake_Up);
    b.field("_Input_GetButton", &Manager_Input_Setting::_Input_GetButton);
    b.op("F_flipper_Left", &Manager_Input_Setting::F_flipper_Left);
    b.op("F_flipper_Right", &Manager_Input_Setting::F_flipper_Right);
    b.op("F_Plunger", &Manager_Input_Setting::F_Plunger);
    b.op("F_Pause_Game", &Manager_Input_Setting::F_Pause_Game);
    b.op("F_Change_Camera", &Manager_Input_Setting::F_Change_Camera);
    b.op("F_Shake_Left", &Manager_Input_Setting::F_Shake_Left);
    b.op("F_Shake_Right", &Manager_Input_Setting::F_Shake_Right);
    b.op("F_Shake_Up", &Manager_Input_Setting::F_Shake_Up);
}

// Must know every name in actions(): applyStoredKeys dereferences the result without a null check.
std::string* Manager_Input_Setting::binding(std::string_view action) {
    if (action == "Flipper_Left") return &Flipper_Left;
    if (action == "Flipper_Right") return &Flipper_Right;
    if (action == "Plunger") return &Plunger;
    if (action == "Pause_Game") return &Pause_Game;
    if (action == "Change_Camera") return &Change_Camera;
    if (action == "Shake_Left") return &Shake_Left;
    if (action == "Shake_Right") return &Shake_Right;
    if (action == "Shake_Up") return &Shake_Up;
    return nullptr;
}

const std::vector<std::string>& Manager_Input_Setting::actions() {
    // Renaming an entry also changes its settings key, so a key stored under the old name would no
    // longer be found.
    static const std::vector<std::string> names = {"Flipper_Left",  "Flipper_Right", "Plunger",     "Pause_Game",
                                                   "Change_Camera", "Shake_Left",    "Shake_Right", "Shake_Up"};
    return names;
}

// The player's own keys, kept in the settings as "Key_<action>", replace the
// table's before anything reads them: the binding itself when it is a key,
// the keys of its named input button in button mode. A stored name that is no
// key is passed over.
void Manager_Input_Setting::applyStoredKeys(platform::Input& input, const platform::SettingsStore& store,
                                            Manager_Input_Setting* table) {
    for (const std::string& action : actions()) {
        const std::string key = store.getString("Key_" + action);
        if (key.empty() || !platform::isKeyName(key)) continue;
        // With "p" stored for Pause_Game, key mode changes the field from "e" to "p". In button
        // mode the field keeps its button name, because readers go on asking for that name, and
        // only the key behind the button changes.
        if (table && !table->_Input_GetButton) *table->binding(action) = key;
        else input.rebindKeys(table ? *table->binding(action) : action, key);
    }
}

void Manager_Input_Setting::onCreate() { applyStoredKeys(input(), settings(), this); }

void Manager_Input_Setting::onStart() {
    // onStart runs once, so a later change of the flag switches nothing.
    if (!_Input_GetButton) return;
    // Flippers, plungers and missions are reached through their tags, so a reader under another
    // tag is not switched here. The manager is looked up on this same object and skipped when
    // absent.
    forEachTagged<playfield::Flippers>("Flipper", [](playfield::Flippers& f) { f.F_InputGetButton(); });
    if (auto* manager = object().getComponent<Manager_Game>()) manager->_GetButton = true;
    forEachTagged<playfield::Spring_Launcher>("Plunger", [](playfield::Spring_Launcher& p) { p.F_InputGetButton(); });
    forEachTagged<missions::Mission_Start>("Missions", [](missions::Mission_Start& m) { m._GetButton = true; });
}

}  // namespace table
