// Numbered sound effects for buttons and animation events, and slow fades of
// the object's own source (an ambience fading out when a scene part ends,
// back in when it returns).
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/behaviour.h"
#include "platform/routine.h"

namespace platform {
class AudioSource;
}

namespace audio {

class ManageAudio : public platform::Behaviour {
    PLATFORM_CLASS(ManageAudio)
public:
    platform::Ref<platform::AudioSource> _audio;  // this object's source, taken at start
    float AudioRefVolume = 1.0f;                   // its volume at start: where a fade-in ends
    std::vector<std::shared_ptr<platform::AudioClip>> list_Sounds;
    std::vector<platform::Ref<platform::AudioSource>> list_AudioSource;

    void PlayASound(int index);
    void PlayASoundFromAudioSource(int index);
    void audioFadeIn();
    void audioFadeOut();

    platform::Routine I_FadeIn();
    platform::Routine I_FadeOut();

    void onStart() override;
};

}  // namespace audio
