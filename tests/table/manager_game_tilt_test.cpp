// Nudges, tilt, touch-nudge bands, pause of every part of the table, the
// pause menu, menu focus and the quit confirmation.
#include <gtest/gtest.h>

#include "../fixtures/gm_table.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

using namespace platform;
using gm_fixture::GmTable;
using gm_fixture::Playing;
using gm_fixture::TableOptions;

namespace {

// Nudge keys of the default bindings.
constexpr const char* kRight = "t";
constexpr const char* kLeft = "r";
constexpr const char* kUp = "f";

TEST(ManagerGameTilt, NudgesCloseTogetherTiltAndFarApartDoNot) {
    struct Case {
        int framesBetween;  // 1/16 s each
        bool tilts;
    };
    // At 1/16 s a frame the gaps are 0.5 s, 0.94 s, 1.19 s and 1.88 s, so these cases pin the
    // warning's lifetime between 15 and 19 frames without fixing its exact length.
    const Case cases[] = {{8, true}, {15, true}, {19, false}, {30, false}};
    for (const Case& c : cases) {
        Playing t;
        t.tap(kRight);
        EXPECT_EQ(t.gm->tilt.b_Tilt, 1);
        EXPECT_EQ(t.scoreLine(), "NUDGE");
        EXPECT_EQ(t.camera->b_Shake, 1);
        // The second tap runs a frame of its own, so one frame less is waited here and the two
        // nudges land exactly framesBetween frames apart.
        t.frames(c.framesBetween - 1);
        t.tap(kRight);
        // b_Tilt is 1 after a warning and 2 after a tilt. A late second nudge must read 1 again:
        // the first warning has run out and this nudge counts as a new one.
        EXPECT_EQ(t.gm->tilt.b_Tilt, c.tilts ? 2 : 1) << c.framesBetween;
        EXPECT_EQ(t.scoreLine(), c.tilts ? "TILT" : "NUDGE") << c.framesBetween;
        EXPECT_EQ(t.flipper->Activate, !c.tilts) << c.framesBetween;
        EXPECT_EQ(t.plunger->b_Tilt, c.tilts) << c.framesBetween;
        EXPECT_EQ(t.missionPauses[0]->Pause, c.tilts) << c.framesBetween;
    }
}

TEST(ManagerGameTilt, NudgePushesTheBallAndTiltDoesNot) {
    Playing t(TableOptions{.withBallBody = true});
    RigidBody* body = t.firstBall()->getComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    // Without gravity and from rest, the nudge is the one thing that can change the velocity, so
    // the checks below can compare exact values.
    body->setUseGravity(false);
    body->setVelocity(Vec3(0.0f));
    t.tap(kRight);
    EXPECT_NEAR(body->velocity().x, -2.0f, 1e-3f);  // (-1, 0, 0) times the ball's shake force
    t.frames(4);
    // Four idle frames plus this tap make a gap of 5 frames, about 0.31 s, which is well inside
    // the warning time. The nudge therefore tilts, and the ball must keep the -2 from the first
    // push and gain nothing along z.
    t.tap(kUp);
    EXPECT_EQ(t.gm->tilt.b_Tilt, 2);
    EXPECT_NEAR(body->velocity().x, -2.0f, 1e-3f);
    EXPECT_NEAR(body->velocity().z, 0.0f, 1e-3f);
}

TEST(ManagerGameTilt, RightAndLeftInTheSameFrameWarnThenTilt) {
    Playing t;
    t.tap(kRight, kLeft);
    // Both keys are read within one frame, right before left: the right nudge raises b_Tilt to 1,
    // and the left one finds that warning standing and raises it to 2.
    EXPECT_EQ(t.gm->tilt.b_Tilt, 2);
    EXPECT_EQ(t.camera->b_Shake, 2);  // the left nudge tilted last
    EXPECT_EQ(t.scoreLine(), "TILT");
}

TEST(ManagerGameTilt, TiltTakesTheSaverAndTheExtraBallUntilTheNextBall) {
    Playing t;
    // Both modes are switched on before the tilt, so the false values checked below show that the
    // tilt itself took them away.
    t.gm->F_Mode_Ball_Saver_On(-1);
    t.gm->F_Mode_ExtraBall();
    t.tap(kUp);
    t.frame();
    t.tap(kUp);
    EXPECT_EQ(t.gm->tilt.b_Tilt, 2);
    EXPECT_FALSE(t.gm->ballSaver.b_Ball_Saver);
    EXPECT_FALSE(t.gm->b_ExtraBall);
    EXPECT_FALSE(t.ledExtra->On);
    t.tap(kRight);  // blocked
    EXPECT_EQ(t.scoreLine(), "TILT");
    // Draining the ball does not end the tilt by itself. The flipper and plunger are released at
    // once, while b_Tilt and the mission pause last until the next ball is served.
    t.drainOne();
    EXPECT_EQ(t.scoreLine(), "LOST");
    EXPECT_TRUE(t.flipper->Activate);   // the ball reset brings them back
    EXPECT_FALSE(t.plunger->b_Tilt);
    EXPECT_TRUE(t.missionPauses[0]->Pause);  // missions wait for the next ball
    // Six seconds are 96 frames, just past the 94 frames that the next ball takes to be served
    // after a drain.
    t.seconds(6.0f);
    EXPECT_EQ(t.gm->tilt.b_Tilt, 0);
    EXPECT_FALSE(t.missionPauses[0]->Pause);
}

TEST(ManagerGameTilt, NudgeKeysDoNothingWithoutAGame) {
    GmTable t;
    // The table is started but no game is, so the nudge keys are read and must leave the tilt
    // state, the camera and the welcome text as they were.
    t.start();
    t.tap(kRight);
    t.tap(kLeft);
    EXPECT_EQ(t.gm->tilt.b_Tilt, 0);
    EXPECT_EQ(t.camera->b_Shake, 0);
    EXPECT_EQ(t.scoreLine(), "WELCOME");
}

TEST(ManagerGameTilt, TouchBandsHaveStrictBounds) {
    // Screen 1280 x 720: the band is 432 < y < 576, the halves meet at x = 640.
    struct Case {
        float x, y;
        bool mobileNudge;
        int shake;  // 0 none, 1 right, 2 left
    };
    // The first and last cases touch the same point and differ just in mobileNudge, which shows
    // that the switch alone blocks the nudge. The cases at x = 640, y = 432 and y = 576 lie
    // exactly on a bound and must do nothing, while one pixel further in, such as 639 or 433,
    // counts.
    const Case cases[] = {
        {100, 504, true, 2},   {1000, 504, true, 1},  {640, 504, true, 0},  {639, 504, true, 2},
        {641, 504, true, 1},   {100, 432, true, 0},   {100, 576, true, 0},  {100, 433, true, 2},
        {1000, 575, true, 1},  {100, 300, true, 0},   {100, 700, true, 0},  {100, 504, false, 0},
    };
    for (const Case& c : cases) {
        // Each case needs a new table, because a warning left by the previous touch would turn the
        // next one into a tilt.
        Playing t;
        t.gm->NudgeEnable(c.mobileNudge);
        t.touch(c.x, c.y);
        EXPECT_EQ(t.camera->b_Shake, c.shake) << c.x << ", " << c.y;
        EXPECT_EQ(t.gm->tilt.b_Tilt, c.shake ? 1 : 0) << c.x << ", " << c.y;
        // Both flags are latches that the nudge step clears when it uses them. They must be down
        // again after the frame of the touch, or the same touch would nudge twice.
        EXPECT_FALSE(t.gm->tilt.b_touch_TiltLeft);
        EXPECT_FALSE(t.gm->tilt.b_touch_TiltRight);
    }
}

TEST(ManagerGameTilt, ATouchOnTheOtherHalfWhileTiltedWaitsForTheNextBall) {
    Playing t;
    t.gm->NudgeEnable(true);
    // The warning comes from a key, so that the two touches below arrive with b_Tilt already at 1
    // and the first one handled tilts the table.
    t.tap(kRight);  // warned
    Touch left, right;
    left.position = Vec2(100, 504);
    right.position = Vec2(1000, 504);
    right.fingerId = 1;
    t.engine.input().setTouches({left, right});
    t.frame();
    // The fingers are lifted here, so whatever happens after the drain comes from the latched flag
    // and not from a touch that is still down.
    t.engine.input().setTouches({});
    EXPECT_EQ(t.gm->tilt.b_Tilt, 2);  // the right touch tilted
    // The right touch is handled first and tilts. The left one is then blocked, and since a
    // blocked nudge does not clear its flag, it stays set.
    EXPECT_TRUE(t.gm->tilt.b_touch_TiltLeft);
    EXPECT_FALSE(t.gm->tilt.b_touch_TiltRight);
    t.drainOne();
    // The drain switches touch nudging off, yet the flag latched earlier survives. The switch
    // guards the reading of new touches, not a nudge that is already waiting.
    EXPECT_FALSE(t.gm->tilt.MobileNudge);
    t.frames(94);  // the next ball is served after the nudge step of its frame
    EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, 1);
    EXPECT_EQ(t.gm->tilt.b_Tilt, 0);
    EXPECT_TRUE(t.gm->tilt.b_touch_TiltLeft);
    // This is the first nudge step with the tilt cleared. It uses up the waiting flag as an
    // ordinary left nudge, which warns the new ball (b_Tilt 1) and shakes the camera to the left
    // (b_Shake 2).
    t.frame();
    EXPECT_EQ(t.gm->tilt.b_Tilt, 1);
    EXPECT_FALSE(t.gm->tilt.b_touch_TiltLeft);
    EXPECT_EQ(t.camera->b_Shake, 2);
}

