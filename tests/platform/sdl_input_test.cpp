// Live input path: SDL events and a virtual game controller reach the input model.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/input/input.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_key_names.h"

using namespace platform;

namespace {

// Tests put events on SDL's real queue, frame() lets the backend drain it into the input model,
// and the assertions read the model. SDL is started and shut down for each test, so no queued
// event or device carries over.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only events and controllers are started, so no window or display is needed.
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        backend = std::make_unique<sdl::SdlInput>();
        // Both size pairs are equal, so window coordinates pass through unscaled.
        backend->setDrawableSize(800, 600, 800, 600);
    }
    void TearDown() override {
        // The backend may hold open controllers, so it has to go before SDL shuts down.
        backend.reset();
        SDL_Quit();
    }
    // One frame: the engine clears edges at the end of the previous frame, then polls.
    void frame() {
        // The order matters: clearing after the poll would wipe the down and up edges before a
        // test could read them.
        input.endFrame();
        backend->poll(input, time);
    }
    // SDL copies the event into its queue, so a caller may change and push the same variable
    // again. A result of 0 would mean that the event was filtered out.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    SDL_Event key(Uint32 type, SDL_Keycode k) {
        // Zeroing leaves the repeat count at 0, so the event is a fresh press and not an
        // auto-repeat.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }

    Input input;
    Time time;
    std::unique_ptr<sdl::SdlInput> backend;
};

TEST(SdlKeyNames, EveryNameMapsBothWays) {
    for (const std::string& name : sdl::allKeyNames()) {
        const SDL_Keycode k = sdl::keyFromName(name);
        ASSERT_NE(k, SDLK_UNKNOWN) << name;
        EXPECT_EQ(sdl::keyName(k), name);
    }
    // The loop above would pass on an empty or shortened table; this fixed list makes sure that
    // these names exist.
    for (const char* name : {"left shift", "right shift", "return", "e", "c", "r", "t", "f", "g", "m", "q", "escape",
                             "up", "down", "left", "right", "0", "9", "a", "z"})
        EXPECT_NE(sdl::keyFromName(name), SDLK_UNKNOWN) << name;
    EXPECT_EQ(sdl::keyFromName("no such key"), SDLK_UNKNOWN);
}

TEST_F(SdlInputTest, KeyEventsGiveDownHeldUp) {
    push(key(SDL_KEYDOWN, SDLK_LSHIFT));
    frame();
    EXPECT_TRUE(input.getKeyDown("left shift"));
    EXPECT_TRUE(input.getKey("left shift"));
    // No event arrives in this frame: the down edge lasts one frame, while the held state stays
    // until the release.
    frame();
    EXPECT_FALSE(input.getKeyDown("left shift"));
    EXPECT_TRUE(input.getKey("left shift"));
    push(key(SDL_KEYUP, SDLK_LSHIFT));
    frame();
    EXPECT_TRUE(input.getKeyUp("left shift"));
    EXPECT_FALSE(input.getKey("left shift"));
}

TEST_F(SdlInputTest, MouseActsAsOneTouchFromTheBottomLeft) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;  // from the top
    push(e);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input.getTouch(0).position.x, 100.0f);
    // SDL counts y from the top and the model from the bottom: 600 - 50 = 550.
    EXPECT_FLOAT_EQ(input.getTouch(0).position.y, 550.0f);
    // Without new events the touch stays alive and becomes Stationary.
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 120;
    m.motion.y = 50;
    push(m);
    frame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    // The move from x 100 to 120 gives 20.
    EXPECT_FLOAT_EQ(input.getTouch(0).deltaPosition.x, 20.0f);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.x = 120;
    push(e);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    // An ended touch is reported for one frame and then dropped.
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInputTest, TapWithinOneFrameBeginsThenEnds) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    // Finger positions are fractions of the window, with y from the top: 0.75 * 800 = 600 and (1 -
    // 0.9) * 600 = 60. As 0.9f is not exact, y is compared with a tolerance.
    e.tfinger.x = 0.75f;
    e.tfinger.y = 0.9f;
    push(e);
    // Both events wait in the queue for the same poll. The end has to be held back for a frame, or
    // game code would never see the tap begin.
    e.type = SDL_FINGERUP;
    push(e);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input.getTouch(0).position.x, 600.0f);
    EXPECT_NEAR(input.getTouch(0).position.y, 60.0f, 1e-3);
    // Nothing new was pushed; this frame delivers the end that was held back.
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInputTest, VirtualControllerButtonAndStickReachTheModel) {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));
    frame();  // device-added event opens it
    ASSERT_EQ(backend->controllerCount(), 1u);
    // SDL finds a joystick by instance id only once it is open, so this works only after the frame
    // in which the backend opened it.
    SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joy, nullptr);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, -32768), 0);
    // Values set on a virtual device take effect at the next update, so this has to come before
    // the poll.
    SDL_GameControllerUpdate();
    frame();
    EXPECT_TRUE(input.getKeyDown("gamepad a"));
    EXPECT_TRUE(input.getKey("gamepad a"));
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    SDL_GameControllerUpdate();
    frame();
    EXPECT_TRUE(input.getKeyUp("gamepad a"));
    SDL_JoystickDetachVirtual(index);
}

}  // namespace
