#include "platform/audio/audio_system.h"

namespace platform {

void AudioSystem::endOfFrame(float) {}

}  // namespace platform
