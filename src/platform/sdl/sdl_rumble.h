// Rumble on the connected game controllers through SDL, while a switch says so.
#pragma once

#include <functional>

#include "platform/input/rumble.h"

namespace platform::sdl {

class SdlInput;

class SdlRumble : public RumbleOutput {
public:
    // `enabled` is asked at every pulse (a setting the player may change at any time).
    SdlRumble(const SdlInput& controllers, std::function<bool()> enabled)
        : controllers_(controllers), enabled_(std::move(enabled)) {}

    void rumble(const RumblePulse& pulse) override;

private:
    const SdlInput& controllers_;
    std::function<bool()> enabled_;
};

}  // namespace platform::sdl
