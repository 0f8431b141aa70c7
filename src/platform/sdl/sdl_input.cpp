/*
 * Turns queued SDL events into calls on the input model. Keys, controller buttons and axes are
 * forwarded as soon as handleEvent sees them, while fingers and the left mouse button are only
 * recorded in touches_ by touchEvent. Once the queue is empty, publishTouches hands over the whole
 * touch list and prepares the records for the next frame, so it must run once per frame, after the
 * events. Touch positions use drawable pixels counted from the bottom, so the sizes given to
 * setDrawableSize must follow the real window.
 */
#include "platform/sdl/sdl_input.h"

#include "platform/log.h"
#include "platform/sdl/sdl_key_names.h"

namespace platform::sdl {
namespace {
// Key of the mouse's entry in touches_, beside the SDL finger ids. The input model never sees it,
// because the published fingerId comes from nextFingerId_.
constexpr int64_t kMouseTouchId = -1;
}

SdlInput::SdlInput() {
    // A failure is only logged, so keyboard, mouse and touch events can still be handled without
    // controllers.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        log::warning("input", std::string("game controllers unavailable: ") + SDL_GetError());
}

SdlInput::~SdlInput() {
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
}

void SdlInput::setDrawableSize(int width, int height, int windowWidth, int windowHeight) {
    drawableW_ = width;
    drawableH_ = height;
    // A window size of zero or less falls back to the drawable size, which gives a mouse scale of
    // 1 and keeps a zero window size out of the divisions in handleEvent.
    windowW_ = windowWidth > 0 ? windowWidth : width;
    windowH_ = windowHeight > 0 ? windowHeight : height;
}

void SdlInput::poll(Input& input, const Time&) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(input, e);
    publishTouches(input);
}

// Flips y to count from the bottom: with a drawable height of 720, yFromTop 100 becomes 620.
// Phases are stored as flags, because several events can arrive before the next publish.
void SdlInput::touchEvent(int64_t id, TouchPhase phase, float x, float yFromTop) {
    const Vec2 pos(x, static_cast<float>(drawableH_) - yFromTop);
    auto it = touches_.find(id);
    if (phase == TouchPhase::Began) {
        TrackedTouch t;
        // Each press takes a new number, so an SDL finger id that is used again does not continue
        // the earlier touch.
        t.touch.fingerId = nextFingerId_++;
        t.touch.position = pos;
        t.began = true;
        touches_[id] = t;
        return;
    }
    // A move or release without a recorded press is ignored.
    if (it == touches_.end()) return;
    TrackedTouch& t = it->second;
    // Must come before the position is overwritten. Deltas add up until published: x going 100,
    // 110, 125 within one frame gives 10 + 15 = 25.
    t.touch.deltaPosition += pos - t.touch.position;
    t.touch.position = pos;
    if (phase == TouchPhase::Moved) t.moved = true;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) t.ended = true;
}

void SdlInput::publishTouches(Input& input) {
    std::vector<Touch> out;
    for (auto it = touches_.begin(); it != touches_.end();) {
        TrackedTouch& t = it->second;
        if (t.endedPublished) {  // shown as ended last frame: gone now
            // erase returns the next entry, so this path must skip the increment at the end of the
            // loop.
            it = touches_.erase(it);
            continue;
        }
        // A touch that begins and ends within one frame shows as begun now and ended next frame.
        if (t.began) t.touch.phase = TouchPhase::Began;
        else if (t.ended) t.touch.phase = TouchPhase::Ended;
        else if (t.moved) t.touch.phase = TouchPhase::Moved;
        else t.touch.phase = TouchPhase::Stationary;
        // Set only once Ended has really been shown. A press and release between two polls gives
        // Began in the first frame, Ended in the second, and is dropped in the third.
        if (t.touch.phase == TouchPhase::Ended) t.endedPublished = true;
        // These two flags describe one frame only. The ended flag is kept, since a release hidden
        // behind Began still has to be reported.
        t.began = false;
        t.moved = false;
        out.push_back(t.touch);
        // Cleared after the copy was pushed, so the published touch keeps its delta and the next
        // frame starts from zero.
        t.touch.deltaPosition = Vec2(0.0f);
        ++it;
    }
    input.setTouches(std::move(out));
}

void SdlInput::handleEvent(Input& input, const SDL_Event& e) {
    // Mouse events arrive in window units: with a window 1280 wide and a drawable 2560 wide, sx is
    // 2 and x = 100 becomes 200.
    const float sx = static_cast<float>(drawableW_) / static_cast<float>(windowW_);
    const float sy = static_cast<float>(drawableH_) / static_cast<float>(windowH_);
    switch (e.type) {
        case SDL_QUIT:
            if (onQuit_) onQuit_();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && onResize_) onResize_(e.window.data1, e.window.data2);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat of a held key is dropped, so the key hook runs once per physical press
            // and a toggle bound to it does not flicker.
            if (e.key.repeat) break;
            const std::string name = keyName(e.key.keysym.sym);
            if (!name.empty()) input.setKey(name, e.type == SDL_KEYDOWN);
            if (e.type == SDL_KEYDOWN && keyHook_) keyHook_(e.key.keysym.sym);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (c) {
                // The added event carries a device index but the removed event carries an instance
                // id, so the map is keyed by instance id for the removal lookup to work.
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                controllers_[id] = c;
                log::info("input", std::string("game controller connected: ") +
                                       (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed"));
            }
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(e.cdevice.which);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const std::string name = controllerButtonName(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            if (!name.empty()) input.setKey(name, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const std::string name = controllerAxisName(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
            // The signed 16-bit range is uneven, so each side has its own divisor: 32767 gives
            // exactly 1 and -32768 exactly -1.
            const float v = e.caxis.value >= 0 ? e.caxis.value / 32767.0f : e.caxis.value / 32768.0f;
            if (!name.empty()) input.setControllerAxis(name, v);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            // Finger coordinates are fractions of the window, so they scale by the drawable size
            // instead of sx and sy: 0.5 of 1280 is 640.
            touchEvent(static_cast<int64_t>(e.tfinger.fingerId), phase, e.tfinger.x * static_cast<float>(drawableW_),
                       e.tfinger.y * static_cast<float>(drawableH_));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // SDL also sends mouse events made from touches; without this check one finger would
            // be tracked twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            touchEvent(kMouseTouchId, TouchPhase::Began, static_cast<float>(e.button.x) * sx,
                       static_cast<float>(e.button.y) * sy);
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held, so hovering produces no touch.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            touchEvent(kMouseTouchId, TouchPhase::Moved, static_cast<float>(e.motion.x) * sx,
                       static_cast<float>(e.motion.y) * sy);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = false;
            touchEvent(kMouseTouchId, TouchPhase::Ended, static_cast<float>(e.button.x) * sx,
                       static_cast<float>(e.button.y) * sy);
            break;
        default: break;
    }
}

}  // namespace platform::sdl
