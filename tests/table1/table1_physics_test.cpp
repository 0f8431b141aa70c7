// Feel figures of the first table, measured headless on the real scene file
// through the table's own behaviours and the player's keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "playfield/ball.h"
#include "playfield/target.h"
#include "table1/table1_fixture.h"

namespace {

using namespace table1_test;
using platform::ObjectRef;
using platform::Vec3;

struct Bat {
    const char* flipper;
    const char* key;
    float pivotX;
    float pivotZ;
    float side;  // +1 left bat (points to +x), -1 right bat
};
const Bat kLeft{"Flipper_Left", "left shift", -1.225f, -3.6f, 1.0f};
const Bat kRight{"Flipper_Right", "right shift", 0.775f, -3.6f, -1.0f};

// A point on the upper face of a bat lying `degrees` above horizontal, `along` from the pivot.
Vec3 onBat(const Bat& bat, float degrees, float along, float clearance = 0.004f) {
    const float a = degrees * 3.14159265f / 180.0f;
    const Vec3 d(bat.side * std::cos(a), 0.0f, std::sin(a));
    const Vec3 n(-bat.side * std::sin(a), 0.0f, std::cos(a));
    return Vec3(bat.pivotX, 0.0f, bat.pivotZ) + d * along + n * (0.078f + kBallRadius + clearance);
}

TEST(Table1Flippers, RestAtZeroSwingUpWithinFramesAndFallBack) {
    for (const Bat& bat : {kLeft, kRight}) {
        SCOPED_TRACE(bat.flipper);
        Table1 t;
        t.startGame();
        platform::HingeJoint* h = t.hinge(bat.flipper);
        ASSERT_NE(h, nullptr);
        EXPECT_NEAR(h->angle(), 0.0f, 0.5f);
        t.key(bat.key, true);
        int up = 0;
        while (h->angle() < 45.0f && up < 500) t.step(), ++up;
        EXPECT_LE(up * 2, 40) << "ms from key to 45 degrees";
        t.seconds(0.3f);
        EXPECT_NEAR(h->angle(), 50.0f, 1.5f);  // held at the stop
        t.key(bat.key, false);
        int down = 0;
        while (h->angle() > 2.0f && down < 500) t.step(), ++down;
        EXPECT_LE(down * 2, 160) << "ms from release back to rest";
        std::printf("[ figures ] %s: up to 45 deg in %d ms, back within 2 deg in %d ms\n", bat.flipper, up * 2, down * 2);
    }
}

TEST(Table1Roll, ABallLetGoAtTheTopReachesTheDrainInOneAndAHalfToThreeSeconds) {
    // Clear lines down the middle, between the bumpers and through the flipper gap.
    for (float x : {-0.25f, -0.15f, -0.05f}) {
        SCOPED_TRACE(x);
        Table1 t;
        ObjectRef b = t.startGame();
        t.place(b, x, 2.9f);  // just below the treasure post (its lowest corner at 3.056) and the top lanes
        float elapsed = 0.0f, rollCheck = -1.0f;
        while (elapsed < 6.0f && t.at(b).z > kDrainZ) {
            elapsed += 0.002f;
            if (!t.stepWith(b)) break;
            if (rollCheck < 0.0f && t.at(b).z < 0.0f) {
                // Rolling, not sliding: the spin carries the surface at the ball's speed.
                const float v = glm::length(t.vel(b));
                const float w = glm::length(t.body(b)->angularVelocity());
                rollCheck = w * kBallRadius / v;
            }
        }
        EXPECT_GE(elapsed, 1.5f);
        EXPECT_LE(elapsed, 3.0f);
        EXPECT_NEAR(rollCheck, 1.0f, 0.15f);
        std::printf("[ figures ] free roll from z 2.9 at x %.2f: %.2f s to the drain, spin/speed %.2f\n", x, elapsed,
                    rollCheck);
    }
}

TEST(Table1Plunger, AFullPullSendsTheBallThroughTheDoorIntoPlay) {
    Table1 t;
    ObjectRef b = t.startGame();
    t.seconds(1.5f);  // lands, rolls onto the plunger, the plunger arms
    ASSERT_TRUE(t.alive(b));
    EXPECT_NEAR(t.at(b).x, 2.27f, 0.05f);
    EXPECT_LT(t.at(b).z, -4.0f);
    t.key("return", true);
    t.seconds(0.8f);  // full pull takes 0.6 s
    t.key("return", false);
    float maxZ = -10.0f, launch = 0.0f;
    bool inPlay = false, backInLane = false;
    for (int i = 0; i < 2000 && t.stepWith(b); ++i) {
        const Vec3 p = t.at(b);
        maxZ = std::max(maxZ, p.z);
        launch = std::max(launch, glm::length(t.vel(b)));
        if (p.x < kLaneWallX - 0.1f) inPlay = true;
        if (inPlay && p.x > kLaneWallX && p.z < 2.0f) backInLane = true;
    }
    EXPECT_GT(launch, 10.0f);
    EXPECT_GT(maxZ, 4.0f);
    EXPECT_TRUE(inPlay);
    EXPECT_FALSE(backInLane) << "the door lets the ball back into the lane";
    std::printf("[ figures ] full plunge: %.1f units/s, up to z %.2f\n", launch, maxZ);
}

TEST(Table1Plunger, TheDoorTurnsABallComingBackDownTheLaneIntoPlay) {
    Table1 t;
    ObjectRef b = t.startGame();
    t.place(b, 2.27f, 3.0f, Vec3(0.0f, 0.0f, -3.0f));
    bool inLane = false;
    for (int i = 0; i < 1000 && t.stepWith(b); ++i) {
        const Vec3 p = t.at(b);
        inLane = inLane || (p.x > kLaneWallX + 0.05f && p.z < 2.0f);
    }
    EXPECT_FALSE(inLane) << "the ball went down through the closed door";
    ASSERT_TRUE(t.alive(b));
    EXPECT_LT(t.at(b).x, kLaneWallX);
}

// A ball lying on the middle third of a resting bat, flipped: fast enough to climb the
// whole table, and on a clear line it does reach the top arch (a shot whose line
// crosses a bumper or the drop targets is turned away, which is the point of them).
TEST(Table1Flippers, AShotFromTheMiddleOfTheBatReachesTheTop) {
    for (const Bat& bat : {kLeft, kRight}) {
        int reachedTop = 0;
        for (float along : {0.35f, 0.45f, 0.55f}) {
            SCOPED_TRACE(std::string(bat.flipper) + " at " + std::to_string(along));
            Table1 t;
            ObjectRef b = t.startGame();
            const Vec3 p = onBat(bat, -30.0f, along);
            t.place(b, p.x, p.z);
            t.key(bat.key, true);
            float maxZ = -10.0f, top = 0.0f;
            for (int i = 0; i < 1500 && t.stepWith(b); ++i) {
                maxZ = std::max(maxZ, t.at(b).z);
                top = std::max(top, glm::length(t.vel(b)));
            }
            // 15 units/s rolls about 39 units up this slope: the table is 10 long.
            EXPECT_GE(top, 15.0f);
            EXPECT_LE(top, 25.0f + 1e-3f);  // the ball's speed cap holds
            if (maxZ > 4.0f) ++reachedTop;
            std::printf("[ figures ] %s shot from %.2f of the bat: %.1f units/s, up to z %.2f\n", bat.flipper, along,
                        top, maxZ);
        }
        EXPECT_GE(reachedTop, 2) << bat.flipper;
    }
}

TEST(Table1Flippers, ABallIsCradledOnARaisedFlipperAndReleased) {
    for (const Bat& bat : {kLeft, kRight}) {
        SCOPED_TRACE(bat.flipper);
        Table1 t;
        ObjectRef b = t.startGame();
        t.key(bat.key, true);
        t.seconds(0.2f);
        const Vec3 p = onBat(bat, 20.0f, 0.55f);
        t.place(b, p.x, p.z);
        // It rolls down the raised bat to the crotch and settles there.
        int slow = -1;
        bool rolled = false;
        for (int i = 0; i < 2500; ++i) {
            t.step();
            const float v = glm::length(t.vel(b));
            rolled = rolled || (i > 50 && v > 0.3f);  // past the settling of the drop
            if (rolled && v < 0.05f) {
                slow = i;
                break;
            }
        }
        ASSERT_GE(slow, 0) << "never came to rest";
        t.seconds(1.0f);  // settled within a second of arriving
        const Vec3 rest = t.at(b);
        float drift = 0.0f, fastest = 0.0f;
        for (int i = 0; i < 250; ++i) {
            t.step();
            fastest = std::max(fastest, glm::length(t.vel(b)));
            drift = std::max(drift, glm::length(t.at(b) - rest));
        }
        EXPECT_LT(fastest, 0.01f) << "jitter on the raised flipper";
        EXPECT_LT(drift, 0.002f) << "creep on the raised flipper";
        t.key(bat.key, false);
        t.seconds(1.0f);
        ASSERT_TRUE(t.alive(b));
        EXPECT_LT(t.at(b).z, rest.z - 0.3f) << "the ball stayed on the lowered flipper";
    }
}

// Shots at the speed cap into resting and moving bats: the ball never ends up
// on the far side of a bat it was aimed at.
TEST(Table1Flippers, FastShotsNeverPassThroughABat) {
    Table1 t(7);
    ObjectRef b = t.startGame();
    t.object("Drain")->setActive(false);  // one ball for every shot
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    int passes = 0, shots = 0;
    const int kShots = 1000;
    for (int shot = 0; shot < kShots; ++shot) {
        const Bat& bat = shot % 2 ? kLeft : kRight;
        const bool moving = shot % 4 >= 2;
        t.key(kLeft.key, false);
        t.key(kRight.key, false);
        t.step(40);  // both bats back at rest
        const float along = 0.15f + 0.65f * u(rng);
        const Vec3 target = onBat(bat, -30.0f, along, -0.05f);
        // From above the bat, at a random angle, 0.5 units away.
        const float a = (-60.0f + 120.0f * u(rng)) * 3.14159265f / 180.0f;
        const Vec3 dir(std::sin(a), 0.0f, -std::cos(a));
        const Vec3 from = target - dir * 0.5f;
        t.place(b, from.x, from.z, dir * 25.0f);
        if (moving) t.key(bat.key, true);
        for (int i = 0; i < 60; ++i) {
            t.step();
            // Ball centre in the bat's own frame.
            platform::SceneObject* fo = t.object(bat.flipper);
            const Vec3 local = glm::inverse(fo->rotation()) * (t.body(b)->position() - fo->position());
            // The upper face is towards local +z on the left bat and -z on the right one (turned by 180).
            const float across = local.z * bat.side;
            if (local.x > 0.05f && local.x < kFlipperLength - 0.05f && across < 0.0f && std::fabs(local.z) < 0.3f) {
                ++passes;
                break;
            }
        }
        ++shots;
    }
    EXPECT_EQ(passes, 0) << "of " << shots << " shots";
}

// Random throws at the speed cap anywhere on the playfield, flippers flapping:
// the ball stays between the walls, under the lid and above the floor.
TEST(Table1Containment, NoThrowLeavesThePlayfield) {
    Table1 t(3);
    ObjectRef b = t.startGame();
    t.object("Drain")->setActive(false);  // one ball for every throw
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    int throws = 0;
    float worstY = 0.0f;
    for (int n = 0; n < 200; ++n) {
        // Open playfield only: three areas clear of walls, minus the round toys in them.
        struct Area { float x0, x1, z0, z1; };
        static const Area kAreas[] = {{-1.6f, 1.2f, -1.2f, 1.0f}, {-1.5f, 1.4f, 2.0f, 3.0f}, {-1.2f, 0.8f, -3.0f, -1.4f}};
        static const Vec3 kRound[] = {{-1.1f, 0.45f, 2.6f}, {0.45f, 0.45f, 2.7f}, {-0.72f, 0.45f, 1.75f},
                                      {0.55f, 0.3f, 1.15f}, {-0.15f, 0.25f, 3.12f}};  // x, keep-out radius, z
        float x = 0.0f, z = 0.0f;
        for (bool clear = false; !clear;) {
            const Area& area = kAreas[int(u(rng) * 2.999f)];
            x = area.x0 + (area.x1 - area.x0) * u(rng);
            z = area.z0 + (area.z1 - area.z0) * u(rng);
            clear = true;
            for (const Vec3& r : kRound) clear = clear && std::hypot(x - r.x, z - r.z) > r.y;
        }
        const float a = 6.2831853f * u(rng);
        t.place(b, x, z, Vec3(std::cos(a), 0.0f, std::sin(a)) * 25.0f);
        for (int i = 0; i < 250; ++i) {
            t.key(kLeft.key, (i / 40) % 2 == 0);
            t.key(kRight.key, (i / 55) % 2 == 1);
            t.step();
            const Vec3 p = t.at(b);
            worstY = std::max(worstY, std::fabs(p.y - kBallRadius));
            ASSERT_LT(std::fabs(p.x), kHalfWidth) << "throw " << n;
            ASSERT_LT(std::fabs(p.z), kHalfLength) << "throw " << n;
            ASSERT_GT(p.y, 0.0f) << "throw " << n;
            ASSERT_LT(p.y, 0.30f) << "throw " << n;
        }
        ++throws;
    }
    std::printf("[ figures ] %d throws at 25 units/s, largest lift off the floor %.3f\n", throws, worstY);
}

}  // namespace

