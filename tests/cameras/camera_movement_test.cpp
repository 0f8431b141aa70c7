// The camera driver with the game's camera state machine: the change-camera
// guard, the plunger view, the multiball view, shakes, pause, the view number
// on the pause button, focus zones met by a rolling ball, and the interface camera.
#include <gtest/gtest.h>

#include "camera_rig_fixture.h"
#include "cameras/connect_camera_to_ui.h"
#include "cameras/focus_cam_enter_exit.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"

namespace cameras_test {
namespace {

// A rig with the driver, started and settled in view 1.
struct Driven : CameraRig {
    Text* caption = nullptr;
    SceneObject* pauseButton = nullptr;
    // The objects carry the names the driver looks for and must exist before settle() runs the
    // first frames. The caption starts hidden under the panel, so a test can tell that the driver
    // moved it to the pause button and showed it.
    Driven() {
        SceneObject* pauseAndView = world.createObject("PauseAndView");
        SceneObject* panel = world.createObject("Panel", pauseAndView);
        pauseButton = world.createObject("btn_Mobile_Pause", pauseAndView);
        SceneObject* text = world.createObject("Text_Camera", panel);
        caption = text->addComponent<Text>();
        text->setActive(false);
        settle();
    }
    // Calls the driver directly and obeys its half-second lock: a test that wants two changes must
    // let 0.5 s pass between presses.
    void press() { driver->Selected_Cam(); }
};

TEST(CameraMovementSetUp, SelectsViewOneAndPutsTheViewNumberOnThePauseButton) {
    Driven d;
    EXPECT_EQ(d.driver->anim.get(), d.anim);
    EXPECT_EQ(d.driver->cameraSmoothFollow.get(), d.rig);
    EXPECT_EQ(d.rig->LastCam, 1);
    EXPECT_EQ(d.driver->LastView, 1);
    EXPECT_EQ(d.state(), "Base.Idle_View_1");
    EXPECT_EQ(d.driver->Txt.get(), d.caption);
    EXPECT_EQ(d.caption->object().parent(), d.pauseButton);
    EXPECT_TRUE(d.caption->object().activeSelf());
    EXPECT_FALSE(d.driver->CamStyle2D);
}

TEST(CameraMovementViews, TwoPressesWithinHalfASecondChangeTheViewOnce) {
    Driven d;
    d.press();
    EXPECT_EQ(d.driver->CamView, 2);
    EXPECT_EQ(d.rig->LastCam, 2);
    EXPECT_EQ(d.caption->text, "2");
    d.seconds(0.4f);
    d.press();
    EXPECT_EQ(d.driver->CamView, 2) << "locked for half a second";
    // 0.4 s + 0.1 s reaches the half second counted from the first press, so the refused press in
    // between did not restart the lock.
    d.seconds(0.1f);
    d.press();
    EXPECT_EQ(d.driver->CamView, 3);
    // The cycle wraps from 4 back to 1.
    for (int expected : {4, 1, 2}) {
        d.seconds(0.5f);
        d.press();
        EXPECT_EQ(d.driver->CamView, expected);
        EXPECT_EQ(d.rig->LastCam, expected);
        // When the rig is to move to a new position, it must also know that the player asked for
        // it.
        EXPECT_TRUE(d.rig->PlayerChangeTheCamera || !d.rig->b_ChangeCamera_Position);
    }
}

TEST(CameraMovementViews, ThePlungerViewHoldsAndLeavingItReSelectsTheChosenView) {
    Driven d;
    d.driver->PlayPlunger();
    EXPECT_TRUE(d.rig->Plunger_Activate);
    EXPECT_EQ(d.rig->LastCam, 5);
    // The operations set the rig's fields at once, but the state machine takes a new state only
    // when a frame runs. The same holds for the state checks in the other tests.
    d.frame();
    EXPECT_EQ(d.state(), "Base.Plunger_View");
    // Asked again every physics step while the ball rests: nothing restarts.
    d.driver->PlayPlunger();
    EXPECT_EQ(d.rig->LastCam, 5);

    // Two presses half a second apart step CamView from 1 to 3 while LastCam stays at 5: the
    // choice is kept by the driver and reaches the rig only after the plunger view.
    d.press();
    d.seconds(0.5f);
    d.press();  // the player picks view 3 while the ball waits
    EXPECT_EQ(d.driver->CamView, 3);
    EXPECT_EQ(d.rig->LastCam, 5) << "selecting view 3 during the plunger view does nothing";
    EXPECT_EQ(d.rig->Cam_Style, 5.0f);

    d.driver->PlayIdle();  // the launch
    EXPECT_FALSE(d.rig->Plunger_Activate);
    EXPECT_EQ(d.rig->cmp, 1);
    EXPECT_EQ(d.rig->LastCam, 3) << "leaving the plunger view re-selects the chosen view";
    d.seconds(0.6f);
    // View 3 still plays Idle_View_1: the player's views share one animation state, and the view
    // number is told apart by the rig's LastCam.
    EXPECT_EQ(d.state(), "Base.Idle_View_1");
}

TEST(CameraMovementShake, NudgesShakeFromThePoseTheyFind) {
    struct Case {
        int shake;
        bool onPlunger;
        const char* state;
    };
    // The shake number gives the direction (1 right, 2 left, 3 up), and the plunger view has its
    // own state for each, so a shake there starts from and returns to the plunger pose.
    const Case cases[] = {{1, false, "Base.Shake_Right"},        {2, false, "Base.Shake_Left"},
                          {3, false, "Base.Shake_Up"},           {1, true, "Base.Shake_Right_Plunger"},
                          {2, true, "Base.Shake_Left_Plunger"},  {3, true, "Base.Shake_Up_Plunger"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Driven d;
        if (c.onPlunger) {
            d.driver->PlayPlunger();
            // Lets the move into the plunger pose finish before the rest position is read;
            // otherwise that move would count as part of the shake.
            d.seconds(1.0f);
        }
        const Vec3 rest = d.camera->localPosition();
        d.driver->Shake_Cam(c.shake);
        EXPECT_EQ(d.anim->getInteger("b_Shake"), c.shake);
        d.frame();
        EXPECT_EQ(d.state(), c.state);
        // The request is used up by the frame that starts the shake, in the animator and in the
        // driver. Left standing, it could start the same shake again.
        EXPECT_EQ(d.anim->getInteger("b_Shake"), 0) << "reset once the shake plays";
        EXPECT_EQ(d.driver->b_Shake, 0);
        d.frames(3);
        EXPECT_GT(glm::distance(d.camera->localPosition(), rest), 0.02f) << "the camera moves";
        d.seconds(0.5f);
        // The shake comes back to the hold state, not to Plunger_View, so the way into the plunger
        // view is not played a second time.
        EXPECT_EQ(d.state(), c.onPlunger ? "Base.Plunger_Hold" : "Base.Idle_View_1");
        EXPECT_LT(glm::distance(d.camera->localPosition(), rest), 0.025f) << "and settles back";
    }
}

TEST(CameraMovementShake, PlayPlungerDuringAShakeDoesNothing) {
    Driven d;
    d.driver->Shake_Cam(2);
    // The request alone is not enough: one frame has to run before the shake state is the current
    // one.
    d.frame();
    ASSERT_EQ(d.state(), "Base.Shake_Left");
    d.driver->PlayPlunger();
    // The refusal is complete: the rig's flag, its view and the animator's bool all stay
    // untouched, so no half-made plunger view is left behind.
    EXPECT_FALSE(d.rig->Plunger_Activate);
    EXPECT_EQ(d.rig->LastCam, 1);
    EXPECT_FALSE(d.anim->getBool("b_Plunger"));
}

TEST(CameraMovementMultiball, TheMultiballViewHoldsUntilTheMultiballEnds) {
    Driven d;
    d.press();  // view 2
    // Past the half-second lock. A multiball start within it would keep view 2 instead of
    // switching to 6.
    d.seconds(0.6f);
    d.driver->Camera_MultiBall_Start();
    EXPECT_EQ(d.driver->CamView, 6);
    EXPECT_EQ(d.driver->LastView, 2);
    EXPECT_EQ(d.rig->LastCam, 6);
    EXPECT_EQ(d.caption->text, "") << "no view number during the multiball";
    d.frame();
    EXPECT_EQ(d.state(), "Base.Idle_View_6");
    d.seconds(1.0f);
    // The time lock has run out by now, so it is the multiball that refuses this press.
    d.press();
    EXPECT_EQ(d.driver->CamView, 6) << "the player cannot change views";
    d.driver->Camera_MultiBall_Stop();
    EXPECT_FALSE(d.driver->CameraMultiBall);
    EXPECT_EQ(d.driver->CamView, 2);
    EXPECT_EQ(d.rig->LastCam, 2);
    EXPECT_EQ(d.caption->text, "2");
    // The animator's parameter is already back at 1 here, but the state follows only with the next
    // frame.
    EXPECT_EQ(d.anim->getInteger("b_Idle_View"), 1);
    d.frame();
    EXPECT_EQ(d.state(), "Base.Idle_View_1");
}

TEST(CameraMovementMultiball, StartOrStopWithinHalfASecondOfAChange) {
    {
        SCOPED_TRACE("a start just after a change keeps the view but blocks the player");
        Driven d;
        d.press();
        d.seconds(0.2f);
        d.driver->Camera_MultiBall_Start();
        EXPECT_EQ(d.driver->CamView, 2);
        EXPECT_EQ(d.rig->LastCam, 2);
        // The flag is set although the view change was refused. It blocks the player's presses
        // from then on, even after the lock has run out, until the stop clears it.
        EXPECT_TRUE(d.driver->CameraMultiBall);
        d.seconds(1.0f);
        d.press();
        EXPECT_EQ(d.driver->CamView, 2);
        d.driver->Camera_MultiBall_Stop();
        EXPECT_EQ(d.driver->CamView, 2);
        d.seconds(0.6f);
        d.press();
        EXPECT_EQ(d.driver->CamView, 3);
    }
    {
        SCOPED_TRACE("a stop just after a change leaves the multiball view until the next change");
        Driven d;
        d.driver->Camera_MultiBall_Start();
        d.seconds(0.2f);
        // Only 0.2 s after the start's own change, so the lock refuses the way back: the flag is
        // cleared but CamView stays at 6. The press at 0.6 s then leads to view 1, not to a view
        // 7.
        d.driver->Camera_MultiBall_Stop();
        EXPECT_FALSE(d.driver->CameraMultiBall);
        EXPECT_EQ(d.driver->CamView, 6);
        EXPECT_EQ(d.rig->LastCam, 6);
        d.seconds(0.4f);
        d.press();
        EXPECT_EQ(d.driver->CamView, 1);
        EXPECT_EQ(d.rig->LastCam, 1);
        d.frame();
        EXPECT_EQ(d.state(), "Base.Idle_View_1") << "the player's views wear the normal pose";
    }
}

TEST(CameraMovementMultiball, ASecondStartKeepsTheViewToComeBackTo) {
    Driven d;
    d.press();  // view 2
    d.seconds(0.6f);
    d.driver->Camera_MultiBall_Start();
    d.seconds(0.6f);
    // CamView is already 6 here. If this start stored it in LastView, the stop would come back to
    // the multiball view and the player's view 2 would be lost.
    d.driver->Camera_MultiBall_Start();
    EXPECT_EQ(d.driver->LastView, 2);
    d.seconds(0.6f);
    d.driver->Camera_MultiBall_Stop();
    EXPECT_EQ(d.driver->CamView, 2);
    EXPECT_EQ(d.rig->LastCam, 2);
}

TEST(CameraMovementMultiball, AStopWithoutAMultiballKeepsThePlayersView) {
    Driven d;
    d.press();
    d.seconds(0.6f);
    d.press();  // view 3, chosen before a game starts
    d.seconds(0.6f);
    // With no multiball running there is nothing to come back from. Restoring a remembered view
    // here would throw away the view 3 just chosen.
    d.driver->Camera_MultiBall_Stop();  // a game being set up
    d.driver->PlayIdle();
    EXPECT_EQ(d.driver->CamView, 3);
    EXPECT_EQ(d.rig->LastCam, 3);
}

TEST(CameraMovementPause, PauseFreezesTheAnimation) {
    Driven d;
    d.driver->Shake_Cam(1);
    d.frames(2);
    d.driver->StartPauseMode();
    EXPECT_EQ(d.anim->speed, 0.0f);
    const Vec3 at = d.camera->localPosition();
    // Twice the half second in which a shake ends, so a running animation would have left the
    // shake state by now. At speed 0 the position stays exactly equal, hence no tolerance.
    d.seconds(1.0f);
    EXPECT_EQ(d.camera->localPosition(), at);
    EXPECT_EQ(d.state(), "Base.Shake_Right");
    d.driver->StopPauseMode();
    EXPECT_EQ(d.anim->speed, 1.0f);
    d.seconds(0.5f);
    EXPECT_EQ(d.state(), "Base.Idle_View_1");
}

TEST(CameraMovementMovement, TheFlyInPlaysOnceAndLocksTheView) {
    Driven d;
    d.driver->PlayAnimation();
    d.frame();
    EXPECT_EQ(d.state(), "Base.Movement");
    d.frame();
    // b_Move is cleared once the state has been entered; still set, it would send the camera
    // through the fly-in again at its end.
    EXPECT_FALSE(d.anim->getBool("b_Move")) << "played once per request";
    d.press();
    EXPECT_EQ(d.driver->CamView, 1) << "no view change while it plays";
    d.seconds(3.1f);
    EXPECT_EQ(d.state(), "Base.Idle_View_1");
    d.press();
    EXPECT_EQ(d.driver->CamView, 2);
}

TEST(CameraMovement2D, NoOperationChangesViewsIn2D) {
    // Built from the plain rig because Mode2DCam must be set before the first frame; a Driven has
    // already settled in 3D when its constructor returns.
    CameraRig r(true, true);
    r.rig->Mode2DCam = true;
    r.frame();
    EXPECT_TRUE(r.driver->CamStyle2D);
    r.driver->Selected_Cam();
    r.driver->Camera_MultiBall_Start();
    r.driver->PlayIdle();
    EXPECT_EQ(r.driver->CamView, 1);
    EXPECT_FALSE(r.driver->CameraMultiBall);
    EXPECT_EQ(r.rig->LastCam, 1);
}

// The camera object has no rig, animator or caption, so each operation must do without them. The
// frame before the calls starts the driver, and the one after them runs its update with the
// requests still open.
TEST(CameraMovementWithoutParts, NothingIsNeededButTheDriver) {
    Engine engine;
    SceneObject* cam = engine.world().createObject("Main Camera");
    auto* driver = cam->addComponent<Camera_Movement>();
    engine.runFrame(kFrame);
    driver->Selected_Cam();
    driver->PlayPlunger();
    driver->PlayIdle();
    driver->Camera_MultiBall_Start();
    driver->Camera_MultiBall_Stop();
    driver->Shake_Cam(3);
    driver->StartPauseMode();
    driver->PlayAnimation();
    engine.runFrame(kFrame);
    EXPECT_EQ(driver->CamView, 4);
    // No animator takes the shake up, so the request stays at 3 instead of being reset to 0.
    EXPECT_EQ(driver->b_Shake, 3);
    EXPECT_EQ(driver->speed, 0.0f);
}

// A ball rolling through two zones: the first focuses, the second gives the view back.
struct FocusTable : Driven {
    SceneObject* ballObject = nullptr;
    RigidBody* body = nullptr;
    cameras::FocusCamEnterExit* zoneIn = nullptr;
    // The boxes are 1 deep, so the zones cover z 1.5 to 2.5 and 5.5 to 6.5, and the ball waits at
    // z -1 outside both. Without gravity it needs no floor and keeps a straight line. The closing
    // frame starts the new parts before a test rolls the ball.
    FocusTable() {
        zoneIn = zone("Focus_Zone_In", Vec3(0, 0, 2), 0);
        zone("Focus_Zone_Out", Vec3(0, 0, 6), -1);
        ballObject = ball(Vec3(0, 0, -1));
        ballObject->addComponent<SphereCollider>()->setRadius(0.135f);
        body = ballObject->addComponent<RigidBody>();
        body->setUseGravity(false);
        frame();
    }
    // Focus 0 selects the rig's first focus point and -1 returns to the view. The box is a
    // trigger, so the ball passes through it instead of bouncing off.
    cameras::FocusCamEnterExit* zone(const char* name, Vec3 at, int focus) {
        SceneObject* o = world.createObject(name);
        o->setPosition(at);
        auto* box = o->addComponent<BoxCollider>();
        box->setSize(Vec3(2, 2, 1));
        box->setTrigger(true);
        auto* z = o->addComponent<cameras::FocusCamEnterExit>();
        z->FocusCam = focus;
        return z;
    }
    // 6 units/s for 0.55 s is 3.3 units, from z -1 to about 2.3: the ball has entered the first
    // zone and is still far from the second. Another 0.7 s adds 4.2 and brings it into that one.
    void roll() {
        body->setVelocity(Vec3(0, 0, 6));
        seconds(0.55f);  // through the first zone
    }
};

TEST(CameraFocusZones, ABallEnteringAZoneFocusesAndAnotherGivesTheViewBack) {
    FocusTable f;
    EXPECT_EQ(f.zoneIn->cam.get(), f.rig);
    f.roll();
    EXPECT_EQ(f.rig->Cam_Style, 9.0f);
    EXPECT_EQ(f.rig->Target_Fixed_Cam_Focus1.get(), f.focusPoint);
    // A focus leaves LastCam alone, so the rig still knows which view to return to.
    EXPECT_EQ(f.rig->LastCam, 1);
    f.seconds(0.7f);  // through the second
    EXPECT_EQ(f.rig->Cam_Style, 0.0f);
    EXPECT_EQ(f.rig->tmp_Target.get(), f.rest1);
}

TEST(CameraFocusZones, AZoneEnteredDuringTheMultiballViewIsIgnored) {
    FocusTable f;
    f.driver->Camera_MultiBall_Start();
    ASSERT_EQ(f.rig->LastCam, 6);
    f.roll();
    // Style 4 and the rest4 target belong to the multiball view, so the zone has changed neither.
    EXPECT_EQ(f.rig->Cam_Style, 4.0f);
    EXPECT_EQ(f.rig->tmp_Target.get(), f.rest4);
}

TEST(CameraFocusZones, OtherBodiesPassUnseen) {
    FocusTable f;
    // The same body on the same path, only without its tag: the zones must tell the ball by the
    // tag, since the trigger itself is met as before.
    f.ballObject->setTag("Untagged");
    f.roll();
    EXPECT_EQ(f.rig->Cam_Style, 0.0f);
}

TEST(ConnectCameraToUI, TakesTheCameraOfCamUI) {
    Engine engine;
    SceneObject* camUi = engine.world().createObject("Cam_UI");
    auto* camera = camUi->addComponent<Camera>();
    auto* link = engine.world().createObject("UI_Game")->addComponent<cameras::ConnectCameraToUI>();
    engine.runFrame(kFrame);
    EXPECT_EQ(link->worldCamera.get(), camera);

    // A second engine has a world of its own with no Cam_UI in it; the link then stays empty and
    // the frame still runs.
    Engine bare;
    auto* alone = bare.world().createObject("UI_Game")->addComponent<cameras::ConnectCameraToUI>();
    bare.runFrame(kFrame);
    EXPECT_FALSE(alone->worldCamera);
}

}  // namespace
}  // namespace cameras_test
