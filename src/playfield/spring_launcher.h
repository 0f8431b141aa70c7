// The plunger, reduced to what the input bindings call: the switch to
// controller-button mode. Pulling and launching grow here later.
#pragma once

#include "platform/behaviour.h"

namespace playfield {

class Spring_Launcher : public platform::Behaviour {
    PLATFORM_CLASS(Spring_Launcher)
public:
    // Controller-button mode: the plunger's binding names an input button, not a key.
    bool _GetButton = false;

    void F_InputGetButton() { _GetButton = true; }
};

}  // namespace playfield
