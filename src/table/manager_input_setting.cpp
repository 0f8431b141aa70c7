/*
 * Tests bindings as keys or as named buttons, and registers the binding fields and their getters
 * by name. At start it may switch the input readers to button mode: flippers, plungers and mission
 * starts are reached by tag, the table's manager through the object they share. With the flag off,
 * nothing is touched and the readers keep their own setting.
 */
#include "table/manager_input_setting.h"

#include "missions/mission_start.h"
#include "platform/class_builder.h"
#include "platform/input/input.h"
#include "platform/scene_object.h"
#include "playfield/flippers.h"
#include "playfield/spring_launcher.h"
#include "table/manager_game.h"

namespace table {

// The same string is looked up in two ways, so button mode needs names the input configuration
// defines; the default "left shift" is a key name.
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

void Manager_Input_Setting::onStart() {
    // onStart runs once, so a later change of the flag switches nothing.
    if (!_Input_GetButton) return;
    forEachTagged<playfield::Flippers>("Flipper", [](playfield::Flippers& f) { f.F_InputGetButton(); });
    // Looked up on this component's own object, so a manager placed elsewhere would not be
    // switched; without one the other readers still are.
    if (auto* manager = object().getComponent<Manager_Game>()) manager->_GetButton = true;
    forEachTagged<playfield::Spring_Launcher>("Plunger", [](playfield::Spring_Launcher& p) { p.F_InputGetButton(); });
    forEachTagged<missions::Mission_Start>("Missions", [](missions::Mission_Start& m) { m._GetButton = true; });
}

}  // namespace table
