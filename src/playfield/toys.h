// An animated toy, reduced to what the game manager and the scoring elements
// call: the pause toggle and the request of an animation. Animations,
// particles and sounds grow here later.
#pragma once

#include "platform/behaviour.h"

namespace playfield {

class Toys : public platform::Behaviour {
    PLATFORM_CLASS(Toys)
public:
    bool Mode_Pause = false;

    void Pause_Anim() { Mode_Pause = !Mode_Pause; }
    // Asks for animation `num` (0 to 5); for now the request shows as a "toy_animation" event.
    void PlayAnimationNumber(int num);
};

}  // namespace playfield
