// Flippers: touch zones and the plunger-area rule, key and axis presses with
// their one sound, activation, tilt and pause.
#include "platform/input/input.h"
#include "platform/physics/hinge_joint.h"
#include "platform/render/camera.h"
#include "playfield/flippers.h"
#include "playfield_fixture.h"

namespace playfield_test {
namespace {

using playfield::Flippers;

// Feeds touches, keys, axis values and direct calls to flippers and checks whether the hinge motor
// is switched on. A Flippers component ignores input until F_Activate, so tests call that first,
// then set an input and run a frame to have it read. Touch state is held in b_touch, which several
// tests also set by hand to stand for a held finger. Pausing, deactivation and a touch on the
// plunger area each change how that input is treated, and voices() counts the sounds started.
constexpr int kW = 1000;
// With this size the centre line is x = 500 and the upper limit of the touch zones is y = 0.6 *
// 500 = 300.
constexpr int kH = 500;

class FlipperTest : public PlayfieldTest {
protected:
    // Builds the bat with its body, hinge and sound source before adding Flippers, which works on
    // them. The result is not yet active and belongs to layer 9, which the layer test relies on.
    // The sounds field refers to the flipper made last.
    Flippers* flipper(bool left, bool right, const std::string& name = "Flipper") {
        SceneObject* o = world.createObject(name);
        o->setTag("Flipper");
        o->setLayer(9);
        o->addComponent<BoxCollider>()->setSize(Vec3(0.8f, 0.1f, 0.15f));
        o->addComponent<RigidBody>()->setUseGravity(false);
        auto* h = o->addComponent<HingeJoint>();
        h->setAxis(Vec3(0, 1, 0));
        h->setMotor({1000.0f, 50.0f});
        h->setUseSpring(true);
        sounds = source(o);
        auto* f = o->addComponent<Flippers>();
        f->b_Flipper_Left = left;
        f->b_Flipper_Right = right;
        f->Sfx_Flipper = clip(5.0f, "flip");
        return f;
    }
    // Reads the motor switch, not the angle, so it changes in the frame that handles the input,
    // before the bat has swung.
    static bool raised(Flippers* f) { return f->hinge->useMotor(); }
    // Replaces the whole touch list with one touch, so a finger set earlier is gone unless it is
    // passed again.
    void touch(Vec2 pos, TouchPhase phase, int finger = 0) {
        engine.input().setTouches({Touch{finger, pos, Vec2(0.0f), phase}});
    }
    void noTouch() { engine.input().setTouches({}); }

