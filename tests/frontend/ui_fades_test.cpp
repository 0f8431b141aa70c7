// Panel fades, sprite fades and the game interface's dispatcher.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "frontend/fade_sprite.h"
#include "frontend/ui.h"
#include "frontend/ui_call_a_function.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/world.h"
#include "support/fixture_config.h"

using namespace platform;

namespace {

// The fade tests start a fade by a call, step the engine by this fixed amount and check the alpha,
// the flags and how long the fade took. GameUi loads a fixture scene and keeps pointers to the
// panel's parts and to the dispatcher; the sprite test builds its object in code. Several tests
// check before running a frame on purpose, to separate what a call does at once from what a later
// frame does. The last tests use this for the dispatcher, whose scene change and quit follow in
// the next frame.
constexpr float kDt = 1.0f / 60.0f;

struct GameUi {
    GameUi() {
        engine.scenes().setBuildList({"scene_front.json", "fe_game_ui.json"});
        const auto errors = engine.scenes().loadSceneNow("fe_game_ui.json");
        for (const auto& e : errors) ADD_FAILURE() << e;
        // Looked up once and kept, as the tests go on reading the panel after it has been
        // deactivated.
        panel = engine.world().find("Panel");
        ui = panel->getComponent<frontend::UI>();
        group = panel->getComponent<CanvasGroup>();
        calls = engine.world().find("Calls")->getComponent<frontend::UI_Call_A_Function>();
        frame();
    }
    void frame() { engine.runFrame(kDt); }
    // Frames until `done` or `limit` seconds; the seconds it took.
    float until(const std::function<bool()>& done, float limit) {
        // The condition is tested before each frame, so one that already holds gives 0. If it is
        // not met, the result is about `limit`, which is why callers pass a limit above the time
        // they allow.
        int n = 0;
        for (; n * kDt < limit && !done(); ++n) frame();
        return n * kDt;
    }

    Engine engine{testing_support::fixtureConfig()};
    SceneObject* panel = nullptr;
    frontend::UI* ui = nullptr;
    CanvasGroup* group = nullptr;
    frontend::UI_Call_A_Function* calls = nullptr;
};

TEST(PanelFade, FadeInOnAShownPanelEndsAtOnceAndOnlyCatchesHits) {
    GameUi g;
    // Fully visible but with both flags off, so a flag that is on afterwards was set by the call.
    g.group->alpha = 1.0f;
    g.group->blocksRaycasts = false;
    g.group->interactable = false;
    g.ui->F_Fade_In();
    EXPECT_TRUE(g.group->blocksRaycasts);
    EXPECT_FALSE(g.group->interactable);  // a fade-in never gives it back
    EXPECT_FALSE(g.engine.world().find("Panel") == nullptr);
}

TEST(PanelFade, FadeInFromHiddenIsShownWithinTwoSeconds) {
    GameUi g;
    g.ui->F_Deactivate();
    ASSERT_FALSE(g.panel->activeSelf());
    g.ui->F_Fade_In();
    // The panel is active straight after the call, before its alpha has risen.
    EXPECT_TRUE(g.panel->activeSelf());
    // Compared exactly: the fade has to land on 1, not close to it.
    const float took = g.until([&] { return g.group->alpha == 1.0f; }, 3.0f);
    EXPECT_LE(took, 2.0f + kDt);
    // Rules out a jump to the end in place of a fade.
    EXPECT_GT(took, 0.1f);
    EXPECT_TRUE(g.group->blocksRaycasts);
}

TEST(PanelFade, FadeOutDuringAFadeInEndsHiddenInactiveAndNotInteractable) {
    GameUi g;
    g.ui->F_Deactivate();
    g.ui->F_Fade_In();
    // A third of a second, which the next two checks confirm is in the middle of the fade.
    for (int i = 0; i < 20; ++i) g.frame();
    ASSERT_GT(g.group->alpha, 0.0f);
    ASSERT_LT(g.group->alpha, 1.0f);
    g.ui->F_Fade_Out();
    // Both flags drop with the call, while the panel is still partly visible, so a fading panel
    // takes no more input.
    EXPECT_FALSE(g.group->interactable);
    EXPECT_FALSE(g.group->blocksRaycasts);
    const float took = g.until([&] { return !g.panel->activeSelf(); }, 3.0f);
    EXPECT_LE(took, 1.0f + kDt);
    EXPECT_EQ(g.group->alpha, 0.0f);
    EXPECT_FALSE(g.group->interactable);
    // The stopped fade-in does not come back.
    for (int i = 0; i < 30; ++i) g.frame();
    EXPECT_EQ(g.group->alpha, 0.0f);
}

TEST(PanelFade, FadeOutOnAClearPanelDeactivatesItAtOnce) {
    GameUi g;
    g.group->alpha = 0.00004f;  // rounds to 0 ten-thousandths
    g.ui->F_Fade_Out();
    // No frame has run since the call: with nothing left to fade, the panel is switched off within
    // it.
    EXPECT_FALSE(g.panel->activeSelf());
    EXPECT_EQ(g.group->alpha, 0.0f);
}

TEST(SpriteFade, MovesTowardsItsTargetAndStopsThere) {
    Engine engine{testing_support::fixtureConfig()};
    SceneObject* o = engine.world().createObject("Sprites");
    auto* fade = o->addComponent<frontend::FadeSprite>();
    auto* sprite = o->addComponent<SpriteRenderer>();
    sprite->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    fade->ListObject.emplace_back(sprite);
    fade->F_FadeIn();
    // That is 30 frames; the 31st leaves room for rounding in the summed steps.
    for (int i = 0; i < 31; ++i) engine.runFrame(kDt);  // 0.05 at 0.1 a second: half a second
    EXPECT_FLOAT_EQ(fade->_alpha, 0.05f);
    EXPECT_FALSE(fade->b_Fade);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.05f);
    // The colour is kept, and the fade changes alpha alone.
    EXPECT_FLOAT_EQ(sprite->color.r, 0.2f);
    // The set operations change the sprites, not the faded value.
    fade->F_InitAlphaToZero();
    EXPECT_EQ(sprite->color.a, 0.0f);
    EXPECT_FLOAT_EQ(fade->_alpha, 0.05f);

