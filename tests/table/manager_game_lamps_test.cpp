// The game manager with real lamp groups: the groups find it by its
// operations and read its modes by field name, and its table lamp sequences
// come from scene data and drive the groups, the attract loop above all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../fixtures/gm_table.h"
#include "lamps/manager_grp_leds.h"
#include "platform/scene/scene_loader.h"

using namespace platform;
using gm_fixture::GmTable;
using lamps::Manager_Led_Animation;

namespace {

// The code-built table plus free lamp groups, added before the first frame.
struct LampTable : GmTable {
    LampTable() { world.beginCreationBatch(); }

    Manager_Led_Animation* addGroup(const std::string& name, int lampCount, std::vector<std::string> steps) {
        std::vector<ObjectRef> lampObjects;
        std::vector<lamps::ChangeSpriteRenderer*> groupLamps;
        for (int i = 0; i < lampCount; ++i) {
            SceneObject* o = world.createObject(name + "_lamp" + std::to_string(i));
            groupLamps.push_back(o->addComponent<lamps::ChangeSpriteRenderer>());
            lampObjects.emplace_back(o);
        }
        lampsOf.push_back(groupLamps);
        SceneObject* g = world.createObject(name);
        g->setTag("Leds_Groups");
        auto* group = g->addComponent<Manager_Led_Animation>();
        group->b_Mission = false;
        group->timeBetweenTwoLight = 0.125f;  // two frames a step
        group->list_Led_Pattern = {{std::move(steps)}};
        g->addComponent<lamps::Manager_Grp_Leds>()->obj_Led = lampObjects;
        return group;
    }
    std::string look(size_t group) const {
        std::string s;
        for (const auto* lamp : lampsOf.at(group)) s += lamp->On ? '1' : '0';
        return s;
    }
    void begin() {
        world.endCreationBatch();
        start();
    }

    std::vector<std::vector<lamps::ChangeSpriteRenderer*>> lampsOf;
};

// The mode lamps come back from the manager's own fields after a pattern
// that lit them all; a group that cannot reach the manager would leave them dark.
TEST(ManagerGameLamps, ModeGroupsRestoreFromTheManagersFields) {
    struct Case {
        bool extraBall, ballSaver;
        int multiplier;
        const char *modes, *multiplierLamps;
    };
    const Case cases[] = {
        {true, false, 6, "10", "11100"},
        {false, true, 1, "01", "00000"},
        {true, true, 12, "11", "11111"},
    };
    for (const auto& c : cases) {
        LampTable t;
        Manager_Led_Animation* modes = t.addGroup("Modes", 2, {"11"});
        modes->b_extraBall_or_BallSaver = true;
        Manager_Led_Animation* mult = t.addGroup("Multiplier", 5, {"11111"});
        mult->b_Multiplier = true;
        t.gm->lampSequences.Loop_AnimDemoPlayfield = false;
        t.gm->lampSequences.leds_Multi = {{{ObjectRef()}, {0}, {}}, {{&modes->object(), &mult->object()}, {0, 0}, {}}};
        t.begin();
        ASSERT_EQ(modes->gameManager.get(), t.gm);

        t.gm->b_ExtraBall = c.extraBall;
        t.gm->ballSaver.b_Ball_Saver = c.ballSaver;
        t.gm->bonus.multiplier = c.multiplier;
        t.gm->PlayMultiLeds(1);
        EXPECT_EQ(t.gm->lampSequences.AnimInProgress, 1);
        t.frame();
        EXPECT_EQ(t.look(0), "11");
        EXPECT_EQ(t.look(1), "11111");
        t.seconds(0.5f);
        EXPECT_FALSE(modes->Led_Anim_isPlaying);
        EXPECT_EQ(t.look(0), c.modes) << "multiplier " << c.multiplier;
        EXPECT_EQ(t.look(1), c.multiplierLamps) << "multiplier " << c.multiplier;
    }
}

// Sequence 0 left empty plays on both mission groups and both free groups.
// A round ends only when the longest group has shown its last step, and the
// attract sequence then starts again on all of them.
TEST(ManagerGameLamps, AttractLoopWaitsForEveryGroupAndKeepsRepeating) {
    LampTable t;
    Manager_Led_Animation* shortGroup = t.addGroup("Short", 1, {"1", "1"});
    Manager_Led_Animation* longGroup = t.addGroup("Long", 1, {"0", "0", "0", "0", "0", "1"});
    shortGroup->b_Leds_Grp = longGroup->b_Leds_Grp = true;
    t.begin();
    ASSERT_EQ(t.gm->lampSequences.leds_Multi.at(0).obj.size(), 4u);

    int shortStarts = 0, longStarts = 0, longLastStepFrames = 0, shortIdleWhileLongPlays = 0;
    bool shortWasPlaying = false;
    int longLastCount = 0;
    for (int f = 0; f < 4 * (6 * 2 + 2) + 4; ++f) {
        t.frame();
        if (shortGroup->Led_Anim_isPlaying && !shortWasPlaying) ++shortStarts;
        if (longGroup->Led_Anim_isPlaying && longGroup->count < longLastCount) ++longStarts;
        if (!shortGroup->Led_Anim_isPlaying && longGroup->Led_Anim_isPlaying) ++shortIdleWhileLongPlays;
        if (t.look(1) == "1") ++longLastStepFrames;
        shortWasPlaying = shortGroup->Led_Anim_isPlaying;
        longLastCount = longGroup->count;
    }
    EXPECT_GE(shortStarts, 4);
    EXPECT_GE(longStarts, 3);  // its first start is not seen as a drop of its step
    EXPECT_LE(shortStarts - longStarts, 1);
    EXPECT_GT(shortIdleWhileLongPlays, 0);
    EXPECT_GE(longLastStepFrames, 4);
    EXPECT_EQ(t.gm->lampSequences.AnimInProgress, 0);
    EXPECT_TRUE(longGroup->Led_Anim_isPlaying);
}

TEST(ManagerGameLamps, SequencesAreSceneDataOfTheManager) {
    Engine engine;
    std::vector<std::string> errors;
    const auto scene = SceneLoader::parseScene(engine.assets(), "table.json", R"({"objects": [
        {"id": "m", "name": "Manager_Game", "components": [{"type": "Manager_Game",
            "AnimDemoPlayfield": 1, "Loop_AnimDemoPlayfield": false,
            "leds_Multi": [{"obj": [null], "num_pattern": [0]},
                           {"obj": [{"ref": "g"}, {"ref": "g"}], "num_pattern": [2, 1]}]}]},
        {"id": "g", "name": "G", "components": [{"type": "Manager_Led_Animation"}]}]})",
                                                 errors);
    ASSERT_NE(scene, nullptr) << (errors.empty() ? "" : errors.front());
    SceneLoader::create(engine.world(), *scene, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto* gm = engine.world().find("Manager_Game")->getComponent<table::Manager_Game>();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->lampSequences.AnimDemoPlayfield, 1);
    EXPECT_FALSE(gm->lampSequences.Loop_AnimDemoPlayfield);
    ASSERT_EQ(gm->HowManyAnimation(), 2);
    EXPECT_EQ(gm->lampSequences.leds_Multi[1].num_pattern, (std::vector<int>{2, 1}));
    EXPECT_EQ(gm->lampSequences.leds_Multi[1].obj[0].get(), engine.world().find("G"));
}

}  // namespace
