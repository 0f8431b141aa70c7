// A sound emitter on a scene object: its own clip (play, stop, pause) plus any
// number of overlapping one-shots. Not placed in space.
//
// Field changes (volume, pitch, loop, mute) reach playing voices at the end of
// the frame; play() and playOneShot() use the values of the moment.
// isPlaying() is true while the clip or any one-shot sounds and is not paused.
// stop() and pause() act on the one-shots too; play() restarts only the clip.
// Deactivating or destroying the object silences it at once.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/component.h"

namespace platform {

class AudioSystem;

class AudioSource : public Component {
    PLATFORM_CLASS(AudioSource)
public:
    ~AudioSource() override;

    // ---- scene data
    std::shared_ptr<AudioClip> clip;  // what play() plays
    bool loop = false;                // the clip starts over at its end
    float volume = 1.0f;              // 0..1
    float pitch = 1.0f;               // playback rate, 0..kMaxPitch
    bool playOnAwake = true;          // play() whenever the source becomes active
    bool mute = false;                // keeps playing at volume 0

    // ---- playback
    void play();     // the clip from its beginning (a playing clip restarts); ends a pause
    void stop();     // the clip and every one-shot
    void pause();    // the clip and every one-shot hold where they are
    void unPause();  // what pause() held goes on
    // Plays `clip` once at volume × volumeScale, beside whatever already plays.
    void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    float time() const;  // seconds into the clip (held while paused); 0 when the clip has ended

    // ---- used by AudioSystem
    void syncVoices();        // pushes field changes, forgets finished voices
    void detachFromSystem();  // the system goes away first

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct Voice {
        VoiceId id = 0;
        float volumeScale = 1.0f;
        bool paused = false;
    };
    AudioBackend* backend() const;
    float gainFor(const Voice& v) const;
    void stopAll();

    AudioSystem* system_ = nullptr;
    Voice main_;                  // the clip; id 0 when none
    std::vector<Voice> oneShots_;
    bool paused_ = false;
};

}  // namespace platform
