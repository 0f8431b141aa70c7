// The first table's game interface as generated: which view shows at the start,
// in pause, after the quit confirmation and at game over, in landscape and
// portrait, and that keyboard focus stays on the view on show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/world.h"
#include "table/manager_game.h"

using namespace platform;

namespace {

// Each test builds its own Table, which runs the engine on the real table scene and steps it in
// fixed frames. The tests mostly act as a player would, by clicks on buttons by name and taps on
// keys, then compare the manager's b_Game and b_Pause flags with what onScreen and selected
// report. Input and views meet in the engine's frame, so an action is followed by at least one
// frame before anything is read. The three name lists describe the views, and expectShown checks
// that one is shown while the others are not.
struct Table {
    explicit Table(int width = 1280, int height = 720) {
        // Set before the load and the first frame, so the scene is never run at another size than
        // the one asked for.
        engine.input().setScreenSize(width, height);
        engine.scenes().setBuildList({"scenes/frontend.json", "scenes/table1.json"});
        const auto errors = engine.scenes().loadSceneNow("scenes/table1.json");
        // A fatal assertion cannot be used in a constructor, so load errors are recorded as
        // failures and the set-up goes on.
        for (const auto& e : errors) ADD_FAILURE() << e;
        gm = engine.world().find("Manager_Game")->getComponent<table::Manager_Game>();
        events = EventSystem::current(engine.world());
        // One frame lets the start-up work finish, as the tests look at the start view directly
        // after construction.
        frame();
    }
    void frame(int n = 1) {
        // Simulated time, independent of the clock: frame(30) is half a second.
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 60.0f);
    }
    void click(const char* name) {
        engine.input().addInterfaceClick(name);
        frame();
    }
    // Down for one frame and up for the next, so a second tap of the same key counts as a new
    // press and not as one long hold.
    void tap(const char* key) {
        engine.input().setKey(key, true);
        frame();
        engine.input().setKey(key, false);
        frame();
    }
    SceneObject* object(const std::string& name) const {
        for (SceneObject* o : engine.world().objects())
            if (o->name() == name) return o;
        return nullptr;
    }
    // Wholly on the screen, and active.
    bool onScreen(const std::string& name) const {
        // A missing object and an inactive one give the same answer; a false result does not tell
        // them apart.
        SceneObject* o = object(name);
        if (!o || !o->activeInHierarchy()) return false;
        // A view that is active but parked wholly or partly outside the screen counts as not
        // shown. The far edges get half a pixel for rounding: at width 1280 a right edge of 1280.5
        // passes and 1281 does not, while the near edges get no slack.
        const Rect r = screenRectOf(*o);
        const Input& in = engine.input();
        return r.min.x >= 0 && r.min.y >= 0 && r.max().x <= float(in.screenWidth()) + 0.5f &&
               r.max().y <= float(in.screenHeight()) + 0.5f;
    }
    // Empty when there is no event system or no selection, so callers can compare names without a
    // null check.
    std::string selected() const {
        SceneObject* s = events ? events->currentSelectedGameObject() : nullptr;
        return s ? s->name() : "";
    }

    // Mutable because the const helpers, used through expectShown's const reference, still go
    // through the engine's accessors.
    mutable Engine engine;
    table::Manager_Game* gm = nullptr;
    EventSystem* events = nullptr;
};

// In each of these lists the first name is also the button the tests expect to hold the focus when
// that view opens.
const std::vector<std::string> kStart = {"btn_InsertCoin", "btn_Start_Options", "btn_Start_MainMenu"};
// The order matters here too: the focus test walks these four from top to bottom with the down
// key.
const std::vector<std::string> kPause = {"btn_Resume_Game", "btn_Quit_Yes", "btn_Pause_Options", "btn_Pause_MainMenu"};
const std::vector<std::string> kGameOver = {"btn_Restart_Yes", "btn_GameOver_Start_Menu", "btn_GameOver_MainMenu"};

void expectShown(const Table& t, const std::vector<std::string>& shown, const std::vector<std::vector<std::string>>& hidden) {
    for (const auto& n : shown) EXPECT_TRUE(t.onScreen(n)) << n;
    for (const auto& list : hidden)
        for (const auto& n : list) EXPECT_FALSE(t.onScreen(n)) << n;
}

// One walk through the states: start, game, pause by key, resume, pause by button, quit, start. A
// fresh Table for each size keeps one pass from affecting the next.
TEST(GameInterface, StartPauseQuitAndBackShowTheirViewsAtAnySize) {
    const std::pair<int, int> sizes[] = {{1280, 720}, {720, 1280}, {1920, 1080}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Table t(w, h);
        expectShown(t, kStart, {kPause, kGameOver});
        EXPECT_EQ(t.selected(), "btn_InsertCoin");
        EXPECT_FALSE(t.onScreen("btn_Mobile_Pause"));

        t.click("btn_InsertCoin");
        EXPECT_TRUE(t.gm->b_Game);
        expectShown(t, {"btn_Mobile_Pause", "btn_Mobile_View"}, {kStart, kPause, kGameOver});

        t.tap("e");  // the pause key
        EXPECT_TRUE(t.gm->b_Pause);
        expectShown(t, kPause, {kStart, kGameOver, {"btn_Mobile_Pause"}});
        EXPECT_EQ(t.selected(), "btn_Resume_Game");

        t.click("btn_Resume_Game");  // "no" in the quit confirmation
        EXPECT_FALSE(t.gm->b_Pause);
        EXPECT_TRUE(t.gm->b_Game);
        expectShown(t, {"btn_Mobile_Pause"}, {kStart, kPause, kGameOver});

        t.click("btn_Mobile_Pause");  // the on-screen pause button
        EXPECT_TRUE(t.gm->b_Pause);
        t.click("btn_Quit_Yes");
        EXPECT_FALSE(t.gm->b_Pause);
        EXPECT_FALSE(t.gm->b_Game);
        expectShown(t, kStart, {kPause, kGameOver, {"btn_Mobile_Pause"}});
        EXPECT_EQ(t.selected(), "btn_InsertCoin");
    }
}

