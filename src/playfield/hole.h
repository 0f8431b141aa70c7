// A hole that holds a ball and kicks it out, reduced to what the game manager
// calls: the pause toggle and the reset to idle. The capture grows here later.
#pragma once

#include "platform/behaviour.h"

namespace playfield {

class Hole : public platform::Behaviour {
    PLATFORM_CLASS(Hole)
public:
    bool Pause = false;
    // Phase flags: each phase runs while its flag is clear.
    bool b_Part_1 = true;
    bool b_Part_2 = true;
    bool b_Part_3 = true;

    void F_Pause() { Pause = !Pause; }
    // Back to idle at once, abandoning any capture.
    void initHole() {
        b_Part_1 = true;
        b_Part_2 = true;
        b_Part_3 = true;
    }
};

}  // namespace playfield
