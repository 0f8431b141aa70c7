// Physics through a real engine frame loop: stepping, bodies, hinge motors and
// springs, contact and trigger hooks, layers, ray casts and tunnelling.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh.h"
#include "platform/world.h"
#include "support/recording_context.h"

using namespace platform;

namespace {

// A copy of what one hook was told. The name is kept as text so that it can still be read after
// the other object is destroyed, while the pointers are meant for comparing. Trigger hooks fill in
// just the kind and the name, and the other fields keep their defaults.
struct Heard {
    std::string kind;        // "begin", "stay", "end", "enter", "stay-trigger", "exit"
    std::string other;       // the other side's object name
    Vec3 normal{0.0f};
    Vec3 relativeVelocity{0.0f};
    RigidBody* otherBody = nullptr;
    Collider* otherCollider = nullptr;
    size_t points = 0;
};

// Records every contact and trigger hook; optionally destroys or deactivates
// the other side when a contact begins.
class ContactRecorder : public Behaviour {
    PLATFORM_CLASS(ContactRecorder)
public:
    std::vector<Heard> heard;
    // Contact hooks run when the step has already changed the velocity, so the speed of an impact
    // has to be noted beforehand.
    Vec3 lastVelocityBeforeStep{0.0f};
    bool destroyOtherOnBegin = false;
    bool deactivateOtherOnBegin = false;
    bool destroySelfOnBegin = false;

    void onFixedUpdate() override {
        if (auto* rb = object().getComponent<RigidBody>()) lastVelocityBeforeStep = rb->velocity();
    }
    // Recording comes first, so the begin is kept whatever happens to either side afterwards. The
    // flags are separate, and more than one may be set.
    void onContactBegin(const Contact& c) override {
        record("begin", c);
        if (destroyOtherOnBegin) world().destroy(c.object);
        if (deactivateOtherOnBegin) c.object->setActive(false);
        if (destroySelfOnBegin) world().destroy(&object());
    }
    void onContactStay(const Contact& c) override { record("stay", c); }
    void onContactEnd(const Contact& c) override { record("end", c); }
    void onTriggerEnter(Collider& o) override { heard.push_back({"enter", o.object().name()}); }
    void onTriggerStay(Collider& o) override { heard.push_back({"stay-trigger", o.object().name()}); }
    void onTriggerExit(Collider& o) override { heard.push_back({"exit", o.object().name()}); }

    // The comparison adds 1 for a match and 0 otherwise.
    int count(const std::string& kind) const {
        int n = 0;
        for (const Heard& h : heard) n += h.kind == kind;
        return n;
    }
    // Gives null when no such hook was heard. The pointer leads into the vector, so it holds only
    // until another hook is recorded; the tests read it after the last run.
    const Heard* first(const std::string& kind) const {
        for (const Heard& h : heard)
            if (h.kind == kind) return &h;
        return nullptr;
    }

private:
    void record(const char* kind, const Contact& c) {
        heard.push_back({kind, c.object->name(), c.normal(), c.relativeVelocity, c.rigidBody, c.collider, c.points.size()});
    }
};

PLATFORM_REGISTER(ContactRecorder) {}

constexpr float kBallRadius = 0.135f;

class PhysicsTest : public ::testing::Test {
protected:
    // Sets the two step times and nothing else. Tests that call it again inside a loop still have
    // the same engine and world, so they destroy their own objects before the next round.
    void SetUp() override {
        engine.setFixedDeltaTime(0.002f);
        engine.setMaximumDeltaTime(1.0f / 30.0f);
    }

    // Without a RigidBody the box is a static collider: bodies hit it, but it moves only when code
    // moves its object.
    SceneObject* box(const std::string& name, const Vec3& pos, const Vec3& size) {
        SceneObject* o = world.createObject(name);
        o->setPosition(pos);
        o->addComponent<BoxCollider>()->setSize(size);
        return o;
    }
    // Centred at -0.05 and 0.1 thick, so the top of the floor is at y = 0.
    SceneObject* floor() { return box("floor", Vec3(0, -0.05f, 0), Vec3(4, 0.1f, 4)); }

    // Angular drag is set to zero so that no hidden damping adds to what a test measures. With
    // gravity off, the ball keeps its velocity until something touches it.
    SceneObject* ball(const std::string& name, const Vec3& pos, bool gravity = true) {
        SceneObject* o = world.createObject(name);
        o->setPosition(pos);
        o->addComponent<SphereCollider>()->setRadius(kBallRadius);
        auto* rb = o->addComponent<RigidBody>();
        rb->setMass(0.08f);
        rb->setUseGravity(gravity);
        rb->setAngularDrag(0.0f);
        return o;
    }

    // At the default frame of 1/120 s, each frame holds about four physics steps of 0.002 s. Tests
    // that need to look between steps pass a frame of 0.002 instead.
    void run(double seconds, float frame = 1.0f / 120.0f) { engine.runFor(seconds, frame); }

    // The engine has to stay first: the two references below are bound to parts of it, and members
    // are set up in the order they are declared.
    Engine engine;
    World& world = engine.world();
    PhysicsWorld& physics = engine.physics();
};

// ---- stepping

TEST_F(PhysicsTest, SlowFrameRunsAtMostTheCatchUpLimitOfSteps) {
    struct Case {
        std::vector<float> frames;
        std::vector<int> steps;  // physics steps of each frame
    };
    // 0.002 s steps, catch-up limit 1/30 s: ceil(16.67) = 17 steps at most,
    // reached when the previous frame left time over.
    const Case cases[] = {
        {{0.01f}, {5}},
        {{1.0f}, {16}},
        {{0.0039f, 1.0f}, {1, 17}},
        {{0.0039f, 0.25f, 1.0f}, {1, 17, 17}},
        {{1.0f / 30.0f, 0.0f, 0.001f}, {16, 0, 1}},
    };
    // Take frames of 0.0039 and 1.0. The first runs one step and leaves 0.0019 s. The second is
    // cut to 0.0333 s, and the 0.0352 s together give 17 steps. In the last case 16 steps leave
    // 0.0013 s, an empty frame adds nothing, and 0.001 s more is enough for one step.
    for (const Case& c : cases) {
        // Time left over stays in the engine, so each case needs a new one or the earlier case
        // would change its counts.
        Engine e;
        e.setFixedDeltaTime(0.002f);
        e.setMaximumDeltaTime(1.0f / 30.0f);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            // The count runs over the whole life of the world, so the steps of one frame are a
            // difference.
            const uint64_t before = e.physics().stepCount();
            e.runFrame(c.frames[i]);
            EXPECT_EQ(e.physics().stepCount() - before, uint64_t(c.steps[i])) << "frame " << i << " of " << c.frames[i];
            EXPECT_EQ(e.physicsStepsLastFrame(), c.steps[i]);
        }
    }
}

