// Sound output through OpenAL Soft: one buffer per clip, a pool of sources.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace platform {

// Opens the named device (empty: the default one). Returns nullptr with
// `error` set when there is no device or no context.
std::unique_ptr<AudioBackend> openOpenAlBackend(const std::string& device, std::string& error);

}  // namespace platform
