// The spinner: the flap's motor target from the ball's speed and its wind-down,
// the lane's rays that learn the ball's side, and the lap counter scoring each
// revolution the flap really makes on its hinge.
#include "platform/physics/hinge_joint.h"
#include "playfield/spinner_lap_counter.h"
#include "playfield/spinner_rotation.h"
#include "playfield/spinner_trigger.h"
#include "playfield_fixture.h"

namespace playfield_test {
namespace {

using playfield::Spinner_LapCounter;
using playfield::Spinner_Rotation;
using playfield::Spinner_Trigger;

class SpinnerTest : public PlayfieldTest {
protected:
    // A flap hanging 0.2 from its axle across a lane along z, hinged about x at
    // height 0.5, so it turns over the ball (top at 0.27) without touching it.
    Spinner_Rotation* flap(const Vec3& at = Vec3(0, 0.5f, 0)) {
        SceneObject* o = world.createObject("Spinner");
        o->setTag("spinner");
        o->setPosition(at);
        auto* c = o->addComponent<BoxCollider>();
        c->setSize(Vec3(0.3f, 0.2f, 0.02f));
        c->setCenter(Vec3(0, -0.1f, 0));
        auto* rb = o->addComponent<RigidBody>();
        rb->setMass(0.01f);
        rb->setUseGravity(false);
        rb->setMaxAngularVelocity(1000.0f);
        auto* h = o->addComponent<HingeJoint>();
        h->setAxis(Vec3(1, 0, 0));
        h->setMotor({0.0f, 5.0f});
        h->setLimits({-5.0f, 5.0f});
        return o->addComponent<Spinner_Rotation>();
    }
    float target(Spinner_Rotation* s) { return s->hinge->motor().targetVelocity; }
};

TEST_F(SpinnerTest, SpinSetsTheMotorTargetAndItWindsDownAt700PerSecond) {
    Spinner_Rotation* s = flap();
    frame();
    EXPECT_TRUE(s->hinge->useMotor());
    EXPECT_FLOAT_EQ(s->hinge->motor().force, 5.0f);  // written back unchanged
    s->Spin(-2.0f);
    EXPECT_FLOAT_EQ(target(s), -2000.0f);
    EXPECT_FLOAT_EQ(s->hinge->motor().force, 5.0f);
    EXPECT_TRUE(s->b_Timer);
    frames(100);  // one second
    EXPECT_NEAR(target(s), -1300.0f, 0.5f);
    frames(186);
    EXPECT_FLOAT_EQ(target(s), 0.0f);
    EXPECT_FALSE(s->b_Timer);
    EXPECT_TRUE(s->hinge->useMotor());  // stays on at rest
}

TEST_F(SpinnerTest, PauseHoldsTheWindDownAndTheFlapThenGoesOnFromThere) {
    Spinner_Rotation* s = flap();
    frame();
    s->Spin(1.0f);
    frames(50);
    const float before = target(s);
    EXPECT_NEAR(before, 650.0f, 0.5f);
    s->F_Pause_Start();
    EXPECT_TRUE(s->hinge->useLimits());
    frames(100);
    EXPECT_FLOAT_EQ(target(s), before);
    s->F_Pause_Stop();
    EXPECT_FALSE(s->hinge->useLimits());
    frames(50);
    EXPECT_NEAR(target(s), before - 350.0f, 0.5f);
}

// The lane's rays, cast every step, learn the side the ball was last seen on;
// the ball entering the lane spins the flap that way with its own speed.
TEST_F(SpinnerTest, TheLaneSpinsTheFlapTowardsTheSideTheBallCameFrom) {
    struct Case {
        const char* what;
        float ballZ;       // where the ball waits before it rolls in (0: never seen)
        float laneTurnY;   // the lane turned about y, degrees
        float expectSign;  // of the flap's target
    };
    const Case cases[] = {
        {"seen ahead (+z)", 1.5f, 0.0f, 1.0f},
        {"seen behind (-z)", -1.5f, 0.0f, -1.0f},
        {"lane turned half round: ahead is -z", -1.5f, 180.0f, 1.0f},
        {"never seen", 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Rig r;
        SceneObject* f = r.world.createObject("Spinner");
        f->addComponent<RigidBody>()->setUseGravity(false);
        f->addComponent<SphereCollider>()->setTrigger(true);
        auto* h = f->addComponent<HingeJoint>();
        h->setAxis(Vec3(1, 0, 0));
        auto* s = f->addComponent<Spinner_Rotation>();
        SceneObject* lane = r.box("Lane", Vec3(0, 0.135f, 0), Vec3(0.3f, 0.3f, 0.2f), true);
        lane->setRotation(quatFromEulerDegrees(Vec3(0, c.laneTurnY, 0)));
        auto* t = lane->addComponent<Spinner_Trigger>();
        t->obj_Spinner = f;
        // Beyond both rays' reach (10) when it is never to be seen.
        const bool seen = c.ballZ != 0.0f;
        SceneObject* b = r.ball(Vec3(0, 0.135f, seen ? c.ballZ : 12.0f));
        r.frames(3);
        EXPECT_EQ(t->dir, static_cast<int>(c.expectSign)) << c.what;
        if (seen) {
            Rig::body(b)->setVelocity(Vec3(0, 0, c.ballZ > 0 ? -3.0f : 3.0f));
            for (int i = 0; i < 100 && !s->b_Timer; ++i) r.frame();
            EXPECT_NEAR(h->motor().targetVelocity, c.expectSign * 3000.0f, 150.0f) << c.what;
        } else {
            Rig::body(b)->setVelocity(Vec3(0, 0, -3.0f));
            t->onTriggerEnter(*b->getComponent<Collider>());
            EXPECT_FLOAT_EQ(h->motor().targetVelocity, 0.0f) << c.what;
        }
    }
}

// After a pass the lane keeps its side: a second ball slipped in from the other
// side unseen spins the flap the old way.
TEST_F(SpinnerTest, TheLaneKeepsItsSideUntilARaySeesABallAgain) {
    Spinner_Rotation* s = flap(Vec3(0, 0.5f, 5));
    SceneObject* lane = box("Lane", Vec3(0, 0.135f, 0), Vec3(0.3f, 0.3f, 0.2f), true);
    auto* t = lane->addComponent<Spinner_Trigger>();
    t->obj_Spinner = &s->object();
    SceneObject* b = ball(Vec3(0, 0.135f, -2));
    frames(2);
    EXPECT_EQ(t->dir, -1);
    b->setPosition(Vec3(0, 0.135f, 30));  // gone from sight
    frames(2);
    EXPECT_EQ(t->dir, -1);
    // Put straight into the lane from the +z side, before any ray looks.
    SceneObject* second = ball(Vec3(0, 0.135f, 0.3f));
    Rig::body(second)->setVelocity(Vec3(0, 0, -2));
    t->onTriggerEnter(*second->getComponent<Collider>());
    EXPECT_NEAR(target(s), -2000.0f, 1.0f);
}

// Through the real hinge: the motor turns the flap, and the lap counter the
// flap sweeps through reports and scores once per revolution.
TEST_F(SpinnerTest, EachRevolutionOfTheFlapIsReportedAndScored) {
    table::Manager_Game* game = manager();
    MessageLog* mission = listener("Maelstrom");
    Spinner_Rotation* s = flap();
    s->object().getComponent<HingeJoint>()->setMotor({0.0f, 50.0f});
    // Above the axle, where only the flap's far edge passes, once a turn.
    SceneObject* counter = box("LapCounter", Vec3(0, 0.66f, 0), Vec3(0.4f, 0.05f, 0.1f), true);
    auto* lap = counter->addComponent<Spinner_LapCounter>();
    lap->index = 3;
    lap->Parent_Manager = {&mission->object()};
    frame();
    const int before = game->player_Score;
    s->Spin(2.0f);
    float turned = 0.0f;  // degrees, from the hinge's own speed
    for (int i = 0; i < 400; ++i) {
        frame();
        turned += s->hinge->velocity() * 0.01f;
    }
    EXPECT_FALSE(s->b_Timer);
    // 2000 deg/s winding down at 700: about 2857 degrees, nearly eight turns.
    const int turns = static_cast<int>(std::abs(turned) / 360.0f);
    EXPECT_GE(turns, 6);
    EXPECT_LE(turns, 8);
    const int laps = mission->count("Counter 3");
    EXPECT_GE(laps, turns - 1);
    EXPECT_LE(laps, turns + 1);
    EXPECT_EQ(static_cast<int>(mission->heard.size()), laps);
    EXPECT_EQ(game->player_Score - before, 1000 * laps);
    EXPECT_EQ(game->bonus.BONUS_Global_Hit_Counter, laps);
    EXPECT_EQ(lap->index_info(), 3);
}

}  // namespace
}  // namespace playfield_test