TEST_F(PhysicsTest, FallingBodyWritesItsPoseToItsObject) {
    SceneObject* b = ball("ball", Vec3(0, 5, 0));
    run(0.5, 0.01f);
    // Semi-implicit Euler free fall after n steps of dt: v = -g n dt, y = y0 - g dt² n (n + 1) / 2.
    const float n = float(physics.stepCount()), dt = 0.002f;
    EXPECT_NEAR(b->getComponent<RigidBody>()->velocity().y, -9.81f * n * dt, 1e-3f);
    EXPECT_NEAR(b->position().y, 5.0f - 9.81f * dt * dt * n * (n + 1) / 2, 1e-3f);
}

// ---- forces

TEST_F(PhysicsTest, VelocityChangeIgnoresMassAndImpulseDoesNot) {
    for (float mass : {0.05f, 1.0f, 40.0f}) {
        // The x position grows with the mass, to 0.5, 10 and 400, so the balls of the three rounds
        // stay clear of each other.
        SceneObject* o = ball("b", Vec3(mass * 10, 2, 0), false);
        auto* rb = o->getComponent<RigidBody>();
        rb->setMass(mass);
        rb->addForce(Vec3(2, 0, 0), ForceMode::VelocityChange);
        EXPECT_FLOAT_EQ(rb->velocity().x, 2.0f) << "mass " << mass;
        // Back to zero, so that the impulse is measured alone and not on top of the velocity
        // change.
        rb->setVelocity(Vec3(0.0f));
        rb->addForce(Vec3(2, 0, 0), ForceMode::Impulse);
        // The tolerance is a share of the expected speed, which runs from 40 for the lightest ball
        // down to 0.05 for the heaviest. No step runs in between, so both modes act at once.
        EXPECT_NEAR(rb->velocity().x, 2.0f / mass, 1e-4f * (2.0f / mass)) << "mass " << mass;
    }
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsObjectAndDynamicOneIsTeleported) {
    SceneObject* k = ball("kinematic", Vec3(0, 1, 0));
    auto* krb = k->getComponent<RigidBody>();
    krb->setKinematic(true);
    run(0.1);
    EXPECT_NEAR(k->position().y, 1.0f, 1e-6f);  // no gravity on a kinematic body
    // The object is moved, not the body. The next step has to carry the new place over to the
    // body, which is read below.
    k->setPosition(Vec3(3, 1, 0));
    run(0.01);
    EXPECT_NEAR(krb->position().x, 3.0f, 1e-5f);

    SceneObject* d = ball("dynamic", Vec3(0, 1, 2), false);
    // Normally the body writes its pose to the object. A move made by code must win over that, or
    // the next step would put the ball back at x = 0.
    d->setPosition(Vec3(-2, 1, 2));
    run(0.01);
    EXPECT_NEAR(d->getComponent<RigidBody>()->position().x, -2.0f, 1e-5f);

    // Back to dynamic: the body falls again.
    krb->setKinematic(false);
    // Free fall for 0.2 s is about 0.2 m, from 1.0 down to 0.8, so 0.9 separates falling from
    // standing still.
    run(0.2);
    EXPECT_LT(k->position().y, 0.9f);
}

TEST_F(PhysicsTest, StaticColliderMovedByCodeFollowsItsObject) {
    SceneObject* wall = box("wall", Vec3(0, 0, 5), Vec3(1, 1, 0.1f));
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 20, hit));
    // The wall is 0.1 thick and centred at 5, so its near face is at 4.95. Moved to 8 the face is
    // at 7.95, and with the thickness doubled to 0.2 it comes to 7.9.
    EXPECT_NEAR(hit.distance, 4.95f, 1e-3f);
    wall->setPosition(Vec3(0, 0, 8));
    // The cast asks the physics, which learns of the moved object during a step. The same goes for
    // the scale below.
    run(0.01);
    ASSERT_TRUE(physics.raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 20, hit));
    EXPECT_NEAR(hit.distance, 7.95f, 1e-3f);
    wall->setLocalScale(Vec3(1, 1, 2));  // scale applies to the shape
    run(0.01);
    ASSERT_TRUE(physics.raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 20, hit));
    EXPECT_NEAR(hit.distance, 7.9f, 1e-3f);
}

// ---- hinge

class HingeTest : public PhysicsTest {
protected:
    // A bat 0.6 long along x, hinged at its left end about y.
    HingeJoint* bat(float minDeg, float maxDeg) {
        SceneObject* o = box("bat", Vec3(0.3f, 0.5f, 0), Vec3(0.6f, 0.1f, 0.1f));
        auto* rb = o->addComponent<RigidBody>();
        rb->setUseGravity(false);
        rb->setMass(0.5f);
        auto* h = o->addComponent<HingeJoint>();
        // The anchor is in the bat's own space: 0.3 to the left of a centre at x = 0.3 puts the
        // pivot at x = 0. The bat then swings around its end and not around its middle.
        h->setAnchor(Vec3(-0.3f, 0, 0));
        h->setAxis(Vec3(0, 1, 0));
        h->setUseLimits(true);
        h->setLimits({minDeg, maxDeg});
        // The spring pulls towards angle 0 and is damped, so the bat settles there whenever no
        // motor drives it.
        h->setSpring({20.0f, 0.5f, 0.0f});
        h->setUseSpring(true);
        return h;
    }
};

