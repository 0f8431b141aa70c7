// A playfield lamp, reduced to what the game manager and the pattern player
// call: on, off and the blink switch. The looks grow here later.
#pragma once

#include "platform/behaviour.h"

namespace lamps {

class ChangeSpriteRenderer : public platform::Behaviour {
    PLATFORM_CLASS(ChangeSpriteRenderer)
public:
    bool On = false;
    bool b_Blinking = false;

    void F_ChangeSprite_On() { On = true; }
    void F_ChangeSprite_Off() { On = false; }
    bool F_On_or_Off() const { return On; }
    void F_On_Blink_Switch() { b_Blinking = true; }
    void F_Off_Blink_Switch() { b_Blinking = false; }
};

}  // namespace lamps
