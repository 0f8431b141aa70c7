// The toys that watch the ball (the compass flat on its card, the skull's eye
// in full) and the endless spinner part.
#include <gtest/gtest.h>

#include "playfield/kompas.h"
#include "playfield/rotation.h"
#include "playfield/toy_skull_eye_look_at_ball.h"
#include "playfield_fixture.h"

namespace playfield_test {
namespace {

using playfield::Kompas;
using playfield::Rotation;
using playfield::Toy_Skull_Eye_LookAt_Ball;

// A new fixture object, and so a new engine and world, is built for each test, so a ball left by
// one test cannot be found in the next.
struct LookAtBallTest : PlayfieldTest {};

// The angle between two directions, in degrees.
float degreesBetween(const Vec3& a, const Vec3& b) {
    // Rounding can put the dot product of two unit vectors a hair outside -1..1, where acos gives
    // NaN; the clamp turns that into 0 or 180 degrees. Neither vector may be zero, as normalizing
    // it has no meaning.
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)) * kRadToDeg;
}

TEST_F(LookAtBallTest, TheCompassTurnsOnlyAboutItsUpTowardsTheBall) {
    struct Case {
        Vec3 ball;
        float yaw;  // expected local yaw, degrees
    };
    // The yaw is atan2(x, z) with the height ignored: (2, 0, 2) gives 45, and so does (1, 5, 1),
    // although that ball is well above the needle.
    const Case cases[] = {{{0, 0, 3}, 0.0f}, {{2, 0, 2}, 45.0f}, {{-3, 0, 0}, -90.0f}, {{1, 5, 1}, 45.0f},
                          {{0, -4, -2}, -180.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ball.x << " " << c.ball.y << " " << c.ball.z);
        SceneObject* b = ball(c.ball);
        SceneObject* needle = world.createObject("Compass");
        auto* k = needle->addComponent<Kompas>();
        frame();  // the first frame finds the ball
        EXPECT_EQ(k->Ball.get(), b);
        frame();
        const Vec3 e = needle->localEulerAngles();
        EXPECT_NEAR(e.x, 0.0f, 1e-3f);
        EXPECT_NEAR(e.z, 0.0f, 1e-3f);
        // The remainder folds the difference into -180..180, so a ball straight behind passes
        // whether the angle reads 180 or -180: 180 - (-180) = 360 folds to 0.
        EXPECT_NEAR(std::remainder(e.y - c.yaw, 360.0f), 0.0f, 0.05f);
        world.destroy(b);
        world.destroy(needle);
        frame();
    }
}

TEST_F(LookAtBallTest, TheCompassHoldsWhileTheBallIsBelowItsLimitAndLooksAtItsMarkWhenNotFollowing) {
    SceneObject* b = ball(Vec3(3, 0, 0));
    SceneObject* needle = world.createObject("Compass");
    auto* k = needle->addComponent<Kompas>();
    k->followAboveZ = -1.0f;
    frames(2);
    EXPECT_NEAR(needle->localEulerAngles().y, 90.0f, 0.05f);
    b->setPosition(Vec3(-3, 0, -1.0f));  // at the limit: not above it
    frames(2);
    EXPECT_NEAR(needle->localEulerAngles().y, 90.0f, 0.05f);
    // From here a turn is due again: atan2(-3, -0.9) is about -107 degrees, past the -90 checked
    // below.
    b->setPosition(Vec3(-3, 0, -0.9f));
    frames(2);
    EXPECT_LT(needle->localEulerAngles().y, -90.0f);

    SceneObject* mark = world.createObject("Mark");
    // The mark is 45 degrees up, so a needle that only turned in yaw would miss it by 45 degrees.
    mark->setPosition(Vec3(0, 2, 2));
    k->target_Fixed = mark;
    k->b_follow = false;
    frame();
    EXPECT_NEAR(degreesBetween(needle->forward(), Vec3(0, 2, 2)), 0.0f, 0.05f) << "a whole look at the mark";
}

TEST_F(LookAtBallTest, TheEyeStaresAtTheBallOnlyBelowItsLimitAndKeepsItsLastLook) {
    SceneObject* b = ball(Vec3(1, 0, -2));
    SceneObject* eye = world.createObject("Eye");
    eye->setPosition(Vec3(0, 1, 0));
    auto* t = eye->addComponent<Toy_Skull_Eye_LookAt_Ball>();
    t->followBelowZ = 0.5f;
    frames(2);
    EXPECT_NEAR(degreesBetween(eye->forward(), b->position() - eye->position()), 0.0f, 0.05f);
    const Quat last = eye->rotation();
    b->setPosition(Vec3(-1, 0, 0.5f));  // at the limit: not below it
    frames(3);
    // Comparing the four components demands the same stored rotation, not merely a similar
    // direction of view.
    EXPECT_NEAR(glm::length(glm::vec4(eye->rotation().x - last.x, eye->rotation().y - last.y,
                                      eye->rotation().z - last.z, eye->rotation().w - last.w)),
                0.0f, 1e-5f);
    b->setPosition(Vec3(-1, 0, 0.4f));
    frame();
    EXPECT_NEAR(degreesBetween(eye->forward(), b->position() - eye->position()), 0.0f, 0.05f);
    // The ball drains: the eye looks for the next one and holds meanwhile.
    world.destroy(b);
    frames(3);
    SceneObject* next = ball(Vec3(0, 0, -3));
    frames(2);
    EXPECT_EQ(t->Ball.get(), next);
    EXPECT_NEAR(degreesBetween(eye->forward(), next->position() - eye->position()), 0.0f, 0.05f);
}

TEST_F(LookAtBallTest, ARotationSpinsBackwardsAboutItsOwnZ) {
    SceneObject* wheel = world.createObject("Wheel");
    wheel->setLocalEulerAngles(Vec3(90, 0, 0));  // its own z is the world's down
    wheel->addComponent<Rotation>();
    frames(100);  // one second
    // The spin is multiplied on the right, so it acts about the wheel's own z after the tilt: 250
    // degrees in one second, backwards.
    const Quat expected = quatFromEulerDegrees(Vec3(90, 0, 0)) * quatFromEulerDegrees(Vec3(0, 0, -250));
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(wheel->localRotation(), expected)), 1.0f, 1e-4f);
    EXPECT_NEAR(degreesBetween(wheel->forward(), Vec3(0, -1, 0)), 0.0f, 0.05f) << "the axis stays put";
}

}  // namespace
}  // namespace playfield_test