TEST_F(HingeTest, MotorSwingsToTheLimitAndHoldsThereThenSpringBringsItBack) {
    struct Case {
        float targetVelocity;
        float expectedDeg;
    };
    for (const Case c : {Case{1500.0f, 50.0f}, Case{-1500.0f, -30.0f}}) {
        // This only sets the step times again. The bat destroyed at the end of the loop is what
        // makes room for the next one.
        SetUp();
        HingeJoint* h = bat(-30.0f, 50.0f);
        run(0.05);
        EXPECT_NEAR(h->angle(), 0.0f, 0.5f) << "the spring holds the rest angle";
        // At 1500 degrees a second the 50 degrees take about 0.033 s, so 0.1 s is enough even with
        // the time needed to speed up. The spring is still on, and the motor has to overcome it.
        h->setMotor({c.targetVelocity, 50.0f});
        h->setUseMotor(true);
        run(0.1);
        EXPECT_NEAR(h->angle(), c.expectedDeg, 1.5f) << "swung within 0.1 s";
        run(0.5);
        EXPECT_NEAR(h->angle(), c.expectedDeg, 1.5f) << "held at the limit";
        // The motor still asks for full speed here, so a speed near zero shows that the limit is
        // what holds the bat.
        EXPECT_NEAR(h->velocity(), 0.0f, 5.0f);
        // The object shows the hinge angle about the axis, in the documented sense.
        const Quat expected = glm::angleAxis(h->angle() * kDegToRad, Vec3(0, 1, 0));
        // A quaternion and its negative are the same rotation, so the dot product may come out
        // near 1 or near -1. Its absolute value treats both as a match.
        EXPECT_GT(std::fabs(glm::dot(h->object().rotation(), expected)), 0.9999f);

        // With the motor off the spring is left alone with the bat. It gets 1.5 s, far longer than
        // the swing, because it has to return and settle.
        h->setUseMotor(false);
        run(1.5);
        EXPECT_NEAR(h->angle(), 0.0f, 2.0f) << "back at rest under the spring";
        world.destroyImmediate(&h->object());
    }
}

// A bat made already turned (a right flipper on a sloped table) reads 0 where it was
// made and keeps that pose under its spring; its limits count from there too.
// A spinner's flap: its motor stays on, and between spins its target is 0.
TEST_F(HingeTest, MotorHoldingStillLetsTheBodySleepAndANewTargetWakesIt) {
    // Spring and limits are switched off below, which leaves the motor as the only thing acting on
    // the joint.
    HingeJoint* h = bat(-180.0f, 180.0f);
    h->setUseSpring(false);
    h->setUseLimits(false);
    // A target of 0 makes the motor a brake. It is switched on but has nothing to move, and that
    // must not count as activity that keeps the body awake.
    h->setMotor({0.0f, 50.0f});
    h->setUseMotor(true);
    RigidBody* rb = h->object().getComponent<RigidBody>();
    run(0.5);
    EXPECT_FALSE(rb->isSleeping()) << "not before the time at rest has passed";
    run(3.0);
    EXPECT_TRUE(rb->isSleeping()) << "at rest with nothing to do";
    // The angle is kept, because the turn is measured from wherever the bat came to rest.
    const float rest = h->angle();

    // Nothing touches the bat and no force is added, so changing the motor has to wake the body by
    // itself. A body left asleep would not turn at all.
    h->setMotor({720.0f, 50.0f});
    run(0.25);
    EXPECT_FALSE(rb->isSleeping());
    // A quarter of a second at 720 degrees a second is up to 180 degrees, so 20 is an easy mark
    // for a bat that moves and out of reach for one that sleeps.
    EXPECT_GT(std::fabs(h->angle() - rest), 20.0f) << "turned again";
    EXPECT_NEAR(h->velocity(), 720.0f, 40.0f);
}

TEST_F(HingeTest, AngleCountsFromThePoseTheJointWasMadeIn) {
    HingeJoint* h = bat(0.0f, 50.0f);
    world.destroyImmediate(&h->object());
    SceneObject* o = box("turned", Vec3(0.3f, 0.5f, 0), Vec3(0.6f, 0.1f, 0.1f));
    const Quat start = quatFromEulerDegrees(Vec3(-7.0f, 150.0f, 0.0f));
    // The turn comes before the joint is added, as the joint takes the pose at its making for
    // angle 0. Turned afterwards, the bat would start away from its rest angle.
    o->setRotation(start);
    auto* rb = o->addComponent<RigidBody>();
    rb->setUseGravity(false);
    rb->setMass(0.5f);
    h = o->addComponent<HingeJoint>();
    h->setAxis(Vec3(0, 1, 0));
    h->setUseLimits(true);
    h->setLimits({0.0f, 50.0f});
    h->setSpring({20.0f, 0.5f, 0.0f});
    h->setUseSpring(true);
    run(0.2);
    EXPECT_NEAR(h->angle(), 0.0f, 0.5f);
    // The angle alone could read 0 in a wrong pose, so the rotation itself is compared with the
    // start.
    EXPECT_GT(std::fabs(glm::dot(o->rotation(), start)), 0.9999f) << "the bat stays where it was made";
    h->setMotor({1500.0f, 50.0f});
    h->setUseMotor(true);
    run(0.2);
    EXPECT_NEAR(h->angle(), 50.0f, 1.5f) << "the stop is 50 degrees from the start pose";
}

TEST_F(HingeTest, HingeToAnotherBodyMeasuresTheRelativeAngle) {
    // The base reaches from x = -0.1 to 0.1 and the bat starts at x = 0, so they overlap at the
    // pivot. The bat must still be free to swing.
    SceneObject* base = box("base", Vec3(0, 0.5f, 0), Vec3(0.2f, 0.2f, 0.2f));
    auto* brb = base->addComponent<RigidBody>();
    // A kinematic base isn't pushed back by the motor, so the whole swing shows up in the bat.
    brb->setKinematic(true);
    HingeJoint* h = bat(-45.0f, 45.0f);
    h->setConnectedBody(brb);
    h->setUseSpring(false);
    h->setMotor({600.0f, 20.0f});
    h->setUseMotor(true);
    // 600 degrees a second would make 180 degrees in this time, so the bat is at its limit of 45
    // well before the end.
    run(0.3);
    EXPECT_NEAR(h->angle(), 45.0f, 1.5f);
    // Turning the kinematic base carries the bat with it; the hinge angle stays.
    base->setRotation(glm::angleAxis(0.5f, Vec3(0, 1, 0)));
    run(0.3);
    EXPECT_NEAR(h->angle(), 45.0f, 2.0f);
}

// ---- contacts

