// A mission, reduced to what the input bindings call: the switch to named
// axes for its lane-change input. The mission rules grow here later.
#pragma once

#include "platform/behaviour.h"

namespace missions {

class Mission_Start : public platform::Behaviour {
    PLATFORM_CLASS(Mission_Start)
public:
    // Lane-change input uses named axes instead of key names.
    bool _GetButton = false;

    void F_InputGetButton() { _GetButton = true; }
};

}  // namespace missions
