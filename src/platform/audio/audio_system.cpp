/*
 * Owns the sound output and keeps plain pointers to the sources that attach themselves. A null
 * backend or a device that fails to open is replaced by the silent one, so the other methods use
 * backend_ without a check.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/audio_source.h"
#include "platform/audio/openal_backend.h"
#include "platform/log.h"

namespace platform {

AudioSystem::AudioSystem(bool headless)
    : AudioSystem(headless ? std::make_unique<SilentAudioBackend>() : openDevice()) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    backend_->setListenerGain(masterVolume_);
}

AudioSystem::~AudioSystem() {
    // Sources may outlive the system; clearing their pointers keeps them from calling detach() on
    // it later.
    for (AudioSource* s : sources_) s->detachFromSystem();
}

std::unique_ptr<AudioBackend> AudioSystem::openDevice(const std::string& device) {
    std::string error;
    if (auto backend = openOpenAlBackend(device, error)) return backend;
    log::warning("audio", error + "; playing silently");
    return std::make_unique<SilentAudioBackend>();
}

void AudioSystem::setMasterVolume(float volume) {
    masterVolume_ = clampGain(volume);
    backend_->setListenerGain(masterVolume_);
}

bool AudioSystem::isSilent() const { return std::strcmp(backend_->name(), "silent") == 0; }

void AudioSystem::endOfFrame(float unscaledDt) {
    // Syncing first lets this frame's pitch and loop changes count in the advance. A voice that
    // ends there is dropped by its source at the next sync.
    for (AudioSource* s : sources_) s->syncVoices();
    backend_->advance(unscaledDt);
}

void AudioSystem::attach(AudioSource* source) {
    // A source listed twice would be synced twice per frame.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::detach(AudioSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

}  // namespace platform