TEST(GameInterface, KeyboardFocusStaysOnTheViewOnShow) {
    Table t;
    t.click("btn_InsertCoin");
    t.tap("e");
    // Fatal, because the steps below are counted from this button.
    ASSERT_EQ(t.selected(), "btn_Resume_Game");
    std::vector<std::string> seen = {t.selected()};
    // Three presses reach the last of the four buttons. The fourth has nowhere to go, so the last
    // name appears twice in the result: the focus stops at the end and does not wrap round.
    for (int i = 0; i < 4; ++i) {
        t.tap("down");
        seen.push_back(t.selected());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"btn_Resume_Game", "btn_Quit_Yes", "btn_Pause_Options",
                                              "btn_Pause_MainMenu", "btn_Pause_MainMenu"}));
    // Two steps up from btn_Pause_MainMenu lead over btn_Pause_Options to btn_Quit_Yes.
    t.tap("up");
    t.tap("up");
    t.tap("return");  // confirms "yes, quit"
    EXPECT_FALSE(t.gm->b_Game);
    EXPECT_EQ(t.selected(), "btn_InsertCoin");
}

TEST(GameInterface, GameOverShowsItsViewAndPlayAgainStartsANewGame) {
    Table t;
    t.click("btn_InsertCoin");
    // Three balls at most; the count also keeps the loop finite if the game does not end.
    for (int ball = 0; ball < 3 && t.gm->b_Game; ++ball) {
        t.frame(30);
        std::vector<SceneObject*> balls = t.engine.world().findAllWithTag("Ball");
        ASSERT_FALSE(balls.empty());
        // The ball is handed to the manager directly, so the test need not wait for the physics to
        // lose it.
        t.gm->gamePlay(balls.front());
        t.frame(8 * 60);  // the three ball-out phases
    }
    ASSERT_FALSE(t.gm->b_Game);
    expectShown(t, kGameOver, {kStart, kPause, {"btn_Mobile_Pause"}});
    EXPECT_EQ(t.selected(), "btn_Restart_Yes");
    t.click("btn_Restart_Yes");
    EXPECT_TRUE(t.gm->b_Game);
    expectShown(t, {"btn_Mobile_Pause"}, {kStart, kPause, kGameOver});
}

TEST(GameInterface, OptionsFromThePauseMenuCloseWhenThePauseKeyResumes) {
    Table t;
    t.click("btn_InsertCoin");
    t.tap("e");
    t.click("btn_Pause_Options");
    EXPECT_TRUE(t.onScreen("btn_Options_Back"));
    EXPECT_EQ(t.selected(), "btn_Options_Back");
    t.click("btn_Options_Back");
    EXPECT_FALSE(t.onScreen("btn_Options_Back"));
    EXPECT_EQ(t.selected(), "btn_Resume_Game");  // the focus goes back where it was (a scripted click selects nothing)
    // Opened a second time so that the pause key meets an open panel: one tap has to end the pause
    // and close the options as well.
    t.click("btn_Pause_Options");
    t.tap("e");
    EXPECT_FALSE(t.gm->b_Pause);
    EXPECT_FALSE(t.onScreen("btn_Options_Back"));
    EXPECT_TRUE(t.onScreen("btn_Mobile_Pause"));
}

TEST(GameInterface, MainMenuButtonCoversTheTableAndReturnsToTheFrontEnd) {
    Table t;
    t.click("btn_Start_MainMenu");
    // Index 0 is frontend.json, the first entry of the build list; the object looked up next shows
    // that its content is there too.
    EXPECT_EQ(t.engine.scenes().activeSceneBuildIndex(), 0);
    EXPECT_NE(t.engine.world().find("ScrollMenu_Manager"), nullptr);
}

TEST(GameInterface, F2ShowsAndHidesTheDebugRow) {
    Table t;
    EXPECT_FALSE(t.onScreen("btn_Debug_NewBall"));
    t.tap("f2");
    EXPECT_TRUE(t.onScreen("btn_Debug_NewBall"));
    // The debug button starts a game as btn_InsertCoin does, so the second F2 press is made during
    // play.
    t.click("btn_Debug_InsertCoin_GameStart");
    EXPECT_TRUE(t.gm->b_Game);
    t.tap("f2");
    EXPECT_FALSE(t.onScreen("btn_Debug_NewBall"));
}

}  // namespace
