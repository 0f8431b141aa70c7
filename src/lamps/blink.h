// The lamp blink clock, reduced to what the game manager calls: the pause
// toggle. The clock itself grows here later.
#pragma once

#include "platform/behaviour.h"

namespace lamps {

class Blink : public platform::Behaviour {
    PLATFORM_CLASS(Blink)
public:
    bool b_Pause_Blinking = false;

    void Pause_Blinking() { b_Pause_Blinking = !b_Pause_Blinking; }
};

}  // namespace lamps