// Every part the pause walks, set up in its running state.
struct PauseTable : GmTable {
    PauseTable() : GmTable(TableOptions{.withBallBody = true}) {
        // The tagged parts are created in one batch before start(), so they are complete and in
        // the world when the table first runs.
        world.beginCreationBatch();
        auto tagged = [this](const char* name, const char* tag) {
            SceneObject* o = world.createObject(name);
            o->setTag(tag);
            return o;
        };
        group = tagged("Leds_Group", "Leds_Groups")->addComponent<lamps::Manager_Led_Animation>();
        // One object carries both behaviours, so a pause that stopped at the first component it
        // found under the tag would leave the other one moving.
        SceneObject* toyObject = tagged("Toy", "AnimatedObject");
        toy = toyObject->addComponent<playfield::Toys>();
        mover = toyObject->addComponent<playfield::movingObject>();
        hole = tagged("Hole", "Hole")->addComponent<playfield::Hole>();
        spinner = tagged("Spinner", "spinner")->addComponent<playfield::Spinner_Rotation>();
        world.endCreationBatch();
        start();
        gm->F_InsertCoin_GameStart();
        // Display animations are copies made during play: game start destroys them.
        SceneObject* anim = world.createObject("Display_Anim");
        anim->setTag("Led_animation");
        displayAnimator = anim->addComponent<platform::Animator>();
        display = anim->addComponent<missions::Anim_On_LCD>();
        frame();
        body = firstBall()->getComponent<RigidBody>();
        // With gravity off the ball keeps the velocity set here, so expectRunning can demand the
        // same 1.5 along z after any number of pauses.
        body->setUseGravity(false);
        body->setVelocity(Vec3(0.5f, 0.0f, 1.5f));
        plunger->Activate = false;
        // The clip holds 20 s of mono sound at 8000 samples a second. It has to outlast the
        // longest test, which runs for about 11 s, because a sound that had ended could no longer
        // show whether it was paused.
        auto clip = std::make_shared<AudioClip>("hum", 1, 8000, std::vector<int16_t>(8000 * 20, 1000));
        sound->clip = clip;
        sound->play();
    }
    void expectRunning(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(gm->b_Pause);
        EXPECT_EQ(camera->speed, 1.0f);
        EXPECT_FALSE(rig->b_PauseMode);
        EXPECT_FALSE(body->isKinematic());
        // The body is kinematic during the pause, so its speed has to be kept elsewhere and given
        // back on resume. Clearing the kinematic flag alone would leave the ball standing still.
        EXPECT_NEAR(body->velocity().z, 1.5f, 1e-3f);
        EXPECT_FALSE(group->b_Pause);
        for (auto* leds : missionLeds) EXPECT_FALSE(leds->b_Pause);
        EXPECT_EQ(displayAnimator->speed, 1.0f);
        EXPECT_FALSE(flipper->b_Pause);
        EXPECT_TRUE(flipper->Activate);
        EXPECT_TRUE(plunger->b_Timer);
        EXPECT_FALSE(blink->b_Pause_Blinking);
        EXPECT_FALSE(toy->Mode_Pause);
        EXPECT_FALSE(mover->Mode_Pause);
        EXPECT_FALSE(hole->Pause);
        EXPECT_FALSE(launcher->Pause);
        EXPECT_FALSE(spinner->b_Pause);
        EXPECT_FALSE(sound->isPaused());
    }
    void expectPaused() {
        EXPECT_TRUE(gm->b_Pause);
        EXPECT_EQ(camera->speed, 0.0f);
        EXPECT_TRUE(rig->b_PauseMode);
        EXPECT_TRUE(body->isKinematic());
        EXPECT_TRUE(group->b_Pause);
        for (auto* leds : missionLeds) EXPECT_TRUE(leds->b_Pause);
        EXPECT_EQ(displayAnimator->speed, 0.0f);
        EXPECT_TRUE(flipper->b_Pause);
        EXPECT_FALSE(flipper->Activate);
        EXPECT_FALSE(plunger->Activate);
        EXPECT_TRUE(blink->b_Pause_Blinking);
        EXPECT_TRUE(toy->Mode_Pause);
        EXPECT_TRUE(mover->Mode_Pause);
        EXPECT_TRUE(hole->Pause);
        EXPECT_TRUE(launcher->Pause);
        EXPECT_TRUE(spinner->b_Pause);
        EXPECT_TRUE(sound->isPaused());
    }
    lamps::Manager_Led_Animation* group = nullptr;
    missions::Anim_On_LCD* display = nullptr;
    platform::Animator* displayAnimator = nullptr;
    playfield::Toys* toy = nullptr;
    playfield::movingObject* mover = nullptr;
    playfield::Hole* hole = nullptr;
    playfield::Spinner_Rotation* spinner = nullptr;
    RigidBody* body = nullptr;
};

