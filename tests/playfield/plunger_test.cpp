// The plunger: launch law, real-launch threshold and skillshot message,
// automatic mode, arming delay with a ball resting on the detector, tilt kick,
// touches, and the lane door.
#include <cmath>

#include "cameras/camera_movement.h"
#include "platform/input/input.h"
#include "playfield/door_spring_launcher.h"
#include "playfield/plunger_ball_detector.h"
#include "playfield/spring_launcher.h"
#include "playfield_fixture.h"

namespace playfield_test {
namespace {

using playfield::Spring_Launcher;

// Kept apart from the gtest fixture so that a test body can make a fresh rig for each case. Call
// build() first: it fills the pointers below, which are null until then.
struct PlungerRig : Rig {
    void build(bool autoMode = false) {
        // The bindings alone: the game manager would start a game on the plunger key.
        world.createObject("Manager_Game")->addComponent<table::Manager_Input_Setting>();
        SceneObject* cam = world.createObject("Main Camera");
        cam->addComponent<cameras::Camera_Movement>();
        // The log shares the object with the real camera behaviour, so requests sent by name to
        // the camera are recorded here.
        camera = cam->addComponent<MessageLog>();
        SceneObject* rod = world.createObject("Plunger");
        rod->setTag("Plunger");
        rodSource = source(rod);
        plunger = rod->addComponent<Spring_Launcher>();
        plunger->Auto_Mode = autoMode;
        plunger->Sfx_Kick = clip(5.0f, "kick");
        plunger->Sfx_Pull = clip(5.0f, "pull");
        skillshot = listener("Skillshot");
        plunger->Connect_Plunger_To_Skillshot_Mission(&skillshot->object());
        // The ball floats without gravity away from the rod. Tests hand it to the plunger by a
        // call, so its velocity comes from the launch alone.
        b = ball(Vec3(0, 0, 5));
        frame();
    }
    // A ball lying on the plunger long enough for the arming delay.
    void armWithBall() {
        plunger->BallOnPlunger(body(b));
        // 51 frames of 0.01 s just pass the half-second delay. A failed assertion below leaves
        // only this helper, not the test that called it.
        frames(51);
        ASSERT_TRUE(plunger->Activate);
    }
    // Zero at rest and negative while pulled.
    float rod() const { return plunger->object().localPosition().z; }
    void hold(float seconds) {
        engine.input().setKey("return", true);
        // Rounded, because the float quotient can fall just under a whole number and a plain cast
        // would then lose a frame. The key goes up after the last frame, so the rod is still
        // pulled when hold() returns.
        frames(static_cast<int>(std::lround(seconds / 0.01f)));
        engine.input().setKey("return", false);
    }

