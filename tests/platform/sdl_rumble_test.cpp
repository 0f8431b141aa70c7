// Controller rumble: a pulse the game asks for reaches a virtual controller's
// motors through SDL, scaled and timed, and the player's switch stops it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "platform/input/input.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_rumble.h"

using namespace platform;

namespace {

struct MotorCall {
    Uint16 low, high;
};
// Kept at file scope because SDL takes the motor callback as a plain function pointer, so the
// lambda in SetUp can't capture the fixture.
std::vector<MotorCall> g_calls;

class SdlRumbleTest : public ::testing::Test {
protected:
    void SetUp() override {
#if !SDL_VERSION_ATLEAST(2, 24, 0)
        GTEST_SKIP() << "SDL before 2.24 has no virtual controller with motors";
#else
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        g_calls.clear();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "rumble test pad";
        // Returning 0 tells SDL that the device accepted the effect.
        desc.Rumble = [](void*, Uint16 low, Uint16 high) {
            g_calls.push_back({low, high});
            return 0;
        };
        index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        sdl = std::make_unique<sdl::SdlInput>();
        sdl->poll(input, time);  // the device-added event opens it
        ASSERT_EQ(sdl->controllerCount(), 1u);
#endif
    }
    void TearDown() override {
        // The reader is destroyed while the virtual device and SDL still exist. TearDown also runs
        // after a skipped SetUp, when sdl is null and index is still -1.
        sdl.reset();
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        SDL_Quit();
    }

    Input input;
    Time time;
    std::unique_ptr<sdl::SdlInput> sdl;
    int index = -1;
};

TEST_F(SdlRumbleTest, APulseDrivesBothMotorsWhileTheSwitchIsOn) {
    bool on = true;
    // The switch is captured by reference, so clearing `on` later takes effect without building a
    // new rumble.
    sdl::SdlRumble rumble(*sdl, [&on] { return on; });
    input.setRumbleOutput(&rumble);

    input.rumble({0.5f, 1.0f, 0.08f});
    ASSERT_EQ(g_calls.size(), 1u);
    // Half of 65535 is 32767.5, so this expects rounding up; truncation would give 32767.
    EXPECT_EQ(g_calls[0].low, 32768);
    EXPECT_EQ(g_calls[0].high, 65535);

    // Out-of-range asks are held to the motors' range, not wrapped.
    input.rumble({-1.0f, 7.0f, 30.0f});
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[1].low, 0);
    EXPECT_EQ(g_calls[1].high, 65535);
    // The 30 seconds asked for are recorded as 1, so lastRumble() holds the limited pulse.
    EXPECT_FLOAT_EQ(input.lastRumble().seconds, 1.0f);

    on = false;
    input.rumble({0.5f, 0.5f, 0.1f});
    EXPECT_EQ(g_calls.size(), 2u) << "the player turned rumble off";
    EXPECT_EQ(input.rumbleCount(), 3) << "the game still asked";
    // The input belongs to the fixture and outlives this local rumble, so its pointer is cleared
    // before the rumble goes.
    input.setRumbleOutput(nullptr);
}

}  // namespace
