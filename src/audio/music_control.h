// The table music on two looping tracks: the normal tune, and the multiball
// tune while the multiball door stands open, cross-faded over one second of
// frame time. The normal tune stops while the mini-game runs and fades back
// in after it.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class AudioSource;
}

namespace audio {

class MusicControl : public platform::Behaviour {
    PLATFORM_CLASS(MusicControl)
public:
    std::shared_ptr<platform::AudioClip> audioClip1;  // normal table music
    std::shared_ptr<platform::AudioClip> audioClip2;  // multiball music
    platform::Ref<platform::AudioSource> myAudioSource1, myAudioSource2;  // made at start
    platform::ObjectRef drzwimultiball;  // while it is active the multiball music plays
    platform::ObjectRef minigra;         // while it is active track 1 is stopped
    bool poczatek = false;  // from start until the first switch
    bool gra1 = false;      // track 1 has taken over
    bool gra2 = false;      // track 2 has taken over

    void onStart() override;
    void onUpdate() override;

private:
    void fadeToTrack1(float dt);
    void fadeToTrack2(float dt);
    bool track1Started_ = false;  // this stretch of track 1 has been started from its beginning
    bool track2Started_ = false;
};

}  // namespace audio