TEST_F(PhysicsTest, ContactHooksRunBeginStayEndWithNormalsIntoEachReceiver) {
    SceneObject* f = floor();
    auto* floorRec = f->addComponent<ContactRecorder>();
    SceneObject* b = ball("ball", Vec3(0, 0.6f, 0));
    b->getComponent<RigidBody>()->setVelocity(Vec3(0, -3, 0));
    auto* ballRec = b->addComponent<ContactRecorder>();
    Vec3 impact(0.0f);
    // One step for each round, so the loop ends with the step that made contact. The speed is read
    // before the round, so it is one step old. Gravity adds about 0.02 in a step, which is inside
    // the tolerance of 0.05 used below.
    for (int i = 0; i < 200 && !floorRec->first("begin"); ++i) {
        impact = ballRec->lastVelocityBeforeStep;
        run(0.002, 0.002f);
    }
    // Half a second of rest gives many stay hooks. The ball is then lifted well clear of the floor
    // to end the contact, and the short run after it is too brief for a fall back down.
    run(0.5);
    b->getComponent<RigidBody>()->setPosition(Vec3(0, 3, 0));
    run(0.05);

    // Both sides must hear the same story: one begin first, stays in between, one end last.
    for (ContactRecorder* rec : {floorRec, ballRec}) {
        ASSERT_FALSE(rec->heard.empty());
        EXPECT_EQ(rec->heard.front().kind, "begin");
        EXPECT_EQ(rec->count("begin"), 1);
        EXPECT_GT(rec->count("stay"), 10);
        EXPECT_EQ(rec->count("end"), 1);
        EXPECT_EQ(rec->heard.back().kind, "end");
    }
    const Heard& onFloor = *floorRec->first("begin");
    const Heard& onBall = *ballRec->first("begin");
    // From the other body into the receiver's own volume.
    EXPECT_NEAR(onFloor.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(onBall.normal.y, 1.0f, 1e-3f);
    // Impact speed as it was before the step stopped the ball; other minus this.
    EXPECT_LT(impact.y, -3.0f);
    // The floor stands still, so for its hook the difference is the velocity of the ball, pointing
    // down. For the ball's own hook it is the same speed with the sign turned.
    EXPECT_NEAR(onFloor.relativeVelocity.y, impact.y, 0.05f);
    EXPECT_NEAR(onBall.relativeVelocity.y, -impact.y, 0.05f);
    EXPECT_EQ(onFloor.other, "ball");
    EXPECT_EQ(onFloor.otherBody, b->getComponent<RigidBody>());
    EXPECT_EQ(onFloor.otherCollider, b->getComponent<SphereCollider>());
    EXPECT_EQ(onBall.other, "floor");
    // The floor is a collider without a RigidBody, so there is no body to report.
    EXPECT_EQ(onBall.otherBody, nullptr);
    EXPECT_GE(onBall.points, 1u);
}

TEST_F(PhysicsTest, TriggerReportsOneEnterAndOneExitAndLetsTheBallThrough) {
    SceneObject* t = box("gate", Vec3(1, 0.5f, 0), Vec3(0.2f, 1, 1));
    t->getComponent<BoxCollider>()->setTrigger(true);
    auto* gateRec = t->addComponent<ContactRecorder>();
    SceneObject* b = ball("ball", Vec3(0, 0.5f, 0), false);
    auto* ballRec = b->addComponent<ContactRecorder>();
    // At 2 m/s the ball covers 2 m in the second. It touches the gate from about x = 0.77 to 1.23,
    // which is long enough for stay hooks between the enter and the exit.
    b->getComponent<RigidBody>()->setVelocity(Vec3(2, 0, 0));
    run(1.0);

    EXPECT_NEAR(b->position().x, 2.0f, 0.01f) << "a trigger does not stop the ball";
    EXPECT_EQ(gateRec->count("enter"), 1);
    EXPECT_EQ(gateRec->count("exit"), 1);
    EXPECT_GT(gateRec->count("stay-trigger"), 0);
    // A trigger must report through the trigger hooks alone, never as a contact.
    EXPECT_EQ(gateRec->count("begin"), 0);
    EXPECT_EQ(gateRec->heard.front().kind, "enter");
    EXPECT_EQ(gateRec->heard.back().kind, "exit");
    EXPECT_EQ(gateRec->first("enter")->other, "ball");
    EXPECT_EQ(ballRec->count("enter"), 1);
    // The ball is not a trigger itself, yet it hears of the gate too: the hooks go to both sides.
    EXPECT_EQ(ballRec->first("enter")->other, "gate");
}

TEST_F(PhysicsTest, TriggerSwitchedToSolidAtRunTimeStopsTheBall) {
    SceneObject* pad = box("pad", Vec3(0, 0, 0), Vec3(2, 0.1f, 2));
    auto* collider = pad->getComponent<BoxCollider>();
    collider->setTrigger(true);
    SceneObject* b = ball("ball", Vec3(0, 0.5f, 0));
    auto* ballRec = b->addComponent<ContactRecorder>();
    // Falling freely for 0.6 s takes the ball down about 1.8 m, far below the pad.
    run(0.6);
    EXPECT_LT(b->position().y, -0.3f) << "fell through the trigger";
    EXPECT_EQ(ballRec->count("enter"), 1);

    // The collider is switched in a running world, after it has already worked as a trigger. The
    // change has to reach the physics for the second drop to end differently.
    collider->setTrigger(false);
    auto* rb = b->getComponent<RigidBody>();
    rb->setPosition(Vec3(0, 0.5f, 0));
    // The ball still has its speed from the first fall, and without this it would hit the pad much
    // harder than in a drop from rest.
    rb->setVelocity(Vec3(0.0f));
    run(0.6);
    // Half the pad's thickness plus the radius: 0.05 + 0.135 = 0.185.
    EXPECT_NEAR(b->position().y, 0.05f + kBallRadius, 0.01f) << "rests on the now solid pad";
    EXPECT_EQ(ballRec->count("begin"), 1);
}

TEST_F(PhysicsTest, IgnoredLayerPairsDoNotCollide) {
    struct Case {
        int ballLayer, floorLayer;
        int ignoreA, ignoreB;
        bool fallsThrough;
    };
    const Case cases[] = {
        {9, 8, 9, 8, true},    // the flipper's pairs
        {9, 8, 8, 9, true},    // either order
        {9, 0, 9, 8, false},   // another pair still collides
        {3, 3, 3, 3, true},    // a layer with itself
    };
    for (const Case& c : cases) {
        // Ignored pairs belong to the physics world, so each case gets its own engine and can't
        // inherit a pair from the one before.
        Engine e;
        e.setFixedDeltaTime(0.002f);
        e.physics().ignoreLayerCollision(c.ignoreA, c.ignoreB);
        // Asked with the layers the other way round, since the order of a pair must not matter.
        EXPECT_TRUE(e.physics().layersIgnored(c.ignoreB, c.ignoreA));
        SceneObject* f = e.world().createObject("floor");
        f->setLayer(c.floorLayer);
        f->addComponent<BoxCollider>()->setSize(Vec3(2, 0.1f, 2));
        SceneObject* b = e.world().createObject("ball");
        b->setLayer(c.ballLayer);
        b->setPosition(Vec3(0, 0.5f, 0));
        b->addComponent<SphereCollider>()->setRadius(kBallRadius);
        b->addComponent<RigidBody>();
        e.runFor(0.6, 1.0f / 120.0f);
        // A ball that falls through is far below -0.2 after 0.6 s, and one that is stopped rests
        // at 0.185, so the two outcomes can't be confused.
        EXPECT_EQ(b->position().y < -0.2f, c.fallsThrough) << c.ballLayer << "/" << c.floorLayer;
    }
    physics.ignoreLayerCollision(4, 5);
    // The false takes the pair back out, and it is named in the other order than when it was put
    // in.
    physics.ignoreLayerCollision(5, 4, false);
    EXPECT_TRUE(physics.layersCollide(4, 5));
}

TEST_F(PhysicsTest, DestroyingOrDeactivatingInsideAContactHookIsSafe) {
    // The bumper destroys the ball on contact: the ball's own hook is skipped,
    // its body leaves the world at once, and nothing more is heard of it.
    SceneObject* bumper = box("bumper", Vec3(0, 0, 0), Vec3(1, 0.1f, 1));
    auto* bumperRec = bumper->addComponent<ContactRecorder>();
    bumperRec->destroyOtherOnBegin = true;
    SceneObject* b = ball("ball", Vec3(0, 0.3f, 0));
    auto* ballRec = b->addComponent<ContactRecorder>();
    // The reference turns false once the ball is destroyed, so the loop can ask about the ball
    // without touching a pointer that may no longer be valid.
    const ObjectRef ref(b);
    const int bodies = physics.bodyCount();
    // Single steps, so the checks below see the world right after the hit, with at most 300 of
    // them if the hit never comes.
    for (int i = 0; i < 300 && ref; ++i) run(0.002, 0.002f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(bumperRec->count("begin"), 1);
    // The count was taken with the ball in the world, so one less means that its body is gone and
    // not just its object.
    EXPECT_EQ(physics.bodyCount(), bodies - 1);
    run(0.1);
    EXPECT_EQ(bumperRec->heard.size(), 1u) << "no stay or end for a destroyed ball";
    (void)ballRec;

    // A ball that destroys itself, and one that deactivates the floor.
    SceneObject* self = ball("self", Vec3(3, 0.3f, 0));
    box("floor2", Vec3(3, 0, 0), Vec3(1, 0.1f, 1));
    // The destroyed object is the one whose hook is running, so it has to stay usable until that
    // hook returns.
    self->addComponent<ContactRecorder>()->destroySelfOnBegin = true;
    const ObjectRef selfRef(self);
    run(0.5);
    EXPECT_FALSE(selfRef);

    SceneObject* floor3 = box("floor3", Vec3(-3, 0, 0), Vec3(1, 0.1f, 1));
    SceneObject* third = ball("third", Vec3(-3, 0.3f, 0));
    auto* thirdRec = third->addComponent<ContactRecorder>();
    // Here the static side goes away while a body is touching it, and the ball must fall on
    // through the place where the floor was.
    thirdRec->deactivateOtherOnBegin = true;
    run(0.5);
    EXPECT_FALSE(floor3->activeInHierarchy());
    EXPECT_EQ(thirdRec->count("begin"), 1);
    EXPECT_EQ(thirdRec->count("end"), 0) << "a collider leaving the world ends silently";
    EXPECT_LT(third->position().y, -0.3f) << "the deactivated floor is out of the world";
}

// What the watches of one scene saw; kept outside them, as destroyed ones are deleted.
struct HookTally {
    int acts = 0;                   // destroys and switch-offs done
    std::vector<std::string> late;  // "receiver <- other" for hooks to or about what went
};

// Notes the hooks delivered to or about an object that a hook before them in
// the same step destroyed or switched off. On its first hook it may destroy or
// switch off the other side, or destroy its own object.
class LivenessWatch : public Behaviour {
    PLATFORM_CLASS(LivenessWatch)
public:
    // DestroyOther and DeactivateOther strike the object on the far side of the contact,
    // DestroySelf the watch's own.
    enum class Act { None, DestroyOther, DeactivateOther, DestroySelf };
    Act act = Act::None;
    // Has to be set before the first step, as the hooks use it without asking whether it is there.
    // All watches of a scene share one tally.
    HookTally* tally = nullptr;

    void onContactBegin(const Contact& c) override { hear(*c.collider); }
    void onContactStay(const Contact& c) override { hear(*c.collider); }
    void onContactEnd(const Contact& c) override { hear(*c.collider); }
    void onTriggerEnter(Collider& o) override { hear(o); }
    void onTriggerStay(Collider& o) override { hear(o); }
    void onTriggerExit(Collider& o) override { hear(o); }

private:
    // A destroyed object can still be read for a while, marked as pending, so being gone has to be
    // asked for and doesn't show in the pointer.
    static bool gone(const SceneObject& o) { return o.isPendingDestroy() || !o.activeInHierarchy(); }
    // The check for late hooks comes before the act, so a watch doesn't report the very hook in
    // which it acts. It also looks at the collider, which can be out of use while its object is
    // still active.
    void hear(Collider& other) {
        if (gone(object()) || gone(other.object()) || !other.isActiveAndEnabled())
            tally->late.push_back(object().name() + " <- " + other.object().name());
        // One act for each watch. When two watches are both set to act and the tally still shows
        // one, the second one was never called.
        if (acted_ || act == Act::None) return;
        acted_ = true;
        ++tally->acts;
        if (act == Act::DestroyOther) world().destroy(&other.object());
        if (act == Act::DeactivateOther) other.object().setActive(false);
        if (act == Act::DestroySelf) world().destroy(&object());
    }
    bool acted_ = false;
};

PLATFORM_REGISTER(LivenessWatch) {}

// A ball touching two volumes in one step, whose hooks destroy or switch off one
// side: the rest of that step's hooks never reach, or speak of, what went.
TEST(ContactLiveness, AHookMayDestroyEitherSideAndTheStepsOtherHooksSkipIt) {
    using Act = LivenessWatch::Act;
    struct Case {
        const char* what;
        bool solid;                          // bumpers, else triggers
        std::vector<std::vector<Act>> boxes;  // the watches on each box, in order
        Act ballAct;
        bool ballStays;
    };
    const Case cases[] = {
        {"a trigger destroys the ball inside two", false, {{Act::DestroyOther}, {Act::DestroyOther}}, Act::None, false},
        {"the first of two behaviours destroys the ball", false, {{Act::DestroyOther, Act::None}}, Act::None, false},
        {"the ball destroys itself inside two triggers", false, {{Act::None}, {Act::None}}, Act::DestroySelf, false},
        {"a trigger switches the ball off", false, {{Act::DeactivateOther}, {Act::DeactivateOther}}, Act::None, false},
        {"a bumper destroys the ball resting on two", true, {{Act::DestroyOther}, {Act::DestroyOther}}, Act::None, false},
        {"the ball destroys the first of two bumpers", true, {{Act::None}, {Act::None}}, Act::DestroyOther, true},
    };
    // In the first case both boxes hold the ball and both would destroy it. The hook of whichever
    // comes first does so, the other must then be skipped, and the tally ends with one act and an
    // empty late list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        e.setFixedDeltaTime(0.002f);
        World& w = e.world();
        // The ball first, so each of its pairs delivers to the ball before the box.
        SceneObject* ball = w.createObject("ball");
        // On bumpers the centre is at 0.13, so the ball starts 5 mm deep in the boxes, whose tops
        // are at y = 0. It touches both from the first step, and with gravity off nothing else has
        // to bring it there.
        ball->setPosition(Vec3(0, c.solid ? kBallRadius - 0.005f : 0.0f, 0));
        ball->addComponent<SphereCollider>()->setRadius(kBallRadius);
        ball->addComponent<RigidBody>()->setUseGravity(false);
        HookTally tally;
        auto* ballWatch = ball->addComponent<LivenessWatch>();
        ballWatch->act = c.ballAct;
        ballWatch->tally = &tally;
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            SceneObject* box = w.createObject("box" + std::to_string(i));
            const float x = i == 0 ? -0.5f : 0.5f;  // side by side, meeting under the ball
            // Solid boxes are 1 wide and centred at -0.5 and 0.5, so they meet at x = 0. Triggers
            // are 0.4 wide and centred at -0.1 and 0.1, so they overlap and the ball in the middle
            // is inside both.
            box->setPosition(c.solid ? Vec3(x, -0.05f, 0) : Vec3(x * 0.2f, 0, 0));
            auto* collider = box->addComponent<BoxCollider>();
            collider->setSize(c.solid ? Vec3(1, 0.1f, 1) : Vec3(0.4f));
            collider->setTrigger(!c.solid);
            for (Act act : c.boxes[i]) {
                auto* watch = box->addComponent<LivenessWatch>();
                watch->act = act;
                watch->tally = &tally;
            }
        }
        const ObjectRef ballRef(ball);
        // Each frame is one step. The steps after the first would show late hooks that come in a
        // following step.
        for (int i = 0; i < 20; ++i) e.runFrame(0.002f);
        EXPECT_EQ(tally.acts, 1) << "the first hook to hear of the other side acted, and only it";
        EXPECT_EQ(tally.late, std::vector<std::string>{});
        // The reference is asked first, because the plain pointer must not be used once the ball
        // has been deleted.
        EXPECT_EQ(ballRef && ball->activeInHierarchy(), c.ballStays);
    }
}

