// Live devices: SDL keyboard, game controllers, touch screens and the mouse
// (as one touch, so touch zones can be played on a desktop) feed the input model.
#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <map>
#include <vector>

#include "platform/input/input.h"

namespace platform::sdl {

class SdlInput : public InputBackend {
public:
    SdlInput();
    ~SdlInput() override;

    // Drains SDL's event queue into `input`; window and quit events go to the handlers.
    void poll(Input& input, const Time& time) override;

    // Applies one event (poll calls this; tests feed synthesized events).
    void handleEvent(Input& input, const SDL_Event& event);
    // Ends the frame's touch bookkeeping: publishes touches with their phases.
    void publishTouches(Input& input);

    void setQuitHandler(std::function<void()> onQuit) { onQuit_ = std::move(onQuit); }
    // Called with the drawable size in pixels after the window changed size.
    void setResizeHandler(std::function<void(int, int)> onResize) { onResize_ = std::move(onResize); }
    // Called for keys the engine itself handles (fullscreen, frame-time overlay).
    void setKeyHook(std::function<void(SDL_Keycode)> hook) { keyHook_ = std::move(hook); }
    // Pixel size of the drawing area; touch and mouse positions scale to it.
    void setDrawableSize(int width, int height, int windowWidth, int windowHeight);

    size_t controllerCount() const { return controllers_.size(); }
    const std::map<SDL_JoystickID, SDL_GameController*>& controllers() const { return controllers_; }

private:
    struct TrackedTouch {
        Touch touch;
        bool moved = false;
        bool ended = false;
        bool began = false;
        bool endedPublished = false;
    };
    void touchEvent(int64_t id, TouchPhase phase, float xPixels, float yPixelsFromTop);

    std::map<int64_t, TrackedTouch> touches_;  // ordered by id for a stable touch order
    int nextFingerId_ = 0;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::function<void()> onQuit_;
    std::function<void(int, int)> onResize_;
    std::function<void(SDL_Keycode)> keyHook_;
    int drawableW_ = 1280, drawableH_ = 720, windowW_ = 1280, windowH_ = 720;
    bool mouseDown_ = false;
};

}  // namespace platform::sdl