// Balls let go at rest all over the playfield, flippers down: every one of them
// rolls on to the drain or the plunger. A ball that stays anywhere else is
// trapped between two parts set too close together.
TEST(Table1Containment, NoBallComesToRestOnTheOpenPlayfield) {
    Table1 t;
    t.startGame();
    t.engine.physics().ignoreLayerCollision(14, 14);  // balls pass each other here
    std::vector<Vec3> starts;
    // The grid is set off the round numbers the parts sit on: a ball let go exactly
    // above a post's centre balances on its top, which no ball in play ever does.
    for (float z = -3.0f; z <= 4.6f; z += 0.2f)
        for (float x = -2.4f + 0.0137f; x <= 2.4f; x += 0.2f) {
            // Clear of every part: nothing but the floor under the ball's footprint.
            bool clear = true;
            for (const Vec3& o : {Vec3(0, 0, 0), Vec3(0.14f, 0, 0), Vec3(-0.14f, 0, 0), Vec3(0, 0, 0.14f), Vec3(0, 0, -0.14f)}) {
                platform::RaycastHit hit;
                const Vec3 from = t.toWorld(x + o.x, 0.6f, z + o.z);
                const uint32_t mask = ~((1u << 8) | (1u << 14));  // not the floor, lid or balls
                if (t.engine.physics().raycast(from, t.dirToWorld(Vec3(0, -1, 0)), 0.6f, hit, mask)) clear = false;
            }
            // Inside the outer walls and under the top arch.
            if (std::hypot(x, std::max(0.0f, z - 2.5f)) > 2.3f) clear = false;
            if (clear) starts.push_back(Vec3(x, 0.0f, z));
        }
    ASSERT_GT(starts.size(), 300u);
    std::vector<std::string> trapped;
    const size_t kBatch = 60;
    for (size_t first = 0; first < starts.size(); first += kBatch) {
        std::vector<std::pair<ObjectRef, Vec3>> balls;
        for (size_t i = first; i < std::min(starts.size(), first + kBatch); ++i)
            balls.emplace_back(t.ball(starts[i].x, starts[i].z), starts[i]);
        t.seconds(6.0f);
        std::vector<Vec3> before;
        for (auto& [b, from] : balls) before.push_back(t.alive(b) ? t.at(b) : Vec3(0.0f));
        t.seconds(1.0f);
        for (size_t k = 0; k < balls.size(); ++k) {
            auto& [b, from] = balls[k];
            if (!t.alive(b)) continue;  // drained
            const Vec3 p = t.at(b);
            const bool onPlunger = p.x > kLaneWallX && p.z < -3.9f;
            // held by the kickout hole while its coin game waits: not at rest on the playfield
            const auto* ball = b->getComponent<playfield::Ball>();
            const bool inHole = ball && ball->b_OnHole;
            const bool still = glm::length(p - before[k]) < 0.01f;
            if (still && !onPlunger && !inHole)
                trapped.push_back("from (" + std::to_string(from.x) + ", " + std::to_string(from.z) + ") resting at (" +
                                  std::to_string(p.x) + ", " + std::to_string(p.z) + ")");
            t.engine.world().destroy(b.get());
        }
        t.step();
    }
    for (const auto& line : trapped) ADD_FAILURE() << line;
    std::printf("[ figures ] %zu balls let go at rest, %zu trapped\n", starts.size(), trapped.size());
}