// ---- continuous collision

// Fires 24 shots at 25 units/s at a wall 0.1 thick; returns how many got through.
int shotsThroughThinWall(float step, bool continuous) {
    int passed = 0;
    for (int shot = 0; shot < 24; ++shot) {
        Engine e;
        e.setFixedDeltaTime(step);
        // With the limit equal to the step, a frame never runs more than one step, and the loop
        // below counts steps exactly.
        e.setMaximumDeltaTime(step);
        SceneObject* wall = e.world().createObject("wall");
        wall->setPosition(Vec3(0, 0, 2));
        wall->addComponent<BoxCollider>()->setSize(Vec3(6, 1, 0.1f));
        SceneObject* b = e.world().createObject("ball");
        b->addComponent<SphereCollider>()->setRadius(kBallRadius);
        auto* rb = b->addComponent<RigidBody>();
        rb->setUseGravity(false);
        rb->setContinuousCollision(continuous);
        // Start offsets spread over one step of travel; directions up to 35 degrees off square.
        const float a = (float(shot % 8) - 3.5f) * 10.0f * kDegToRad;
        // At 60 steps a second a step covers 0.417 m, more than the 0.37 m of wall and ball
        // together. Shot n starts n/24 of a step further back, so without continuous collision
        // some shots have no step at which they touch the wall.
        b->setPosition(Vec3(0, 0, -float(shot) * 25.0f * step / 24.0f));
        rb->setVelocity(Vec3(std::sin(a), 0, std::cos(a)) * 25.0f);
        // The shots fly for 0.4 s, which is 10 m at this speed, while the wall is less than 3 m
        // away even for the most slanted one.
        for (int i = 0; i < int(0.4f / step); ++i) e.runFrame(step);
        // Past the middle of the wall counts as through; a ball that was stopped stays on the near
        // side.
        passed += b->position().z > 2.0f;
    }
    return passed;
}