    Spring_Launcher* plunger = nullptr;
    MessageLog* camera = nullptr;
    MessageLog* skillshot = nullptr;
    AudioSource* rodSource = nullptr;
    SceneObject* b = nullptr;
};

class PlungerTest : public ::testing::Test, public PlungerRig {};

TEST_F(PlungerTest, LaunchSpeedGrowsWithTheFourthPowerOfThePullAndOnlyStrongLaunchesAreReal) {
    struct Case {
        float pull;   // seconds held at 1 unit per second
        float speed;  // added along the rod's forward axis
        bool real;
    };
    // A pull p stores T = 7 * 0.5 * p * p and the launch adds 7 * T * T. For 0.4 that is T = 0.56
    // and speed 2.195; for 0.3, T = 0.315 stays under the 0.4 threshold, so the ball moves but the
    // launch is not real. The 0.7 pull stops at 0.6, giving T = 1.26 and 11.11.
    const Case cases[] = {{0.7f, 11.11f, true}, {0.4f, 2.195f, true}, {0.3f, 0.695f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pull);
        PlungerRig t;
        t.build();
        t.armWithBall();
        t.hold(c.pull);
        EXPECT_NEAR(t.rod(), -std::min(c.pull, 0.6f), 1e-3f);
        EXPECT_EQ(body(t.b)->velocity(), Vec3(0.0f)) << "nothing before the rod is back";
        t.frames(5);
        EXPECT_EQ(t.rod(), 0.0f);
        EXPECT_NEAR(body(t.b)->velocity().z, c.speed, 0.01f);
        EXPECT_NEAR(body(t.b)->velocity().x, 0.0f, 1e-5f);
        EXPECT_EQ(t.skillshot->count("Skillshot_Mission"), c.real ? 1 : 0);
        EXPECT_EQ(t.camera->count("PlayIdle"), c.real ? 1 : 0);
        EXPECT_EQ(t.plunger->Activate, !c.real) << "a real launch deactivates, a weak one does not";
        EXPECT_FALSE(t.plunger->rb_Ball);
        EXPECT_EQ(t.plunger->tmp_Spring_Force, 0.0f);
    }
}

TEST_F(PlungerTest, PullEnergyExactlyAtTheThresholdIsNotARealLaunch) {
    for (float T : {0.4f, 0.41f}) {
        PlungerRig t;
        t.build();
        // The ball and the energy are set directly, since a pull made of whole frames would not
        // land exactly on 0.4. At that value the ball still gets 7 * 0.16 = 1.12.
        t.plunger->rb_Ball = body(t.b);
        t.plunger->tmp_Spring_Force = T;
        t.plunger->Ball_AddForceExplosion();
        EXPECT_NEAR(body(t.b)->velocity().z, 7.0f * T * T, 1e-5f);
        EXPECT_EQ(t.plunger->Ball_ExitThePlunger, T > 0.4f) << T;
        EXPECT_EQ(t.skillshot->count("Skillshot_Mission"), T > 0.4f ? 1 : 0) << T;
    }
}

TEST_F(PlungerTest, WithoutABallTheKeyDoesNothing) {
    build();
    plunger->F_Activate();
    // 0.6 s would be enough to arm if a ball were there.
    frames(60);
    hold(0.5f);
    EXPECT_EQ(rod(), 0.0f);
    EXPECT_EQ(plunger->tmp_Spring_Force, 0.0f);
    EXPECT_FALSE(plunger->Activate) << "the arming delay runs only with a ball";
}

TEST_F(PlungerTest, AutomaticModeAddsExactlyTheSpringForceAndDeactivates) {
    build(true);
    armWithBall();
    engine.input().setKey("return", true);
    frame();
    // The spring force of 7 goes in as it is, without the pull law, and on the first frame of the
    // key.
    EXPECT_NEAR(body(b)->velocity().z, 7.0f, 1e-5f);
    EXPECT_EQ(skillshot->count("Skillshot_Mission"), 0);
    EXPECT_FALSE(plunger->Activate);
    EXPECT_EQ(rod(), 0.0f);
}

TEST_F(PlungerTest, ABallLandingOnTheDetectorArmsThePlungerAfterHalfASecond) {
    build();
    SceneObject* pad = box("PlungerPad", Vec3(3, 0, 0), Vec3(1, 0.1f, 1));
    auto* detector = pad->addComponent<playfield::Plunger_Ball_Detector>();
    detector->obj_Spring = &plunger->object();
    SceneObject* resting = ball(Vec3(3, 0.05f + kBallRadius + 0.001f, 0), true);
    frame();
    EXPECT_TRUE(detector->ReturnCollision());
    EXPECT_EQ(plunger->rb_Ball.get(), body(resting));
    // A frame of 0.01 s spans about five physics steps of 0.002 s, so a resting ball asks more
    // than once.
    EXPECT_GT(camera->count("PlayPlunger"), 1) << "asked every step of contact";
    EXPECT_FALSE(plunger->Activate);
    frames(47);
    EXPECT_FALSE(plunger->Activate) << "0.48 s";
    frames(3);
    EXPECT_TRUE(plunger->Activate) << "0.51 s";
    // Contact goes on reporting the ball all this time; a report that restarted the delay would
    // drop the activation.
    frames(30);
    EXPECT_TRUE(plunger->Activate) << "the repeated activation keeps it active";

    body(resting)->setPosition(Vec3(3, 2, 0));
    frame();
    EXPECT_FALSE(detector->ReturnCollision());
    EXPECT_FALSE(plunger->rb_Ball);
    EXPECT_FALSE(plunger->Activate);
}

// The tilt kick is a full pull's launch, whatever the ball was doing, so a
// tilted ball always leaves the lane.
TEST_F(PlungerTest, TiltKicksABallOnThePlungerAtOnceWithTheKickSoundOnlyWhenSilent) {
    // The same law as a key pull at the rod's 0.6 limit: 1.26 of energy, so a kick of 11.11.
    const float fullPull = 7.0f * 0.5f * 0.6f * 0.6f;
    struct Case {
        bool busy;
        float before;  // the ball's speed along the rod when it meets it
    };
    // The last case meets the rod at -3 and must still leave at 11.11, not 8.11: the kick replaces
    // the speed along the rod rather than adding to it.
    for (const Case c : {Case{false, 0.0f}, Case{true, 0.0f}, Case{false, -3.0f}}) {
        SCOPED_TRACE(testing::Message() << c.busy << " " << c.before);
        PlungerRig t;
        t.build();
        t.plunger->Tilt_Mode();
        if (c.busy) {
            t.rodSource->clip = clip(5.0f, "busy");
            t.rodSource->play();
        }
        body(t.b)->setVelocity(Vec3(0, 0, c.before));
        // Counted after the busy clip has started, so the difference below holds only what the
        // kick adds.
        const size_t before = t.voices();
        t.plunger->BallOnPlunger(body(t.b));
        t.frame();
        EXPECT_NEAR(body(t.b)->velocity().z, 7.0f * fullPull * fullPull, 1e-4f);
        EXPECT_EQ(t.voices() - before, c.busy ? 0u : 1u);
        EXPECT_FALSE(t.plunger->rb_Ball);
        t.frames(3);
        EXPECT_NEAR(body(t.b)->velocity().z, 7.0f * fullPull * fullPull, 1e-4f) << "kicked once";
        // Leaving tilt starts the arming delay again rather than arming at once.
        t.plunger->F_Activate_After_Tilt();
        EXPECT_FALSE(t.plunger->b_Tilt);
        EXPECT_TRUE(t.plunger->b_Timer);
    }
}

TEST_F(PlungerTest, AnyEndingTouchReleasesATouchPullAndTheTouchAreaShowsOnlyWithABall) {
    build();
    SceneObject* area = world.createObject("Mobile_Collider_zl");
    plunger->Mobile_Collider_zl = area;
    frame();
    EXPECT_FALSE(area->activeSelf());
    armWithBall();
    EXPECT_TRUE(area->activeSelf());
    plunger->ActivatePlunger();
    EXPECT_TRUE(plunger->b_touch);
    EXPECT_TRUE(plunger->Play_Once) << "the pull sound starts";
    frames(20);
    EXPECT_NEAR(rod(), -0.2f, 1e-3f);
    // A touch far from any set-up by this test, with id 3, ends the pull: the plunger does not tie
    // the pull to one finger. The list is emptied after one frame so the ending is not seen twice.
    engine.input().setTouches({Touch{3, Vec2(10, 700), Vec2(0.0f), TouchPhase::Ended}});
    frame();
    engine.input().setTouches({});
    EXPECT_FALSE(plunger->b_touch);
    frames(3);
    EXPECT_EQ(rod(), 0.0f);
    EXPECT_FALSE(plunger->Play_Once);
    // A 0.2 pull gives T = 0.14 and a speed of only about 0.14, so the check asks just for forward
    // motion.
    EXPECT_GT(body(b)->velocity().z, 0.0f);
    EXPECT_FALSE(area->activeSelf()) << "hidden once the ball has gone";
}

TEST_F(PlungerTest, PauseDuringAPullReturnsTheRodWithoutLaunching) {
    build();
    armWithBall();
    engine.input().setKey("return", true);
    frames(30);
    plunger->F_Desactivate();
    // The key is still down during these frames, so the rod must come back and stay back despite
    // it, and the ball remains on the plunger.
    frames(10);
    engine.input().setKey("return", false);
    EXPECT_EQ(rod(), 0.0f);
    EXPECT_EQ(body(b)->velocity(), Vec3(0.0f));
    EXPECT_TRUE(plunger->rb_Ball);
}

TEST_F(PlungerTest, LaneDoorOpensInFrontOfTheBallAndClosesBehindIt) {
    SceneObject* door = box("Door", Vec3(0.0f), Vec3(1, 1, 0.1f));
    // The x and z offsets are not zero, so the checks below show that the door moves in y alone,
    // by one unit.
    door->setLocalPosition(Vec3(0.3f, 0.0f, 2.0f));
    SceneObject* openerZone = box("Opener", Vec3(0, 0, 1), Vec3(1, 1, 0.5f), true);
    auto* opener = openerZone->addComponent<playfield::Door_Spring_Launcher>();
    // This flag makes the opener; the closer keeps the default.
    opener->b_Exit = false;
    opener->obj_Door = door;
    SceneObject* closerZone = box("Closer", Vec3(0, 0, 3), Vec3(1, 1, 0.5f), true);
    auto* closer = closerZone->addComponent<playfield::Door_Spring_Launcher>();
    closer->obj_Door = door;
    SceneObject* b2 = ball(Vec3(0, 0, 10));
    SceneObject* other = box("NotABall", Vec3(0, 0, -10), Vec3(0.1f));
    frame();
    Collider& ballCollider = *b2->getComponent<Collider>();
    Collider& otherCollider = *other->getComponent<Collider>();

    // The callbacks are called directly, so no ball has to travel through the zones. A box
    // entering the opener and a ball entering the closer must both leave the door as it is.
    opener->onTriggerEnter(otherCollider);
    closer->onTriggerEnter(ballCollider);
    EXPECT_EQ(door->localPosition(), Vec3(0.3f, 0.0f, 2.0f)) << "only a ball entering the opener opens";
    opener->onTriggerEnter(ballCollider);
    EXPECT_EQ(door->localPosition(), Vec3(0.3f, -1.0f, 2.0f));
    EXPECT_TRUE(door->getComponent<BoxCollider>()->isTrigger()) << "passable";
    opener->onTriggerExit(ballCollider);
    EXPECT_EQ(door->localPosition().y, -1.0f) << "the opener does not close";

    closer->onTriggerExit(otherCollider);
    EXPECT_EQ(door->localPosition().y, -1.0f);
    // Only the ball leaving the closer puts the door back, from y -1 to 0.
    closer->onTriggerExit(ballCollider);
    EXPECT_EQ(door->localPosition(), Vec3(0.3f, 0.0f, 2.0f));
    EXPECT_FALSE(closerZone->getComponent<BoxCollider>()->isTrigger()) << "the closer's own volume turns solid";
}

}  // namespace
}  // namespace playfield_test
