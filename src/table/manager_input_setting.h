// The table's input bindings: the key (or named input button) of each of the
// eight table actions, and the switch of every input reader to named buttons.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"

namespace platform {
class Input;
class SettingsStore;
}

namespace table {

// How every reader tests a binding: as a key name, or in button mode as a
// named input button of the input configuration.
bool bindingDown(const platform::Input& input, std::string_view name, bool asButton);  // went down this frame
bool bindingHeld(const platform::Input& input, std::string_view name, bool asButton);  // held

class Manager_Input_Setting : public platform::Behaviour {
    PLATFORM_CLASS(Manager_Input_Setting)
public:
    // Key names, or input-button names of the configuration in button mode.
    std::string Flipper_Left = "left shift";
    std::string Flipper_Right = "right shift";
    std::string Plunger = "return";
    std::string Pause_Game = "e";
    std::string Change_Camera = "c";
    std::string Shake_Left = "r";
    std::string Shake_Right = "t";
    std::string Shake_Up = "f";
    // Read every binding as a named input button instead of a key name.
    bool _Input_GetButton = false;

    // Each returns its binding unchanged; flippers and plungers read them so.
    std::string F_flipper_Left() const { return Flipper_Left; }
    std::string F_flipper_Right() const { return Flipper_Right; }
    std::string F_Plunger() const { return Plunger; }
    std::string F_Pause_Game() const { return Pause_Game; }
    std::string F_Change_Camera() const { return Change_Camera; }
    std::string F_Shake_Left() const { return Shake_Left; }
    std::string F_Shake_Right() const { return Shake_Right; }
    std::string F_Shake_Up() const { return Shake_Up; }

    // Switches the table's readers to button mode, once, before the first frame.
    void onStart() override;
    void onCreate() override;

    // The binding of an action by its field name; nullptr for no such action.
    std::string* binding(std::string_view action);
    static const std::vector<std::string>& actions();
    // Puts the stored keys in place for `table`'s bindings, or, without a
    // table, on the named input buttons called after the actions.
    static void applyStoredKeys(platform::Input& input, const platform::SettingsStore& store, Manager_Input_Setting* table);
};

}  // namespace table
