#include "platform/sdl/sdl_rumble.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "platform/sdl/sdl_input.h"

namespace platform::sdl {

void SdlRumble::rumble(const RumblePulse& pulse) {
    if (enabled_ && !enabled_()) return;
    auto motor = [](float v) { return static_cast<Uint16>(std::lround(v * 65535.0f)); };
    const Uint32 ms = static_cast<Uint32>(std::lround(pulse.seconds * 1000.0f));
    // A controller without motors says so and is left alone.
    for (const auto& [id, controller] : controllers_.controllers())
        SDL_GameControllerRumble(controller, motor(pulse.low), motor(pulse.high), ms);
}

}  // namespace platform::sdl
