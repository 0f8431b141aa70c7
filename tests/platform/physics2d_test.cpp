// The 2D simulation: bodies fall and rest on shapes that follow their
// objects, impulses give mass-true velocity, a turned shape pushes what lies
// in its way, and contact begin and end reach behaviours by the other's name,
// with objects leaving the simulation when hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/physics2d/contact_2d.h"
#include "platform/physics2d/physics2d_world.h"
#include "platform/physics2d/rigid_body_2d.h"
#include "platform/world.h"

using namespace platform;

namespace {

// Writes down every contact it hears; hides the other side when told to.
class ContactDiary : public Behaviour {
    PLATFORM_CLASS(ContactDiary)
public:
    std::vector<std::string> lines;
    bool hideOther = false;
    void onContactBegin2D(const Contact2D& c) override {
        lines.push_back("begin " + c.object->name());
        // The line is written before the other side is hidden, so the diary keeps the contact that
        // caused the hiding.
        if (hideOther) c.object->setActive(false);
    }
    void onContactEnd2D(const Contact2D& c) override { lines.push_back("end " + c.object->name()); }
};
PLATFORM_REGISTER(ContactDiary) {}

class Physics2DTest : public ::testing::Test {
protected:
    Engine engine;
    // A frame of 1/60 s is longer than three of these steps, so each call of runFrame moves the
    // simulation by three or four steps.
    void SetUp() override { engine.setFixedDeltaTime(0.005f); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 60.0f);
    }
    // The box is 1 high and centred at y = -0.5, which puts its top at y = 0. The z of 3 is there
    // to be compared with later, as the simulation works in x and y.
    SceneObject* ground(const std::string& name = "Ground") {
        SceneObject* o = engine.world().createObject(name);
        o->setPosition(Vec3(0, -0.5f, 3));
        o->addComponent<BoxCollider2D>()->size = Vec2(10, 1);
        return o;
    }
    // With rotation fixed the crate can't tip, so its centre rests exactly half its height, 0.25,
    // above whatever it stands on.
    SceneObject* crate(Vec3 at, float mass = 1.0f) {
        SceneObject* o = engine.world().createObject("Crate");
        o->setPosition(at);
        auto* rb = o->addComponent<RigidBody2D>();
        rb->mass = mass;
        rb->fixedRotation = true;
        o->addComponent<BoxCollider2D>()->size = Vec2(0.5f, 0.5f);
        return o;
    }
};

TEST_F(Physics2DTest, ABodyFallsRestsAndHearsTheGroundByName) {
    ground();
    SceneObject* c = crate(Vec3(1, 2, 3));
    auto* diary = c->addComponent<ContactDiary>();
    frames(120);
    EXPECT_NEAR(c->position().y, 0.25f, 0.02f) << "resting on the ground's top";
    EXPECT_FLOAT_EQ(c->position().x, 1.0f);
    EXPECT_FLOAT_EQ(c->position().z, 3.0f) << "the simulation leaves z alone";
    // One begin and nothing else: staying in contact for the rest of the two seconds adds no line.
    EXPECT_EQ(diary->lines, std::vector<std::string>{"begin Ground"});
    EXPECT_EQ(engine.physics2d().shapeCount(), 2u);
}

TEST_F(Physics2DTest, AnImpulseGivesVelocityByMass) {
    // Without gravity the impulse is the one thing that changes the speed, so the numbers below
    // come from it alone.
    engine.physics2d().setGravity(Vec2(0.0f));
    for (float mass : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(mass);
        SceneObject* c = crate(Vec3(0, 5, 0), mass);
        frames(1);
        auto* rb = c->getComponent<RigidBody2D>();
        rb->addImpulse(Vec2(0, 5));
        // Read before another frame runs, so the impulse must act on the velocity at once. An
        // impulse of 5 gives 5, 2.5 and 10 for masses 1, 2 and 0.5.
        EXPECT_NEAR(rb->velocity().y, 5.0f / mass, 1e-4f);
        frames(6);  // a tenth of a second
        // Mass 2 moves at 2.5 for 0.1 s and so climbs 0.25. The tolerance shrinks with mass in the
        // same way as the distance does.
        EXPECT_NEAR(c->position().y, 5.0f + 0.5f / mass, 0.02f / mass);
        // The next crate is made at the same place, so this one has to be gone first, and the
        // frame lets the removal finish.
        engine.world().destroy(c);
        frames(1);
    }
}

TEST_F(Physics2DTest, ATurnedShapeCarriesWhatItHoldsIntoABodyHeldInX) {
    // a disc turned by code with a block on its rim, like a roundabout
    SceneObject* disc = engine.world().createObject("Disc");
    disc->addComponent<CircleCollider2D>()->radius = 2.0f;
    SceneObject* block = engine.world().createObject("Block");
    block->setParent(disc);
    // The block is 0.2 wide, so it reaches from 2.0 to 2.2 and sits just outside the rim of the
    // disc. It has no body of its own and moves as a child of the disc.
    block->setLocalPosition(Vec3(2.1f, 0, 0));
    block->addComponent<BoxCollider2D>()->size = Vec2(0.2f, 0.2f);
    // The underside of the crate is at 2.05, so it drops 0.05 onto the top of the disc, a quarter
    // turn away from the block.
    SceneObject* rider = crate(Vec3(0, 2.3f, 0));
    rider->getComponent<RigidBody2D>()->freezePositionX = true;
    rider->getComponent<RigidBody2D>()->collider()->friction = 0.0f;
    auto* diary = rider->addComponent<ContactDiary>();
    frames(30);
    ASSERT_EQ(diary->lines, std::vector<std::string>{"begin Disc"});
    // The loop stops at the first new line, whatever angle that takes, and the frame limit ends it
    // if the block never arrives.
    for (int i = 0; i < 90 && diary->lines.size() < 2; ++i) {
        disc->rotate(Vec3(0, 0, 2.0f));
        frames(1);
    }
    ASSERT_GE(diary->lines.size(), 2u);
    EXPECT_EQ(diary->lines[1], "begin Block");
    EXPECT_FLOAT_EQ(rider->position().x, 0.0f) << "held in x, however hard it is pushed";
}

TEST_F(Physics2DTest, HiddenObjectsLeaveAndComeBackWithAFreshContact) {
    SceneObject* g = ground();
    SceneObject* c = crate(Vec3(0, 0.3f, 0));
    auto* diary = c->addComponent<ContactDiary>();
    frames(10);
    ASSERT_EQ(diary->lines, std::vector<std::string>{"begin Ground"});
    c->setActive(false);
    // Checked before any frame runs: hiding an object takes its shape out at once.
    EXPECT_EQ(engine.physics2d().shapeCount(), 1u);
    frames(10);
    c->setActive(true);
    frames(10);
    EXPECT_EQ(diary->lines, (std::vector<std::string>{"begin Ground", "begin Ground"})) << "no end heard while hidden";
    // a hook may hide what it touches: nothing more reaches the hidden side
    auto* groundDiary = g->addComponent<ContactDiary>();
    diary->hideOther = true;
    // A contact that is already going on gives no new begin, so the crate is hidden and shown
    // again to make one that sets off hideOther.
    c->setActive(false);
    c->setActive(true);
    frames(5);
    EXPECT_FALSE(g->activeSelf());
    // Which side hears a contact first is left open, so the ground may have one line or none, but
    // never a second one after it was hidden.
    EXPECT_LE(groundDiary->lines.size(), 1u);
    for (const std::string& line : groundDiary->lines) EXPECT_EQ(line, "begin Crate") << "it may have heard first";
}

}  // namespace