    void SetUp() override { engine.input().setScreenSize(kW, kH); }
    AudioSource* sounds = nullptr;
};

TEST_F(FlipperTest, TouchZonesHaveStrictBoundsOnTheCentreLineAndAtSixTenthsOfTheHeight) {
    struct Case {
        Vec2 pos;
        bool left, right;
    };
    // Each bound excludes its own value: x = 500 belongs to no side, and y = 300 is already too
    // high while 299 still counts.
    const Case cases[] = {
        {{500, 100}, false, false},  // on the centre line: neither
        {{501, 100}, false, true},  {{499, 100}, true, false},
        {{800, 300}, false, false},  // y = 0.6 H: neither
        {{800, 299}, false, true},  {{200, 299}, true, false},  {{200, 450}, false, false},
    };
    for (const Case& c : cases) {
        Engine e;
        // Each case has its own engine, so the size given in SetUp does not reach it.
        e.input().setScreenSize(kW, kH);
        std::vector<Flippers*> fs;
        for (bool isLeft : {true, false}) {
            SceneObject* o = e.world().createObject(isLeft ? "L" : "R");
            o->addComponent<RigidBody>()->setUseGravity(false);
            o->addComponent<BoxCollider>();
            o->addComponent<HingeJoint>();
            auto* f = o->addComponent<Flippers>();
            f->b_Flipper_Left = isLeft;
            f->b_Flipper_Right = !isLeft;
            f->F_Activate();
            fs.push_back(f);
        }
        e.input().setTouches({Touch{0, c.pos, Vec2(0.0f), TouchPhase::Began}});
        e.runFrame(0.01f);
        EXPECT_EQ(fs[0]->b_touch, c.left) << c.pos.x << "," << c.pos.y;
        EXPECT_EQ(fs[1]->b_touch, c.right) << c.pos.x << "," << c.pos.y;
        EXPECT_EQ(fs[0]->hinge->useMotor(), c.left);
        EXPECT_EQ(fs[1]->hinge->useMotor(), c.right);
    }
}

TEST_F(FlipperTest, ATouchThatBeginsOnThePlungerAreaBlocksFlipperTouchesUntilAnotherBegins) {
    Flippers* right = flipper(false, true);
    right->F_Activate();
    SceneObject* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition(Vec3(0, 0, -10));
    auto* camera = cam->addComponent<Camera>();
    const Vec2 onPlunger(900, 50);
    const Ray ray = camera->screenPointToRay(onPlunger);
    // Puts the collider 20 units along the camera ray through the touch point, so a ray cast from
    // that point meets it. The point also lies in the right zone, which lets the test tell the two
    // rules apart.
    box("Mobile_Collider", ray.pointAt(20.0f), Vec3(0.5f), true);
    frame();

    touch(onPlunger, TouchPhase::Began);
    frame();
    EXPECT_TRUE(right->b_PullPlunger);
    EXPECT_FALSE(right->b_touch) << "in the right zone, but on the plunger";
    touch(Vec2(700, 100), TouchPhase::Ended);
    frame();
    EXPECT_FALSE(right->b_touch);
    // Set by hand because the plunger touch never raised the flipper; otherwise there would be
    // nothing for the ending touch to clear.
    right->b_touch = true;
    touch(Vec2(700, 100), TouchPhase::Ended);
    frame();
    EXPECT_TRUE(right->b_touch) << "an ending touch is ignored while the plunger touch is the latest";

    // A new touch that begins off the plunger lifts the block, so the ending touch after it lowers
    // the flipper as usual.
    touch(Vec2(700, 100), TouchPhase::Began, 1);
    frame();
    EXPECT_FALSE(right->b_PullPlunger);
    touch(Vec2(700, 100), TouchPhase::Ended, 1);
    frame();
    EXPECT_FALSE(right->b_touch);
}

TEST_F(FlipperTest, ATouchThatSlidesOutStaysUpUntilAnEndInTheZoneAndCancelNeverLowers) {
    Flippers* right = flipper(false, true);
    right->F_Activate();
    frame();
    touch(Vec2(700, 100), TouchPhase::Began);
    frame();
    EXPECT_TRUE(raised(right));
    touch(Vec2(300, 100), TouchPhase::Moved);
    frame();
    // x = 300 is in the left zone, so this end does not count for the right flipper, which stays
    // up with no finger on it.
    touch(Vec2(300, 100), TouchPhase::Ended);
    frame();
    EXPECT_TRUE(raised(right)) << "ended outside the zone";
    touch(Vec2(700, 100), TouchPhase::Canceled);
    frame();
    EXPECT_TRUE(raised(right)) << "cancelled";
    noTouch();
    // Lowers and raises the bat with no touch present, unlike F_Activate and F_Desactivate, which
    // decide whether input is obeyed at all.
    right->DeactivateFlipper();
    frame();
    EXPECT_FALSE(raised(right));
    right->ActivateFlipper();
    frame();
    EXPECT_TRUE(raised(right));
    right->PreventBugWhenOrientationChange();
    frame();
    EXPECT_FALSE(raised(right));
}

TEST_F(FlipperTest, HoldingTheKeyRaisesTheBatWithOneSoundAndReleaseDropsIt) {
    // The key name is read from this object's bindings, so it has to exist before the first frame;
    // the last test shows what happens without it.
    manager();
    Flippers* left = flipper(true, false);
    left->F_Activate();
    frame();
    EXPECT_EQ(left->name_F, "left shift") << "taken from the bindings at the end of the first frame";
    const size_t before = voices();
    const float restAngle = left->hinge->angle();
    engine.input().setKey("left shift", true);
    frame();
    EXPECT_TRUE(raised(left));
    EXPECT_EQ(voices(), before + 1);
    frames(10);
    EXPECT_TRUE(raised(left));
    EXPECT_EQ(voices(), before + 1) << "no sound while held";
    // Confirms that the bat really moves, since raised() would be true for a motor that is on but
    // stuck.
    EXPECT_GT(std::abs(left->hinge->angle() - restAngle), 10.0f) << "the motor swung the bat";
    engine.input().setKey("left shift", false);
    frame();
    EXPECT_FALSE(raised(left));
}

TEST_F(FlipperTest, AxisModeRaisesOnlyAboveFourTenthsAndSoundsOncePerPress) {
    InputConfig config = InputConfig::defaults();
    InputConfig::Axis axis;
    axis.controllerAxes = {"gamepad righttrigger"};
    axis.deadZone = 0.1f;
    config.axes["FlipRight"] = axis;
    engine.input().setConfig(config);
    Flippers* right = flipper(false, true);
    right->F_Activate();
    // Makes the flipper read name_F as an axis and keeps the bindings from replacing that name.
    right->_GetButton = true;
    right->name_F = "FlipRight";
    frame();
    EXPECT_EQ(right->name_F, "FlipRight") << "axis mode keeps the name it was given";
    const size_t before = voices();
    struct Step {
        float value;
        bool up;
        size_t sounds;
    };
    // The sound counts are totals since the start. 0.4 is not enough and 0.41 raises the bat with
    // the first sound; rising to 1.0 is the same press, and only after the drop to 0.2 does 0.9
    // bring a second sound.
    const Step steps[] = {{0.4f, false, 0}, {0.41f, true, 1}, {1.0f, true, 1}, {0.2f, false, 1}, {0.9f, true, 2}};
    for (const Step& s : steps) {
        engine.input().setControllerAxis("gamepad righttrigger", s.value);
        frame();
        EXPECT_EQ(raised(right), s.up) << s.value;
        EXPECT_EQ(right->Down, s.up) << s.value;
        EXPECT_EQ(voices() - before, s.sounds) << s.value;
    }
}

TEST_F(FlipperTest, InactivePausedAndDebugFlippers) {
    Flippers* f = flipper(true, false);
    frame();
    EXPECT_FALSE(f->Activate) << "starts inactive";
    f->b_touch = true;
    frame();
    EXPECT_FALSE(raised(f)) << "inactive: input ignored";

    f->F_Activate();
    frame();
    EXPECT_TRUE(raised(f));
    f->F_Pause_Start();
    // The touch is let go during the pause, yet the motor stays on because a paused flipper does
    // not act on input.
    f->b_touch = false;
    frame();
    EXPECT_TRUE(raised(f)) << "paused: the motor keeps its state";
    f->F_Pause_Stop();
    EXPECT_TRUE(f->Activate) << "unpausing gives back the active flipper";
    f->F_Pause_Start();
    // Deactivating during a pause also cancels what unpausing would have given back; otherwise
    // F_Pause_Stop would revive the flipper.
    f->F_Desactivate();
    EXPECT_FALSE(f->Activate);
    f->F_Pause_Stop();
    EXPECT_FALSE(f->Activate) << "deactivated during the pause, it stays dead";
    frame();
    EXPECT_FALSE(raised(f));
    f->F_Pause_Start();
    f->F_Pause_Stop();
    EXPECT_FALSE(f->Activate) << "a dead flipper stays dead over a pause";

    // Tilt: a touch held while deactivated raises the bat again once reactivated.
    f->b_touch = true;
    f->F_Desactivate();
    frame();
    EXPECT_FALSE(raised(f));
    f->F_Activate();
    frame();
    EXPECT_TRUE(raised(f));

    // In debug mode F_Desactivate and F_Pause_Start both leave Activate true, though the pause
    // flag is still set.
    f->b_Debug = true;
    f->F_Desactivate();
    f->F_Pause_Start();
    EXPECT_TRUE(f->Activate);
    EXPECT_TRUE(f->b_Pause);
}

TEST_F(FlipperTest, SpringStrengthIsRedrawnEveryActiveFrameAndLayersAreSetApart) {
    Flippers* f = flipper(true, false);
    // The strength of 5 is replaced by a value between 1.99 and 2.01, while damper and target
    // position must survive each redraw.
    f->object().getComponent<HingeJoint>()->setSpring({5.0f, 0.3f, -20.0f});
    f->F_Activate();
    float last = -1.0f;
    int changes = 0;
    for (int i = 0; i < 20; ++i) {
        frame();
        const JointSpring s = f->hinge->spring();
        EXPECT_GE(s.spring, 1.99f);
        EXPECT_LE(s.spring, 2.01f);
        EXPECT_EQ(s.damper, 0.3f);
        EXPECT_EQ(s.targetPosition, -20.0f);
        changes += s.spring != last;
        last = s.spring;
    }
    // Asks for more than 10 changes in 20 frames rather than 20, so that an occasional equal draw
    // does not fail the test.
    EXPECT_GT(changes, 10);
    for (int other : {8, 10, 11, 12, 13, 0}) EXPECT_TRUE(engine.physics().layersIgnored(9, other)) << other;
    // Flippers must still collide within their own layer; only the listed layers are ignored.
    EXPECT_FALSE(engine.physics().layersIgnored(9, 9));
}

TEST_F(FlipperTest, WithoutTheManagerObjectTheSceneBindingStays) {
    Flippers* f = flipper(true, false);
    f->name_F = "z";
    // A missing clip must not stop the key from working.
    f->Sfx_Flipper = nullptr;
    f->F_Activate();
    // Runs past the end of the first frame, when the bindings would have replaced the name.
    frames(2);
    EXPECT_EQ(f->name_F, "z");
    engine.input().setKey("z", true);
    frame();
    EXPECT_TRUE(raised(f)) << "silent but working";
}

}  // namespace
}  // namespace playfield_test
