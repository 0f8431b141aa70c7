// Controller rumble: the game asks for a pulse through Input::rumble; a
// windowed run plugs in an output that drives the controllers (headless runs
// have none, and the pulse is only counted).
#pragma once

namespace platform {

struct RumblePulse {
    float low = 0.0f;      // the low-frequency (heavy) motor, 0..1
    float high = 0.0f;     // the high-frequency (light) motor, 0..1
    float seconds = 0.0f;  // how long
};

class RumbleOutput {
public:
    virtual ~RumbleOutput() = default;
    virtual void rumble(const RumblePulse& pulse) = 0;
};

}  // namespace platform
