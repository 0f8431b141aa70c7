// The ball-following rig: view selection, the transition and its rounding,
// the steady following of views 1 and 2, the ball's direction, orientation
// turns, pause, focus views and the 2D mode.
#include <gtest/gtest.h>

#include <cmath>

#include "cameras/position_slerp.h"
#include "camera_rig_fixture.h"
#include "platform/render/camera.h"
#include "playfield/flippers.h"

namespace cameras_test {
namespace {

// Checks the table of what newTarget writes for each view. Views 4 and 6 share a target and a
// style and differ only in LastCam, so that field is what tells them apart afterwards.
TEST(CameraRigViews, EachViewTakesItsRecord) {
    struct Case {
        int view;
        float style;
        const char* target;
        float smooth;
        float limit;  // -1: unchanged
        int lastCam;
        bool housingShown;
    };
    const Case cases[] = {
        {1, 0, "Rest_1", 100, 2.0f, 1, true},       {2, 1, "Rest_2", 100, 2.0f, 2, true},
        {3, 4, "Rest_3", 0, -1, 3, false},          {4, 4, "Rest_4", 0, -1, 4, false},
        {5, 5, "Rest_Plunger", 0, -1, 5, true},     {6, 4, "Rest_4", 0, -1, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        CameraRig r(false, false);
        r.frame();
        // The limit, LastCam and the housing start with values no row expects to result from a
        // selection, so a match shows that newTarget wrote them. The limit is the exception by
        // design: fixed views must leave the 77 alone.
        r.rig->limit = 77.0f;
        r.rig->LastCam = 9;
        r.housing->setActive(!c.housingShown);
        r.rig->newTarget(c.view);
        EXPECT_EQ(r.rig->Cam_Style, c.style);
        ASSERT_TRUE(r.rig->tmp_Target);
        EXPECT_EQ(r.rig->tmp_Target->name(), c.target);
        EXPECT_EQ(r.rig->target->name(), c.target);
        EXPECT_EQ(r.rig->smoothTime, c.smooth);
        EXPECT_EQ(r.rig->limit, c.limit < 0 ? 77.0f : c.limit);
        EXPECT_EQ(r.rig->LastCam, c.lastCam);
        EXPECT_EQ(r.housing->activeSelf(), c.housingShown);
        EXPECT_TRUE(r.rig->b_ChangeCamera_Position);
        EXPECT_EQ(r.rig->t, 0.0f);
    }
}

// Starts from view 3 so that an ignored request can be told from an accepted one: the style and
// LastCam must keep that view's values.
TEST(CameraRigViews, UnknownFrozenAnd2DRequests) {
    CameraRig r(false, false);
    r.frame();
    r.rig->newTarget(3);
    const float style = r.rig->Cam_Style;
    for (int v : {0, 7, 10, -1}) {
        r.rig->newTarget(v);
        EXPECT_EQ(r.rig->Cam_Style, style) << v;
        EXPECT_EQ(r.rig->LastCam, 3) << v;
    }
    r.rig->newTarget(8);  // frozen: only the style changes
    EXPECT_EQ(r.rig->Cam_Style, 8.0f);
    EXPECT_EQ(r.rig->LastCam, 3);
    EXPECT_EQ(r.rig->tmp_Target->name(), "Rest_3");
    const Vec3 before = r.pivot->localPosition();
    r.seconds(1.0f);
    EXPECT_EQ(r.pivot->localPosition(), before) << "an animation alone moves a frozen camera";

    // With the style still 8 from the frozen request, an accepted view 1 would change both the
    // style and LastCam, so unchanged values prove that 2D mode refuses it.
    r.rig->Mode2DCam = true;
    r.rig->newTarget(1);
    EXPECT_EQ(r.rig->Cam_Style, 8.0f);
    EXPECT_EQ(r.rig->LastCam, 3);
}

// Once Plunger has been called, newTarget and FocusCam are both refused until ExitPlunger, which
// clears Plunger_Activate and selects the view it is given.
TEST(CameraRigViews, ThePlungerViewHoldsUntilItIsLeft) {
    CameraRig r(false, false);
    r.settle();
    r.rig->Plunger(5);
    for (int v : {1, 2, 3, 4, 6, 9}) {
        r.rig->newTarget(v);
        EXPECT_EQ(r.rig->LastCam, 5) << v;
        EXPECT_EQ(r.rig->Cam_Style, 5.0f) << v;
    }
    r.rig->FocusCam(0);
    EXPECT_EQ(r.rig->Cam_Style, 5.0f);
    r.settle();
    // The plunger point lies at depth -1, so the goal is (0 + 2, -1 - 2) = (2, -3). Arriving there
    // shows that the refused requests did not redirect the transition.
    const Vec2 g = CameraRig::goalOf(r.plungerPoint, 2.0f, -2.0f);
    EXPECT_NEAR(r.pivotAt().x, g.x, 1e-5f);
    EXPECT_NEAR(r.pivotAt().y, g.y, 1e-5f);
    r.rig->ExitPlunger(3);
    EXPECT_FALSE(r.rig->Plunger_Activate);
    EXPECT_EQ(r.rig->cmp, 1);
    EXPECT_EQ(r.rig->LastCam, 3);
}

// The pivot starts off to one side and far from any goal, so height, depth and sideways position
// all have a distance to close.
TEST(CameraRigTransition, GlidesToTheGoalTurnsAndEnds) {
    CameraRig r(false, false);
    r.pivot->setLocalPosition(Vec3(-3, 10, -10));
    r.frame();  // the first frame selects view 1 in landscape
    ASSERT_EQ(r.rig->LastCam, 1);
    r.rig->newTarget(3);
    r.rig->ChangeCamSpeed = 1.0f;
    r.frame();
    // With ChangeCamSpeed at 1 the step equals the frame time. A larger value makes t grow more
    // slowly, so the field works as a duration rather than a speed.
    EXPECT_NEAR(r.rig->t, kFrame, 1e-6f) << "t grows by frame time / ChangeCamSpeed";
    ASSERT_TRUE(r.settle());
    const Vec2 g = CameraRig::goalOf(r.rest3, 5.0f, -5.0f);
    EXPECT_NEAR(r.pivotAt().x, g.x, 1e-6f) << "the transition ends on the goal";
    EXPECT_NEAR(r.pivotAt().y, g.y, 1e-6f);
    EXPECT_NEAR(r.pivot->localPosition().x, CameraSmoothFollow::kViewX, 1e-6f);
    // The dot product of two unit quaternions is 1 when they describe the same rotation, so this
    // checks the turn apart from the position.
    EXPECT_NEAR(glm::dot(r.pivot->rotation(), r.rest3->rotation()), 1.0f, 1e-5f);
    EXPECT_FALSE(r.rig->PlayerChangeTheCamera);
    EXPECT_EQ(r.rig->ChangeCamSpeed, 2.0f) << "slowed once within a tenth";
    // A fixed view's smoothing is 0: it stays where the transition left it.
    const Vec2 left = r.pivotAt();
    r.seconds(1.0f);
    EXPECT_EQ(r.pivotAt(), left);
}

TEST(CameraRigTransition, SlowsWithinATenthRoundingHalvesToEven) {
    struct Case {
        float pivotHeight;
        float goalHeight;
        bool slowed;
    };
    // x10: 2.5 rounds to 2 (even) like 2.0; -2.5 to -2; 3.4999 to 3, unlike 4.
    const Case cases[] = {{0.25f, 0.2f, true}, {-0.25f, -0.2f, true}, {0.35f, 0.4f, false}, {0.75f, 0.8f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pivotHeight);
        CameraRig r(false, false);
        r.frame();
        r.rig->cam3.Cam3_PosY = c.goalHeight;
        // With no depth offset the goal depth is the target's own, which the pivot is given below.
        // Depth then matches exactly and height alone decides the case.
        r.rig->cam3.Cam3_PosZ = 0.0f;
        r.rig->newTarget(3);
        r.rig->ChangeCamSpeed = 1e9f;  // the pivot barely moves this frame
        r.pivot->setLocalPosition(Vec3(0, c.pivotHeight, r.rest3->localPosition().z));
        r.frame();
        // The value was 1e9 just before the frame, so finding 2 can only mean that the slowdown
        // happened.
        EXPECT_EQ(r.rig->ChangeCamSpeed == 2.0f, c.slowed);
        EXPECT_TRUE(r.rig->b_ChangeCamera_Position);
    }
}

// A ball past the limit ends a transition at once, except when the player asked for the view or
// the view is a fixed one such as 3. The plunger view is cut short as well, although it too has a
// smoothing of 0.
TEST(CameraRigTransition, TheBallCutsItShortUnlessThePlayerAskedOrTheViewIsFixed) {
    struct Case {
        int view;
        bool player;
        bool cut;
    };
    const Case cases[] = {{1, false, true}, {1, true, false}, {3, false, false}, {5, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        CameraRig r(false, false);
        r.settle();
        // So far from the goals that one frame could not finish the glide; a cleared flag after
        // that frame therefore means a cut.
        r.pivot->setLocalPosition(Vec3(0, 20, -20));
        r.ball(Vec3(0, 0, 5));  // beyond view 1's limit of 2
        // The first frame takes the ball and the second moves the follow point to it, so the rig
        // knows the ball's depth before the view is selected.
        r.frames(2);
        r.rig->limit = 2.0f;
        r.rig->PlayerChangeTheCamera = c.player;
        if (c.view == 5) r.rig->Plunger(5);
        else r.rig->newTarget(c.view);
        // Set again after the selection, so the frame sees the table's value whatever the
        // selection left in the flag.
        r.rig->PlayerChangeTheCamera = c.player;
        r.frame();
        EXPECT_EQ(!r.rig->b_ChangeCamera_Position, c.cut);
    }
}

// Ending the transition early must not leave the camera with the old view's rotation. The plunger
// point gets a yaw of 12 degrees here so that the rotation left to make is clearly measurable.
TEST(CameraRigTransition, ATransitionCutShortStillFinishesTheTurn) {
    CameraRig r(false, false);
    r.plungerPoint->setLocalEulerAngles(Vec3(35, 12, 0));  // the plunger view looks along the lane
    r.rig->Plunger(5);
    ASSERT_TRUE(r.settle());
    // A quaternion and its negative are the same rotation, hence the absolute value. The bound
    // allows about half a degree, while the plunger and view 1 rotations differ by about 13
    // degrees and give only 0.994.
    EXPECT_GT(std::abs(glm::dot(r.pivot->rotation(), r.plungerPoint->rotation())), 0.99999f);
    r.ball(Vec3(0, 0.5f, 4.0f));  // launched: already past view 1's limit
    r.frames(2);
    // A view the player asked for is not cut short by the ball, so the flag has to be clear for
    // this case to arise.
    r.rig->PlayerChangeTheCamera = false;
    r.rig->ExitPlunger(1);
    r.frame();
    ASSERT_FALSE(r.rig->b_ChangeCamera_Position) << "the ball cut the transition short";
    r.seconds(1.0f);
    EXPECT_GT(std::abs(glm::dot(r.pivot->rotation(), r.rest1->rotation())), 0.99999f)
        << "the camera looks the way view 1 looks";
}

// A ball at depth 1 is inside the limit of 2, so the view rests at (3, -4). Passing the limit
// switches to the moving point, and that switch is one-way until newTarget runs again.
TEST(CameraRigFollow, ViewOneRestsNearTheFlippersThenKeepsFollowing) {
    CameraRig r(false, false);
    SceneObject* ball = r.ball(Vec3(0, 0.5f, 1.0f));
    ASSERT_TRUE(r.settle());
    r.seconds(0.5f);
    const Vec2 rest = CameraRig::goalOf(r.rest1, 3.0f, -4.0f);
    EXPECT_EQ(r.rig->tmp_Target->name(), "Rest_1");
    EXPECT_NEAR(r.pivotAt().x, rest.x, 1e-4f);
    EXPECT_NEAR(r.pivotAt().y, rest.y, 1e-4f);

    ball->setPosition(Vec3(0, 1.0f, 4.0f));  // past the limit
    r.frame();
    EXPECT_EQ(r.rig->tmp_Target->name(), "Vertical_1");
    // The moving point's height is Max_Pos_Y_Cam_1 times the ball's height times one half: 4 x 1 x
    // 0.5 = 2. Adding Cam1_PosY gives the pivot height of 5 expected below.
    EXPECT_NEAR(r.vertical1->localPosition().y, 4.0f * 1.0f * 0.5f, 1e-6f);
    r.seconds(1.0f);
    EXPECT_NEAR(r.pivotAt().x, 2.0f + 3.0f, 1e-3f) << "the view rose with the ball";

    ball->setPosition(Vec3(0, 0.5f, 1.0f));  // back near the flippers
    r.seconds(1.0f);
    EXPECT_EQ(r.rig->tmp_Target->name(), "Vertical_1") << "kept until the next view selection";
    // The ball is back inside the limit, yet the height still follows it: 4 x 0.5 x 0.5 = 1, plus
    // 3, is 4. The rest point would have given 3.
    EXPECT_NEAR(r.pivotAt().x, 1.0f + 3.0f, 1e-3f);
    r.rig->newTarget(1);
    EXPECT_EQ(r.rig->tmp_Target->name(), "Rest_1");
}

// View 2 switches both ways, unlike view 1: a high, rising ball selects the moving point, and a
// falling one brings back the rest point with a softened return.
TEST(CameraRigFollow, ViewTwoTracksARisingBallAndRampsBackToRest) {
    CameraRig r(false, false);
    SceneObject* ball = r.ball(Vec3(0, 0.2f, 0.0f));
    r.frame();
    r.rig->newTarget(2);
    ASSERT_TRUE(r.settle());
    // High and rising: the moving point, at the full rate.
    for (int i = 0; i < 10; ++i) {
        // Depth grows by 0.1 each frame, so the direction stays up. The last pass has i = 9 and
        // leaves the ball at height 1.45, the figure used for the moving point's depth of 6 x 1.45
        // x 0.5 = 4.35.
        ball->setPosition(Vec3(0, 1.0f + 0.05f * i, 3.0f + 0.1f * i));
        r.frame();
    }
    EXPECT_TRUE(r.rig->Up);
    EXPECT_EQ(r.rig->tmp_Target->name(), "Horizontal_2");
    EXPECT_EQ(r.rig->speed, 0.0f);
    EXPECT_EQ(r.rig->smoothTime, 100.0f);
    EXPECT_NEAR(r.horizontal2->localPosition().z, 6.0f * 1.45f * 0.5f, 1e-5f);

    // Falling back: the rest point at half the rate, the ramp growing to 2 in 2/3 s.
    ball->setPosition(Vec3(0, 0.5f, 1.0f));
    r.frame();
    EXPECT_FALSE(r.rig->Up);
    EXPECT_EQ(r.rig->tmp_Target->name(), "Rest_2");
    EXPECT_EQ(r.rig->smoothTime, 50.0f);
    // The ramp adds 3 per second, so 0.05 a frame: 1 after 20 frames and 2 after 40. One further
    // frame then checks that it stops there.
    EXPECT_NEAR(r.rig->speed, 3.0f * kFrame, 1e-6f);
    r.frames(19);
    EXPECT_NEAR(r.rig->speed, 1.0f, 1e-4f);
    r.frames(20);
    EXPECT_NEAR(r.rig->speed, 2.0f, 1e-5f);
    r.frame();
    EXPECT_EQ(r.rig->speed, 2.0f);
    r.seconds(1.0f);
    const Vec2 rest = CameraRig::goalOf(r.rest2, 3.5f, -4.0f);
    EXPECT_NEAR(r.pivotAt().x, rest.x, 1e-4f);
    EXPECT_NEAR(r.pivotAt().y, rest.y, 1e-4f);
}

// The fall is measured from lastPosZ, not from the previous frame. From 1.5, drops to 1.45 and
// 1.41 are too small and leave the mark in place; 1.39 is 0.11 below it, so the direction turns
// and the mark moves. Staying at 1.39 is no fall, so it counts as up again.
TEST(CameraRigFollow, DirectionTurnsOnlyOnAFallOfATenth) {
    CameraRig r(false, false);
    SceneObject* ball = r.ball(Vec3(0, 0, 1.0f));
    struct Step {
        float depth;
        bool up;
        float lastPosZ;
    };
    const Step steps[] = {{1.0f, true, 1.0f},  {1.5f, true, 1.5f},   {1.45f, true, 1.5f},
                          {1.41f, true, 1.5f}, {1.39f, false, 1.39f}, {1.39f, true, 1.39f}};
    r.frame();  // takes the ball
    for (const Step& s : steps) {
        ball->setPosition(Vec3(0, 0, s.depth));
        r.frame();
        EXPECT_EQ(r.rig->Up, s.up) << s.depth;
        EXPECT_FLOAT_EQ(r.rig->lastPosZ, s.lastPosZ) << s.depth;
    }
}

// When the tracked ball is destroyed, the next frame picks up the other one but leaves the follow
// point where it was. Only the frame after that moves it, here from depth 1 to 3.
TEST(CameraRigFollow, ALostBallIsReplacedByAnotherWithoutAJump) {
    CameraRig r(false, false);
    SceneObject* first = r.ball(Vec3(0, 0.3f, 1.0f), "Ball_1");
    r.frames(2);
    EXPECT_EQ(r.rig->Ball.get(), first);
    EXPECT_NEAR(r.follow->position().z, 1.0f, 1e-6f);
    r.world.destroy(first);
    SceneObject* second = r.ball(Vec3(0, 0.6f, 3.0f), "Ball_2");
    r.frame();
    EXPECT_EQ(r.rig->Ball.get(), second);
    EXPECT_NEAR(r.follow->position().z, 1.0f, 1e-6f) << "the follow point waits a frame";
    r.frame();
    EXPECT_NEAR(r.follow->position().z, 3.0f, 1e-6f);
    EXPECT_NEAR(r.follow->position().y, 0.6f, 1e-6f);
}

// A turn does two things in the same frame: it starts a new transition with the other
// orientation's offset, and it clears b_touch on the flippers.
TEST(CameraRigOrientation, TurningReAimsTheViewAndReleasesTouchedFlippers) {
    CameraRig r(false, false);
    SceneObject* f = r.world.createObject("Flipper");
    f->setTag("Flipper");
    auto* flipper = f->addComponent<playfield::Flippers>();
    ASSERT_TRUE(r.settle());
    EXPECT_FALSE(r.rig->b_PortraitMode);
    const Vec2 landscape = CameraRig::goalOf(r.rest1, 3.0f, -4.0f);
    EXPECT_LT(glm::distance(r.pivotAt(), landscape), 1e-5f);

    flipper->b_touch = true;
    // Taller than wide means portrait. The goal then moves from (3, -4) to (4, -5) by view 1's
    // portrait offset.
    r.engine.input().setScreenSize(720, 1280);
    r.frame();
    EXPECT_TRUE(r.rig->b_PortraitMode);
    EXPECT_TRUE(r.rig->b_ChangeCamera_Position);
    EXPECT_FALSE(flipper->b_touch);
    EXPECT_EQ(r.rig->tmp_offsetPortraitMode, Vec2(1.0f, -1.0f));
    ASSERT_TRUE(r.settle());
    EXPECT_LT(glm::distance(r.pivotAt(), landscape + Vec2(1.0f, -1.0f)), 1e-5f);

    // Lying flat or unknown changes nothing; standing the other way up turns again.
    flipper->b_touch = true;
    // The previous transition has settled and the touch is set again, so either a new transition
    // or a released flipper would reveal that one of these orientations had been taken for a turn.
    for (DeviceOrientation o : {DeviceOrientation::FaceUp, DeviceOrientation::FaceDown, DeviceOrientation::Unknown}) {
        r.engine.input().setDeviceOrientation(o);
        r.frame();
        EXPECT_FALSE(r.rig->b_ChangeCamera_Position);
        EXPECT_TRUE(flipper->b_touch);
    }
    // No new screen size goes with this, so the device orientation alone brings the rig back to
    // landscape and removes the offset.
    r.engine.input().setDeviceOrientation(DeviceOrientation::LandscapeRight);
    r.frame();
    EXPECT_FALSE(r.rig->b_PortraitMode);
    EXPECT_FALSE(flipper->b_touch);
    EXPECT_EQ(r.rig->tmp_offsetPortraitMode, Vec2(0.0f));
}

// Pauses in the middle of a transition, when both the glide and the following would otherwise be
// moving something.
TEST(CameraRigPause, NothingMovesWhilePaused) {
    CameraRig r(false, false);
    SceneObject* ball = r.ball(Vec3(0, 0.2f, 0.5f));
    r.frame();
    r.rig->newTarget(4);
    r.frames(3);
    r.rig->StartPauseMode();
    const Vec3 pivot = r.pivot->localPosition(), follow = r.follow->position();
    const float t = r.rig->t;
    // Moving the ball during the pause gives the follow point something to react to, so its
    // unchanged position is a real check.
    ball->setPosition(Vec3(0, 1, 4));
    r.seconds(1.0f);
    EXPECT_EQ(r.pivot->localPosition(), pivot);
    EXPECT_EQ(r.follow->position(), follow);
    EXPECT_EQ(r.rig->t, t);
    r.rig->StopPauseMode();
    r.frame();
    // The view was not selected again, so movement in this frame comes from the interrupted
    // transition going on.
    EXPECT_NE(r.pivot->localPosition(), pivot);
}

// A lost ball sets the same rate of 10 in any of these views. ChangeSmoothTimeInit then has to
// restore the rate of the current view: 100 for the following views 1 and 2, and 0 for the ones
// that stay put.
TEST(CameraRigSmoothing, LostBallAndMultiballLaunchRates) {
    struct Case {
        int view;
        float afterInit;
    };
    const Case cases[] = {{1, 100.0f}, {2, 100.0f}, {3, 0.0f}, {5, 0.0f}, {6, 0.0f}};
    for (const Case& c : cases) {
        CameraRig r(false, false);
        r.frame();
        if (c.view == 5) r.rig->Plunger(5);
        else r.rig->newTarget(c.view);
        r.rig->ChangeSmoothTimeWhenBallIsLost();
        EXPECT_EQ(r.rig->smoothTime, 10.0f);
        r.rig->ChangeSmoothTimeInit();
        EXPECT_EQ(r.rig->smoothTime, c.afterInit) << c.view;
    }
}

// Entering a focus view leaves LastCam alone, and that is what lets FocusCam(-1) return to the
// view in use before, here view 2.
TEST(CameraRigFocus, ZonesSwitchToTheirViewAndBack) {
    CameraRig r(false, false);
    r.frame();
    r.rig->newTarget(2);
    r.rig->FocusCam(0);
    EXPECT_EQ(r.rig->Cam_Style, 9.0f);
    EXPECT_EQ(r.rig->LastCam, 2) << "a focus view is no view of its own";
    EXPECT_EQ(r.rig->ChangeCamSpeed, 0.5f);
    EXPECT_EQ(r.rig->ChangeCamSpeedMini, 0.5f);
    EXPECT_EQ(r.rig->Target_Fixed_Cam_Focus1.get(), r.focusPoint);
    EXPECT_TRUE(r.rig->PlayerChangeTheCamera);
    ASSERT_TRUE(r.settle());
    // Other views bring the pivot to kViewX; a focus view uses its point's own x instead. Height
    // and depth follow the usual sum, (0 + 2.5, 4 - 2.5) = (2.5, 1.5).
    EXPECT_NEAR(r.pivot->localPosition().x, 1.5f, 1e-6f) << "a focus view glides to its point's x";
    EXPECT_LT(glm::distance(r.pivotAt(), CameraRig::goalOf(r.focusPoint, 2.5f, -2.5f)), 1e-5f);
    EXPECT_EQ(r.rig->ChangeCamSpeed, 0.5f) << "never slowed to 2 in a focus view";

    r.rig->FocusCam(-1);
    EXPECT_EQ(r.rig->Cam_Style, 1.0f);
    EXPECT_EQ(r.rig->tmp_Target.get(), r.rest2);

    // An index with no focus view behind it must leave the current style as it is.
    r.rig->FocusCam(5);  // no such focus view
    EXPECT_EQ(r.rig->Cam_Style, 1.0f);
    r.rig->newTarget(6);
    r.rig->FocusCam(0);
    EXPECT_EQ(r.rig->Cam_Style, 4.0f) << "ignored during the multiball view";
    // Entering a focus view earlier set this flag, so it is cleared here to show that leaving a
    // zone during the multiball view changes neither the target nor the flag.
    r.rig->PlayerChangeTheCamera = false;
    r.rig->FocusCam(-1);
    EXPECT_EQ(r.rig->tmp_Target.get(), r.rest4);
    EXPECT_FALSE(r.rig->PlayerChangeTheCamera);
}

TEST(CameraRig2D, TheFollowPointStaysInItsDepthRange) {
    CameraRig r(false, false);
    SceneObject* camObject = r.world.createObject("Camera_2D", r.pivot);
    auto* ortho = camObject->addComponent<Camera>();
    ortho->orthographic = true;
    r.rig->Mode2DCam = true;
    r.rig->MainCamera2D = ortho;
    // Starts inside the range, so ending at 10 shows that the point is sent to the near end and
    // not merely clamped.
    r.follow->setPosition(Vec3(0.3f, 0, 25));
    r.pivot->setPosition(Vec3(0, 12, 20));
    r.frame();  // no ball yet: the follow point waits at the near end
    EXPECT_EQ(r.follow->localPosition().z, 10.0f);
    EXPECT_EQ(ortho->orthographicSize, 0.3f) << "landscape half-height";
    SceneObject* ball = r.ball(Vec3(0, 0, 20));
    r.frame();  // taken: the follow point waits a frame
    EXPECT_EQ(r.follow->localPosition().z, 10.0f);
    struct Case {
        float ballZ;
        float followZ;
    };
    const Case cases[] = {{20, 20}, {3, 10}, {60, 42}, {41.9f, 41.9f}, {-100, 10}};
    for (const Case& c : cases) {
        ball->setPosition(Vec3(0.7f, 0.1f, c.ballZ));
        r.frame();
        EXPECT_FLOAT_EQ(r.follow->localPosition().z, c.followZ) << c.ballZ;
        EXPECT_FLOAT_EQ(r.follow->localPosition().x, 0.7f);
    }
    // The camera trails the ball by Ball2DOffset, keeping its height and side.
    ball->setPosition(Vec3(0.7f, 0.1f, 30));
    r.seconds(2.0f);
    // The pivot's height and side keep the values given at the start; only depth moves, ending at
    // 30 - 0.08 = 29.92.
    EXPECT_NEAR(r.pivot->position().z, 30.0f - 0.08f, 1e-3f);
    EXPECT_EQ(r.pivot->position().y, 12.0f);
    EXPECT_EQ(r.pivot->position().x, 0.0f);
    // Views never change in 2D; turning sets the portrait half-height.
    r.rig->newTarget(3);
    EXPECT_NE(r.rig->LastCam, 3);
    r.engine.input().setScreenSize(720, 1280);
    r.frame();
    EXPECT_EQ(ortho->orthographicSize, 0.5f);
}

// Runs the start calls without a frame, so the placement at depth 10 must come from the start
// itself. Mode2DCam has to be set before that call for the start to see it.
TEST(CameraRig2D, TheFollowPointStartsAtTheNearEnd) {
    CameraRig r(false, false);
    r.rig->Mode2DCam = true;
    r.follow->setPosition(Vec3(0, 0, 30));
    r.world.runStarts();
    EXPECT_EQ(r.follow->position().z, 10.0f);
}

// The vectors have lengths 2 and 4 and stand at a right angle, so the halfway point has length 3
// and equal x and y, about 2.12 each. A straight line would give (1, 2, 0) instead.
TEST(PositionSlerp, TurnsTheDirectionAndMovesTheLengthLinearly) {
    using cameras::slerpPosition;
    const Vec3 a(2, 0, 0), b(0, 4, 0);
    EXPECT_EQ(slerpPosition(a, b, 0.0f), a);
    EXPECT_EQ(slerpPosition(a, b, 1.0f), b);
    EXPECT_EQ(slerpPosition(a, b, 7.0f), b) << "clamped";
    EXPECT_EQ(slerpPosition(a, b, -1.0f), a);
    const Vec3 half = slerpPosition(a, b, 0.5f);
    EXPECT_NEAR(glm::length(half), 3.0f, 1e-5f);
    EXPECT_NEAR(half.x, half.y, 1e-5f) << "half way round";
    // At the origin or opposite there is no turn to make: a straight line.
    EXPECT_EQ(slerpPosition(Vec3(0), b, 0.5f), Vec3(0, 2, 0));
    // Opposite directions define no single plane to turn in, so the result runs straight through
    // the origin: a quarter of the way from 2 to -2 is 1.
    const Vec3 opposite = slerpPosition(a, -a, 0.25f);
    EXPECT_NEAR(opposite.x, 1.0f, 1e-5f);
    // Nearly equal directions have an angle whose sine is close to zero. Dividing by it could give
    // NaN or infinity, so the result only has to be finite here.
    const Vec3 near = slerpPosition(a, a * 1.0000001f, 0.5f);
    EXPECT_TRUE(std::isfinite(near.x) && std::isfinite(near.y) && std::isfinite(near.z));
}

}  // namespace
}  // namespace cameras_test