TEST(ManagerGameTilt, PauseAndResumeReturnEveryPartToItsRunningStateOnce) {
    PauseTable t;
    // The message lasts 1 s and the saver below is given 2, both shorter than the 5 s pause. If
    // their timers ran during the pause, both would be gone when it is checked.
    t.gm->Add_Info_To_Array("HELLO", 1.0f);
    t.gm->F_Mode_Ball_Saver_On(2);
    // The second round would show state that the first resume failed to restore, such as a speed
    // saved while the table was already stopped.
    for (int round = 0; round < 2; ++round) {
        t.tap("e");  // no interface: the pause key pauses
        t.expectPaused();
        t.seconds(5.0f);  // no manager timer runs while paused
        EXPECT_EQ(t.scoreLine(), "HELLO");
        EXPECT_TRUE(t.gm->ballSaver.b_Ball_Saver);
        t.tap("e");
        t.expectRunning(round == 0 ? "first resume" : "second resume");
    }
    // Two rounds of one pause and one resume make 4 calls for each mission. A higher count would
    // mean that a part is walked twice, and for a toggle that would undo the pause.
    for (auto* probe : t.missionProbes) EXPECT_EQ(probe->count("Pause_Game_Mission"), 4);
    t.seconds(1.0f);
    EXPECT_EQ(t.scoreLine(), "Score 0");
}

