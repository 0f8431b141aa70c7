// Trails (points recorded and aged each frame) and particle systems (emission,
// life, control, and the same particles for the same seed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/world.h"

using namespace platform;

namespace {

// One frame's length for the tests here. The expected ages, emission counts and cycle times are
// worked out from it, so changing it changes those numbers too.
constexpr float kDt = 0.125f;  // exact in binary, so ages add up exactly

// GoogleTest builds a new fixture for each test, so every trail starts empty in its own engine.
// The raw pointers are not deleted here and are meaningful only while that engine lives.
class TrailTest : public ::testing::Test {
protected:
    void SetUp() override {
        ball = engine.world().createObject("ball");
        trail = ball->addComponent<TrailRenderer>();
        // 0.4 lies between the third and fourth multiples of the frame step, 0.375 and 0.5, so
        // expiry never hinges on a comparison of equal values.
        trail->time = 0.4f;
        trail->minVertexDistance = 0.1f;
    }
    // The move comes before the frame, so a point recorded in that frame holds this position and
    // has age 0 when the call returns.
    void frameAt(Vec3 pos) {
        ball->setPosition(pos);
        engine.runFrame(kDt);
    }
    std::vector<float> ages() const {
        std::vector<float> out;
        for (const TrailPoint& p : trail->points()) out.push_back(p.age);
        return out;
    }
    Engine engine;
    SceneObject* ball = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, RecordsPositionsOldestFirstAndDropsOldOnes) {
    for (int i = 0; i < 3; ++i) frameAt(Vec3(static_cast<float>(i), 0, 0));
    ASSERT_EQ(trail->points().size(), 3u);
    EXPECT_EQ(trail->points().front().position, Vec3(0, 0, 0));
    EXPECT_EQ(trail->points().back().position, Vec3(2, 0, 0));
    EXPECT_EQ(ages(), (std::vector<float>{0.25f, 0.125f, 0.0f}));
    // With time 0.4 a point lives through ages 0.125 ... 0.375 and is gone at 0.5.
    for (int i = 3; i < 8; ++i) frameAt(Vec3(static_cast<float>(i), 0, 0));
    // Eight frames have run at x = 0 to 7. The points from x = 0 to 3 have reached 0.5 or more,
    // which leaves x = 4 to 7, with x = 4 the oldest at 0.375.
    EXPECT_EQ(ages(), (std::vector<float>{0.375f, 0.25f, 0.125f, 0.0f}));
    EXPECT_EQ(trail->points().front().position, Vec3(4, 0, 0));
}

// Distance is measured from the last recorded point, not from the previous frame's position. The
// final step is only 0.02, from 0.09 to 0.11, yet it adds a point because 0.11 from the origin
// exceeds 0.1.
TEST_F(TrailTest, SmallMovesAddNoPointUntilMinVertexDistance) {
    frameAt(Vec3(0, 0, 0));
    frameAt(Vec3(0, 0.05f, 0));
    frameAt(Vec3(0, 0.09f, 0));
    EXPECT_EQ(trail->points().size(), 1u) << "still within 0.1 of the last point";
    frameAt(Vec3(0, 0.11f, 0));
    EXPECT_EQ(trail->points().size(), 2u);
}

TEST_F(TrailTest, NotEmittingLetsPointsAgeOutAndClearStartsAfresh) {
    for (int i = 0; i < 3; ++i) frameAt(Vec3(static_cast<float>(i), 0, 0));
    trail->emitting = false;
    frameAt(Vec3(10, 0, 0));
    EXPECT_EQ(trail->points().size(), 3u) << "no new point while not emitting";
    EXPECT_EQ(trail->points().back().position, Vec3(2, 0, 0));
    // The newest point had age 0 when emission stopped and 0.125 after the frame above. Three more
    // frames bring it to 0.5, past the 0.4 limit, so even the last point is gone.
    for (int i = 0; i < 3; ++i) frameAt(Vec3(10, 0, 0));
    EXPECT_TRUE(trail->points().empty());

    trail->emitting = true;
    frameAt(Vec3(0, 0, 0));
    frameAt(Vec3(1, 0, 0));
    trail->clear();  // a teleport: no streak between the two places
    frameAt(Vec3(50, 0, 0));
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_EQ(trail->points().front().position, Vec3(50, 0, 0));

    // Switching the trail off and on again forgets the old ribbon too.
    frameAt(Vec3(51, 0, 0));
    trail->setEnabled(false);
    frameAt(Vec3(52, 0, 0));
    EXPECT_EQ(trail->points().size(), 2u) << "a disabled trail is not advanced";
    trail->setEnabled(true);
    frameAt(Vec3(53, 0, 0));
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_EQ(trail->points().front().position, Vec3(53, 0, 0));
}

TEST_F(TrailTest, WidthAndColourFadeByAge) {
    trail->startWidth = 1.0f;
    trail->endWidth = 0.2f;
    trail->startColor = Color(1, 1, 1, 1);
    trail->endColor = Color(1, 0, 0, 0);
    struct Case {
        float age, width;
        Color color;
    };
    // Fading is linear in age divided by time: at 0.2 of 0.4 the width is halfway from 1.0 to 0.2,
    // which is 0.6. An age of 9 is held at the end values instead of running past them.
    for (const Case& c : std::vector<Case>{{0.0f, 1.0f, {1, 1, 1, 1}},
                                           {0.2f, 0.6f, {1, 0.5f, 0.5f, 0.5f}},
                                           {0.4f, 0.2f, {1, 0, 0, 0}},
                                           {9.0f, 0.2f, {1, 0, 0, 0}}}) {
        EXPECT_NEAR(trail->widthAt(c.age), c.width, 1e-6f) << c.age;
        const Color col = trail->colorAt(c.age);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(col[i], c.color[i], 1e-6f) << c.age;
    }
}

// ---- particles

class ParticleTest : public ::testing::Test {
protected:
    // The fields are set before the component is attached, because a system with playOnAwake
    // starts and bursts during addComponent, without waiting for a frame. The object takes
    // ownership, and the returned pointer is for access only.
    ParticleSystem* makeSystem(Engine& e, bool playOnAwake, int burst = 10) {
        SceneObject* o = e.world().createObject("fx");
        auto* ps = new ParticleSystem();
        ps->playOnAwake = playOnAwake;
        ps->burstCount = burst;
        o->addComponent(std::unique_ptr<Component>(ps));
        return ps;
    }
    Engine engine;
};

// Each call has its own engine, so no random state carries over between runs. The 20 frames cover
// 2.5 s, short of the 3 s lifetime, so no particle has expired. The result is copied out before
// the engine is destroyed.
std::vector<Particle> runEffect(uint64_t seed) {
    EngineConfig config;
    config.seed = seed;
    Engine e(config);
    SceneObject* o = e.world().createObject("fx");
    o->setLocalEulerAngles(Vec3(-30, 10, 0));
    auto* ps = new ParticleSystem();
    ps->burstCount = 20;
    ps->rateOverTime = 24.0f;
    ps->looping = true;
    ps->gravityModifier = 0.5f;
    ps->shapeRadius = 0.3f;
    ps->startLifetime = 3.0f;
    o->addComponent(std::unique_ptr<Component>(ps));
    for (int i = 0; i < 20; ++i) e.runFrame(kDt);
    return ps->particles();
}

// Values are compared exactly and in order, since a repeated run must match bit for bit rather
// than closely. The size check also keeps the index within b.
bool sameParticles(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].position != b[i].position || a[i].velocity != b[i].velocity || a[i].age != b[i].age) return false;
    return true;
}

