// Companion of a lamp that darkens it a short time after a hit lit it.
#pragma once

#include "platform/behaviour.h"

namespace lamps {

class ChangeSpriteRenderer;

class LedSwitchOff : public platform::Behaviour {
    PLATFORM_CLASS(LedSwitchOff)
public:
    platform::Ref<ChangeSpriteRenderer> Led;  // the lamp it darkens; its own object's when unset
    float Timer = 0.2f;                       // seconds a hit keeps the lamp lit
    float tmp_Time = 0.0f;                    // seconds elapsed since the hit
    bool b_Led_On_With_Timer = true;          // idle; false while the timer runs

    // Starts the timer. A running timer is not restarted: the lamp goes dark
    // `Timer` seconds after the first hit.
    void Timer_Led() { b_Led_On_With_Timer = false; }

    void onStart() override;
    // Runs while the table is paused too: a flash never stays lit.
    void onUpdate() override;
};

}  // namespace lamps
