// The ball, reduced to what the game manager calls: the nudge push and the
// pause freeze. Rolling sound, skins and ramps grow here later.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"

namespace playfield {

class Ball : public platform::Behaviour {
    PLATFORM_CLASS(Ball)
public:
    float Shake_Force = 2.0f;   // multiplier applied to a nudge direction
    bool b_OnHole = false;      // a hole holds the ball and owns its freeze
    platform::Vec3 tmp_vel{0.0f};  // velocity kept while frozen

    // An instant change of velocity of Direction × Shake_Force, mass ignored.
    void Ball_Shake(platform::Vec3 Direction);
    // Freezes the ball, or lets it go on with the velocity it had.
    void Ball_Pause();
};

}  // namespace playfield