TEST(ParticleDeterminism, SameSeedSameParticles) {
    const auto first = runEffect(7);
    // Two empty results would compare equal, so the match below means something only if particles
    // exist.
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(sameParticles(first, runEffect(7)));
    EXPECT_FALSE(sameParticles(first, runEffect(8)));
}

TEST_F(ParticleTest, BurstOnPlayWithinTheConeAtStartSpeed) {
    auto* idle = makeSystem(engine, false);
    EXPECT_FALSE(idle->isPlaying());
    EXPECT_TRUE(idle->particles().empty());

    auto* ps = makeSystem(engine, true, 50);
    ps->object().setLocalEulerAngles(Vec3(0, 90, 0));  // forward is +x
    EXPECT_TRUE(ps->isPlaying());
    ASSERT_EQ(ps->particles().size(), 50u);
    // The dot product of two unit vectors is the cosine of the angle between them, so being inside
    // the cone means being at or above this limit. The small slack absorbs rounding.
    const float cosLimit = std::cos(ps->shapeAngle * kDegToRad) - 1e-5f;
    for (const Particle& p : ps->particles()) {
        EXPECT_NEAR(glm::length(p.velocity), ps->startSpeed, 1e-4f);
        // Emitted before the turn, so along the old forward (+z).
        EXPECT_GE(glm::dot(glm::normalize(p.velocity), Vec3(0, 0, 1)), cosLimit);
    }
    // Clearing removes the burst aimed along +z, so the loop below sees only particles emitted
    // after the turn.
    ps->stop(true);
    ps->play();
    for (const Particle& p : ps->particles())
        EXPECT_GE(glm::dot(glm::normalize(p.velocity), Vec3(1, 0, 0)), cosLimit) << "follows the object's forward";
}

