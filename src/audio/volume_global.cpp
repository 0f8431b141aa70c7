/*
 * Sets the engine's master volume from a stored flag at start and lets callers set or toggle it
 * later, with only the toggle writing the flag.
 */
#include "audio/volume_global.h"

#include "platform/audio/audio_system.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/settings_store.h"

namespace audio {

namespace {
constexpr const char* kSoundKey = "SoundIs";
constexpr float kUnmutedVolume = 0.5f;  // what the mute button gives back, whatever the table's volume
}  // namespace

PLATFORM_REGISTER(Volume_Global) {
    b.field("volume_Global", &Volume_Global::volume_Global, {0.0, 1.0});
    b.op("ChangeVolume", &Volume_Global::ChangeVolume);
    b.op("MuteSound", &Volume_Global::MuteSound);
}

void Volume_Global::onStart() {
    // A missing key counts as enabled; any stored text other than "Enabled" starts silent.
    const bool enabled = !settings().hasKey(kSoundKey) || settings().getString(kSoundKey) == "Enabled";
    engine().audio().setMasterVolume(enabled ? volume_Global : 0.0f);
}

void Volume_Global::ChangeVolume(float vol) { engine().audio().setMasterVolume(vol); }

void Volume_Global::MuteSound() {
    platform::AudioSystem& a = engine().audio();
    // The live volume decides, not the stored flag: after ChangeVolume(0) a press gives 0.5 and
    // stores "Enabled".
    if (a.masterVolume() != 0.0f) {
        a.setMasterVolume(0.0f);
        settings().setString(kSoundKey, "Muted");
    } else {
        a.setMasterVolume(kUnmutedVolume);
        settings().setString(kSoundKey, "Enabled");
    }
}

}  // namespace audio