TEST(ManagerGameTilt, GameStartAndReturnToMenuResumeAPausedTableFirst) {
    PauseTable t;
    t.gm->Pause_Game();
    // The new game is started while the table is still paused. It has to lift the pause first, or
    // the lamp groups and sounds would stay frozen in the new game.
    t.gm->InsertCoin_GameStart();
    EXPECT_FALSE(t.gm->b_Pause);
    EXPECT_FALSE(t.group->b_Pause);
    EXPECT_FALSE(t.sound->isPaused());
    t.gm->Pause_Game();
    t.gm->InitGame_GoToMainMenu();
    EXPECT_FALSE(t.gm->b_Pause);
    EXPECT_FALSE(t.blink->b_Pause_Blinking);
    EXPECT_TRUE(t.hole->b_Part_1);
    t.frame();
    EXPECT_EQ(t.liveBalls(), 0);
}

TEST(ManagerGameTilt, PauseKeyWithAnInterfaceNeedsARunningGame) {
    GmTable t(TableOptions{.withUi = true});
    t.start();
    t.tap("e");
    EXPECT_FALSE(t.gm->b_Pause);
    t.tap("return");  // the plunger key does not start a game on a table with an interface
    EXPECT_FALSE(t.gm->b_Game);

    GmTable keysOnly;
    keysOnly.start();
    keysOnly.tap("return");
    EXPECT_TRUE(keysOnly.gm->b_Game);
    keysOnly.tap("return");  // no restart while a game runs
    // The counter stands at 1 after the first start, and a second start from the same key would
    // have moved it on.
    EXPECT_EQ(keysOnly.gm->licznikdoreklamy, 1);
}

