// The textual key names of the input model, mapped both ways onto SDL keycodes,
// and SDL game-controller buttons and axes onto "gamepad ..." names.
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform::sdl {

// "left shift", "return", "a", "f1", ...; empty for a key the game does not name.
std::string keyName(SDL_Keycode key);
// SDLK_UNKNOWN for a name the game does not know.
SDL_Keycode keyFromName(std::string_view name);
// Every key name the input model knows, in a stable order.
const std::vector<std::string>& allKeyNames();

// "gamepad a", "gamepad start", "gamepad dpleft", ...
std::string controllerButtonName(SDL_GameControllerButton button);
// "gamepad leftx", "gamepad lefty", "gamepad rightx", "gamepad righty", "gamepad lefttrigger", "gamepad righttrigger"
std::string controllerAxisName(SDL_GameControllerAxis axis);

}  // namespace platform::sdl
