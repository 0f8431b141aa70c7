// A flipper, reduced to what the input bindings and the game manager call:
// the binding name, the switch to input-axis mode, and the activity and pause
// switches. The motor, touches and sounds grow here later.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace table {
class Manager_Input_Setting;
}

namespace playfield {

class Flippers : public platform::Behaviour {
    PLATFORM_CLASS(Flippers)
public:
    // Input-axis mode: `name_F` names an input axis, not a key.
    bool _GetButton = false;
    // The key or axis that works this flipper.
    std::string name_F;
    bool b_Flipper_Left = false;
    bool b_Flipper_Right = false;
    platform::ObjectRef obj_Game_Manager;
    platform::Ref<table::Manager_Input_Setting> gameManager_Input;
    // The flipper answers its input.
    bool Activate = true;
    bool b_Pause = false;
    // Debug flippers ignore the manager's activity switches.
    bool b_Debug = false;

    // Finds the table's bindings on "Manager_Game".
    void onCreate() override;
    // Axis mode with the bindings' flipper names; the right one wins on a flipper that is both.
    void F_InputGetButton();

    void F_Activate() {
        if (!b_Debug) Activate = true;
    }
    void F_Desactivate() {
        if (!b_Debug) Activate = false;
    }
    void F_Pause_Start() {
        b_Pause = true;
        if (!b_Debug) Activate = false;
    }
    void F_Pause_Stop() {
        b_Pause = false;
        if (!b_Debug) Activate = true;
    }
};

}  // namespace playfield