TEST_F(PhysicsTest, FastBallDoesNotPassThroughAThinWall) {
    for (float step : {1.0f / 60.0f, 1.0f / 120.0f, 0.002f}) EXPECT_EQ(shotsThroughThinWall(step, true), 0) << "step " << step;
    // The same shots without continuous collision do get through at 60 steps a
    // second, so the check above can fail.
    EXPECT_GT(shotsThroughThinWall(1.0f / 60.0f, false), 0);
}

// ---- ray casts

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderInTheMask) {
    SceneObject* nearWall = box("near", Vec3(0, 0, 3), Vec3(1, 1, 0.2f));
    nearWall->setLayer(2);
    box("far", Vec3(0, 0, 6), Vec3(1, 1, 0.2f));
    SceneObject* sensor = box("sensor", Vec3(0, 0, 1.5f), Vec3(1, 1, 0.2f));
    sensor->getComponent<BoxCollider>()->setTrigger(true);
    // Four things stand in line along z: sensor at 1.5, near at 3, ball at 4.5 and far at 6. Each
    // case takes some of them out of the running, and the next one must be found.
    SceneObject* b = ball("ball", Vec3(0, 0, 4.5f), false);

    struct Case {
        const char* name;
        Vec3 direction;
        float maxDistance;
        // One bit for each layer. Clearing bit 2 hides the near wall, which is on layer 2, so the
        // ray goes on to the ball at 4.5 - 0.135.
        uint32_t mask;
        bool triggers;
        const char* expected;  // nullptr: a miss
        float distance;
    };
    const Case cases[] = {
        {"nearest", {0, 0, 1}, 100, kAllLayers, false, "near", 2.9f},
        {"trigger counted", {0, 0, 1}, 100, kAllLayers, true, "sensor", 1.4f},
        {"masked out", {0, 0, 1}, 100, ~(1u << 2), false, "ball", 4.5f - kBallRadius},
        {"too short", {0, 0, 1}, 2.5f, kAllLayers, false, nullptr, 0},
        {"away", {0, 0, -1}, 100, kAllLayers, false, nullptr, 0},
        {"unnormalised", {0, 0, 7}, 100, kAllLayers, false, "near", 2.9f},
        {"zero direction", {0, 0, 0}, 100, kAllLayers, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = physics.raycast(Vec3(0, 0, 0), c.direction, c.maxDistance, hit, c.mask, c.triggers);
        // An assert, because the fields of the hit mean something only after a hit. A miss skips
        // the rest of the checks.
        ASSERT_EQ(got, c.expected != nullptr) << c.name;
        if (!got) continue;
        EXPECT_EQ(hit.object->name(), c.expected) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f) << c.name;
        // The ray starts at 0 and runs along z, so the z of the point equals the distance. The
        // direction of length 7 must give 2.9 too: distances are in world units, not in lengths of
        // the direction.
        EXPECT_NEAR(hit.point.z, c.distance, 2e-3f) << c.name;
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << c.name;
    }
    RaycastHit hit;
    // Starting at z = 4, behind the near wall, leaves the ball as the first thing in the way.
    ASSERT_TRUE(physics.raycast(Vec3(0, 0, 4), Vec3(0, 0, 1), 100, hit));
    EXPECT_EQ(hit.rigidBody, b->getComponent<RigidBody>());
    EXPECT_EQ(hit.collider, b->getComponent<SphereCollider>());
}

