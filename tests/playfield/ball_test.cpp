// The ball: speed cap, skins, pause freeze, nudges, trail, rolling sound and
// ramp mode, speed effect; the camera-facing decoration and impact sounds.
#include <cmath>

#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/render/trail_renderer.h"
#include "platform/settings_store.h"
#include "playfield/ball.h"
#include "playfield/ball_look_at_camera.h"
#include "playfield/collision_sound.h"
#include "playfield_fixture.h"

namespace playfield_test {
namespace {

using playfield::Ball;

// Drives a Ball through physics steps and direct calls, then reads back the body, trail, audio
// source and material it controls. Most tests build their ball with makeBall, set a velocity on
// its body and run a frame before checking, since the ball reacts during frames. Table tests that
// need clean settings or a fresh component build a separate engine for each case. The last tests
// cover the camera-facing decoration and the impact sounds, the latter by handing made-up contacts
// straight to the component.
class BallTest : public PlayfieldTest {
protected:
    // Adds the audio source and the trail before the Ball, so both are present when it starts. The
    // rolling and trail fields are overwritten by each call and refer to the latest ball only.
    // Gravity is off by default, which keeps a velocity set by a test from drifting.
    Ball* makeBall(const Vec3& pos = Vec3(0.0f), bool gravity = false, float mass = 0.08f) {
        SceneObject* o = ball(pos, gravity, mass);
        rolling = source(o);
        rolling->clip = clip(10.0f, "roll");
        rolling->loop = true;
        trail = o->addComponent<TrailRenderer>();
        auto* b = o->addComponent<Ball>();
        return b;
    }
    AudioSource* rolling = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(BallTest, SpeedAboveTheCapIsSetToTheCapInTheSameDirection) {
    struct Case {
        Vec3 v;
        Vec3 expected;
    };
    // The cap applies to the length of the vector, not to each axis: {0, 40, 30} has length 50, so
    // it is halved to {0, 20, 15}, while {15, 20, 0} has length 25 and stays.
    const Case cases[] = {
        {{25, 0, 0}, {25, 0, 0}},     // exactly the cap: untouched
        {{15, 20, 0}, {15, 20, 0}},   // length exactly 25
        {{25.01f, 0, 0}, {25, 0, 0}},
        {{30, 0, 0}, {25, 0, 0}},
        {{0, 40, 30}, {0, 20, 15}},
    };
    for (const Case& c : cases) {
        Engine e;
        // The fixed step equals the frame time passed to runFrame below, so the velocity is read
        // after a single short step. Gravity and angular drag are switched off to leave the cap as
        // the thing that changes it.
        e.setFixedDeltaTime(kStep);
        SceneObject* o = e.world().createObject("Ball");
        o->addComponent<SphereCollider>()->setRadius(kBallRadius);
        auto* rb = o->addComponent<RigidBody>();
        rb->setUseGravity(false);
        rb->setAngularDrag(0.0f);
        o->addComponent<Ball>();
        rb->setVelocity(c.v);
        e.runFrame(kStep);
        const Vec3 v = rb->velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.v.x << "," << c.v.y << "," << c.v.z;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
    }
}

TEST_F(BallTest, StoredSkinIndexPicksTheTextureAndOtherValuesLeaveTheMaterial) {
    struct Case {
        bool stored;
        int value;
        int expectedSkin;  // -1: the material keeps its own texture
    };
    // Valid indices run from 0 to 5, and a missing setting counts as 0. The values 6 and -1 lie
    // just outside: they are still copied to the ball's field, but no texture is applied.
    const Case cases[] = {{false, 0, 0}, {true, 0, 0}, {true, 3, 3}, {true, 5, 5}, {true, 6, -1}, {true, -1, -1}};
    for (const Case& c : cases) {
        Engine e;
        if (c.stored) e.settings().setInt("Wybranakulka", c.value);
        SceneObject* o = e.world().createObject("Ball");
        SceneObject* sphere = e.world().createObject("kulka", o);
        auto* renderer = sphere->addComponent<MeshRenderer>();
        auto original = Texture::solid(1, 1, Color(1.0f));
        auto shared = Material::create();
        shared->setMainTexture(original);
        renderer->setSharedMaterial(shared);
        auto* b = o->addComponent<Ball>();
        // The sphere and the skins are assigned after the component is added but before the first
        // frame, which is when the stored index is turned into a texture.
        b->kulka = sphere;
        std::shared_ptr<Texture> skins[6];
        // Each skin is its own object, so comparing pointers tells which one was picked.
        for (int i = 0; i < 6; ++i) skins[i] = Texture::solid(1, 1, Color(0.1f * float(i), 0, 0, 1));
        b->texture0 = skins[0], b->texture1 = skins[1], b->texture2 = skins[2];
        b->texture3 = skins[3], b->texture4 = skins[4], b->texture5 = skins[5];
        e.runFrame(0.01f);
        EXPECT_EQ(b->Wybranakulka, c.stored ? c.value : 0);
        if (c.expectedSkin < 0) {
            EXPECT_FALSE(renderer->hasMaterialInstance()) << c.value;
            EXPECT_EQ(renderer->sharedMaterial()->mainTexture(), original);
        } else {
            // Once an instance exists, sharedMaterial() returns it rather than the material set
            // above. That is why the skin shows through the renderer while the local shared
            // material keeps its original texture.
            EXPECT_TRUE(renderer->hasMaterialInstance()) << c.value;
            EXPECT_EQ(renderer->sharedMaterial()->mainTexture(), skins[c.expectedSkin]) << c.value;
            EXPECT_EQ(shared->mainTexture(), original) << "the shared material is left alone";
        }
    }
}

TEST_F(BallTest, PauseFreezesAndTheSecondPauseRestoresTheFirstSavedVelocity) {
    Ball* b = makeBall();
    RigidBody* rb = body(&b->object());
    frame();
    rb->setVelocity(Vec3(1, 2, 3));
    // The same method pauses and unpauses. The first call saves the velocity in tmp_vel and makes
    // the body kinematic; the second releases it and puts the velocity back.
    b->Ball_Pause();
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(b->tmp_vel, Vec3(1, 2, 3));
    frames(5);
    b->Ball_Pause();
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_NEAR(glm::length(rb->velocity() - Vec3(1, 2, 3)), 0.0f, 1e-5f);
}

TEST_F(BallTest, ABallHeldByAHoleIgnoresPauseBothWays) {
    Ball* b = makeBall();
    RigidBody* rb = body(&b->object());
    frame();
    rb->setVelocity(Vec3(0, 0, 4));
    b->OnHole();
    // With b_OnHole set the call returns no effect at all: the body stays dynamic and tmp_vel
    // stays zero although the ball is moving at 4.
    b->Ball_Pause();
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_EQ(b->tmp_vel, Vec3(0.0f));
    // A hole freezes its ball itself; unpausing must not release it.
    rb->setKinematic(true);
    b->Ball_Pause();
    EXPECT_TRUE(rb->isKinematic());
    b->OutsideHole();
    EXPECT_FALSE(b->b_OnHole);
}

TEST_F(BallTest, NudgeAddsDirectionTimesShakeForceWhateverTheMass) {
    for (float mass : {0.08f, 1.0f, 25.0f}) {
        // Balls from earlier rounds stay in the world, so each is placed at ten times its mass, x
        // = 0.8, 10 and 250, to keep them from touching.
        Ball* b = makeBall(Vec3(mass * 10, 0, 0), false, mass);
        RigidBody* rb = body(&b->object());
        frame();
        rb->setVelocity(Vec3(0.5f, 0, 0));
        b->object().sendMessage("Ball_Shake", Vec3(1, 0, 0));
        // The start speed of 0.5 plus a nudge of 2 gives 2.5 for every mass. An impulse divided by
        // mass would give a different result in each round.
        EXPECT_NEAR(rb->velocity().x, 2.5f, 1e-5f) << "mass " << mass;
        EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-6f);
    }
}

TEST_F(BallTest, TrailSwitchesOnAboveTheThresholdAndOffBelowButNotAtIt) {
    Ball* b = makeBall();
    RigidBody* rb = body(&b->object());
    // Starts from a known off state, so the first two steps show that neither 0 nor the exact
    // threshold switches the trail on.
    trail->setEnabled(false);
    struct Step {
        float speed;
        bool trailOn;
    };
    // A speed exactly at the threshold changes nothing in either state.
    const Step steps[] = {{0.0f, false}, {0.5f, false}, {0.6f, true}, {0.5f, true}, {0.4f, false}, {0.5f, false}};
    for (const Step& s : steps) {
        rb->setVelocity(Vec3(s.speed, 0, 0));
        engine.runFrame(kStep);
        EXPECT_EQ(trail->enabled(), s.trailOn) << "speed " << s.speed;
        // The flag runs opposite to the trail: b_trail is true while the trail is off.
        EXPECT_EQ(b->b_trail, !s.trailOn);
    }
}

TEST_F(BallTest, RollingSoundPlaysAboveTheThresholdWithPitchFollowingSpeed) {
    Ball* b = makeBall();
    RigidBody* rb = body(&b->object());
    engine.runFrame(kStep);
    EXPECT_TRUE(b->once) << "stopped at rest";
    EXPECT_FALSE(rolling->isPlaying());
    rb->setVelocity(Vec3(5, 0, 0));
    engine.runFrame(kStep);
    EXPECT_TRUE(rolling->isPlaying());
    EXPECT_FALSE(b->once);
    // Speed 5 gives pitch 2, and the ramp test gets pitch 1 at speed 2.5, so both fit speed
    // divided by 2.5.
    EXPECT_NEAR(rolling->pitch, 2.0f, 1e-4f);
    rb->setVelocity(Vec3(1, 0, 0));  // exactly the threshold: stops
    engine.runFrame(kStep);
    EXPECT_FALSE(rolling->isPlaying());
    EXPECT_EQ(rolling->pitch, 1.0f);
    // The once flag marks the stopped state: true after the sound has been stopped, false while it
    // plays. Stopping also resets the pitch to 1.
    EXPECT_TRUE(b->once);
}

TEST_F(BallTest, EachRampVolumeEntryTogglesTheRampModeAndTheRampFreezesThePitch) {
    box("RampIn", Vec3(1, 0, 0), Vec3(0.1f, 1, 1), true)->setTag("Ramp_Sound");
    box("RampOut", Vec3(2, 0, 0), Vec3(0.1f, 1, 1), true)->setTag("Ramp_Sound");
    box("Other", Vec3(1.5f, 0, 0), Vec3(0.1f, 1, 1), true);
    Ball* b = makeBall();
    RigidBody* rb = body(&b->object());
    rb->setVelocity(Vec3(5, 0, 0));
    engine.runFrame(kStep);
    EXPECT_NEAR(rolling->pitch, 2.0f, 1e-3f);
    while (b->object().position().x < 1.2f) engine.runFrame(kStep);
    // Entering a tagged volume swaps the two fields: the threshold goes from 1 to 0 and the old 1
    // is kept in tmp_Save_Min_Mag. The next tagged entry swaps them back, so an odd number of
    // entries leaves ramp mode on.
    EXPECT_EQ(b->min_Mag_roll_audio, 0.0f);
    EXPECT_EQ(b->tmp_Save_Min_Mag, 1.0f);
    // Off the ramp this speed would give pitch 1, so a reading that stays at 2 shows the freeze.
    rb->setVelocity(Vec3(2.5f, 0, 0));
    engine.runFrame(kStep);
    EXPECT_NEAR(rolling->pitch, 2.0f, 1e-3f) << "pitch frozen on the ramp";
    while (b->object().position().x < 2.2f) engine.runFrame(kStep);
    EXPECT_EQ(b->min_Mag_roll_audio, 1.0f) << "an untagged trigger changes nothing, the exit restores";
    EXPECT_EQ(b->tmp_Save_Min_Mag, 0.0f);
    // One more step lets the pitch follow the speed again after the exit was noticed.
    engine.runFrame(kStep);
    EXPECT_NEAR(rolling->pitch, 1.0f, 1e-3f);
}

TEST_F(BallTest, SpeedEffectShowsWhileDisplacementIsFastIncludingOneStepAfterATeleport) {
    Ball* b = makeBall();
    SceneObject* effect = world.createObject("poszlaka", &b->object());
    b->poszlaka = effect;
    RigidBody* rb = body(&b->object());
    engine.runFrame(kStep);
    EXPECT_FALSE(effect->activeSelf()) << "hidden before the first frame";
    rb->setVelocity(Vec3(3, 0, 0));
    engine.runFrame(kStep);
    // The effect follows the distance moved between steps, not the body's velocity, so a new speed
    // gets a second step before dispSpeed is read. Speed 3 shows the effect and speed 1 hides it.
    engine.runFrame(kStep);
    EXPECT_NEAR(b->dispSpeed, 3.0f, 0.01f);
    EXPECT_TRUE(effect->activeSelf());
    rb->setVelocity(Vec3(1, 0, 0));
    engine.runFrame(kStep);
    engine.runFrame(kStep);
    EXPECT_FALSE(effect->activeSelf());
    // Zero velocity leaves the 5 unit jump as the only movement; the following step sees no
    // displacement and hides the effect again.
    rb->setVelocity(Vec3(0.0f));
    rb->setPosition(Vec3(0, 0, 5));
    engine.runFrame(kStep);
    EXPECT_TRUE(effect->activeSelf()) << "a teleport reads as a fast step";
    engine.runFrame(kStep);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(BallTest, DecorationTurnsItsForwardAxisToTheMainCamera) {
    SceneObject* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition(Vec3(3, 4, -5));
    SceneObject* deco = world.createObject("deco");
    deco->setPosition(Vec3(1, 0, 0));
    deco->addComponent<playfield::Ball_LookAtCamera>();
    frame();
    // Camera minus decoration: (3, 4, -5) - (1, 0, 0) = (2, 4, -5). The check on up() below also
    // rules out a decoration that faces the camera upside down.
    const Vec3 want = glm::normalize(Vec3(2, 4, -5));
    EXPECT_NEAR(glm::length(deco->forward() - want), 0.0f, 1e-4f);
    EXPECT_GT(deco->up().y, 0.0f);
}

TEST_F(BallTest, ImpactSoundVolumeFollowsTheRelativeSpeedUpToTheCeiling) {
    struct Case {
        float speed;
        float volumMax;
        bool plays;
        float volume;
    };
    // Speed 1 is still silent and 1.2 plays. In the second case the volume is held at its ceiling
    // of 0.1, while in the third it reaches 0.5, below a ceiling of 1.
    const Case cases[] = {{1.0f, 0.1f, false, 0.0f}, {1.2f, 0.1f, true, 0.1f}, {2.0f, 1.0f, true, 0.5f}, {0.5f, 1.0f, false, 0.0f}};
    for (const Case& c : cases) {
        Engine e;
        SceneObject* part = e.world().createObject("post");
        auto* s = part->addComponent<AudioSource>();
        s->playOnAwake = false;
        // Starting from volume 0 and no clip makes any write by the component visible, including
        // in the silent cases.
        s->volume = 0.0f;
        auto* sound = part->addComponent<playfield::CollisionSound>();
        sound->volumMax = c.volumMax;
        sound->a_hit = clip(1.0f, "hit");
        SceneObject* b = e.world().createObject("Ball");
        // Hit_audio is filled by the time the first frame ends; the contact below needs it.
        e.runFrame(0.01f);
        ASSERT_EQ(sound->Hit_audio.get(), s);
        sound->onContactBegin(contactWith(b, Vec3(0, 0, c.speed)));
        EXPECT_EQ(s->isPlaying(), c.plays) << c.speed;
        if (c.plays) {
            EXPECT_NEAR(s->volume, c.volume, 1e-6f) << c.speed;
            EXPECT_EQ(s->clip, sound->a_hit);
        } else {
            EXPECT_EQ(s->volume, 0.0f);
            EXPECT_EQ(s->clip, nullptr);
        }
    }
}

TEST_F(BallTest, FlipperImpactSoundPlaysThroughTheFlippersSourceAndRestarts) {
    SceneObject* flipper = world.createObject("Flipper");
    auto* flipperSource = source(flipper);
    flipperSource->clip = clip(1.0f, "own");
    SceneObject* bat = world.createObject("bat");
    auto* own = source(bat);
    auto* sound = bat->addComponent<playfield::CollisionSound>();
    // With this flag set, Hit_audio comes from the Flipper object instead of the bat's own source,
    // which must stay silent.
    sound->b_Flipper = true;
    sound->Flipper = flipper;
    SceneObject* b = ball(Vec3(0, 2, 0));
    frame();
    ASSERT_EQ(sound->Hit_audio.get(), flipperSource);
    sound->onContactBegin(contactWith(b, Vec3(3, 0, 0)));
    EXPECT_TRUE(flipperSource->isPlaying());
    EXPECT_FALSE(own->isPlaying());
    EXPECT_EQ(flipperSource->clip->name(), "own") << "no a_hit: the source keeps its clip";
    // Lets the sound run on, so that a time near 0 after the second contact can only come from a
    // restart.
    frames(50);
    const size_t before = voices();
    sound->onContactBegin(contactWith(b, Vec3(3, 0, 0)));
    EXPECT_EQ(voices(), before) << "a restart, not a second voice";
    EXPECT_LT(flipperSource->time(), 0.01f);
}

}  // namespace
}  // namespace playfield_test
