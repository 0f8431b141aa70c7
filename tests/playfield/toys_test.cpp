// The toy driver: which requests start a move, when the next one is taken, the
// particle burst's length, the pause toggle and the toy's own trigger.
#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "playfield/toys.h"
#include "playfield_fixture.h"
#include "toy_fixture.h"

namespace playfield_test {
namespace {

using playfield::Toys;

// Drives one toy through its requests and reads the outcome from its animator, particle system and
// audio source. The make() helper builds either an animated toy or a particle toy and runs the
// frame that starts it; a test then requests a number, steps time in frames of 0.01 s and checks
// the state. In an animated toy a request sets "number" and "b_Move", which the controller uses up
// on entering the move. In a particle toy it starts a burst that the toy's own timer ends.
struct ToysTest : PlayfieldTest {
    SceneObject* obj = nullptr;
    Animator* anim = nullptr;
    AudioSource* src = nullptr;
    Toys* toy = nullptr;

    // An animated toy with a sound; `particle` makes it a particle toy instead.
    void make(bool particle = false) {
        obj = world.createObject("Toy");
        if (particle) {
            auto* ps = obj->addComponent<ParticleSystem>();
            // Nothing may emit before a request, and the system's own 10 s outlast the test, so a
            // burst that stops early was stopped by the toy.
            ps->playOnAwake = false;
            ps->rateOverTime = 100.0f;
            ps->duration = 10.0f;
        } else {
            anim = obj->addComponent<Animator>();
            anim->setController(toyController());
        }
        src = source(obj);
        toy = obj->addComponent<Toys>();
        toy->Mode_Particle = particle;
        toy->Mode_Animator = !particle;
        toy->sfx = clip(5.0f, "toy_sfx");
        toy->ParticleTime = 0.5f;
        // Comes last so that the toy starts with its mode, sound and burst time already set.
        frame();
    }
    // Gives layer and state name, such as "Base.Idle". It needs an animated toy, as anim stays
    // null for a particle toy.
    std::string state() const { return anim->currentState().fullPathName; }
};

TEST_F(ToysTest, OnlyNumbersZeroToFiveMoveButEveryRequestSounds) {
    struct Case {
        int num;
        int number;  // "number" afterwards; 0 when nothing moves
        std::string state;
    };
    // Requests count from 0 and moves from 1, so 0 plays Move_1 and 5 plays Move_6. Outside that
    // range "number" stays 0 and the toy idles, but the sound still plays.
    const Case cases[] = {{0, 1, "Base.Move_1"}, {5, 6, "Base.Move_6"}, {6, 0, "Base.Idle"}, {-1, 0, "Base.Idle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        make();
        toy->PlayAnimationNumber(c.num);
        EXPECT_EQ(anim->getInteger("number"), c.number);
        EXPECT_EQ(anim->getBool("b_Move"), c.number != 0);
        EXPECT_TRUE(src->isPlaying());
        EXPECT_EQ(src->clip, toy->sfx);
        frame();
        EXPECT_EQ(state(), c.state);
        // Removes this toy, with a frame to let it go, before make() builds the next one over the
        // same pointers.
        world.destroy(obj);
        frame();
    }
}

TEST_F(ToysTest, ASecondRequestWhileOneIsPendingIsDropped) {
    make();
    toy->PlayAnimationNumber(2);
    toy->PlayAnimationNumber(4);
    // Request 2 is stored as 3; had the second request replaced it, this would be 5.
    EXPECT_EQ(anim->getInteger("number"), 3);
    frame();
    EXPECT_EQ(state(), "Base.Move_3");
    // The move has begun: the request is spent and a new one is taken.
    EXPECT_FALSE(anim->getBool("b_Move"));
    EXPECT_EQ(anim->getInteger("number"), 0);
    // Taken although Move_3 is still playing: a pending "b_Move" blocks a request, not a running
    // move.
    toy->PlayAnimationNumber(4);
    EXPECT_EQ(anim->getInteger("number"), 5);
    frames(60);  // the move ends, back to idle, then the next one
    EXPECT_EQ(state(), "Base.Idle");
    EXPECT_FALSE(anim->getBool("b_Move"));
}

TEST_F(ToysTest, ABurstEmitsForParticleTimeAfterTheLastRequest) {
    make(true);
    auto* ps = obj->getComponent<ParticleSystem>();
    toy->PlayAnimationNumber(9);  // a particle toy bursts whatever the number
    EXPECT_TRUE(toy->ParticleEnable);
    EXPECT_TRUE(ps->isEmitting());
    frames(30);  // 0.3 s: a new request restarts the 0.5 s
    toy->PlayAnimationNumber(0);
    EXPECT_EQ(toy->timer, 0.0f);
    // 0.75 s after the first request, so a burst timed from that one would already have ended at
    // 0.5 s.
    frames(45);
    EXPECT_TRUE(ps->isEmitting()) << "0.45 s after the last request";
    frames(10);
    EXPECT_FALSE(toy->ParticleEnable);
    EXPECT_FALSE(ps->emissionEnabled);
    EXPECT_EQ(toy->timer, 0.0f);
    EXPECT_TRUE(ps->isAlive()) << "particles already out live on";
}

TEST_F(ToysTest, PauseFreezesTheMoveAndTheSoundThenResumes) {
    make();
    toy->PlayAnimationNumber(0);
    frame();
    toy->Pause_Anim();
    EXPECT_EQ(anim->speed, 0.0f);
    EXPECT_TRUE(toy->Mode_Pause);
    EXPECT_TRUE(src->isPaused());
    // A full second, twice the length of the move, so it would have ended if time still ran for
    // it.
    frames(100);
    EXPECT_EQ(state(), "Base.Move_1") << "a paused move does not end";
    toy->Pause_Anim();
    EXPECT_EQ(anim->speed, 1.0f);
    EXPECT_FALSE(src->isPaused());
    frames(60);
    EXPECT_EQ(state(), "Base.Idle");
}

TEST_F(ToysTest, APausedBurstHoldsItsTimeAndParticles) {
    make(true);
    auto* ps = obj->getComponent<ParticleSystem>();
    toy->PlayAnimationNumber(0);
    frames(20);
    toy->Pause_Anim();
    EXPECT_TRUE(toy->Mode_Pause);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_TRUE(src->isPaused());
    const float held = toy->timer;
    frames(100);
    EXPECT_EQ(toy->timer, held);
    EXPECT_TRUE(toy->ParticleEnable);
    toy->Pause_Anim();
    EXPECT_FALSE(toy->Mode_Pause);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(src->isPaused());
    // The 0.2 s before the pause and these 0.4 s pass the 0.5 s limit only together, so the burst
    // must resume from its held time and not start over.
    frames(40);
    EXPECT_FALSE(toy->ParticleEnable);
}

TEST_F(ToysTest, TheOwnTriggerPlaysItsNumberForABallOnly) {
    obj = world.createObject("Toy");
    obj->setPosition(Vec3(0, 0, 0));
    auto* box = obj->addComponent<BoxCollider>();
    box->setSize(Vec3(0.5f));
    box->setTrigger(true);
    box->setEnabled(false);  // the toy switches it on before the first frame
    anim = obj->addComponent<Animator>();
    anim->setController(toyController());
    toy = obj->addComponent<Toys>();
    // Set by hand instead of through make(), because the trigger settings have to be in place
    // before the first frame.
    toy->_trigger = true;
    toy->_trigger_animation_number = 3;
    SceneObject* rock = world.createObject("Rock");
    rock->setPosition(Vec3(-2, 0, 0));
    // Same radius as a ball and a path straight through the box, so only its not being a ball can
    // keep the toy still.
    rock->addComponent<SphereCollider>()->setRadius(kBallRadius);
    auto* rrb = rock->addComponent<RigidBody>();
    rrb->setUseGravity(false);
    rrb->setVelocity(Vec3(4, 0, 0));
    frames(100);
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(anim->getInteger("number"), 0) << "not a ball";
    EXPECT_EQ(state(), "Base.Idle");
    SceneObject* b = ball(Vec3(0, 0, -2));
    body(b)->setVelocity(Vec3(0, 0, 4));
    // Counts the frames spent in Move_4, which request 3 leads to. The ball arrives after about
    // 0.4 s and the move lasts 0.5 s, so a single check after the loop would find the toy idle
    // again.
    int moved = 0;
    for (int i = 0; i < 100; ++i) {
        frame();
        moved += state() == "Base.Move_4";
    }
    EXPECT_GT(moved, 0);
}

}  // namespace
}  // namespace playfield_test
