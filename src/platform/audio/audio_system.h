// Audio: the master volume, the sound output (backend) and the sources that
// use it.
//
// Headless engines get the silent backend, which keeps time without a device;
// others open OpenAL Soft and fall back to the silent backend (one log line)
// when there is no sound device.
//
// Game time scale does not touch audio: a paused game (time scale 0) keeps
// its sounds going until the game pauses its sources. Voices advance in
// unscaled time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace platform {

class AudioSource;

class AudioSystem {
public:
    // The silent backend when `headless`, else the default sound device.
    explicit AudioSystem(bool headless);
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // OpenAL on `device` (empty: the default one), or the silent backend with
    // one warning line when it cannot be opened.
    static std::unique_ptr<AudioBackend> openDevice(const std::string& device = {});

    // ---- master volume (the listener), 0..1
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);

    AudioBackend& backend() { return *backend_; }
    const char* backendName() const { return backend_->name(); }
    bool isSilent() const;

    // ---- frame
    // Pushes source changes to their voices, then advances the output clock.
    void endOfFrame(float unscaledDt);

    // ---- used by AudioSource
    void attach(AudioSource* source);
    void detach(AudioSource* source);

private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    float masterVolume_ = 1.0f;
};

}  // namespace platform
