/*
 * Plays clips as 16-bit PCM through a pool of OpenAL sources, each slot pairing one source with
 * the voice id it currently carries. start() uploads the clip or reuses its buffer, takes a slot
 * and hands out the id by which later calls find that slot. Buffers are cached by clip address and
 * outlive single voices; advance() reclaims ended slots first and then buffers whose clip is gone,
 * so it has to be called regularly. The opener makes the context current before the backend
 * exists, and the destructor takes everything down in reverse.
 */
#include "platform/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace platform {

namespace {

// Enough for music, rolling balls and a burst of hits; OpenAL Soft allows far more.
constexpr size_t kMaxSources = 64;

class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    ~OpenAlBackend() override;

    const char* name() const override { return "openal"; }
    VoiceId start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setGain(VoiceId voice, float gain) override;
    void setPitch(VoiceId voice, float pitch) override;
    void setLoop(VoiceId voice, bool loop) override;
    bool isFinished(VoiceId voice) const override;
    float position(VoiceId voice) const override;
    void setListenerGain(float gain) override { alListenerf(AL_GAIN, clampGain(gain)); }
    void advance(float unscaledDt) override;

private:
    struct Slot {
        ALuint source = 0;
        VoiceId voice = 0;  // 0: free
        std::shared_ptr<const AudioClip> clip;  // kept alive while its buffer is attached
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    const Slot* find(VoiceId voice) const;
    Slot* find(VoiceId voice) { return const_cast<Slot*>(std::as_const(*this).find(voice)); }
    bool stopped(const Slot& s) const;
    void release(Slot& s);
    ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip);
    Slot* freeSlot();

    ALCdevice* device_;
    ALCcontext* context_;
    std::vector<Slot> slots_;
    // The key is compared only as an address and may outlive its clip, so it must not be
    // dereferenced; Buffer::clip tells whether the entry still holds.
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    VoiceId nextId_ = 1;
    bool warnedFull_ = false;
};

OpenAlBackend::~OpenAlBackend() {
    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source.
    for (Slot& s : slots_) {
        alSourceStop(s.source);
        alSourcei(s.source, AL_BUFFER, 0);
        alDeleteSources(1, &s.source);
    }
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
    // A context must not be current when it is destroyed, and the device can close only once its
    // contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

const OpenAlBackend::Slot* OpenAlBackend::find(VoiceId voice) const {
    // Free slots carry voice 0, so without this test id 0 would match the first free slot.
    if (voice == 0) return nullptr;
    for (const Slot& s : slots_)
        if (s.voice == voice) return &s;
    return nullptr;
}

bool OpenAlBackend::stopped(const Slot& s) const {
    ALint state = AL_STOPPED;
    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    // A paused source counts as not stopped, so a paused voice keeps its slot and its position.
    return state == AL_STOPPED || state == AL_INITIAL;
}

void OpenAlBackend::release(Slot& s) {
    alSourceStop(s.source);
    // Detaching needs a stopped source, and it must come before the clip is let go, so that the
    // buffer is free to delete once the clip expires.
    alSourcei(s.source, AL_BUFFER, 0);
    s.voice = 0;
    s.clip.reset();
}

ALuint OpenAlBackend::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
        // A live weak pointer proves that this is the same clip and not a new one at a reused
        // address.
        if (!it->second.clip.expired()) return it->second.buffer;
        // Another clip now lives at this address; the old buffer is unused (no slot holds it).
        alDeleteBuffers(1, &it->second.buffer);
        buffers_.erase(it);
    }
    // Clears an error left by earlier calls, so that the check below covers only this upload.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes: 1000 sample values make 2000.
    alBufferData(buffer, format, clip->pcm().data(), static_cast<ALsizei>(clip->pcm().size() * sizeof(int16_t)),
                 clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        log::warning("audio", "cannot upload clip '" + clip->name() + "'");
        return 0;
    }
    buffers_[clip.get()] = Buffer{clip, buffer};
    return buffer;
}

