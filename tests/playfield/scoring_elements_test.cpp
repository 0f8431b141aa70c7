// Bumpers, slingshots, targets, rollovers, gates and switches: kicks, hit
// thresholds, the hit report, bonus count and score, lamps and toys.
#include "lamps/change_sprite_renderer.h"
#include "platform/events.h"
#include "playfield/bumper.h"
#include "playfield/gate.h"
#include "playfield/rollovers.h"
#include "playfield/switch_mech.h"
#include "playfield/target.h"
#include "playfield/toys.h"
#include "playfield_fixture.h"

namespace playfield_test {
namespace {

using playfield::Bumper_js;
using playfield::Slingshot;
using playfield::Target;

// Builds a small pinball scene for a playfield element, runs a frame so that its components start,
// and then either throws a ball through the physics or calls the element's contact or trigger
// handler directly. Direct calls fix the impact speed and the normals exactly, while the thrown
// balls show that the engine reaches the same handlers. A counted hit is read from its effects:
// 1000 points on the game manager, a "Counter" message with the element's index, a lit lamp, a
// played toy or a moved target. Tests that loop over cases take a fresh Rig for each one, so
// neither score nor velocity carries over.
class ScoringTest : public PlayfieldTest {};

// Returns the ball's velocity after one contact with one point per entry in normals. The ball
// waits at z = 5, clear of the bumper, and gets its velocity after the frame, so nothing but the
// handler changes it before it is read back.
Vec3 velocityAfterBumper(const Vec3& v, const std::vector<Vec3>& normals, float force) {
    Rig r;
    SceneObject* bumper = r.world.createObject("Bumper");
    auto* bj = bumper->addComponent<Bumper_js>();
    bj->bumperForce = force;
    SceneObject* b = r.ball(Vec3(0, 0, 5));
    r.frame();
    Rig::body(b)->setVelocity(v);
    bj->onContactBegin(Rig::contactWith(b, Vec3(0.1f, 0, 0), normals));
    return Rig::body(b)->velocity();
}

TEST_F(ScoringTest, BumperDampsAndKicksOncePerContactPoint) {
    const Vec3 v(4, 0, -8);
    const Vec3 n1(0, 0, 1), n2 = glm::normalize(Vec3(1, 0, 1));
    struct Case {
        std::vector<Vec3> normals;
        Vec3 expected;
    };
    // Each point scales the velocity by 0.25 and then takes off the normal times the force,
    // working on the result of the point before. With n1 alone, (4, 0, -8) becomes (1, 0, -2) and
    // then (1, 0, -2.6); n2 turns that into (0.25, 0, -0.65) less 0.6 along n2, about (-0.17, 0,
    // -1.07).
    const Case cases[] = {
        {{n1}, v * 0.25f - n1 * 0.6f},
        {{n1, n2}, (v * 0.25f - n1 * 0.6f) * 0.25f - n2 * 0.6f},
    };
    for (const Case& c : cases) {
        const Vec3 got = velocityAfterBumper(v, c.normals, 0.6f);
        EXPECT_NEAR(glm::length(got - c.expected), 0.0f, 1e-5f) << c.normals.size() << " points";
    }
}

// The lamp and toys are called on the referenced behaviours only: a listener
// beside them on the same object hears nothing.
TEST_F(ScoringTest, BumperHitReportsScoresLightsAndPlaysToys) {
    table::Manager_Game* game = manager();
    std::vector<std::string> played;  // toy:number, from the toys' own event
    // The lambda holds a reference to the local played, so the observer has to be cleared before
    // this test returns.
    engine.events().setObserver([&](const nlohmann::json& e) {
        if (e["event"] == "toy_animation") played.push_back(e["toy"].get<std::string>() + ":" + e["number"].dump());
    });
    MessageLog* m1 = listener("M1");
    MessageLog* m2 = listener("M2");
    SceneObject* lamp = world.createObject("Lamp");
    lamp->addComponent<lamps::ChangeSpriteRenderer>();
    MessageLog* lampLog = lamp->addComponent<MessageLog>();
    std::vector<MessageLog*> toyLogs;
    std::vector<SceneObject*> toyObjects;
    for (const char* name : {"Toy", "ToyA", "ToyB"}) {
        SceneObject* t = world.createObject(name);
        t->addComponent<playfield::Toys>();
        toyLogs.push_back(t->addComponent<MessageLog>());
        toyObjects.push_back(t);
    }
    SceneObject* bumper = world.createObject("Bumper");
    auto* bj = bumper->addComponent<Bumper_js>();
    bj->index = 7;
    // The empty slot in the middle must be skipped without cutting the list short: M2, behind it,
    // still has to hear the hit.
    bj->Parent_Manager = {&m1->object(), nullptr, &m2->object()};
    bj->obj_Led = lamp;
    bj->Toy = toyObjects[0];
    bj->AnimNum = 2;
    SceneObject* b = ball(Vec3(0, 0, 5));
    frame();
    // Toys and AnimNums are paired by position, so ToyA is asked for 4 and ToyB for 5, after the
    // single Toy with AnimNum.
    bj->Toys = {toyObjects[1]->getComponent<playfield::Toys>(), toyObjects[2]->getComponent<playfield::Toys>()};
    bj->AnimNums = {4, 5};
    const int before = game->player_Score;
    // The impact of 0.01 shows that a bumper has no minimum speed, unlike the slingshot and the
    // target.
    bj->onContactBegin(contactWith(b, Vec3(0.01f, 0, 0)));  // however slow
    EXPECT_EQ(m1->heard, std::vector<std::string>{"Counter 7"});
    EXPECT_EQ(m2->heard, std::vector<std::string>{"Counter 7"});
    EXPECT_EQ(game->player_Score - before, 1000);
    EXPECT_EQ(game->bonus.BONUS_Global_Hit_Counter, 1);
    EXPECT_TRUE(lamp->getComponent<lamps::ChangeSpriteRenderer>()->On);
    EXPECT_EQ(lampLog->count("Led_On_With_Timer"), 0);
    EXPECT_EQ(played, (std::vector<std::string>{"Toy:2", "ToyA:4", "ToyB:5"}));
    for (MessageLog* log : toyLogs) EXPECT_TRUE(log->heard.empty());
    engine.events().setObserver(nullptr);
    EXPECT_EQ(bj->index_info(), 7);
}

TEST_F(ScoringTest, WithoutTheManagerHitsKickAndReportButDoNotScore) {
    MessageLog* m = listener("M");
    SceneObject* bumper = world.createObject("Bumper");
    auto* bj = bumper->addComponent<Bumper_js>();
    bj->Parent_Manager = {&m->object()};
    SceneObject* b = ball(Vec3(0, 0, 5));
    frame();
    bj->onContactBegin(contactWith(b, Vec3(1, 0, 0)));
    EXPECT_EQ(m->count("Counter 0"), 1);
    // The ball was at rest, so damping adds nothing and -0.6 is the kick alone, from the bumper's
    // default force and the fixture's default normal.
    EXPECT_NEAR(body(b)->velocity().z, -0.6f, 1e-6f);
}

TEST_F(ScoringTest, BallThrownAtARealBumperIsSentBackAndScores) {
    table::Manager_Game* game = manager();
    SceneObject* bumper = world.createObject("Bumper");
    bumper->setPosition(Vec3(0, 0, 1));
    bumper->addComponent<CylinderCollider>()->setRadius(0.3f);
    bumper->addComponent<Bumper_js>()->bumperForce = 6.0f;
    SceneObject* b = ball(Vec3(0, 0, 0));
    body(b)->setVelocity(Vec3(0, 0, 3));
    // The near side of the bumper is at z = 0.7, which a ball at speed 3 reaches well within these
    // 0.4 s.
    frames(40);
    // A plain bounce could not return the ball faster than the 3 it came with, so a speed beyond
    // that has to come from the kick.
    EXPECT_LT(body(b)->velocity().z, -3.0f);
    EXPECT_EQ(game->player_Score, 1000);
}

TEST_F(ScoringTest, SlingshotThresholdsAndBranches) {
    struct Case {
        float forceMinimum, velocityMax, impact;
        bool counts;
        Vec3 expected;  // ball velocity (2, 0, 0) before; forward is +z
    };
    // The rows fit a kick along +z of 10 times the impact, capped at velocityMax: impact 3 gives
    // 30, impact 7 with a cap of 5 gives 50. Below the cap the ball's own velocity is also halved,
    // so x drops from 2 to 1; at the cap or above it is kept. An impact equal to ForceMinimum does
    // nothing at all, as the first row shows.
    const Case cases[] = {
        {1, 1, 1.0f, false, {2, 0, 0}},
        {1, 1, 1.01f, true, {2, 0, 10}},
        {1, 1, 6.0f, true, {2, 0, 10}},
        {1, 5, 3.0f, true, {1, 0, 30}},
        {1, 5, 7.0f, true, {2, 0, 50}},
        {1, 5, 5.0f, true, {2, 0, 50}},
    };
    for (const Case& c : cases) {
        Rig r;
        table::Manager_Game* game = r.manager();
        SceneObject* s = r.world.createObject("Sling");
        auto* sling = s->addComponent<Slingshot>();
        sling->ForceMinimum = c.forceMinimum;
        sling->relativeVelocityMax = c.velocityMax;
        SceneObject* lamp = r.world.createObject("Lamp");
        lamp->addComponent<lamps::ChangeSpriteRenderer>();
        MessageLog* lampLog = lamp->addComponent<MessageLog>();
        sling->obj_Led = lamp;
        SceneObject* b = r.ball(Vec3(0, 0, 5));
        r.frame();
        Rig::body(b)->setVelocity(Vec3(2, 0, 0));
        sling->onContactBegin(Rig::contactWith(b, Vec3(c.impact, 0, 0)));
        const Vec3 v = Rig::body(b)->velocity();
        EXPECT_NEAR(glm::length(v - c.expected), 0.0f, 1e-4f) << c.velocityMax << " at " << c.impact;
        EXPECT_EQ(game->player_Score, c.counts ? 1000 : 0) << c.impact;
        EXPECT_EQ(lamp->getComponent<lamps::ChangeSpriteRenderer>()->On, c.counts);
        EXPECT_EQ(lampLog->count("Led_On_With_Timer"), 0) << "only the referenced lamp";
    }
}

class TargetTest : public PlayfieldTest {
protected:
    // Makes a target at height y that starts on the next frame; the default 0.11 is the raised
    // height. The odd x and z let a test see that a move changes only the height. The movement
    // clip lasts 5 s so that it is still sounding whenever voices are counted, while the hit clip
    // is over in 0.05 s.
    Target* target(float y = 0.11f) {
        SceneObject* o = world.createObject("Target");
        o->setLocalPosition(Vec3(1, y, 2));
        targetSource = source(o);
        auto* t = o->addComponent<Target>();
        t->Sfx_ActivateDesactivate = clip(5.0f, "updown");
        t->Sfx_Hit = clip(0.05f, "hit");
        return t;
    }
    // Source of the last target made, kept so that a test can cut the long movement sound short.
    AudioSource* targetSource = nullptr;
};

TEST_F(TargetTest, HitsAtOrBelowTheMinimumSpeedAreIgnored) {
    // The two speeds lie on either side of the limit: 0.5 itself is ignored and 0.6 counts. The
    // impact runs along y here and along x in the other target tests.
    for (float speed : {0.5f, 0.6f}) {
        Rig r;
        table::Manager_Game* game = r.manager();
        MessageLog* m = r.listener("M");
        SceneObject* o = r.world.createObject("Target");
        o->setLocalPosition(Vec3(0, 0.11f, 0));
        auto* t = o->addComponent<Target>();
        t->b_Drop_Target = false;
        t->index = 3;
        t->Parent_Manager = {&m->object()};
        SceneObject* b = r.ball(Vec3(0, 0, 5));
        r.frame();
        t->onContactBegin(Rig::contactWith(b, Vec3(0, speed, 0)));
        EXPECT_EQ(game->player_Score, speed > 0.5f ? 1000 : 0) << speed;
        EXPECT_EQ(m->count("Counter 3"), speed > 0.5f ? 1 : 0);
        EXPECT_FALSE(t->b_MoveObject) << "a stand-up target stays";
    }
}

TEST_F(TargetTest, DropTargetHitTwiceInQuickSuccessionScoresOnceAndSinks) {
    table::Manager_Game* game = manager();
    Target* t = target();
    SceneObject* b = ball(Vec3(0, 0, 5));
    frame();
    EXPECT_EQ(t->target, 0.11f) << "counts as raised";
    t->onContactBegin(contactWith(b, Vec3(3, 0, 0)));
    frames(3);
    // This second hit comes only 0.03 s after the first and must leave both the score and the
    // bonus count alone.
    t->onContactBegin(contactWith(b, Vec3(3, 0, 0)));
    EXPECT_EQ(game->player_Score, 1000);
    EXPECT_EQ(game->bonus.BONUS_Global_Hit_Counter, 1);
    frames(10);
    // The comparison is exact, so the move has to end on -0.25 itself and not merely close to it.
    EXPECT_EQ(t->object().localPosition(), Vec3(1, -0.25f, 2)) << "x and z kept";
    EXPECT_FALSE(t->b_MoveObject);
    t->onContactBegin(contactWith(b, Vec3(3, 0, 0)));
    EXPECT_EQ(game->player_Score, 2000) << "a lowered, resting target still counts hits";
}

TEST_F(TargetTest, RaisingAndLoweringSoundOnlyOnAChangeOfDirection) {
    Target* t = target();
    frame();
    const size_t before = voices();
    t->Activate_Object();
    EXPECT_EQ(voices(), before) << "already raised: no sound";
    t->Desactivate_Object();
    EXPECT_EQ(voices(), before + 1);
    // The target height changes at once, while the object itself needs the following frames to get
    // there.
    EXPECT_EQ(t->target, -0.25f);
    frames(20);
    // Only 0.2 s of the 5 s clip have played, so without this stop the old voice would still be
    // counted and the next check could not tell silence from a new sound.
    targetSource->stop();
    t->Desactivate_Object();
    EXPECT_EQ(voices(), before) << "already lowered";
    // Goes through the message by name instead of a direct call, which must raise the target and
    // sound just the same.
    t->object().sendMessage("Activate_Object");
    EXPECT_EQ(voices(), before + 1);
    frames(20);
    EXPECT_EQ(t->object().localPosition().y, 0.11f);
}

TEST_F(TargetTest, TargetNotExactlyAtTheRaisedHeightCountsAsLowered) {
    Target* t = target(0.1f);
    frame();
    // The start height is compared exactly with 0.11, so 0.1 falls on the lowered side. Only the
    // target height is set; no move begins until something asks for one.
    EXPECT_EQ(t->target, -0.25f);
    EXPECT_EQ(t->object().localPosition().y, 0.1f) << "does not move by itself";
}

TEST_F(TargetTest, RolloverScoresSilentlyWhileThePreviousSoundPlays) {
    table::Manager_Game* game = manager();
    SceneObject* zone = box("Rollover", Vec3(0, 0, 1), Vec3(1, 1, 0.2f), true);
    AudioSource* s = source(zone);
    auto* roll = zone->addComponent<playfield::Rollovers>();
    roll->Sfx_Hit = clip(5.0f, "roll");
    SceneObject* b = ball(Vec3(0, 0, 0));
    SceneObject* notBall = box("Other", Vec3(0, 5, 0), Vec3(0.1f));
    frame();
    const size_t before = voices();
    // The handler is called by hand with a collider that is not a ball, and nothing may be scored.
    roll->onTriggerEnter(*notBall->getComponent<Collider>());
    EXPECT_EQ(game->player_Score, 0);
    body(b)->setVelocity(Vec3(0, 0, 4));
    // At speed 4 the ball covers 2 units in these 0.5 s, which takes it right through the zone
    // around z = 1.
    frames(50);
    EXPECT_EQ(game->player_Score, 1000) << "the ball passed through";
    EXPECT_EQ(voices(), before + 1);
    EXPECT_TRUE(s->isPlaying());
    roll->onTriggerEnter(*b->getComponent<Collider>());
    EXPECT_EQ(game->player_Score, 2000);
    EXPECT_EQ(voices(), before + 1) << "silent while the previous hit sounds";
}

TEST_F(TargetTest, GateLowersItsDoorEachPassAndTheDoorStaysDown) {
    Target* door = target();
    // With this off a hit leaves the target standing, yet the gate can still move it, so the flag
    // governs hits only.
    door->b_Drop_Target = false;
    SceneObject* zone = box("GateZone", Vec3(0, 0, 1), Vec3(1, 1, 0.2f), true);
    auto* gate = zone->addComponent<playfield::Gate>();
    gate->obj_Gate = &door->object();
    SceneObject* b = ball(Vec3(0, 0, 0));
    frame();
    // The gate has looked up the Target on obj_Gate by the end of the first frame; everything
    // below depends on that link.
    ASSERT_EQ(gate->target.get(), door);
    body(b)->setVelocity(Vec3(0, 0, 4));
    frames(50);
    // Gives the door time to finish its travel after the ball has entered the zone.
    frames(20);
    EXPECT_EQ(door->object().localPosition().y, -0.25f);
    gate->onTriggerEnter(*b->getComponent<Collider>());
    frames(20);
    EXPECT_EQ(door->object().localPosition().y, -0.25f);
    // The flag picks the direction: while it is set an entry lowers the door, and once cleared an
    // entry raises it, so repeated passes do not toggle.
    gate->b_Trigger_Open = false;
    gate->onTriggerEnter(*b->getComponent<Collider>());
    frames(20);
    EXPECT_EQ(door->object().localPosition().y, 0.11f);
}

TEST_F(TargetTest, SwitchScoresOnBallContactAndSetsItsLayersApart) {
    table::Manager_Game* game = manager();
    MessageLog* m = listener("M");
    SceneObject* sw = world.createObject("Switch");
    auto* mech = sw->addComponent<playfield::switchMech>();
    mech->index = 9;
    mech->Parent_Manager = {&m->object()};
    SceneObject* b = ball(Vec3(0, 0, 5));
    SceneObject* notBall = world.createObject("Wall");
    notBall->addComponent<BoxCollider>();
    frame();
    // The switch makes layers 8 and 12 ignore each other when it starts, so this holds before any
    // contact.
    EXPECT_TRUE(engine.physics().layersIgnored(8, 12));
    // A hard impact from something other than a ball does not count, while the ball below scores
    // at 0.01: what matters is who touches the switch, not how fast.
    mech->onContactBegin(contactWith(notBall, Vec3(5, 0, 0)));
    EXPECT_EQ(game->player_Score, 0);
    mech->onContactBegin(contactWith(b, Vec3(0.01f, 0, 0)));
    EXPECT_EQ(game->player_Score, 1000);
    EXPECT_EQ(m->count("Counter 9"), 1);
}

}  // namespace
}  // namespace playfield_test