    // An empty list still fades and stops.
    fade->ListObject.clear();
    fade->F_FadeOut();
    // Four frames are about 0.067 seconds, so falling from 0.05 to 0 in that time takes at least
    // 0.75 a second, far faster than the fade-in.
    for (int i = 0; i < 4; ++i) engine.runFrame(kDt);
    EXPECT_EQ(fade->_alpha, 0.0f);
    EXPECT_FALSE(fade->b_Fade);
}

TEST(GameInterfaceCalls, TheLastPauseButtonUnderPauseAndViewIsTaken) {
    GameUi g;
    ASSERT_TRUE(g.calls->obj_PauseMobile);
    // The parent's name tells which of the pause buttons was picked.
    EXPECT_EQ(g.calls->obj_PauseMobile->parent()->name(), "Holder");
    g.calls->DeactivateEventSystem();
    // The pause button stays active while the two interface objects are switched off.
    EXPECT_TRUE(g.calls->obj_PauseMobile->activeSelf());
    EXPECT_FALSE(g.calls->obj_UI->activeSelf());
    EXPECT_FALSE(g.calls->obj_UI2->activeSelf());
    // Without a game manager or camera the forwarding calls do nothing.
    g.calls->Debug_Pause_Game();
    g.calls->Debug_ChangeCam();
}

TEST(GameInterfaceCalls, MainMenuWithoutABlackCoverStillLoadsTheFrontEndAFrameLater) {
    GameUi g;
    ASSERT_FALSE(g.calls->BlackScreen);
    g.calls->GoToMAinMenu();
    // The old scene is still the active one after the call; the change comes with the next frame.
    EXPECT_EQ(g.engine.scenes().activeSceneName(), "FeGameUi");
    g.frame();
    EXPECT_EQ(g.engine.scenes().activeSceneBuildIndex(), 0);
}

TEST(GameInterfaceCalls, ExitQuitsAtTheEndOfTheFrame) {
    GameUi g;
    g.calls->F_Exit_Game();
    // The call alone does not request the quit, so the rest of the current frame can still run.
    EXPECT_FALSE(g.engine.app().quitRequested());
    g.frame();
    EXPECT_TRUE(g.engine.app().quitRequested());
}

}  // namespace
