// A mission's pause switch, reduced to what the game manager calls: the
// mission pause and the table pause toggle.
#pragma once

#include "platform/behaviour.h"

namespace missions {

class Pause_Mission : public platform::Behaviour {
    PLATFORM_CLASS(Pause_Mission)
public:
    bool Pause = false;

    void Start_Pause_Mission();
    void Stop_Pause_Mission();
    bool Return_Pause() const { return Pause; }
    // Toggles the mission's lamp player, then tells the mission.
    void Pause_Game();
};

}  // namespace missions
