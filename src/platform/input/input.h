// The input model: keys by their textual names, named buttons and axes of the
// input configuration, touches, screen size and device orientation. A backend
// (scripted for headless runs and tests, SDL for live devices) feeds it once
// per frame; behaviours only read it.
//
// Key names (lower case, as the table bindings write them; the live backend
// produces exactly these):
//   "left shift" "right shift" "left ctrl" "right ctrl" "left alt" "right alt"
//   "return" "enter" (keypad) "escape" "space" "tab" "backspace" "delete"
//   "insert" "home" "end" "page up" "page down" "up" "down" "left" "right"
//   "-" "=" "," "." "/" ";" "'" "[" "]" "\\" "`"
//   "a" .. "z"   "0" .. "9"   "f1" .. "f12"
// Controller buttons: "gamepad " + one of a b x y back guide start leftstick
//   rightstick leftshoulder rightshoulder dpup dpdown dpleft dpright.
// Controller axes: "gamepad " + one of leftx lefty rightx righty lefttrigger
//   righttrigger, each -1..1 (triggers 0..1).
// Keys and controller buttons share one raw state (setKey); named buttons and
// axes are derived from it through the configuration.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/class_registry.h"  // StringHash
#include "platform/input/rumble.h"
#include "platform/math.h"
#include "platform/time.h"

namespace platform {

class Input;

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};       // pixels from the bottom-left corner
    Vec2 deltaPosition{0.0f};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class DeviceOrientation : uint8_t { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

// The documented key names, in the order above.
const std::vector<std::string>& keyNames();
bool isKeyName(std::string_view name);
// "gamepad a", "gamepad start", ...
bool isControllerButtonName(std::string_view name);
// "gamepad leftx", ...
bool isControllerAxisName(std::string_view name);
// Every controller button and axis name, "gamepad " included.
const std::vector<std::string>& controllerButtonNames();
const std::vector<std::string>& controllerAxisNames();

// Named buttons and axes, read from the input configuration file.
struct InputConfig {
    struct Axis {
        std::vector<std::string> negative;  // key or controller-button names pulling towards -1
        std::vector<std::string> positive;  // ... towards +1
        std::vector<std::string> controllerAxes;  // "gamepad leftx", ...
        float deadZone = 0.2f;
        bool operator==(const Axis&) const = default;
    };
    // button name -> key names and controller-button names ("gamepad a") that press it
    std::unordered_map<std::string, std::vector<std::string>, StringHash, std::equal_to<>> buttons;
    std::unordered_map<std::string, Axis, StringHash, std::equal_to<>> axes;
    bool operator==(const InputConfig&) const = default;

    // The configuration shipped in assets/input.json, for runs that load none.
    static InputConfig defaults();
};

// Feeds the raw state of one frame (keys down/up, touches, ...) into Input.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual void poll(Input& input, const Time& time) = 0;
};

class Input {
public:
    Input();
    ~Input();

    // ---- queries (this frame)
    bool getKey(std::string_view name) const;       // held
    bool getKeyDown(std::string_view name) const;   // went down this frame
    bool getKeyUp(std::string_view name) const;     // went up this frame
    // A named button is held while any of its keys or controller buttons is;
    // it goes down on the frame the first of them does, up when the last lets go.
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;
    float getAxis(std::string_view name) const;     // smoothed by nothing: same as raw here
    // -1/+1 from the axis's negative/positive inputs (0 when both are held),
    // else the strongest of its controller axes beyond the dead zone, else 0.
    float getAxisRaw(std::string_view name) const;  // -1..1
    bool anyKeyDown() const;
    // A key (not a controller button) that went down this frame, in name order; empty when none.
    std::string keyWentDown() const;

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& getTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    DeviceOrientation deviceOrientation() const { return orientation_; }
    // A backend set the orientation; until then the screen's shape gives it.
    bool deviceOrientationSet() const { return orientationFromBackend_; }

    // Interface clicks asked for this frame by object name (scripted input).
    const std::vector<std::string>& interfaceClicks() const { return interfaceClicks_; }

    // ---- raw state, written by backends during poll
    void setKey(std::string_view name, bool down);              // keys and "gamepad ..." buttons
    void setControllerAxis(std::string_view name, float value);  // "gamepad leftx", -1..1
    float controllerAxis(std::string_view name) const;           // 0 when never set
    void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    // Also derives the orientation (landscape when wider than tall, portrait
    // when taller) until a backend sets one itself.
    void setScreenSize(int width, int height);
    void setDeviceOrientation(DeviceOrientation o) {
        orientation_ = o;
        orientationFromBackend_ = true;
    }
    void addInterfaceClick(std::string objectName) { interfaceClicks_.push_back(std::move(objectName)); }

    // ---- output
    // Asks the controllers for a pulse (values clamped to 0..1, at most a second).
    void rumble(RumblePulse pulse);
    void setRumbleOutput(RumbleOutput* output) { rumbleOutput_ = output; }
    // Pulses asked for so far, and the last one (tests).
    int rumbleCount() const { return rumbleCount_; }
    const RumblePulse& lastRumble() const { return lastRumble_; }

    // ---- configuration
    void setConfig(InputConfig config) { config_ = std::move(config); }
    const InputConfig& config() const { return config_; }
    // The player's own key for the named button and the axis of that name:
    // their keys (not their controller buttons) become `key` alone. False when
    // `key` is no key name or there is neither a button nor an axis of that name.
    bool rebindKeys(std::string_view name, const std::string& key);
    // Reads the configuration file; false with `error` naming file and place.
    // Unknown keys and unknown input names are errors; "Horizontal" must exist.
    bool loadConfig(const std::string& path, std::string& error);
    // The same on text already read; `source` names it in errors.
    static bool parseConfig(std::string_view text, const std::string& source, InputConfig& out, std::string& error);
    void setBackend(std::unique_ptr<InputBackend> backend) { backend_ = std::move(backend); }
    InputBackend* backend() const { return backend_.get(); }

    // ---- frame, called by the engine
    void beginFrame(const Time& time);
    void endFrame();

private:
    bool anyHeld(const std::vector<std::string>& names) const;
    bool anyHeldBefore(const std::vector<std::string>& names) const;
    bool anyDown(const std::vector<std::string>& names) const;

    std::unordered_set<std::string, StringHash, std::equal_to<>> held_, down_, up_;
    std::unordered_set<std::string, StringHash, std::equal_to<>> heldBefore_;  // held at the end of the last frame
    std::unordered_map<std::string, float, StringHash, std::equal_to<>> controllerAxes_;
    std::vector<Touch> touches_;
    std::vector<std::string> interfaceClicks_;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    DeviceOrientation orientation_ = DeviceOrientation::LandscapeLeft;
    bool orientationFromBackend_ = false;
    InputConfig config_;
    std::unique_ptr<InputBackend> backend_;
    RumbleOutput* rumbleOutput_ = nullptr;
    int rumbleCount_ = 0;
    RumblePulse lastRumble_;
};

}  // namespace platform