// The system is created idle so that lifetime and duration are in place before play() emits the
// burst.
TEST_F(ParticleTest, ParticlesDieAfterTheirLifetimeAndTheSystemStops) {
    auto* ps = makeSystem(engine, false);
    ps->startLifetime = 0.5f;
    ps->duration = 0.25f;
    ps->play();
    engine.runFrame(kDt);
    engine.runFrame(kDt);
    engine.runFrame(kDt);
    ASSERT_EQ(ps->particles().size(), 10u);
    EXPECT_NEAR(ps->particles().front().age, 0.375f, 1e-6f);
    // Alpha falls linearly with age: 1 - 0.375 / 0.5 = 0.25. Emission ended at 0.25 s, but the
    // system counts as playing while particles live.
    EXPECT_NEAR(ps->particles().front().color.a, 0.25f, 1e-5f) << "fades out by age";
    EXPECT_TRUE(ps->isPlaying());
    // This frame brings the age to exactly 0.5: a particle dies on reaching its lifetime, not only
    // after passing it.
    engine.runFrame(kDt);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, RateOverTimeAndLoopingBursts) {
    auto* ps = makeSystem(engine, false, 0);
    ps->rateOverTime = 8.0f;  // one per 0.125 s frame
    ps->startLifetime = 10.0f;
    ps->duration = 1.0f;
    ps->play();
    for (int i = 0; i < 8; ++i) engine.runFrame(kDt);
    EXPECT_EQ(ps->particles().size(), 8u);
    EXPECT_FALSE(ps->isEmitting()) << "one cycle only";
    // A ninth frame shows that the rate, too, ends with the cycle.
    engine.runFrame(kDt);
    EXPECT_EQ(ps->particles().size(), 8u);

    auto* loop = makeSystem(engine, false, 5);
    loop->looping = true;
    loop->duration = 0.25f;
    loop->startLifetime = 10.0f;
    loop->play();
    for (int i = 0; i < 8; ++i) engine.runFrame(kDt);  // 1 s: cycles start at 0, 0.25, 0.5, 0.75, 1
    // The burst due at exactly 1 s falls inside the eighth frame, giving five bursts of 5.
    EXPECT_EQ(loop->particles().size(), 25u);
    EXPECT_TRUE(loop->isEmitting());
}

TEST_F(ParticleTest, StopPauseEmitAndTheEmissionSwitch) {
    auto* ps = makeSystem(engine, false, 4);
    ps->startLifetime = 10.0f;
    ps->rateOverTime = 8.0f;
    ps->looping = true;
    ps->play();
    engine.runFrame(kDt);
    // Four from the burst, plus 8 per second over 0.125 s, which is one more.
    EXPECT_EQ(ps->particles().size(), 5u);

    ps->pause();
    EXPECT_FALSE(ps->isPlaying());
    // Held by value, so later frames cannot change what is compared.
    const Vec3 frozen = ps->particles().front().position;
    engine.runFrame(kDt);
    EXPECT_EQ(ps->particles().front().position, frozen);
    EXPECT_EQ(ps->particles().size(), 5u);
    ps->play();  // resumes, no new burst
    EXPECT_EQ(ps->particles().size(), 5u);
    EXPECT_TRUE(ps->isPlaying());

    ps->emissionEnabled = false;  // the switch: live particles go on, nothing new
    engine.runFrame(kDt);
    EXPECT_EQ(ps->particles().size(), 5u);
    EXPECT_NE(ps->particles().front().position, frozen);
    // Switched back on before stop(), so that the unchanged count below is due to stop() alone.
    ps->emissionEnabled = true;

    ps->stop();
    engine.runFrame(kDt);
    EXPECT_EQ(ps->particles().size(), 5u) << "stopping leaves live particles";
    EXPECT_TRUE(ps->isPlaying()) << "until they are gone";
    ps->stop(true);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->isPlaying());

    // emit() adds particles at once, even to a stopped system, and does not restart regular
    // emission.
    ps->emit(3);
    EXPECT_EQ(ps->particles().size(), 3u);
    EXPECT_FALSE(ps->isEmitting());
    ps->maxParticles = 5;
    // With 3 alive and a cap of 5, only 2 of the 10 requested are added.
    ps->emit(10);
    EXPECT_EQ(ps->particles().size(), 5u) << "capped";

    ps->setEnabled(false);
    EXPECT_TRUE(ps->particles().empty()) << "a disabled system shows nothing";
}

TEST_F(ParticleTest, GravityPullsByTheModifier) {
    engine.physics().setGravity(Vec3(0, -8, 0));
    auto* ps = makeSystem(engine, false, 1);
    ps->startSpeed = 0.0f;
    ps->gravityModifier = 0.5f;
    ps->startLifetime = 10.0f;
    ps->play();
    for (int i = 0; i < 8; ++i) engine.runFrame(kDt);
    ASSERT_EQ(ps->particles().size(), 1u);
    // Gravity of -8 scaled by 0.5 gives -4 per second, applied for 1 s from rest.
    EXPECT_NEAR(ps->particles().front().velocity.y, -4.0f, 1e-5f);
    // The exact fall is 2. Stepping by frames gives 2.25 if velocity is updated before position
    // and 1.75 if after, so the bound accepts either order.
    EXPECT_LT(ps->particles().front().position.y, -1.5f);
}

}  // namespace
