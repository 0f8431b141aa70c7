// The live input path end to end: synthesized SDL mouse and key events go
// through the SDL backend, the input model and the event system to a button,
// which calls the operation bound to it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/sdl/sdl_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"

using namespace platform;

namespace {

// Stands in for game code: it stores each argument in order of arrival, so a test can tell both
// how often and with what it was called.
class LiveReceiver : public Behaviour {
    PLATFORM_CLASS(LiveReceiver)
public:
    std::vector<std::string> calls;
    void Insert(std::string what) { calls.push_back(what); }
};

// The binding below names the operation as text, so it has to be registered under exactly this
// string.
PLATFORM_REGISTER(LiveReceiver) { b.op("Insert", &LiveReceiver::Insert); }

// Builds a small scene with a canvas, an event system, one button and a receiver inside a full
// engine. Tests only push SDL events and run frames; what comes out is read from receiver->calls.
class SdlUiInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        auto live = std::make_unique<sdl::SdlInput>();
        live->setDrawableSize(800, 600, 800, 600);
        // The engine owns the backend from here on, which is why its drawable size is set
        // beforehand.
        engine.input().setBackend(std::move(live));
        // Has to match the drawable size above, so that pointer positions and the canvas use the
        // same pixels.
        engine.input().setScreenSize(800, 600);

        World& world = engine.world();
        SceneObject* canvasObj = world.createObject("Canvas");
        canvasObj->addComponent<Canvas>();  // 800 x 600 reference: one pixel per unit here
        world.createObject("EventSystem")->addComponent<EventSystem>();
        SceneObject* manager = world.createObject("Manager_Game");
        receiver = manager->addComponent<LiveReceiver>();

        SceneObject* o = world.createObject("btn_InsertCoin", canvasObj);
        auto* rt = o->addComponent<RectTransform>();
        // With both anchors at the zero corner the button does not stretch with its parent:
        // sizeDelta is its full size and anchoredPosition counts from that corner.
        rt->anchorMin = rt->anchorMax = Vec2(0.0f);
        rt->sizeDelta = Vec2(200.0f, 80.0f);
        rt->anchoredPosition = Vec2(400.0f, 150.0f);  // from the bottom-left
        o->addComponent<Image>();
        button = o->addComponent<Button>();
        // On a click, "coin" is passed to the Insert operation on the manager object.
        button->onClick.push_back(UiBinding{manager, "", "Insert", std::string("coin")});
        // Gives the new components one frame before the first input arrives.
        frame();
    }
    void TearDown() override { SDL_Quit(); }

    void frame() { engine.runFrame(1.0f / 60.0f); }
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Window coordinates run from the top-left.
    void mouse(Uint32 type, int x, int yFromTop) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = yFromTop;
        push(e);
    }
    void key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        push(e);
    }

    Engine engine;
    // Both pointers refer to components owned by the engine's world and are valid only as long as
    // it is.
    LiveReceiver* receiver = nullptr;
    Button* button = nullptr;
};

TEST_F(SdlUiInputTest, MouseClickOnTheButtonCallsItsBinding) {
    // The y of 440 from the top is 160 from the bottom, so the point lies 20 right of and 10 above
    // the anchored position.
    mouse(SDL_MOUSEBUTTONDOWN, 420, 600 - 160);
    frame();
    EXPECT_TRUE(receiver->calls.empty()) << "a click happens on release";
    mouse(SDL_MOUSEBUTTONUP, 420, 600 - 160);
    frame();
    // The extra frame also shows that the click is not delivered a second time.
    frame();
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"coin"});

    // A click beside the button does nothing.
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    frame();
    mouse(SDL_MOUSEBUTTONUP, 100, 100);
    frame();
    frame();
    // The one call is still that of the first click.
    EXPECT_EQ(receiver->calls.size(), 1u);
}

TEST_F(SdlUiInputTest, ReturnPressesTheSelectedButton) {
    // Return acts on the selection and not on the pointer, so the button has to be selected first.
    EventSystem::current(engine.world())->setSelectedGameObject(&button->object());
    key(SDL_KEYDOWN, SDLK_RETURN);
    frame();
    key(SDL_KEYUP, SDLK_RETURN);
    frame();
    // Press and release together give exactly one call.
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"coin"});
}

}  // namespace
