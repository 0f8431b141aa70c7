/*
 * Keeps a single table that pairs SDL keycodes with key names, and answers lookups in both
 * directions by scanning it from the start. Since the first match wins, each code and each name
 * must appear once for keyName and keyFromName to be inverses. allKeyNames lists the names in
 * table order. Controller buttons and axes go through separate switches that map one way only,
 * from SDL value to name. Unknown input gives an empty string or SDLK_UNKNOWN, which callers have
 * to check for.
 */
#include "platform/sdl/sdl_key_names.h"

#include <utility>

namespace platform::sdl {
namespace {

// The name points at a string literal, so entries own nothing and can be copied freely.
struct KeyEntry {
    SDL_Keycode key;
    const char* name;
};

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. Reordering the entries also reorders allKeyNames.
const std::vector<KeyEntry>& table() {
    static const std::vector<KeyEntry> t = [] {
        // The main Enter key is "return" and the keypad one is "enter", so a binding that accepts
        // both has to name both.
        std::vector<KeyEntry> v{
            {SDLK_LSHIFT, "left shift"},   {SDLK_RSHIFT, "right shift"},   {SDLK_LCTRL, "left ctrl"},
            {SDLK_RCTRL, "right ctrl"},    {SDLK_LALT, "left alt"},        {SDLK_RALT, "right alt"},
            {SDLK_RETURN, "return"},       {SDLK_KP_ENTER, "enter"},       {SDLK_ESCAPE, "escape"},
            {SDLK_SPACE, "space"},         {SDLK_TAB, "tab"},              {SDLK_BACKSPACE, "backspace"},
            {SDLK_DELETE, "delete"},       {SDLK_INSERT, "insert"},        {SDLK_HOME, "home"},
            {SDLK_END, "end"},             {SDLK_PAGEUP, "page up"},       {SDLK_PAGEDOWN, "page down"},
            {SDLK_UP, "up"},               {SDLK_DOWN, "down"},            {SDLK_LEFT, "left"},
            {SDLK_RIGHT, "right"},         {SDLK_MINUS, "-"},              {SDLK_EQUALS, "="},
            {SDLK_COMMA, ","},             {SDLK_PERIOD, "."},             {SDLK_SLASH, "/"},
            {SDLK_SEMICOLON, ";"},         {SDLK_QUOTE, "'"},              {SDLK_LEFTBRACKET, "["},
            {SDLK_RIGHTBRACKET, "]"},      {SDLK_BACKSLASH, "\\"},         {SDLK_BACKQUOTE, "`"},
        };
        static const char* letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                        "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
        // SDL letter codes are consecutive, as in ASCII: i = 3 pairs SDLK_d with "d".
        for (int i = 0; i < 26; ++i) v.push_back({SDLK_a + i, letters[i]});
        static const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        // Covers the main digit row only; keypad digits have other keycodes and get no name here.
        for (int i = 0; i < 10; ++i) v.push_back({SDLK_0 + i, digits[i]});
        static const char* fkeys[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
        // F1 to F12 have consecutive codes, but F13 does not follow F12, so this loop cannot
        // simply be extended past 12.
        for (int i = 0; i < 12; ++i) v.push_back({SDLK_F1 + i, fkeys[i]});
        return v;
    }();
    return t;
}

}  // namespace

std::string keyName(SDL_Keycode key) {
    for (const KeyEntry& e : table())
        if (e.key == key) return e.name;
    return {};
}

// The match is exact and case-sensitive: "f1" is found, while "F1" gives SDLK_UNKNOWN. Controller
// names such as "gamepad a" are not in the table either.
SDL_Keycode keyFromName(std::string_view name) {
    for (const KeyEntry& e : table())
        if (name == e.name) return e.key;
    return SDLK_UNKNOWN;
}

const std::vector<std::string>& allKeyNames() {
    // Copied from the table once, so later calls return the same vector without rebuilding it.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const KeyEntry& e : table()) v.emplace_back(e.name);
        return v;
    }();
    return names;
}

std::string controllerButtonName(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "gamepad a";
        case SDL_CONTROLLER_BUTTON_B: return "gamepad b";
        case SDL_CONTROLLER_BUTTON_X: return "gamepad x";
        case SDL_CONTROLLER_BUTTON_Y: return "gamepad y";
        case SDL_CONTROLLER_BUTTON_BACK: return "gamepad back";
        case SDL_CONTROLLER_BUTTON_GUIDE: return "gamepad guide";
        case SDL_CONTROLLER_BUTTON_START: return "gamepad start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "gamepad leftstick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "gamepad rightstick";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "gamepad leftshoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "gamepad rightshoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "gamepad dpup";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "gamepad dpdown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "gamepad dpleft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "gamepad dpright";
        // Buttons without a case yield an empty name, and SdlInput::handleEvent then drops the
        // event.
        default: return {};
    }
}

// These names reach the input model through setControllerAxis, not setKey. The two triggers are
// therefore reported as analog values, unlike the shoulder buttons, which are reported as pressed
// or released.
std::string controllerAxisName(SDL_GameControllerAxis axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return "gamepad leftx";
        case SDL_CONTROLLER_AXIS_LEFTY: return "gamepad lefty";
        case SDL_CONTROLLER_AXIS_RIGHTX: return "gamepad rightx";
        case SDL_CONTROLLER_AXIS_RIGHTY: return "gamepad righty";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "gamepad lefttrigger";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "gamepad righttrigger";
        default: return {};
    }
}

}  // namespace platform::sdl
