/*
 * Plays one main clip and any number of one-shots as backend voices, holding just their ids,
 * scales and pause flags. onCreate() links the source to the engine's audio system; the link ends
 * through onDestroy(), the destructor or the system's own detachFromSystem(). Without it backend()
 * is null and playback calls start nothing. Changed fields wait until syncVoices() pushes them and
 * drops ended voices.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/class_builder.h"
#include "platform/engine.h"

namespace platform {

PLATFORM_REGISTER(AudioSource) {
    b.field("clip", &AudioSource::clip);
    b.field("loop", &AudioSource::loop);
    b.field("volume", &AudioSource::volume);
    b.field("pitch", &AudioSource::pitch);
    b.field("playOnAwake", &AudioSource::playOnAwake);
    b.field("mute", &AudioSource::mute);
    b.op("Play", &AudioSource::play);
    b.op("Stop", &AudioSource::stop);
    b.op("Pause", &AudioSource::pause);
    b.op("UnPause", &AudioSource::unPause);
}

AudioSource::~AudioSource() {
    stopAll();
    if (system_) system_->detach(this);
}

void AudioSource::onCreate() {
    system_ = &engine().audio();
    system_->attach(this);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stopAll(); }

void AudioSource::onDestroy() {
    // Voices are stopped first because stopAll() reaches the backend through system_. Once that is
    // null, the destructor's own cleanup has nothing left to do.
    stopAll();
    if (system_) system_->detach(this);
    system_ = nullptr;
}

void AudioSource::detachFromSystem() {
    system_ = nullptr;
    // Ids are dropped without stopping the voices, as the backend goes away with the system.
    main_ = {};
    oneShots_.clear();
}

AudioBackend* AudioSource::backend() const { return system_ ? &system_->backend() : nullptr; }

// Factors are clamped separately, so a large scale cannot lift a quiet source: volume 0.5 with
// scale 3 gives 0.5.
float AudioSource::gainFor(const Voice& v) const { return mute ? 0.0f : clampGain(volume) * clampGain(v.volumeScale); }

void AudioSource::play() {
    AudioBackend* out = backend();
    if (!out || !isActiveAndEnabled()) return;
    if (main_.id) out->stop(main_.id);
    main_ = {};
    // The pause covers the whole source, so restarting the clip also releases the one-shots it
    // held.
    if (paused_) {
        for (Voice& v : oneShots_) {
            if (v.paused) out->resume(v.id);
            v.paused = false;
        }
        paused_ = false;
    }
    // Without a clip, the call has still stopped the old voice and ended the pause.
    if (!clip) return;
    main_.id = out->start(clip, VoiceSettings{gainFor(main_), pitch, loop});
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    AudioBackend* out = backend();
    if (!out || !oneShot || !isActiveAndEnabled()) return;
    Voice v;
    v.volumeScale = volumeScale;
    // paused_ is not consulted, so a one-shot started during a pause sounds at once.
    v.id = out->start(oneShot, VoiceSettings{gainFor(v), pitch, false});
    if (v.id) oneShots_.push_back(v);
}

void AudioSource::stop() {
    stopAll();
    paused_ = false;
}

void AudioSource::stopAll() {
    if (AudioBackend* out = backend()) {
        if (main_.id) out->stop(main_.id);
        for (const Voice& v : oneShots_) out->stop(v.id);
    }
    main_ = {};
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::pause() {
    AudioBackend* out = backend();
    if (!out) return;
    auto hold = [out](Voice& v) {
        // Ended voices are passed over, and the flag marks the ones unPause() has to resume.
        if (v.id && !v.paused && !out->isFinished(v.id)) {
            out->pause(v.id);
            v.paused = true;
        }
    };
    hold(main_);
    for (Voice& v : oneShots_) hold(v);
    // Set even when no voice was held, so isPaused() can be true on a silent source.
    paused_ = true;
}

void AudioSource::unPause() {
    AudioBackend* out = backend();
    if (!out) return;
    auto release = [out](Voice& v) {
        if (v.id && v.paused) {
            out->resume(v.id);
            v.paused = false;
        }
    };
    release(main_);
    for (Voice& v : oneShots_) release(v);
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    const AudioBackend* out = backend();
    if (!out) return false;
    auto sounding = [out](const Voice& v) { return v.id && !v.paused && !out->isFinished(v.id); };
    return sounding(main_) || std::any_of(oneShots_.begin(), oneShots_.end(), sounding);
}

float AudioSource::time() const {
    const AudioBackend* out = backend();
    return out && main_.id ? out->position(main_.id) : 0.0f;
}

void AudioSource::syncVoices() {
    AudioBackend* out = backend();
    if (!out) return;
    if (main_.id) {
        if (out->isFinished(main_.id)) {
            // Clearing the id makes time() return 0 and keeps later calls off the ended voice.
            main_ = {};
        } else {
            out->setGain(main_.id, gainFor(main_));
            out->setPitch(main_.id, pitch);
            out->setLoop(main_.id, loop);
        }
    }
    // Ended one-shots go first, so the loop below updates just the remaining ones. It leaves
    // looping alone, because one-shots play once whatever the loop field says.
    std::erase_if(oneShots_, [out](const Voice& v) { return out->isFinished(v.id); });
    for (const Voice& v : oneShots_) {
        out->setGain(v.id, gainFor(v));
        out->setPitch(v.id, pitch);
    }
}

}  // namespace platform