TEST(ManagerGameTilt, PauseMenuOpensAndClosesWithThePauseKey) {
    Playing t(TableOptions{.withUi = true});
    // The vertical pivot tells which page is shown: 0 is the start menu, 14 is play with no menu
    // and 22 is the pause menu.
    ASSERT_EQ(t.uiRect->pivot.y, 14.0f);
    t.tap("e");
    EXPECT_TRUE(t.gm->b_Pause);
    EXPECT_TRUE(t.gameUi->activeSelf());
    EXPECT_FALSE(t.pauseButton->activeSelf());
    EXPECT_FALSE(t.camCaption->activeSelf());
    EXPECT_EQ(t.uiRect->pivot.y, 22.0f);
    EXPECT_EQ(t.events->currentSelectedGameObject(), t.btnResume);
    t.tap("e");
    EXPECT_FALSE(t.gm->b_Pause);
    EXPECT_FALSE(t.gameUi->activeSelf());
    EXPECT_TRUE(t.pauseButton->activeSelf());
    EXPECT_TRUE(t.camCaption->activeSelf());
    EXPECT_EQ(t.uiRect->pivot.y, 14.0f);
}

TEST(ManagerGameTilt, QuitNoResumesAndHidesTheMenu) {
    Playing t(TableOptions{.withUi = true});
    t.gm->F_Pause_Game();
    t.gm->F_Quit_No();
    EXPECT_FALSE(t.gm->b_Pause);
    EXPECT_TRUE(t.gm->b_Game);
    EXPECT_EQ(t.uiRect->pivot.y, 14.0f);
    EXPECT_EQ(t.events->currentSelectedGameObject(), nullptr);
}

TEST(ManagerGameTilt, QuitYesFromThePauseMenuReturnsToTheStartMenu) {
    Playing t(TableOptions{.withUi = true});
    t.gm->Add_Score(300);
    // The object is hidden by hand so that finding it active below proves that leaving the game
    // switched it on.
    t.gameUi2->setActive(false);
    t.gm->F_Pause_Game();
    ASSERT_TRUE(t.gm->b_Pause);
    t.gm->F_Quit_Yes();
    EXPECT_FALSE(t.gm->b_Pause);
    EXPECT_FALSE(t.flipper->b_Pause);
    EXPECT_FALSE(t.gm->b_Game);
    EXPECT_EQ(t.gm->player_Score, 0);
    EXPECT_EQ(t.scoreLine(), "IDLE");
    EXPECT_TRUE(t.gm->display.LCD_Wait_Start_Game);
    EXPECT_EQ(t.uiRect->pivot.y, 0.0f);
    EXPECT_TRUE(t.gameUi2->activeSelf());
    EXPECT_EQ(t.events->currentSelectedGameObject(), t.btnInsert);
    t.camera->b_Shake = 3;
    // Marking every mission group as finished ends the current attract round, so the next frame
    // must start the sequence again on each of them. The camera value above is set for the same
    // reason: the frame has to change it.
    for (auto* leds : t.missionLeds) leds->Led_Anim_isPlaying = false;
    t.frame();
    EXPECT_EQ(t.camera->b_Shake, 0);  // back to the idle view
    EXPECT_TRUE(t.gm->lampSequences.Loop_AnimDemoPlayfield);
    for (auto* leds : t.missionLeds) EXPECT_TRUE(leds->Led_Anim_isPlaying);
    EXPECT_EQ(t.liveBalls(), 0);
}

TEST(ManagerGameTilt, FocusReturnsToTheVisibleMenu) {
    struct Case {
        float pivot;
        const char* key;
        const char* selected;  // nullptr: nothing
    };
    const Case cases[] = {
        {0.0f, "return", "btn_InsertCoin"}, {22.0f, "return", "btn_Resume_Game"},
        {14.0f, "return", nullptr},         {0.0f, "x", nullptr},
    };
    for (const Case& c : cases) {
        GmTable t(TableOptions{.withUi = true});
        t.start();
        // No menu is opened here. The pivot alone is set, which shows that the focus follows the
        // page position: with 22 the key selects the resume button even though nothing is paused.
        t.uiRect->pivot.y = c.pivot;
        t.tap(c.key);
        SceneObject* selected = t.events->currentSelectedGameObject();
        if (c.selected) {
            ASSERT_NE(selected, nullptr) << c.pivot;
            EXPECT_EQ(selected->name(), c.selected);
        } else {
            EXPECT_EQ(selected, nullptr) << c.pivot << " " << c.key;
        }
    }
}

}  // namespace
