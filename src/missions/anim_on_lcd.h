// A display animation copy, reduced to what the game manager calls: its end
// and the pause toggle of its playback.
#pragma once

#include "platform/behaviour.h"

namespace missions {

class Anim_On_LCD : public platform::Behaviour {
    PLATFORM_CLASS(Anim_On_LCD)
public:
    // Destroys the animation's own object.
    void DestoyAnimGameobject();
    // Stops a running playback, restarts a stopped one.
    void Pause_Anim() { playbackSpeed_ = playbackSpeed_ != 0.0f ? 0.0f : 1.0f; }
    float playbackSpeed() const { return playbackSpeed_; }

private:
    float playbackSpeed_ = 1.0f;
};

}  // namespace missions
