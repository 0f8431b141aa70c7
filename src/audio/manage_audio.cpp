/*
 * Plays clips and sources by index, and fades this object's own source with routines that move its
 * volume a little each frame; audioFadeIn and audioFadeOut stop the running routines first, so
 * that two fades do not pull on one volume.
 */
#include "audio/manage_audio.h"

#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/scene_object.h"

namespace audio {

PLATFORM_REGISTER(ManageAudio) {
    b.field("_audio", &ManageAudio::_audio);
    b.field("AudioRefVolume", &ManageAudio::AudioRefVolume);
    b.field("list_Sounds", &ManageAudio::list_Sounds);
    b.field("list_AudioSource", &ManageAudio::list_AudioSource);
    b.op("PlayASound", &ManageAudio::PlayASound);
    b.op("PlayASoundFromAudioSource", &ManageAudio::PlayASoundFromAudioSource);
    b.op("audioFadeIn", &ManageAudio::audioFadeIn);
    b.op("audioFadeOut", &ManageAudio::audioFadeOut);
    b.op("I_FadeIn", &ManageAudio::I_FadeIn);
    b.op("I_FadeOut", &ManageAudio::I_FadeOut);
}

// The source's own volume replaces a registered AudioRefVolume, which stands only when the object
// has no source.
void ManageAudio::onStart() {
    _audio = object().getComponent<platform::AudioSource>();
    if (_audio) AudioRefVolume = _audio->volume;
}

void ManageAudio::PlayASound(int index) {
    if (index < 0 || static_cast<size_t>(index) >= list_Sounds.size() || !list_Sounds[size_t(index)] || !_audio) return;
    _audio->playOneShot(list_Sounds[size_t(index)], 1.0f);
}

void ManageAudio::PlayASoundFromAudioSource(int index) {
    if (index < 0 || static_cast<size_t>(index) >= list_AudioSource.size()) return;
    if (platform::AudioSource* s = list_AudioSource[size_t(index)].get()) s->play();
}

void ManageAudio::audioFadeIn() {
    stopAllRoutines();
    startRoutine(I_FadeIn(), "I_FadeIn");
}

void ManageAudio::audioFadeOut() {
    stopAllRoutines();
    startRoutine(I_FadeOut(), "I_FadeOut");
}

// t grows with time and each cut is a share of what is left, so the fade starts gently: at 0.1 s a
// frame from 1.0, t is 0.001 then 0.002 and the volume 0.999 then about 0.997. Shares alone would
// only creep towards zero, hence the cut-off at 0.05.
platform::Routine ManageAudio::I_FadeOut() {
    float t = 0.0f;
    while (_audio) {
        platform::AudioSource& s = *_audio;
        if (s.volume <= 0.05f) {
            s.volume = 0.0f;
            s.stop();
            co_return;
        }
        t += time().deltaTime * 0.01f;
        s.volume -= s.volume * t;
        co_await platform::NextFrame{};
    }
}

// Each step closes part of the gap to 1.0, not to AudioRefVolume; the end test is what stops it.
// With a reference of 0.6 the volume is set to 0.6 once it has climbed past 0.55.
platform::Routine ManageAudio::I_FadeIn() {
    if (!_audio) co_return;
    if (!_audio->isPlaying()) _audio->play();
    float t = 0.0f;
    while (_audio) {
        platform::AudioSource& s = *_audio;
        if (s.volume >= AudioRefVolume - 0.05f) {
            s.volume = AudioRefVolume;
            co_return;
        }
        t += time().deltaTime * 0.1f;
        s.volume += (1.0f - s.volume) * t;
        co_await platform::NextFrame{};
    }
}

}  // namespace audio
