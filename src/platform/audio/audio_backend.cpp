/*
 * Keeps time for voices that make no sound. start() stores a voice under a fresh id, the setters
 * reach it through find(), and advance() moves unpaused voices on and erases those that run out.
 * Being in the map is therefore what makes a voice unfinished.
 */
#include "platform/audio/audio_backend.h"

#include <algorithm>
#include <cmath>

namespace platform {

// NaN would pass through std::clamp, so non-finite values are caught first and become silence.
float clampGain(float gain) { return std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f; }

// A non-finite pitch becomes normal speed, since 0 would hold the voice still and it would never
// end.
float clampPitch(float pitch) { return std::isfinite(pitch) ? std::clamp(pitch, 0.0f, kMaxPitch) : 1.0f; }

SilentAudioBackend::Voice* SilentAudioBackend::find(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

VoiceId SilentAudioBackend::start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) {
    // Refusing empty clips also keeps advance() from dividing by a length of zero.
    if (!clip || clip->samples() <= 0) return 0;
    const VoiceId id = nextId_++;
    Voice& v = voices_[id];
    v.clip = clip;
    v.settings = {clampGain(settings.gain), clampPitch(settings.pitch), settings.loop};
    return id;
}

void SilentAudioBackend::pause(VoiceId voice) {
    if (Voice* v = find(voice)) v->paused = true;
}

void SilentAudioBackend::resume(VoiceId voice) {
    if (Voice* v = find(voice)) v->paused = false;
}

void SilentAudioBackend::setGain(VoiceId voice, float gain) {
    if (Voice* v = find(voice)) v->settings.gain = clampGain(gain);
}

void SilentAudioBackend::setPitch(VoiceId voice, float pitch) {
    if (Voice* v = find(voice)) v->settings.pitch = clampPitch(pitch);
}

void SilentAudioBackend::setLoop(VoiceId voice, bool loop) {
    if (Voice* v = find(voice)) v->settings.loop = loop;
}

float SilentAudioBackend::position(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0.0f;
    return static_cast<float>(it->second.frame / it->second.clip->frequency());
}

float SilentAudioBackend::gain(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1.0f : it->second.settings.gain;
}

void SilentAudioBackend::advance(float unscaledDt) {
    // The negated comparison rejects NaN along with zero and negative times.
    if (!(unscaledDt > 0.0f)) return;
    // A hair of tolerance so that n frames of a float frame time end a clip of n × dt.
    constexpr double kEndTolerance = 1e-4;  // frames
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const double frames = v.clip->samples();
        if (!v.paused) v.frame += static_cast<double>(unscaledDt) * v.clip->frequency() * v.settings.pitch;
        if (v.frame + kEndTolerance >= frames) {
            if (!v.settings.loop) {
                it = voices_.erase(it);
                continue;
            }
            // Takes off whole passes: frame 2500 of a 1000-frame clip goes on at 500. A position
            // of 999.99995 counts as a full pass through the tolerance and would end just below
            // zero, hence the max.
            v.frame = std::max(0.0, v.frame - frames * std::floor((v.frame + kEndTolerance) / frames));
        }
        ++it;
    }
}

}  // namespace platform