OpenAlBackend::Slot* OpenAlBackend::freeSlot() {
    for (Slot& s : slots_) {
        if (s.voice == 0) return &s;
        // An ended voice may still hold its slot until the next advance(), so it is reclaimed here
        // at once.
        if (stopped(s)) {
            release(s);
            return &s;
        }
    }
    if (slots_.size() >= kMaxSources) return nullptr;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    // Sounds are not placed in space: every source sits on the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    slots_.push_back(Slot{source, 0, nullptr});
    // push_back may move the slots, so the pointer holds only until the pool next grows.
    return &slots_.back();
}

VoiceId OpenAlBackend::start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) {
    if (!clip || clip->samples() <= 0) return 0;
    const ALuint buffer = bufferFor(clip);
    if (buffer == 0) return 0;
    Slot* s = freeSlot();
    if (!s) {
        if (!warnedFull_) log::warning("audio", "all sound voices busy; dropping '" + clip->name() + "'");
        warnedFull_ = true;
        return 0;
    }
    // Ids count up and are not tied to the slot: if voice 5 ends and its slot goes to voice 6, a
    // kept 5 finds nothing instead of steering the new sound.
    s->voice = nextId_++;
    s->clip = clip;
    alSourcei(s->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(s->source, AL_GAIN, clampGain(settings.gain));
    alSourcef(s->source, AL_PITCH, clampPitch(settings.pitch));
    alSourcei(s->source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(s->source);
    return s->voice;
}

void OpenAlBackend::stop(VoiceId voice) {
    if (Slot* s = find(voice)) release(*s);
}

void OpenAlBackend::pause(VoiceId voice) {
    if (Slot* s = find(voice)) {
        ALint state = AL_STOPPED;
        alGetSourcei(s->source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) alSourcePause(s->source);
    }
}

void OpenAlBackend::resume(VoiceId voice) {
    if (Slot* s = find(voice)) {
        ALint state = AL_STOPPED;
        alGetSourcei(s->source, AL_SOURCE_STATE, &state);
        // Playing an already playing source would restart it from the beginning, and a stopped one
        // would sound again, so only a paused source is played.
        if (state == AL_PAUSED) alSourcePlay(s->source);
    }
}

void OpenAlBackend::setGain(VoiceId voice, float gain) {
    if (Slot* s = find(voice)) alSourcef(s->source, AL_GAIN, clampGain(gain));
}

void OpenAlBackend::setPitch(VoiceId voice, float pitch) {
    if (Slot* s = find(voice)) alSourcef(s->source, AL_PITCH, clampPitch(pitch));
}

void OpenAlBackend::setLoop(VoiceId voice, bool loop) {
    if (Slot* s = find(voice)) alSourcei(s->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenAlBackend::isFinished(VoiceId voice) const {
    const Slot* s = find(voice);
    // An unknown id, including the 0 from a failed start(), counts as finished.
    return !s || stopped(*s);
}

float OpenAlBackend::position(VoiceId voice) const {
    const Slot* s = find(voice);
    if (!s || stopped(*s)) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(s->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlBackend::advance(float) {
    // Slots come first: releasing one may drop the last reference to its clip, which lets the loop
    // below delete the buffer in the same call.
    for (Slot& s : slots_)
        if (s.voice != 0 && stopped(s)) release(s);
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// ALSA writes its own lines to stderr while OpenAL Soft looks for a sound
// card on a machine without one; we say "no sound device" once ourselves.
// The library is opened (if present at all) only to give it a quiet error
// handler; OpenAL Soft then finds it already loaded.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(ignoreAlsaError);
        return true;  // kept loaded: the handler lives in it
    }();
    (void)done;
}

}  // namespace

std::unique_ptr<AudioBackend> openOpenAlBackend(const std::string& device, std::string& error) {
    // Must precede alcOpenDevice, since the search for a sound card happens there.
    quietAlsa();
    ALCdevice* dev = alcOpenDevice(device.empty() ? nullptr : device.c_str());
    if (!dev) {
        error = device.empty() ? "no sound device" : "no sound device named '" + device + "'";
        return nullptr;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        error = "cannot create a sound context";
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(dev, ctx);
}

}  // namespace platform