// The treasure post stands raised below the middle top lane. A ball coming down
// from the top lanes onto its upper side, from anywhere across it, slow or at
// rest, rolls on past it: it once stopped a ball for good at (-0.198, 3.285).
TEST(Table1Containment, ABallComingDownOntoTheTreasurePostRollsOn) {
    Table1 t;
    t.startGame();
    t.engine.physics().ignoreLayerCollision(14, 14);
    auto* post = t.object("Post_Treasure");
    ASSERT_NE(post, nullptr);
    auto* target = post->getComponent<playfield::Target>();
    ASSERT_NE(target, nullptr);
    target->Activate_Object();
    t.seconds(0.5f);
    ASSERT_NEAR(post->localPosition().y, target->ActivatePosY, 1e-4f) << "the post is raised";
    struct Case {
        float x, z, vz;
    };
    // Across the post and just past its ends; at rest touching it, and coming down slowly.
    const Case cases[] = {{-0.198f, 3.29f, 0.0f}, {-0.186f, 3.40f, 0.0f}, {-0.15f, 3.40f, 0.0f}, {-0.12f, 3.29f, 0.0f},
                          {-0.09f, 3.35f, 0.0f},  {-0.22f, 3.35f, 0.0f},  {-0.17f, 3.45f, -0.3f}, {-0.13f, 3.45f, -0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from (" + std::to_string(c.x) + ", " + std::to_string(c.z) + ")");
        ObjectRef b = t.ball(c.x, c.z, Vec3(0.0f, 0.0f, c.vz));
        const Vec3 from = t.at(b);
        bool gone = false;
        for (int i = 0; i < 2000 && !gone; ++i) gone = !t.stepWith(b) || glm::distance(t.at(b), from) > 1.0f;
        EXPECT_TRUE(gone) << "resting at (" << t.at(b).x << ", " << t.at(b).z << ") after 4 s";
        if (t.alive(b)) t.engine.world().destroy(b.get());
        t.step();
    }
}
