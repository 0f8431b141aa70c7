// The drain and touch-nudge trigger volumes with real bodies falling into
// them, and the end-of-ball bonus arithmetic.
#include <gtest/gtest.h>

#include "../fixtures/gm_table.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "table/pinball_trigger_for_ball.h"
#include "table/tilt_trigger_prevent_bug_tilt.h"

using namespace platform;
using gm_fixture::GmTable;
using gm_fixture::TableOptions;

namespace {

// A trigger box below the serving point, so a served ball falls into it.
template <class T>
T* triggerBelowSpawn(GmTable& t, const char* name) {
    // The batch holds back creation until the collider is sized and marked as a trigger and the
    // behaviour is attached, so the world does not meet a half-built volume.
    t.world.beginCreationBatch();
    SceneObject* o = t.world.createObject(name);
    // The centre lies 1 below the serving point and the box is 0.2 high, so it spans 0.9 to 1.1
    // below it. A ball falling under ordinary gravity gets there in less than half a second,
    // within the 1 s the tests wait.
    o->setPosition(t.spawn->position() + Vec3(0.0f, -1.0f, 0.0f));
    auto* box = o->addComponent<BoxCollider>();
    box->setSize(Vec3(1.0f, 0.2f, 1.0f));
    box->setTrigger(true);
    T* behaviour = o->addComponent<T>();
    t.world.endCreationBatch();
    return behaviour;
}

TEST(ManagerGameTriggers, ABallFallingIntoTheDrainIsLost) {
    GmTable t(TableOptions{.withBallBody = true});
    auto* drain = triggerBelowSpawn<table::Pinball_TriggerForBall>(t, "Drain");
    t.start();
    EXPECT_EQ(drain->gameManager.get(), t.gm);
    t.gm->F_InsertCoin_GameStart();
    ASSERT_EQ(t.gm->Number_Of_Ball_On_Board, 1);
    t.seconds(1.0f);
    EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, 0);
    EXPECT_EQ(t.liveBalls(), 0);
    EXPECT_EQ(t.gm->tmp_Life, 2);
    EXPECT_FALSE(t.gm->ballOut.b_Ballout_Part_1);
}

TEST(ManagerGameTriggers, OtherBodiesPassTheDrain) {
    GmTable t(TableOptions{.withBallBody = true});
    triggerBelowSpawn<table::Pinball_TriggerForBall>(t, "Drain");
    t.start();
    t.gm->F_InsertCoin_GameStart();
    t.world.beginCreationBatch();
    SceneObject* rock = t.world.createObject("Rock");
    // The rock starts at the serving point and takes the same path as a lost ball. It has a moving
    // body and a collider too, so the drain must tell it from a ball by something other than
    // physics.
    rock->setPosition(t.spawn->position() + Vec3(0.0f, 0.0f, 0.0f));
    rock->addComponent<RigidBody>();
    rock->addComponent<SphereCollider>()->setRadius(0.05f);
    t.world.endCreationBatch();
    t.firstBall()->getComponent<RigidBody>()->setKinematic(true);  // the ball stays put
    t.seconds(1.0f);
    EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, 1);
    EXPECT_TRUE(t.gm->ballOut.b_Ballout_Part_1);
}

TEST(ManagerGameTriggers, ATouchNudgeZoneSwitchesTouchNudging) {
    for (bool enable : {true, false}) {
        GmTable t(TableOptions{.withBallBody = true});
        auto* zone = triggerBelowSpawn<table::Tilt_TriggerPreventBugTilt>(t, "NudgeZone");
        zone->b_Enable = enable;
        t.start();
        // The switch starts at the opposite value, so the check passes only if the zone has
        // changed it. Both directions are tried.
        t.gm->tilt.MobileNudge = !enable;
        t.gm->F_InsertCoin_GameStart();
        t.seconds(1.0f);
        EXPECT_EQ(t.gm->tilt.MobileNudge, enable);
        EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, 1);  // a zone is not a drain
    }
}

TEST(ManagerGameTriggers, BonusOfABallIsHitsTimesBaseTimesAtMostTen) {
    struct Case {
        int hits, base, multiplier, bonus, shownMultiplier;
    };
    // The first case has 37 hits at 100 with multiplier 12, which is capped at 10: 37 * 100 * 10 =
    // 37000, and the shown multiplier is 10 as well. No hits give 0, not a minimum bonus.
    const Case cases[] = {
        {37, 100, 12, 37000, 10}, {0, 100, 1, 0, 1}, {5, 100, 4, 2000, 4}, {10, 1000, 10, 100000, 10}, {3, 250, 2, 1500, 2},
    };
    for (const Case& c : cases) {
        GmTable t;
        t.start();
        t.gm->bonus.Bonus_Base = c.base;
        t.gm->bonus.multiplier = c.multiplier;
        t.gm->bonus.BONUS_Global_Hit_Counter = c.hits;
        // The end-of-ball step is called directly, so the result depends on the three fields set
        // above and not on a played ball.
        t.gm->init_Param_After_Ball_Lost();
        EXPECT_EQ(t.gm->bonus.tmp_Bonus_Score, c.bonus) << c.hits << " x " << c.base << " x " << c.multiplier;
        EXPECT_EQ(t.gm->bonus.tmp_Multiplier, c.shownMultiplier);
        // The multiplier belongs to one ball. It falls back to 1 once its value has been copied
        // for the display.
        EXPECT_EQ(t.gm->bonus.multiplier, 1);
    }
}

}  // namespace
