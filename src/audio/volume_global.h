// The master volume: set at start from the stored mute flag, toggled by the
// mute button. Muting survives a restart; ChangeVolume does not.
#pragma once

#include "platform/behaviour.h"

namespace audio {

class Volume_Global : public platform::Behaviour {
    PLATFORM_CLASS(Volume_Global)
public:
    float volume_Global = 1.0f;  // master volume at start while sound is enabled

    void ChangeVolume(float vol);
    void MuteSound();

    void onStart() override;
};

}  // namespace audio
