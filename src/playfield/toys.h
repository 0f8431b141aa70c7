// An animated toy, reduced to what the game manager calls: the pause toggle.
// Animations, particles and sounds grow here later.
#pragma once

#include "platform/behaviour.h"

namespace playfield {

class Toys : public platform::Behaviour {
    PLATFORM_CLASS(Toys)
public:
    bool Mode_Pause = false;

    void Pause_Anim() { Mode_Pause = !Mode_Pause; }
};

}  // namespace playfield