TEST_F(PhysicsTest, RaycastForTagAnswersAsTheFullCastWouldForTheTaggedBody) {
    box("wall", Vec3(0, 0, 3), Vec3(1, 1, 0.2f));
    SceneObject* tagged = ball("tagged", Vec3(0, 0, 4.5f), false);
    tagged->setTag("Ball");
    ball("plain", Vec3(2, 0, 4.5f), false);

    struct Case {
        const char* name;
        Vec3 origin, direction;
        // The near side of the ball is at 4.365, so from z = 4 the ray needs 0.365. The limits of
        // 0.3 and 0.4 lie on either side of that.
        float maxDistance;
        bool expected;
    };
    // The offset is 0.133 against a radius of 0.135, so a test that is even slightly too strict
    // would miss the ball.
    const float graze = kBallRadius - 0.002f;  // passes just inside the ball's edge
    const Case cases[] = {
        {"wall in front", {0, 0, 0}, {0, 0, 1}, 100, false},
        {"clear view", {0, 0, 4}, {0, 0, 1}, 100, true},
        {"from behind", {0, 0, 8}, {0, 0, -1}, 100, true},
        {"too short", {0, 0, 4}, {0, 0, 1}, 0.3f, false},
        {"just long enough", {0, 0, 4}, {0, 0, 1}, 0.4f, true},
        {"grazing", {graze, 0, 4}, {0, 0, 1}, 100, true},
        {"passing by", {kBallRadius + 0.01f, 0, 4}, {0, 0, 1}, 100, false},
        {"untagged body", {2, 0, 4}, {0, 0, 1}, 100, false},
        {"across both", {3, 0, 4.5f}, {-1, 0, 0}, 100, false},  // the plain one is nearer
        {"zero direction", {0, 0, 4}, {0, 0, 0}, 100, false},
    };
    for (const Case& c : cases) {
        RaycastHit full, tagHit;
        // The full cast is the measure: the tag search may take a shorter way to its answer, but
        // the answer must be the same.
        const bool cast = physics.raycast(c.origin, c.direction, c.maxDistance, full);
        const bool got = physics.raycastForTag(c.origin, c.direction, c.maxDistance, "Ball", tagHit);
        EXPECT_EQ(got, c.expected) << c.name;
        // The object is looked at only if the full cast hit something, since after a miss it may
        // not be set.
        EXPECT_EQ(got, cast && full.object->compareTag("Ball")) << c.name;
        if (got) {
            EXPECT_EQ(tagHit.rigidBody, tagged->getComponent<RigidBody>()) << c.name;
            EXPECT_NEAR(tagHit.distance, full.distance, 1e-6f) << c.name;
        }
    }

    // The body is looked for where the physics holds it, which a step brings
    // up to a move made by code.
    tagged->setPosition(Vec3(0, 0, 6));
    RaycastHit hit;
    run(0.01);
    ASSERT_TRUE(physics.raycastForTag(Vec3(0, 0, 5), Vec3(0, 0, 1), 1.0f, "Ball", hit));
    EXPECT_NEAR(hit.distance, 1.0f - kBallRadius, 2e-3f);
    // This ray ends at z = 4.5 and would hit the ball where it used to be, so a miss shows that
    // the old place was given up.
    EXPECT_FALSE(physics.raycastForTag(Vec3(0, 0, 4), Vec3(0, 0, 1), 0.5f, "Ball", hit));
}

TEST_F(PhysicsTest, DisabledOrInactiveCollidersLeaveTheWorldAtOnce) {
    SceneObject* wall = box("wall", Vec3(0, 0, 3), Vec3(1, 1, 0.2f));
    RaycastHit hit;
    const int objects = physics.collisionObjectCount();
    // No step runs anywhere in this test. Every change has to reach the physics inside the call
    // that makes it, or the cast right after would still find the wall.
    wall->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(physics.raycast(Vec3(0.0f), Vec3(0, 0, 1), 10, hit));
    EXPECT_EQ(physics.collisionObjectCount(), objects - 1);
    wall->getComponent<BoxCollider>()->setEnabled(true);
    EXPECT_TRUE(physics.raycast(Vec3(0.0f), Vec3(0, 0, 1), 10, hit));
    wall->setActive(false);
    EXPECT_FALSE(physics.raycast(Vec3(0.0f), Vec3(0, 0, 1), 10, hit));
    // The wall is shown again before it is destroyed, so the last miss comes from the destruction
    // and not from its being hidden.
    wall->setActive(true);
    world.destroy(wall);
    EXPECT_FALSE(physics.raycast(Vec3(0.0f), Vec3(0, 0, 1), 10, hit));
}

