// The table-wide blink clock, on the game manager's object. Every lamp tagged
// "Blink" at creation blinks in step with it while lit and blinking.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace lamps {

class ChangeSpriteRenderer;

class Blink : public platform::Behaviour {
    PLATFORM_CLASS(Blink)
public:
    float Blink_Time_ms = 0.2f;  // seconds of each half cycle (multiplied by the time scale at start)
    float Timer = 0.0f;          // clock position, seconds
    float target = 0.0f;         // where the clock is heading: Blink_Time_ms or 0
    std::vector<platform::Ref<ChangeSpriteRenderer>> changeSpriteRenderer;  // lamps driven, found at start
    bool b_Blink = false;        // the list is not empty
    float TimeScale = 1.0f;      // the global time scale read at start
    bool b_Pause_Blinking = false;

    // Pause and resume strictly alternate: the clock stops where it is.
    void Pause_Blinking() { b_Pause_Blinking = !b_Pause_Blinking; }

    void onStart() override;
    void onUpdate() override;
};

}  // namespace lamps
