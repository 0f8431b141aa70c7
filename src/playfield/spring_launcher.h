// The plunger, reduced to what the input bindings and the game manager call:
// the switch to controller-button mode and the activity and tilt switches.
// Pulling and launching grow here later.
#pragma once

#include "platform/behaviour.h"

namespace playfield {

class Spring_Launcher : public platform::Behaviour {
    PLATFORM_CLASS(Spring_Launcher)
public:
    // Controller-button mode: the plunger's binding names an input button, not a key.
    bool _GetButton = false;
    // The plunger can be pulled; set once the arming delay has run out.
    bool Activate = false;
    // The arming delay is running.
    bool b_Timer = false;
    bool Ball_ExitThePlunger = false;
    // Tilted: the plunger kicks a ball away by itself.
    bool b_Tilt = false;

    void F_InputGetButton() { _GetButton = true; }
    void F_Activate() {
        b_Timer = true;
        Ball_ExitThePlunger = false;
    }
    void F_Desactivate() { Activate = false; }
    void Tilt_Mode() { b_Tilt = true; }
    void F_Activate_After_Tilt() {
        b_Tilt = false;
        F_Activate();
    }
};

}  // namespace playfield
