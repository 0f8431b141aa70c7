// Holes: the catch by a real contact, the sink, hold, re-place and kick, the
// busy hole, the random kick, the mini-game wait (and a mini-game that cannot
// run), the kickback's door, pause and the reset.
#include "lamps/change_sprite_renderer.h"
#include "platform/events.h"
#include "platform/random.h"
#include "playfield/ball.h"
#include "playfield/hole.h"
#include "playfield/target.h"
#include "playfield_fixture.h"
#include "support/log_capture.h"

namespace playfield_test {
namespace {

using playfield::Hole;

class HoleTest : public PlayfieldTest {
protected:
    // A hole at the ball's height with its exit 1 unit up +z, pointing +z. The
    // exit hides under an inactive child: the hole finds it all the same.
    Hole* hole(const std::string& name = "Hole") {
        SceneObject* o = box(name, Vec3(0, kBallRadius, 0), Vec3(0.3f, 0.1f, 0.3f));
        o->setTag("Hole");
        SceneObject* holder = world.createObject("Exit");
        holder->setParent(o);
        holder->setActive(false);
        SceneObject* spawn = world.createObject("Spawn_Hole");
        spawn->setParent(holder);
        spawn->setPosition(Vec3(0, kBallRadius, 1));
        return o->addComponent<Hole>();
    }
    // A ball with the game's ball behaviour rolling into the hole from -z.
    SceneObject* rollingBall(float z = -0.8f) {
        SceneObject* b = ball(Vec3(0, kBallRadius, z));
        b->addComponent<playfield::Ball>();
        Rig::body(b)->setVelocity(Vec3(0, 0, 2));
        return b;
    }
    // Frames of 0.01 s until `done`, at most `limit`; the seconds it took.
    template <class F>
    float until(F done, int limit = 1000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return static_cast<float>(i) * 0.01f;
            frame();
        }
        return -1.0f;
    }
    static bool held(Hole* h) { return static_cast<bool>(h->rb); }
};

TEST_F(HoleTest, CatchesSinksHoldsReplacesAndKicksTheBall) {
    table::Manager_Game* game = manager();
    MessageLog* mission = listener("Locker");
    Hole* h = hole();
    h->index = 4;
    h->Parent_Manager = {&mission->object()};
    SceneObject* b = rollingBall();
    frame();
    const int before = game->player_Score;
    ASSERT_GE(until([&] { return held(h); }, 100), 0.0f);
    RigidBody* rb = Rig::body(b);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_TRUE(b->getComponent<playfield::Ball>()->b_OnHole);
    // Points 0 by default: the hit is still reported and counted for the bonus.
    EXPECT_EQ(mission->heard, std::vector<std::string>{"Counter 4"});
    EXPECT_EQ(game->player_Score, before);
    EXPECT_EQ(game->bonus.BONUS_Global_Hit_Counter, 1);
    // Sinks 0.023 at 0.4 units/s, then is held 2 s.
    frames(10);
    EXPECT_NEAR(b->position().y, kBallRadius - 0.023f, 1e-5f);
    EXPECT_NEAR(b->position().z, 0.0f, 1e-5f);
    const float kickedAfter = until([&] { return !held(h); }, 400) + 0.1f;
    // 0.06 s sinking, 2 s held, 0.06 s rising to the exit.
    EXPECT_NEAR(kickedAfter, 2.12f, 0.03f);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_FALSE(b->getComponent<playfield::Ball>()->b_OnHole);
    EXPECT_NEAR(b->position().z, 1.0f, 0.05f);
    EXPECT_NEAR(glm::length(rb->velocity() - Vec3(0, 0, 5)), 0.0f, 0.05f);
    // The box wakes again 0.1 s after the kick.
    EXPECT_FALSE(h->Box_Col->enabled());
    frames(11);
    EXPECT_TRUE(h->Box_Col->enabled());
    EXPECT_TRUE(h->b_Part_1 && h->b_Part_2 && h->b_Part_3);
}

TEST_F(HoleTest, ABusyHoleIgnoresASecondBall) {
    MessageLog* mission = listener("Locker");
    Hole* h = hole();
    h->Parent_Manager = {&mission->object()};
    SceneObject* first = rollingBall();
    SceneObject* second = ball(Vec3(3, kBallRadius, 0));
    frame();
    ASSERT_GE(until([&] { return held(h); }, 100), 0.0f);
    h->onContactBegin(contactWith(second, Vec3(0, 0, 1)));
    EXPECT_EQ(h->tmp_Ball.get(), first);
    EXPECT_FALSE(Rig::body(second)->isKinematic());
    EXPECT_EQ(mission->heard.size(), 1u);
}

TEST_F(HoleTest, TheKickLiesWithinTheForceAndItsRandomExtra) {
    Hole* h = hole();
    h->Explosion_force = 5.0f;
    h->randomForce = 3.0f;
    h->Part_1_TimeToRespawn = 0.05f;
    SceneObject* b = ball(Vec3(5, kBallRadius, 0));
    frame();
    float lowest = 100.0f, highest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        b->setPosition(Vec3(5, kBallRadius, 0));
        Rig::body(b)->setVelocity(Vec3(0.0f));
        h->onContactBegin(contactWith(b, Vec3(0, 0, 1)));
        ASSERT_GE(until([&] { return !held(h); }, 100), 0.0f);
        const float speed = glm::length(Rig::body(b)->velocity());
        lowest = std::min(lowest, speed);
        highest = std::max(highest, speed);
        frames(12);
    }
    EXPECT_GE(lowest, 5.0f - 1e-3f);
    EXPECT_LE(highest, 8.0f + 1e-3f);
    EXPECT_GT(highest - lowest, 0.5f);  // really drawn, not a constant
}

