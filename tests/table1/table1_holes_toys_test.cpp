// The first table's kickout hole and multiball launcher in play, and its
// mission toys across a game start and a pause.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "minigame/player_controller1.h"
#include "missions/mission_start.h"
#include "platform/animation/animator.h"
#include "platform/events.h"
#include "platform/physics/contact.h"
#include "playfield/character.h"
#include "playfield/gates.h"
#include "playfield/hole.h"
#include "playfield/toys.h"
#include "table1_fixture.h"

namespace table1_test {
namespace {

using platform::ObjectRef;

// Any object of that name, hidden ones too.
platform::SceneObject* named(Table1& t, const std::string& name) {
    for (platform::SceneObject* o : t.engine.world().objects())
        if (o->name() == name) return o;
    return nullptr;
}

// Collects the event lines of one type.
struct Events {
    explicit Events(Table1& t) : table(t) {
        t.engine.events().setObserver([this](const nlohmann::json& e) { all.push_back(e); });
    }
    ~Events() { table.engine.events().setObserver(nullptr); }
    int count(const std::string& type) const {
        int n = 0;
        for (const auto& e : all) n += e["event"] == type;
        return n;
    }
    const nlohmann::json* first(const std::string& type) const {
        for (const auto& e : all)
            if (e["event"] == type) return &e;
        return nullptr;
    }
    Table1& table;
    std::vector<nlohmann::json> all;
};

// A ball coming back down the right of the arch rolls off the lane door into
// the hole, is held, scored, counted by Davy Jones' Locker and kicked back
// into play towards the middle.
TEST(Table1Holes, ABallOffTheLaneDoorIsCaughtHeldAndKickedBackIntoPlay) {
    const Vec3 starts[] = {{2.3f, 0.0f, 2.75f}, {2.1f, 0.0f, 2.6f}, {1.95f, 0.0f, 2.2f}};
    for (const Vec3& from : starts) {
        SCOPED_TRACE("from (" + std::to_string(from.x) + ", " + std::to_string(from.z) + ")");
        Table1 t;
        t.startGame();
        Events events(t);
        const int before = t.gm->player_Score;
        const ObjectRef b = t.ball(from.x, from.z, Vec3(0.0f, 0.0f, -1.0f));
        float caughtAt = -1.0f, kickedAt = -1.0f, lowest = 10.0f, fastestHeld = 0.0f, closedAt = -1.0f;
        platform::SceneObject* coinGame = named(t, "Minigame_Coins");
        ASSERT_TRUE(coinGame);
        for (int i = 0; i < 2500 && t.stepWith(b); ++i) {
            const float now = static_cast<float>(i) * t.engine.time().fixedDeltaTime;
            if (caughtAt < 0.0f && events.count("hole_capture")) caughtAt = now;
            // The hole opens the coin game and holds the ball while it is shown; here
            // the run ends a second later (as a barrel would end it) and the ball comes back.
            if (caughtAt >= 0.0f && closedAt < 0.0f && now >= caughtAt + 1.0f) {
                EXPECT_TRUE(coinGame->activeSelf()) << "the hole opened the coin game";
                EXPECT_EQ(events.count("hole_kick"), 0) << "no kick while the coin game is shown";
                named(t, "Player")->getComponent<minigame::PlayerController1>()->KillPlayer();
                EXPECT_FALSE(coinGame->activeSelf());
                closedAt = now;
            }
            if (kickedAt < 0.0f && events.count("hole_kick")) kickedAt = now;
            // Held, the kinematic ball must not carry the speed of its jumps in and out.
            if (caughtAt >= 0.0f && kickedAt < 0.0f) fastestHeld = std::max(fastestHeld, glm::length(t.vel(b)));
            if (kickedAt >= 0.0f) lowest = std::min(lowest, t.at(b).z);
        }
        ASSERT_GE(caughtAt, 0.0f) << "the hole never caught the ball";
        ASSERT_GE(kickedAt, 0.0f) << "the hole kept the ball";
        // Sunk; once the coin game has closed, held 0.8 s, lifted to the exit and kicked.
        ASSERT_GE(closedAt, 0.0f);
        EXPECT_NEAR(kickedAt - closedAt, 0.86f, 0.05f);
        EXPECT_LT(fastestHeld, 1.0f) << "the sink and the rise move at 0.4 units/s";
        const float speed = (*events.first("hole_kick"))["speed"].get<float>();
        EXPECT_GE(speed, 6.0f);
        EXPECT_LE(speed, 8.0f);
        EXPECT_GE(t.gm->player_Score - before, 5000);
        EXPECT_LT(lowest, 0.0f) << "kicked back down into play";
        bool locker = false;
        for (const auto& e : events.all)
            locker = locker || (e["event"] == "mission" && e["mission"] == "Davy Jones' Locker" && e["what"] == "started");
        EXPECT_TRUE(locker) << "Davy Jones' Locker did not count the hole";
    }
}

// A three-ball multiball: both extra balls are served onto the armed launcher,
// held half a second each and fired up the lane into play; then the launcher
// is a trigger again and a ball from the drain waits on the plunger.
TEST(Table1Holes, TheMultiballServesItsBallsThroughTheLauncher) {
    Table1 t;
    const ObjectRef first = t.startGame();
    Events events(t);
    t.gm->F_Mission_MultiBall(5, 2);
    int most = 0;
    for (int i = 0; i < 5000; ++i) {
        t.step();
        int inPlay = 0;
        for (platform::SceneObject* b : t.engine.world().findAllWithTag("Ball"))
            inPlay += t.toTable(b->position()).z > 2.5f || t.toTable(b->position()).x < kLaneWallX;
        most = std::max(most, inPlay);
    }
    EXPECT_EQ(events.count("launcher_catch"), 2);
    EXPECT_EQ(events.count("launcher_launch"), 2);
    EXPECT_EQ(events.count("ball_served"), 2);
    EXPECT_GE(most, 2) << "the launched balls came into play";
    for (const auto& e : events.all)
        if (e["event"] == "launcher_launch") {
            EXPECT_FLOAT_EQ(e["speed"].get<float>(), 11.1f);
        }
    auto* box = t.object("Launcher_MultiBall")->getComponent<platform::BoxCollider>();
    EXPECT_TRUE(box->isTrigger()) << "disarmed once every ball is served";
    // The ball waiting on the plunger from the start was never launched by it.
    ASSERT_TRUE(t.alive(first));
    EXPECT_GT(t.at(first).x, kLaneWallX);
    EXPECT_LT(t.at(first).z, -3.9f);
}

platform::Contact hitBy(const ObjectRef& ball) {
    platform::Contact c;
    c.object = ball.get();
    c.rigidBody = Table1::body(ball);
    c.collider = ball->getComponent<platform::Collider>();
    platform::ContactPoint p;
    p.normal = Vec3(0, 0, 1);
    p.otherCollider = c.collider;
    c.points.push_back(p);
    return c;
}

struct Toys {
    explicit Toys(Table1& t)
        : pirate(t.object("Toy_Pirate")->getComponent<playfield::Character>()),
          gate(t.object("Toy_Portal_Gate")->getComponent<playfield::Gates>()),
          kraken(t.object("Mission_Kraken Hunt")->getComponent<missions::Mission_Start>()) {}
    platform::SceneObject* figure() const { return pirate->Toy.get(); }
    bool figureSolid() const { return pirate->object().getComponent<platform::Collider>()->enabled(); }
    playfield::Character* pirate;
    playfield::Gates* gate;
    missions::Mission_Start* kraken;
};

// What the last game left of the pirate and the gate, shown, open or pending,
// is gone when the next game starts.
TEST(Table1Toys, AGameStartSendsThePirateAwayAndClosesTheGate) {
    Table1 t;
    const ObjectRef b = t.startGame();
    Toys toys(t);
    // The pirate shows up and takes a hit; the hunt's end opens the gate.
    toys.pirate->wynikzmisji2 = 1;
    toys.kraken->misjawynik2 = 1;
    t.seconds(2.5f);
    toys.pirate->onContactBegin(hitBy(b));
    ASSERT_TRUE(toys.figure()->activeSelf());
    ASSERT_TRUE(toys.figureSolid());
    ASSERT_EQ(toys.pirate->Hits, 1);
    ASSERT_TRUE(toys.gate->Portal->activeSelf());
    ASSERT_FALSE(toys.gate->Gateclosed->activeSelf());

    t.gm->F_InsertCoin_GameStart();
    t.step();
    EXPECT_FALSE(toys.figure()->activeSelf());
    EXPECT_FALSE(toys.figureSolid()) << "an absent pirate is passable";
    EXPECT_EQ(toys.pirate->Hits, 0);
    EXPECT_TRUE(toys.gate->Gateclosed->activeSelf());
    EXPECT_FALSE(toys.gate->Gateopened->activeSelf());
    EXPECT_FALSE(toys.gate->Portal->activeSelf());
    EXPECT_EQ(toys.gate->Proby, 0);

    // Changes still pending when the game started never come.
    toys.pirate->wynikzmisji2 = 1;
    toys.kraken->misjawynik2 = 1;
    t.step();
    t.gm->F_InsertCoin_GameStart();
    t.seconds(3.0f);
    EXPECT_FALSE(toys.figure()->activeSelf());
    EXPECT_FALSE(toys.figureSolid());
    EXPECT_TRUE(toys.gate->Gateclosed->activeSelf());
    EXPECT_FALSE(toys.gate->Portal->activeSelf());
}

// The pirate dies and vanishes while the game is paused; after the pause he
// comes back with his animations running, not frozen.
TEST(Table1Toys, APirateThatVanishedDuringThePauseMovesWhenHeIsBack) {
    Table1 t;
    const ObjectRef b = t.startGame();
    Toys toys(t);
    toys.pirate->wynikzmisji2 = 1;
    t.seconds(1.5f);
    for (int hit = 0; hit < toys.pirate->HitsToDie; ++hit) toys.pirate->onContactBegin(hitBy(b));
    ASSERT_FALSE(toys.figureSolid());
    auto* animator = toys.figure()->getComponent<platform::Animator>();
    auto* figureToy = toys.figure()->getComponent<playfield::Toys>();
    t.gm->Pause_Game();
    ASSERT_EQ(animator->speed, 0.0f);
    t.seconds(3.0f);
    ASSERT_FALSE(toys.figure()->activeSelf()) << "vanished during the pause";
    t.gm->Pause_Game();
    EXPECT_EQ(animator->speed, 1.0f);
    EXPECT_FALSE(figureToy->Mode_Pause);

    // Back again: a second later he rises, and the rise plays through.
    toys.pirate->wynikzmisji2 = 1;
    t.seconds(1.0f);
    ASSERT_TRUE(toys.figure()->activeSelf());
    float risen = 0.0f;
    for (int i = 0; i < 400; ++i) {
        t.step();
        const platform::AnimatorStateInfo now = animator->currentState();
        if (now.isName("Move_4")) risen = std::max(risen, now.normalizedTime);
    }
    EXPECT_GT(risen, 0.5f) << "the rise is frozen";
}

}  // namespace
}  // namespace table1_test
