// A sliding playfield object, reduced to what the game manager calls: the
// pause toggle. The movement grows here later.
#pragma once

#include "platform/behaviour.h"

namespace playfield {

class movingObject : public platform::Behaviour {
    PLATFORM_CLASS(movingObject)
public:
    bool Mode_Pause = false;

    void Pause_Anim() { Mode_Pause = !Mode_Pause; }
};

}  // namespace playfield
