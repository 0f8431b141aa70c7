// A lamp group's pattern player, reduced to what the game manager and the
// mission pause call: starting a pattern and the pause flag. Stepping through
// patterns grows here later.
#pragma once

#include "platform/behaviour.h"

namespace lamps {

class Manager_Led_Animation : public platform::Behaviour {
    PLATFORM_CLASS(Manager_Led_Animation)
public:
    bool Led_Anim_isPlaying = false;
    int isPlaying_Pattern = 0;
    bool b_Pause = false;

    // A paused group refuses new patterns.
    void Play_New_Pattern(int num) {
        if (b_Pause) return;
        isPlaying_Pattern = num;
        Led_Anim_isPlaying = true;
    }
    void Pause_Anim() { b_Pause = !b_Pause; }
};

}  // namespace lamps
