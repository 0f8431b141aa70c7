// What the audio system asks of a sound output: voices that play one clip each.
// Voices are named by ids that are never reused; an unknown or stale id counts
// as a finished voice and every other call on it does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_clip.h"

namespace platform {

using VoiceId = uint64_t;  // 0: no voice

struct VoiceSettings {
    float gain = 1.0f;   // 0..1, before the master volume
    float pitch = 1.0f;  // playback rate, 0..kMaxPitch; 0 holds the clip still
    bool loop = false;
};

// Highest pitch a voice plays at; higher values are clamped.
inline constexpr float kMaxPitch = 3.0f;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;

    // Starts `clip` from its beginning; 0 when no voice could be had.
    virtual VoiceId start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) = 0;
    virtual void stop(VoiceId voice) = 0;     // ends it for good
    virtual void pause(VoiceId voice) = 0;    // holds its position
    virtual void resume(VoiceId voice) = 0;   // goes on from a pause
    virtual void setGain(VoiceId voice, float gain) = 0;
    virtual void setPitch(VoiceId voice, float pitch) = 0;
    virtual void setLoop(VoiceId voice, bool loop) = 0;
    // Stopped, or ran to the end of a clip that does not loop.
    virtual bool isFinished(VoiceId voice) const = 0;
    // Seconds into the clip (0 for a finished voice).
    virtual float position(VoiceId voice) const = 0;

    virtual void setListenerGain(float gain) = 0;  // the master volume, 0..1
    // Once per frame with the real time it took.
    virtual void advance(float unscaledDt) = 0;
};

// Plays nothing but keeps each voice's clock: a voice runs for its clip's
// length / pitch of unscaled time (looping ones forever), advanced by the
// frame time, so code that waits for a sound to end behaves as with a device.
class SilentAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    VoiceId start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) override;
    void stop(VoiceId voice) override { voices_.erase(voice); }
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setGain(VoiceId voice, float gain) override;
    void setPitch(VoiceId voice, float pitch) override;
    void setLoop(VoiceId voice, bool loop) override;
    bool isFinished(VoiceId voice) const override { return !voices_.contains(voice); }
    float position(VoiceId voice) const override;
    void setListenerGain(float gain) override { listenerGain_ = gain; }
    void advance(float unscaledDt) override;

    float listenerGain() const { return listenerGain_; }
    float gain(VoiceId voice) const;   // -1 for no such voice
    size_t voiceCount() const { return voices_.size(); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double frame = 0.0;  // position in frames
        VoiceSettings settings;
        bool paused = false;
    };
    Voice* find(VoiceId voice);

    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    float listenerGain_ = 1.0f;
};

// Clamps a requested gain and pitch to what voices accept.
float clampGain(float gain);
float clampPitch(float pitch);

}  // namespace platform