TEST_F(PhysicsTest, ChildCollidersJoinTheBodyAndReturnToStaticWithoutIt) {
    SceneObject* root = world.createObject("root");
    root->setPosition(Vec3(0, 2, 0));
    SceneObject* child = world.createObject("arm", root);
    child->setLocalPosition(Vec3(1, 0, 0));
    child->addComponent<BoxCollider>()->setSize(Vec3(0.2f));
    // The body is added to the root after the child already has its collider, so the collider must
    // move over from standing alone to being part of the body.
    auto* rb = root->addComponent<RigidBody>();
    EXPECT_EQ(child->getComponent<BoxCollider>()->attachedRigidBody(), rb);
    RaycastHit hit;
    // The ray comes straight down at x = 1, where only the arm is, because the root has no shape
    // of its own.
    ASSERT_TRUE(physics.raycast(Vec3(1, 5, 0), Vec3(0, -1, 0), 10, hit));
    EXPECT_EQ(hit.object, root) << "a hit on a body's child collider reports the body's object";
    EXPECT_EQ(hit.rigidBody, rb);
    run(0.3);
    // In 0.3 s the body falls about 0.44 m, which takes the arm from 2 to roughly 1.56.
    EXPECT_LT(child->position().y, 1.7f) << "the child moves with the falling body";
    // Without its body the collider must become static again: it stays where it is, can still be
    // hit, and now reports its own object.
    rb->setEnabled(false);
    EXPECT_EQ(child->getComponent<BoxCollider>()->attachedRigidBody(), nullptr);
    const float y = child->position().y;
    run(0.1);
    EXPECT_FLOAT_EQ(child->position().y, y);
    ASSERT_TRUE(physics.raycast(Vec3(1, 5, 0), Vec3(0, -1, 0), 10, hit));
    EXPECT_EQ(hit.object, child);
}

// ---- scene data

TEST_F(PhysicsTest, ComponentsReadTheirFieldsFromSceneData) {
    AssetStore store;
    testing_support::RecordingContext ctx(store);
    const ClassInfo* info = ClassRegistry::instance().find("HingeJoint");
    ASSERT_NE(info, nullptr);
    // The joint is made through the registry, as scene loading would need, and belongs to no
    // object. Its fields can be read into it all the same.
    auto joint = info->create();
    info->findField("motor")->read(*joint, nlohmann::json{{"targetVelocity", 900}, {"force", 40}}, ctx);
    info->findField("limits")->read(*joint, nlohmann::json{{"min", -20}, {"max", 35}}, ctx);
    // An unknown name inside the data is reported to the context as an error, but the known ones
    // beside it are still read, as the value of 2 below shows.
    info->findField("spring")->read(*joint, nlohmann::json{{"spring", 2}, {"damper", 0.1}, {"bogus", 1}}, ctx);
    auto& h = static_cast<HingeJoint&>(*joint);
    EXPECT_EQ(h.motor(), (JointMotor{900, 40}));
    EXPECT_EQ(h.limits(), (JointLimits{-20, 35}));
    EXPECT_FLOAT_EQ(h.spring().spring, 2.0f);
    // Exactly one error, so the motor and limits read before it added none.
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_NE(ctx.errors[0].find("bogus"), std::string::npos);

    const ClassInfo* box = ClassRegistry::instance().find("BoxCollider");
    auto c = box->create();
    box->findField("material")->read(*c, nlohmann::json{{"friction", 0.2}, {"bounciness", 0.8}}, ctx);
    EXPECT_EQ(static_cast<BoxCollider&>(*c).material(), (PhysicsMaterial{0.2f, 0.8f}));
}

TEST_F(PhysicsTest, BouncinessBelowTheBounceThresholdGivesNoBounce) {
    // Restitution applies to fast impacts and not to slow ones.
    physics.setBounceThreshold(1.0f);
    struct Case {
        // The two speeds lie on either side of the threshold of 1.
        float speed;
        bool bounces;
    };
    for (const Case c : {Case{3.0f, true}, Case{0.5f, false}}) {
        SetUp();
        SceneObject* pad = box("pad", Vec3(c.speed * 10, 0, 0), Vec3(1, 0.1f, 1));
        // Ball and pad both get full bounciness and no friction, so a missing bounce can come only
        // from the threshold.
        pad->getComponent<BoxCollider>()->setMaterial({0.0f, 1.0f});
        SceneObject* b = ball("b", Vec3(c.speed * 10, 0.25f, 0), false);
        b->getComponent<SphereCollider>()->setMaterial({0.0f, 1.0f});
        auto* rb = b->getComponent<RigidBody>();
        rb->setVelocity(Vec3(0, -c.speed, 0));
        // The gap between ball and pad is 0.25 - 0.135 - 0.05 = 0.065. The slow ball needs 0.13 s
        // to cross it and the fast one 0.02 s, so both have hit before the check.
        run(0.2);
        // A bounce has to return more than half of the impact speed upwards. Without gravity a
        // ball that doesn't bounce is left with almost none.
        EXPECT_EQ(rb->velocity().y > 0.5f * c.speed, c.bounces) << "speed " << c.speed << " vy " << rb->velocity().y;
        world.destroyImmediate(b);
        world.destroyImmediate(pad);
    }
}

}  // namespace

namespace {

TEST_F(PhysicsTest, MeshColliderIsHitOnItsSurfaceAsTrianglesOrHull) {
    // The same cube is tried as plain triangles and as a convex hull, and both forms must give the
    // same distances.
    for (bool convex : {false, true}) {
        SetUp();
        SceneObject* o = world.createObject(convex ? "hull" : "triangles");
        o->setPosition(Vec3(0, 0, 3));
        // The cube has sides of 1, so the scale of 2 puts its faces 1 from the centre. The near
        // one is at z = 2 and the top one at y = 1. An unscaled mesh would be hit at 2.5.
        o->setLocalScale(Vec3(2.0f));
        auto* m = o->addComponent<MeshCollider>();
        m->setConvex(convex);
        m->setMesh(primitiveMesh(MeshPrimitive::Cube));
        RaycastHit hit;
        ASSERT_TRUE(physics.raycast(Vec3(0.0f), Vec3(0, 0, 1), 10, hit)) << o->name();
        EXPECT_NEAR(hit.distance, 2.0f, 4e-3f) << o->name();  // the scaled cube's near face
        EXPECT_EQ(hit.collider, m);
        // A ball dropped on it comes to rest on its top face.
        SceneObject* b = ball("ball", Vec3(0, 1.5f, 3));
        run(0.8);
        EXPECT_NEAR(b->position().y, 1.0f + kBallRadius, 0.01f) << o->name();
        // Both objects go at once, as the next round puts its own cube and ball in the same
        // places.
        world.destroyImmediate(b);
        world.destroyImmediate(o);
    }
}

}  // namespace
