// A spinner, reduced to what the game manager calls: the pause switches.
// The rotation and scoring grow here later.
#pragma once

#include "platform/behaviour.h"

namespace playfield {

class Spinner_Rotation : public platform::Behaviour {
    PLATFORM_CLASS(Spinner_Rotation)
public:
    bool b_Pause = false;

    void F_Pause_Start() { b_Pause = true; }
    void F_Pause_Stop() { b_Pause = false; }
};

}  // namespace playfield
