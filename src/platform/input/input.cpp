#include "platform/input/input.h"

namespace platform {

// Minimal model until the full input subsystem lands.
Input::Input() = default;
Input::~Input() = default;

bool Input::getKey(std::string_view name) const { return held_.find(name) != held_.end(); }
bool Input::getKeyDown(std::string_view name) const { return down_.find(name) != down_.end(); }
bool Input::getKeyUp(std::string_view name) const { return up_.find(name) != up_.end(); }
bool Input::getButton(std::string_view) const { return false; }
bool Input::getButtonDown(std::string_view) const { return false; }
bool Input::getButtonUp(std::string_view) const { return false; }
float Input::getAxis(std::string_view name) const { return getAxisRaw(name); }
float Input::getAxisRaw(std::string_view) const { return 0.0f; }
bool Input::anyKeyDown() const { return !down_.empty(); }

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

void Input::setControllerAxis(std::string_view name, float value) { controllerAxes_[std::string(name)] = value; }

void Input::setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

bool Input::loadConfig(const std::string&, std::string&) { return true; }

void Input::beginFrame(const Time& time) {
    if (backend_) backend_->poll(*this, time);
}

void Input::endFrame() {
    down_.clear();
    up_.clear();
    interfaceClicks_.clear();
}

}  // namespace platform
