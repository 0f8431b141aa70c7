// The multiball launcher, reduced to what the game manager calls: switching
// its catching surface, the pause toggle and the reset to idle. Catching and
// launching grow here later.
#pragma once

#include "platform/behaviour.h"

namespace playfield {

class MultiBall : public platform::Behaviour {
    PLATFORM_CLASS(MultiBall)
public:
    bool Pause = false;
    bool b_Part_1 = true;
    bool b_Part_2 = true;

    // Its own box volume: a trigger lets balls through, solid it catches.
    void KickBack_MultiOnOff();
    void F_Pause() { Pause = !Pause; }
    void initHole();

private:
    // Switches the box, with a "launcher_surface" event when it changes.
    void setSolid(bool solid);
};

}  // namespace playfield
