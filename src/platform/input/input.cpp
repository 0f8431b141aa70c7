/*
 * Tracks which named inputs are held and which changed this frame, and answers button and axis
 * queries by looking their input names up in `config_`. Keys and controller buttons share the same
 * sets, filled through setKey; controller axes are kept apart as values. A frame runs beginFrame,
 * then the queries, then endFrame, which forgets the changes and remembers what was held for the
 * next frame's edge tests. Configuration is parsed into a separate InputConfig and takes effect
 * only when no problem was found.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/asset_store.h"
#include "platform/json_text.h"
#include "platform/load_context.h"

namespace platform {

namespace {

// Built on the first call and kept in a function-local static, so later calls return the same
// vector and references to it stay good.
const std::vector<std::string>& buildKeyNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n{"left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
                                   "return",     "enter",       "escape",    "space",      "tab",       "backspace",
                                   "delete",     "insert",      "home",      "end",        "page up",   "page down",
                                   "up",         "down",        "left",      "right",      "-",         "=",
                                   ",",          ".",           "/",         ";",          "'",         "[",
                                   "]",          "\\",          "`"};
        // The (count, character) constructor turns one char into a one-letter string.
        for (char c = 'a'; c <= 'z'; ++c) n.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) n.emplace_back(1, c);
        for (int i = 1; i <= 12; ++i) n.push_back("f" + std::to_string(i));
        return n;
    }();
    return names;
}

// The prefix, with its trailing space, keeps controller names apart from keys: "a" is the key,
// "gamepad a" the button.
constexpr std::string_view kControllerPrefix = "gamepad ";
constexpr std::string_view kControllerButtons[] = {"a",         "b",          "x",            "y",
                                                   "back",      "guide",      "start",        "leftstick",
                                                   "rightstick", "leftshoulder", "rightshoulder", "dpup",
                                                   "dpdown",    "dpleft",     "dpright"};
constexpr std::string_view kControllerAxes[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

// The array size is deduced, so one function serves both lists. "gamepad leftx" loses its prefix
// and "leftx" is searched for; a bare "leftx" fails at the prefix.
template <size_t N>
bool isControllerName(std::string_view name, const std::string_view (&list)[N]) {
    if (!name.starts_with(kControllerPrefix)) return false;
    const std::string_view rest = name.substr(kControllerPrefix.size());
    return std::find(std::begin(list), std::end(list), rest) != std::end(list);
}

// Walks the configuration document; every problem is reported with its JSON
// pointer, all of them in one pass.
class ConfigReader {
public:
    explicit ConfigReader(LoadContext& ctx) : ctx_(ctx) {}

    void read(const nlohmann::json& doc, InputConfig& out) {
        if (!doc.is_object()) return ctx_.error("expected an object with \"buttons\" and \"axes\"");
        for (const auto& [key, value] : doc.items()) {
            LoadPathScope scope(ctx_, key);
            if (key == "buttons") readButtons(value, out);
            else if (key == "axes") readAxes(value, out);
            else ctx_.error("unknown key");
        }
        // Looks for the axis only when "axes" is absent or an object. With any other type readAxes
        // has already reported the problem, and a second message would add nothing. The contains
        // test comes first because indexing a const document by a missing key is not allowed.
        if (!doc.contains("axes") || (doc["axes"].is_object() && !doc["axes"].contains("Horizontal"))) {
            LoadPathScope scope(ctx_, "axes");
            ctx_.error("the axis \"Horizontal\" is missing");
        }
    }

private:
    // A list of key or controller-button names.
    void readInputNames(const nlohmann::json& j, std::vector<std::string>& out) {
        if (!j.is_array()) return ctx_.error("expected a list of key or controller-button names");
        out.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            LoadPathScope scope(ctx_, "[" + std::to_string(i) + "]");
            if (!j[i].is_string()) {
                ctx_.error("expected a key or controller-button name");
                // Goes on to the next entry, so one bad name does not hide the problems after it.
                continue;
            }
            const std::string name = j[i].get<std::string>();
            if (!isKeyName(name) && !isControllerButtonName(name))
                ctx_.error("unknown key or controller-button name \"" + name + "\"");
            else out.push_back(name);
        }
    }

    void readButtons(const nlohmann::json& j, InputConfig& out) {
        if (!j.is_object()) return ctx_.error("expected an object of button name to input names");
        for (const auto& [name, value] : j.items()) {
            LoadPathScope scope(ctx_, name);
            // Indexing creates the button even if its list proves bad; parseConfig then discards
            // the whole configuration. An empty list is accepted and makes a button that never
            // reads as held.
            readInputNames(value, out.buttons[name]);
        }
    }

    void readAxes(const nlohmann::json& j, InputConfig& out) {
        if (!j.is_object()) return ctx_.error("expected an object of axis name to axis");
        for (const auto& [name, value] : j.items()) {
            LoadPathScope scope(ctx_, name);
            if (!value.is_object()) {
                ctx_.error("expected an object");
                continue;
            }
            // Starts from the struct's own defaults, so a key left out of the document keeps its
            // default value.
            InputConfig::Axis axis;
            for (const auto& [key, v] : value.items()) {
                LoadPathScope at(ctx_, key);
                if (key == "negative") readInputNames(v, axis.negative);
                else if (key == "positive") readInputNames(v, axis.positive);
                else if (key == "controllerAxes") readControllerAxes(v, axis.controllerAxes);
                else if (key == "deadZone") readDeadZone(v, axis.deadZone);
                else ctx_.error("unknown key");
            }
            out.axes[name] = std::move(axis);
        }
    }

    void readControllerAxes(const nlohmann::json& v, std::vector<std::string>& out) {
        if (!v.is_array()) return ctx_.error("expected a list of controller-axis names");
        for (size_t i = 0; i < v.size(); ++i) {
            LoadPathScope scope(ctx_, "[" + std::to_string(i) + "]");
            // The type test must come first: get<std::string>() throws on a value that is not a
            // string.
            if (!v[i].is_string() || !isControllerAxisName(v[i].get<std::string>()))
                ctx_.error("expected a controller-axis name such as \"gamepad leftx\"");
            else out.push_back(v[i].get<std::string>());
        }
    }

    void readDeadZone(const nlohmann::json& v, float& out) {
        // One is excluded because setControllerAxis clamps to -1..1 and getAxisRaw wants a value
        // strictly beyond the dead zone, so a dead zone of 1 would silence the axis for good.
        if (!v.is_number() || !(v.get<double>() >= 0.0 && v.get<double>() < 1.0))
            return ctx_.error("expected a number from 0 up to (not including) 1");
        out = v.get<float>();
    }

    LoadContext& ctx_;
};

}  // namespace

const std::vector<std::string>& keyNames() { return buildKeyNames(); }

// An exact, case-sensitive match: "a" is a key name, "A" is not.
bool isKeyName(std::string_view name) {
    const auto& names = keyNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool isControllerButtonName(std::string_view name) { return isControllerName(name, kControllerButtons); }
bool isControllerAxisName(std::string_view name) { return isControllerName(name, kControllerAxes); }

namespace {
// Puts back the prefix that isControllerName strips, so the names returned are the ones a
// configuration may use.
template <size_t N>
std::vector<std::string> withPrefix(const std::string_view (&list)[N]) {
    std::vector<std::string> names;
    for (std::string_view n : list) names.push_back(std::string(kControllerPrefix) + std::string(n));
    return names;
}
}  // namespace

const std::vector<std::string>& controllerButtonNames() {
    static const std::vector<std::string> names = withPrefix(kControllerButtons);
    return names;
}

const std::vector<std::string>& controllerAxisNames() {
    static const std::vector<std::string> names = withPrefix(kControllerAxes);
    return names;
}

InputConfig InputConfig::defaults() {
    // Keep in step with assets/input.json (a test compares the two).
    InputConfig c;
    c.buttons = {
        {"Flipper_Left", {"left shift", "gamepad leftshoulder"}},
        {"Flipper_Right", {"right shift", "gamepad rightshoulder"}},
        {"Plunger", {"return", "space", "gamepad a"}},
        {"Pause_Game", {"e", "escape", "gamepad start"}},
        {"Change_Camera", {"c", "gamepad y"}},
        {"Shake_Left", {"r", "gamepad x"}},
        {"Shake_Right", {"t", "gamepad b"}},
        {"Shake_Up", {"f", "gamepad dpup"}},
        {"Submit", {"return", "gamepad a"}},
        {"Cancel", {"escape", "gamepad back"}},
    };
    // The flippers are both buttons and axes under the same names, so rebindKeys changes both
    // entries together. Having no negative inputs, their keys give only 0 or 1.
    c.axes = {
        {"Horizontal", {{"left", "gamepad dpleft"}, {"right", "gamepad dpright"}, {"gamepad leftx"}, 0.2f}},
        {"Vertical", {{"down", "gamepad dpdown"}, {"up", "gamepad dpup"}, {"gamepad lefty"}, 0.2f}},
        {"Flipper_Left", {{}, {"left shift", "gamepad leftshoulder"}, {"gamepad lefttrigger"}, 0.2f}},
        {"Flipper_Right", {{}, {"right shift", "gamepad rightshoulder"}, {"gamepad righttrigger"}, 0.2f}},
    };
    return c;
}

// The defaults serve until loadConfig succeeds; a failed load leaves them in place.
Input::Input() : config_(InputConfig::defaults()) {}
Input::~Input() = default;

// Finds controller buttons as well as keys, since setKey stores whatever name it is given.
bool Input::getKey(std::string_view name) const { return held_.find(name) != held_.end(); }
bool Input::getKeyDown(std::string_view name) const { return down_.find(name) != down_.end(); }
bool Input::getKeyUp(std::string_view name) const { return up_.find(name) != up_.end(); }

bool Input::anyHeld(const std::vector<std::string>& names) const {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return getKey(n); });
}
// Tests the state as it was at the last endFrame, not the changes made since.
bool Input::anyHeldBefore(const std::vector<std::string>& names) const {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return heldBefore_.find(n) != heldBefore_.end(); });
}
bool Input::anyDown(const std::vector<std::string>& names) const {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return getKeyDown(n); });
}

bool Input::getButton(std::string_view name) const {
    const auto it = config_.buttons.find(name);
    return it != config_.buttons.end() && anyHeld(it->second);
}

// Two keys of one button going down in the same frame are one press. A key pressed and released
// within the frame still counts, because `down_` keeps it after `held_` has dropped it.
bool Input::getButtonDown(std::string_view name) const {
    const auto it = config_.buttons.find(name);
    // A second key going down while another of the button is held is no new press.
    return it != config_.buttons.end() && !anyHeldBefore(it->second) && anyDown(it->second);
}

bool Input::getButtonUp(std::string_view name) const {
    const auto it = config_.buttons.find(name);
    // While any input of the button is still held there is no release: letting go of "space" with
    // "return" down leaves "Plunger" pressed.
    if (it == config_.buttons.end() || anyHeld(it->second)) return false;
    // Released now after being held, or pressed and released within this frame.
    return anyHeldBefore(it->second) || anyDown(it->second);
}

// No smoothing is applied: this is the raw value.
float Input::getAxis(std::string_view name) const { return getAxisRaw(name); }

float Input::getAxisRaw(std::string_view name) const {
    const auto it = config_.axes.find(name);
    if (it == config_.axes.end()) return 0.0f;
    const InputConfig::Axis& axis = it->second;
    const bool neg = anyHeld(axis.negative);
    const bool pos = anyHeld(axis.positive);
    // Digital inputs win over sticks. With both directions held the result is 1 - 1 = 0, and the
    // controller axes are still not consulted.
    if (neg || pos) return (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
    float best = 0.0f;
    for (const std::string& a : axis.controllerAxes) {
        const float v = controllerAxis(a);
        // Takes the axis pushed furthest either way: -0.6 beats 0.4, and on a tie the earlier one
        // stays. The value is not rescaled, so with a dead zone of 0.2 a reading of 0.2 gives 0
        // and 0.25 gives 0.25.
        if (std::fabs(v) > axis.deadZone && std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

bool Input::anyKeyDown() const { return !down_.empty(); }

// Replaces all keyboard names of a button, and of the positive side of an axis with the same name,
// by the one key. Controller inputs stay: rebinding "Plunger" to "p" turns return, space, "gamepad
// a" into "p", "gamepad a". Returns false, changing nothing, for an unknown key or when neither a
// button nor an axis has the name.
bool Input::rebindKeys(std::string_view name, const std::string& key) {
    if (!isKeyName(key)) return false;
    auto rebind = [&key](std::vector<std::string>& inputs) {
        std::vector<std::string> kept{key};
        for (const std::string& i : inputs)
            if (!isKeyName(i)) kept.push_back(i);
        inputs = std::move(kept);
    };
    bool found = false;
    if (auto b = config_.buttons.find(name); b != config_.buttons.end()) {
        rebind(b->second);
        found = true;
    }
    if (auto a = config_.axes.find(name); a != config_.axes.end()) {
        rebind(a->second.positive);
        found = true;
    }
    return found;
}

// When several keys went down in one frame the alphabetically first is returned, so the answer
// does not depend on the order of the set. Controller buttons are passed over; empty means no key.
std::string Input::keyWentDown() const {
    std::string first;
    for (const auto& k : down_)
        if (isKeyName(k) && (first.empty() || k < first)) first = k;
    return first;
}

// Records changes only: repeating "down" for a held key, or "up" for one not held, does nothing. A
// press and release within one frame leaves the name in both `down_` and `up_`.
void Input::setKey(std::string_view name, bool down) {
    const bool held = getKey(name);
    if (down && !held) {
        held_.emplace(name);
        down_.emplace(name);
    } else if (!down && held) {
        held_.erase(held_.find(name));
        up_.emplace(name);
    }
}

void Input::setControllerAxis(std::string_view name, float value) {
    // The finite test is needed because std::clamp lets NaN through. Infinities also become 0, not
    // full deflection.
    const float v = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    const auto it = controllerAxes_.find(name);
    if (it != controllerAxes_.end()) it->second = v;
    else controllerAxes_.emplace(std::string(name), v);
}

// An axis that has not been set yet reads as centred.
float Input::controllerAxis(std::string_view name) const {
    const auto it = controllerAxes_.find(name);
    return it == controllerAxes_.end() ? 0.0f : it->second;
}

void Input::setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
    // An orientation supplied by the backend outranks the guess from the window's shape; the size
    // above is stored either way.
    if (orientationFromBackend_) return;
    if (width > height) orientation_ = DeviceOrientation::LandscapeLeft;
    else if (width < height) orientation_ = DeviceOrientation::Portrait;
    else orientation_ = DeviceOrientation::Unknown;  // square: neither
}

bool Input::parseConfig(std::string_view text, const std::string& source, InputConfig& out, std::string& error) {
    nlohmann::json doc;
    std::vector<std::string> problems;
    InputConfig config;
    // Cleared so that the document alone defines the result: a button it omits is not filled in
    // from anywhere.
    config.buttons.clear();
    config.axes.clear();
    if (parseJsonText(source, text, doc, problems))
        guardFileReader(source, problems, [&] {
            AssetStore none;  // the configuration names no assets
            FileLoadContext ctx(none, source, problems);
            ConfigReader(ctx).read(doc, config);
        });
    // Syntax and content problems land in the same list, and any one of them leaves `out`
    // untouched.
    if (!problems.empty()) {
        error = joinErrors(problems);
        return false;
    }
    out = std::move(config);
    return true;
}

bool Input::loadConfig(const std::string& path, std::string& error) {
    std::string text;
    if (!readAssetFile(path, text, error)) {
        // Matches the exact wording of readAssetFile's message, so the two texts must change
        // together; any other error passes through behind the path.
        error = path + ": " + (error == "cannot open the file" ? "cannot open the input configuration" : error);
        return false;
    }
    InputConfig config;
    if (!parseConfig(text, path, config, error)) return false;
    // Reached only after a complete parse, so a bad file leaves the current bindings working.
    config_ = std::move(config);
    return true;
}

void Input::rumble(RumblePulse pulse) {
    // The same 0..1 limit applies to the duration, so a pulse of 2.5 seconds is cut to 1; values
    // that are not finite become 0.
    auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    pulse = {unit(pulse.low), unit(pulse.high), unit(pulse.seconds)};
    // The count and last pulse are kept even with no output attached.
    ++rumbleCount_;
    lastRumble_ = pulse;
    if (rumbleOutput_) rumbleOutput_->rumble(pulse);
}

void Input::beginFrame(const Time& time) {
    // The backend reports through this object. Without one, state changes only by direct calls to
    // the setters.
    if (backend_) backend_->poll(*this, time);
}

// Call once a frame, after the queries; otherwise a press would be seen again in the next frame.
void Input::endFrame() {
    down_.clear();
    up_.clear();
    interfaceClicks_.clear();
    // `held_` itself carries over. A key pressed in this frame enters `heldBefore_` here, so
    // getButtonDown is true now and false in the next frame while the key stays down.
    heldBefore_ = held_;
}

}  // namespace platform
