// The table's rule core, reduced to what the input bindings call: the
// switch of its interface keys to named input buttons. The rules grow here later.
#pragma once

#include "platform/behaviour.h"

namespace table {

class Manager_Game : public platform::Behaviour {
    PLATFORM_CLASS(Manager_Game)
public:
    // Read the interface keys as named input buttons instead of key names.
    bool _GetButton = false;

    void F_InputGetButton() { _GetButton = true; }
};

}  // namespace table