// Shown at the catch, the mini-game keeps the ball until it is hidden, then the
// hole holds it its usual time. One that cannot run gives the ball back.
TEST_F(HoleTest, TheMiniGameKeepsTheBallUntilItIsHiddenAndOneThatCannotRunDoesNot) {
    enum class Game { Runs, Destroyed, UnderHiddenParent };
    struct Case {
        const char* what;
        Game game;
        float kickedBy;  // seconds after the catch: sinking and rising take 0.06 s each
        size_t logLines;
    };
    const Case cases[] = {
        {"runs, hidden after 3 s", Game::Runs, 5.06f, 0},
        {"destroyed before the catch", Game::Destroyed, 2.12f, 1},
        {"under a hidden parent", Game::UnderHiddenParent, 2.12f, 1},
    };
    for (const Case& c : cases) {
        testing_support::LogCapture logs;
        Rig r;
        SceneObject* o = r.box("Hole", Vec3(0, kBallRadius, 0), Vec3(0.3f, 0.1f, 0.3f));
        SceneObject* spawn = r.world.createObject("Spawn_Hole");
        spawn->setParent(o);
        spawn->setPosition(Vec3(0, kBallRadius, 1));
        SceneObject* parent = r.world.createObject("Minigame_Canvas");
        SceneObject* game = r.world.createObject("Minigra");
        game->setParent(parent);
        game->setActive(false);
        auto* h = o->addComponent<Hole>();
        h->Minigra = game;
        SceneObject* b = r.ball(Vec3(5, kBallRadius, 0));
        r.frame();
        if (c.game == Game::Destroyed) r.world.destroy(game);
        if (c.game == Game::UnderHiddenParent) parent->setActive(false);
        r.frame();
        h->onContactBegin(Rig::contactWith(b, Vec3(0, 0, 1)));
        if (c.game == Game::Runs) {
            EXPECT_TRUE(game->activeSelf()) << c.what;
        }
        float t = 0.0f;
        for (; t < 8.0f && h->rb; t += 0.01f) {
            if (c.game == Game::Runs && std::abs(t - 3.0f) < 0.005f) game->setActive(false);
            r.frame();
        }
        EXPECT_NEAR(t, c.kickedBy, 0.03f) << c.what;
        size_t lines = 0;
        for (const std::string& l : logs.lines()) lines += l.find("mini-game") != std::string::npos;
        EXPECT_EQ(lines, c.logLines) << c.what;
    }
}

// The kickback passes balls through its box from the catch until its door is
// raised, 0.5 s after the kick; the box is solid again at that moment.
TEST_F(HoleTest, AKickbackRaisesItsDoorHalfASecondAfterTheKick) {
    manager();  // the catch plays the kickback lamp pattern through it
    SceneObject* doorObject = box("Door", Vec3(2, 0, 0), Vec3(0.1f, 0.1f, 0.1f));
    auto* door = doorObject->addComponent<playfield::Target>();
    Hole* h = hole("Kickback");
    h->Mission_Kickback = true;
    h->KickbackLedAnimation = 2;
    h->obj_Target = doorObject;
    SceneObject* b = ball(Vec3(5, kBallRadius, 0));
    frame();
    h->onContactBegin(contactWith(b, Vec3(0, 0, 1)));
    EXPECT_TRUE(h->Box_Col->isTrigger());
    // Not sunk, not re-placed: held 2 s, then moved to the exit and kicked.
    frame();
    EXPECT_NEAR(b->position().y, kBallRadius, 1e-5f);
    ASSERT_GE(until([&] { return !held(h); }, 700), 0.0f);
    EXPECT_TRUE(h->Box_Col->isTrigger());
    EXPECT_FALSE(h->b_Part_3);
    frames(45);
    EXPECT_TRUE(h->Box_Col->isTrigger());
    EXPECT_NE(door->target, door->ActivatePosY);
    frames(10);
    EXPECT_FALSE(h->Box_Col->isTrigger());
    EXPECT_EQ(door->target, door->ActivatePosY);
    EXPECT_TRUE(h->b_Part_3);
}

TEST_F(HoleTest, PauseFreezesTheHoldAndTheResetOrALostBallFreeTheHole) {
    Hole* h = hole();
    SceneObject* b = ball(Vec3(5, kBallRadius, 0));
    frame();
    h->onContactBegin(contactWith(b, Vec3(0, 0, 1)));
    frames(50);
    h->F_Pause();
    frames(500);
    EXPECT_TRUE(held(h));
    EXPECT_NEAR(h->tmp_Time, 0.44f, 0.02f);
    h->F_Pause();
    EXPECT_GT(until([&] { return !held(h); }, 300), 1.5f);

    // The reset lets a held ball go at once.
    frames(20);
    h->onContactBegin(contactWith(b, Vec3(0, 0, 1)));
    h->initHole();
    EXPECT_FALSE(held(h));
    EXPECT_FALSE(Rig::body(b)->isKinematic());
    EXPECT_FALSE(h->Box_Col->isTrigger());

    // A held ball destroyed (drained by a reset) leaves the hole free to catch.
    h->onContactBegin(contactWith(b, Vec3(0, 0, 1)));
    world.destroy(b);
    frames(3);
    EXPECT_TRUE(h->b_Part_1 && h->b_Part_2);
    EXPECT_TRUE(h->Box_Col->enabled());
    SceneObject* next = ball(Vec3(5, kBallRadius, 0));
    frame();
    h->onContactBegin(contactWith(next, Vec3(0, 0, 1)));
    EXPECT_EQ(h->tmp_Ball.get(), next);
}

}  // namespace
}  // namespace playfield_test
