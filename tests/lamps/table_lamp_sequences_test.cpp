// Table lamp sequences through a stand-in game manager: preparing sequence 0,
// starting sequences, the attract loop, and the debug panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lamp_scene.h"
#include "lamps/table_lamp_sequences.h"
#include "lamps/ui_debug_led.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/text.h"

using namespace platform;
using lamps::Manager_Led_Animation;
using lamps_test::LampScene;
using lamps_test::looks;
using lamps_test::StandInManager;

namespace {

// Groups are created alternately with and without the "Missions" argument, so a list in plain
// creation order would fail. The filled sequence must hold mission1, mission2, then free1, free2,
// free3: missions first, and creation order kept within each kind.
TEST(TableLampSequences, EmptySequenceZeroBecomesPatternZeroOnEveryGroup) {
    LampScene s;
    auto* gm = s.addManagerWithoutAttract();
    auto* free1 = s.addGroup("free1", s.addLamps(1, "a"));
    auto* mission1 = s.addGroup("mission1", s.addLamps(1, "b"), {}, "Missions");
    auto* free2 = s.addGroup("free2", s.addLamps(1, "c"));
    auto* mission2 = s.addGroup("mission2", s.addLamps(1, "d"), {}, "Missions");
    auto* free3 = s.addGroup("free3", s.addLamps(1, "e"));
    s.frame();
    const auto& seq = gm->lampSequences.leds_Multi.at(0);
    const std::vector<Manager_Led_Animation*> want{mission1, mission2, free1, free2, free3};
    // A wrong size stops the test here, because the loop below indexes the sequence by the size of
    // want.
    ASSERT_EQ(seq.manager_Led_Animation.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(seq.obj[i].get(), &want[i]->object()) << i;
        EXPECT_EQ(seq.manager_Led_Animation[i].get(), want[i]) << i;
        EXPECT_EQ(seq.num_pattern[i], 0) << i;
    }
    // No frame runs between this call and the checks, so every linked group has to start within
    // the call itself.
    gm->PlayMultiLeds(0);
    for (auto* g : want) EXPECT_TRUE(g->Led_Anim_isPlaying) << g->object().name();
}

TEST(TableLampSequences, SceneSequencesAreKeptAndLinkedToTheirGroups) {
    LampScene s;
    auto* gm = s.addManagerWithoutAttract();
    auto la = s.addLamps(2, "a");
    auto lb = s.addLamps(2, "b");
    auto* a = s.addGroup("ga", la, {{"11"}, {"10"}});
    auto* b = s.addGroup("gb", lb, {{"11"}, {"01"}});
    // An object without a lamp group keeps its slot with a null link. Dropping it would shift the
    // later entries, and ga would be paired with the wrong pattern number.
    SceneObject* noGroup = s.world.createObject("plain");
    // Each sequence lists its objects, the pattern number for each object, and the group links.
    // The links are left empty here because the manager's prepare call fills them, so this
    // assignment has to come before the first frame.
    gm->lampSequences.leds_Multi = {
        {{&a->object()}, {0}, {}},
        {{&b->object(), noGroup, &a->object()}, {1, 0, 1}, {}},
    };
    s.frame();
    const auto& seq1 = gm->lampSequences.leds_Multi.at(1);
    // Two groups exist but sequence 0 names one, so a size of 1 shows that a sequence with content
    // is not refilled with every group.
    EXPECT_EQ(gm->lampSequences.leds_Multi.at(0).obj.size(), 1u);
    ASSERT_EQ(seq1.manager_Led_Animation.size(), 3u);
    EXPECT_EQ(seq1.manager_Led_Animation[0].get(), b);
    EXPECT_EQ(seq1.manager_Led_Animation[1].get(), nullptr);
    EXPECT_EQ(seq1.manager_Led_Animation[2].get(), a);

    // Sequence 1 gives pattern 1 to both groups: "10" for ga and "01" for gb. The first step shows
    // at once, without a frame, and the null link between them is passed over.
    gm->PlayMultiLeds(1);
    EXPECT_EQ(gm->lampSequences.AnimInProgress, 1);
    EXPECT_EQ(looks(la), "10");
    EXPECT_EQ(looks(lb), "01");
    // Sequences 0 and 1 exist, so -1 and 2 lie just outside either end. Both must leave the
    // running sequence number as it was.
    for (int unknown : {-1, 2}) {
        gm->PlayMultiLeds(unknown);
        EXPECT_EQ(gm->lampSequences.AnimInProgress, 1) << unknown;
    }
    EXPECT_EQ(gm->HowManyAnimation(), 2);
}

// Counts how many times each group started a pattern, frame by frame: a
// start shows as playing after idle, or as the step count going back.
struct StartCounter {
    // Must be complete before the first watch call, which sizes the other vectors from it once.
    std::vector<Manager_Led_Animation*> groups;
    std::vector<int> starts, lastCount;
    std::vector<bool> wasPlaying;
    void watch() {
        if (starts.empty()) {
            starts.assign(groups.size(), 0);
            lastCount.assign(groups.size(), 0);
            wasPlaying.assign(groups.size(), false);
        }
        for (size_t i = 0; i < groups.size(); ++i) {
            const bool playing = groups[i]->Led_Anim_isPlaying;
            // A count that falls from 3 to 1 while the group still plays is read as a restart
            // between two samples. A count that stays or rises belongs to the same run, so long
            // patterns are not counted twice.
            if (playing && (!wasPlaying[i] || groups[i]->count < lastCount[i])) ++starts[i];
            // Stored after the comparison above, which needs the values of the previous frame.
            wasPlaying[i] = playing;
            lastCount[i] = groups[i]->count;
        }
    }
};

// The attract sequence repeats on every group, however many it has and
// whatever the lengths of their patterns.
TEST(TableLampSequences, AttractSequenceRepeatsOnAllItsGroupsWhileNoGameRuns) {
    struct Case {
        const char* what;
        // One entry per group to create, holding the number of steps in its single pattern.
        std::vector<int> stepsPerGroup;
    };
    const Case cases[] = {
        {"four groups, same length", {3, 3, 3, 3}},
        {"one group", {4}},
        {"different lengths", {2, 5, 3}},
    };
    for (const auto& c : cases) {
        LampScene s;
        // Both 1/64 s and the 0.125 s step time are exact in binary, so a step takes 8 frames
        // without rounding drift and the frame budget below stays valid.
        s.dt = 1.0f / 64;
        auto* gm = s.addManager();
        StartCounter counter;
        for (size_t i = 0; i < c.stepsPerGroup.size(); ++i) {
            // The parentheses matter: they make n copies of "1", so a group with 5 steps gets one
            // pattern that keeps its single lamp lit for five steps.
            std::vector<std::string> steps(static_cast<size_t>(c.stepsPerGroup[i]), "1");
            counter.groups.push_back(s.addGroup("g" + std::to_string(i), s.addLamps(1, "l" + std::to_string(i) + "_"),
                                                {steps}, "Leds_Groups",
                                                [](Manager_Led_Animation& g) { g.timeBetweenTwoLight = 0.125f; }));
        }
        // Four rounds of the longest pattern, and a little more.
        int longest = 0;
        for (int n : c.stepsPerGroup) longest = std::max(longest, n);
        // A step is 8 frames, and each round gets 2 more for the change to the next. With a
        // longest pattern of 5 steps this gives 4 * (5 * 8 + 2) + 4 = 172 frames.
        const int frames = 4 * (longest * 8 + 2) + 4;
        for (int f = 0; f < frames; ++f) {
            s.frame();
            // Sampled after every frame, since a group may end and restart between two samples
            // taken further apart.
            counter.watch();
        }
        for (size_t i = 0; i < counter.groups.size(); ++i)
            EXPECT_GE(counter.starts[i], 4) << c.what << ", group " << i;
        // Rounds never overlap: every group starts as often as the others.
        for (size_t i = 1; i < counter.groups.size(); ++i)
            EXPECT_EQ(counter.starts[i], counter.starts[0]) << c.what << ", group " << i;
        // No sequences were given, so the loop runs on sequence 0 as filled in from the groups of
        // the scene.
        EXPECT_EQ(gm->lampSequences.AnimInProgress, 0) << c.what;
    }
}

TEST(TableLampSequences, GameStartStopsTheAttractLoopAndGameEndBringsItBack) {
    LampScene s;
    s.dt = 1.0f / 64;
    auto* gm = s.addManager();
    auto lamps1 = s.addLamps(1, "a");
    auto lamps2 = s.addLamps(1, "b");
    auto* attract = s.addGroup("attract", lamps1, {{"1", "1"}}, "Leds_Groups",
                               [](Manager_Led_Animation& g) { g.timeBetweenTwoLight = 0.125f; });
    auto* newBall = s.addGroup("newball", lamps2, {{"1", "1"}}, "Leds_Groups",
                               [](Manager_Led_Animation& g) { g.timeBetweenTwoLight = 0.125f; });
    // Sequence 0 holds the attract group and sequence 1 the new-ball group. Keeping them apart
    // lets the test tell from the playing group which sequence runs.
    gm->lampSequences.leds_Multi = {{{&attract->object()}, {0}, {}}, {{&newBall->object()}, {0}, {}}};
    // The number that gameStart passes to PlayMultiLeds, here the second sequence.
    gm->NewBallLedAnimation = 1;
    s.frame();  // the attract sequence starts at the end of the first frame
    EXPECT_TRUE(attract->Led_Anim_isPlaying);
    // Two steps of 0.125 s last a quarter of a second, so after a full second the group can still
    // be playing only because the loop restarted it.
    s.run(1.0);
    EXPECT_TRUE(attract->Led_Anim_isPlaying);

    // gameStart clears the loop flag before it starts the new-ball sequence, so the end of that
    // sequence does not bring the attract sequence back.
    gm->gameStart();
    EXPECT_TRUE(newBall->Led_Anim_isPlaying);
    // One second outlasts both quarter-second patterns. With the loop off, both groups have to be
    // idle by then.
    s.run(1.0);
    EXPECT_FALSE(attract->Led_Anim_isPlaying);
    EXPECT_FALSE(newBall->Led_Anim_isPlaying);

    // gameEnd plays the attract sequence and then sets the loop flag. The second that follows is
    // longer than one run, so it checks the flag as well as the first start.
    gm->gameEnd();
    s.run(1.0);
    EXPECT_TRUE(attract->Led_Anim_isPlaying);
    EXPECT_FALSE(newBall->Led_Anim_isPlaying);
}

// A mission's own pattern ending elsewhere does not cut the running sequence short.
TEST(TableLampSequences, PatternEndsOutsideTheSequenceDoNotEndIt) {
    LampScene s;
    s.dt = 1.0f / 64;
    auto* gm = s.addManagerWithoutAttract();
    auto setup = [](Manager_Led_Animation& g) { g.timeBetweenTwoLight = 0.125f; };
    // Six steps of 0.125 s take 0.75 s, the same as the three rounds below, so the mission's
    // patterns end while this one is still in its first run.
    auto* longGroup = s.addGroup("long", s.addLamps(1, "a"), {{"1", "1", "1", "1", "1", "1"}}, "Leds_Groups", setup);
    auto* mission = s.addGroup("mission", s.addLamps(1, "b"), {{"1"}}, "Missions", setup);
    // The mission group is left out of the sequence on purpose: its ends reach the manager but
    // must not count towards the sequence.
    gm->lampSequences.leds_Multi = {{{&longGroup->object()}, {0}, {}}};
    s.frame();
    gm->PlayMultiLeds(0);
    // With the loop on, an end wrongly credited to the sequence would restart the long group, and
    // its step count would fall below the 6 expected after the rounds.
    gm->lampSequences.Loop_AnimDemoPlayfield = true;
    gm->lampSequences.AnimDemoPlayfield = 0;
    for (int i = 0; i < 3; ++i) {
        // The mission's single step lasts 0.125 s, so it ends well within the 0.25 s of each round
        // and reports once per round.
        mission->Play_New_Pattern(0);
        s.run(0.25);
    }
    EXPECT_EQ(gm->endsReported, 3);
    EXPECT_EQ(longGroup->count, 6);  // still its first run, near the end
    // This takes the total to 1.0 s, past the 0.75 s of the long pattern. Its end is the fourth
    // report and the first that belongs to the sequence.
    s.run(0.25);
    EXPECT_EQ(gm->endsReported, 4);
    EXPECT_EQ(gm->lampSequences.globAnimCount, 0);
    EXPECT_TRUE(longGroup->Led_Anim_isPlaying);  // restarted by the loop
    // At most 0.25 s, or two steps, can have passed since the restart, so a low count tells a new
    // run from the old one at 6.
    EXPECT_LE(longGroup->count, 2);
}

TEST(TableLampSequences, DebugButtonPlaysSequenceZeroUnlessPaused) {
    LampScene s;
    auto* gm = s.addManagerWithoutAttract();
    auto* group = s.addGroup("g", s.addLamps(2));
    s.frame();
    gm->b_Pause = true;
    // The message finds the operation by its registered name. The manager's method then passes its
    // current b_Pause on to the sequences, so the flag is read at the moment of the press.
    gm->object().sendMessage("F_PlayMultiLeds");
    EXPECT_FALSE(group->Led_Anim_isPlaying);
    gm->b_Pause = false;
    gm->object().sendMessage("F_PlayMultiLeds");
    EXPECT_TRUE(group->Led_Anim_isPlaying);
}

// ---- debug panel

TEST(UIDebugLed, PicksAndPlaysSequencesOrPatterns) {
    LampScene s;
    auto* gm = s.addManagerWithoutAttract();
    auto* group = s.addGroup("g", s.addLamps(2), {{"11"}, {"10"}, {"01"}, {"00"}});
    // Sequence n plays pattern n, so the group's pattern number reveals which sequence ran. There
    // are three sequences but four patterns, so the two kinds of panel must arrive at different
    // counts.
    gm->lampSequences.leds_Multi = {{{&group->object()}, {0}, {}},
                                    {{&group->object()}, {1}, {}},
                                    {{&group->object()}, {2}, {}}};
    // The panels get their mode and references before the batch closes and the frame runs, because
    // the counts and the label are expected to be right after that one frame.
    s.world.beginCreationBatch();
    SceneObject* panel = s.world.createObject("panel");
    auto* label = panel->addComponent<Text>();
    auto* global = panel->addComponent<lamps::UI_Debug_Led>();
    global->Global_Led = true;
    global->Gui_Txt_Timer = label;
    SceneObject* panel2 = s.world.createObject("panel2");
    auto* local = panel2->addComponent<lamps::UI_Debug_Led>();
    local->Group_Led = true;
    local->Obj_Grp = &group->object();
    SceneObject* panel3 = s.world.createObject("panel3");
    // Neither Global_Led nor Group_Led is set on this panel, so it has nothing to count.
    auto* empty = panel3->addComponent<lamps::UI_Debug_Led>();
    s.world.endCreationBatch();
    s.frame();

    EXPECT_EQ(global->HowManyAnim, 3);
    EXPECT_EQ(label->text, "0");
    // With three sequences the choice goes 0, 1, 2 and back to 0. The fourth press leaves it on 1,
    // which is what the play message below must start.
    const char* shown[] = {"1", "2", "0", "1"};
    for (const char* want : shown) {
        panel->sendMessage("PressButton");
        EXPECT_EQ(label->text, want);
    }
    panel->sendMessage("PlayLedAnim");
    EXPECT_EQ(gm->lampSequences.AnimInProgress, 1);
    EXPECT_EQ(group->isPlaying_Pattern, 1);

    EXPECT_EQ(local->HowManyAnim, 4);
    EXPECT_EQ(local->obj_Grp.get(), group);
    // Three presses go from 0 to 3, the last of the four patterns, without wrapping.
    for (int i = 0; i < 3; ++i) local->PressButton();
    local->PlayLedAnim();
    EXPECT_EQ(group->isPlaying_Pattern, 3);

    EXPECT_EQ(empty->HowManyAnim, 0);
    empty->PressButton();
    empty->PressButton();
    EXPECT_EQ(empty->cmpt, 2);  // nothing to wrap around
    empty->PlayLedAnim();       // neither kind chosen: nothing happens
}

// ---- scene data

TEST(LampScene, FixtureTableReadsEveryLampFieldByItsSceneName) {
    EngineConfig config;
    config.assetsDir = PINBALL_FIXTURES_DIR;
    Engine engine{config};
    const auto errors = SceneLoader::load(engine.world(), engine.assets(), "lamps_table.json");
    // A failed load ends the test here, since the lookups below use the found objects without
    // checking for null.
    ASSERT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    engine.runFrame(1.0f / 64);
    World& w = engine.world();

    auto* gm = w.find("Manager_Game")->getComponent<StandInManager>();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->lampSequences.AnimDemoPlayfield, 1);
    ASSERT_EQ(gm->lampSequences.leds_Multi.size(), 2u);
    // The two numbers differ, so entries read in the wrong order would show up here and in the
    // pattern that Grp_Top plays below.
    EXPECT_EQ(gm->lampSequences.leds_Multi[1].num_pattern, (std::vector<int>{1, 0}));
    auto* blink = w.find("Manager_Game")->getComponent<lamps::Blink>();
    EXPECT_FLOAT_EQ(blink->Blink_Time_ms, 0.25f);
    EXPECT_EQ(blink->changeSpriteRenderer.size(), 1u);

    auto* lampA = w.find("Led_A")->getComponent<lamps::ChangeSpriteRenderer>();
    EXPECT_EQ(lampA->object().tag(), "Blink");
    EXPECT_FALSE(lampA->b_Blinking);  // the attract pattern plays on it
    EXPECT_EQ(lampA->Emission_On, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(lampA->Blyskmobile.get(), w.find("Led_A")->findChild("Glow"));
    EXPECT_NE(lampA->ledSwitchOff.get(), nullptr);
    EXPECT_FLOAT_EQ(lampA->ledSwitchOff->Timer, 0.3f);
    EXPECT_NE(lampA->rend.get(), nullptr);

    auto* group = w.find("Grp_Top")->getComponent<Manager_Led_Animation>();
    EXPECT_TRUE(group->b_Multiplier);
    EXPECT_FALSE(group->b_Mission);
    EXPECT_FLOAT_EQ(group->timeBetweenTwoLight, 0.125f);
    ASSERT_EQ(group->Led_Renderer.size(), 2u);
    EXPECT_EQ(group->Led_Renderer[0].get(), lampA);
    EXPECT_EQ(group->list_Led_Pattern.size(), 2u);
    // The attract sequence (1) started at the end of the first frame.
    EXPECT_EQ(gm->lampSequences.AnimInProgress, 1);
    EXPECT_TRUE(group->Led_Anim_isPlaying);
    // Grp_Top plays pattern 1, the first of the two numbers in sequence 1.
    EXPECT_EQ(group->isPlaying_Pattern, 1);

    auto* panel = w.find("Debug")->getComponent<lamps::UI_Debug_Led>();
    EXPECT_EQ(panel->HowManyAnim, 2);
    EXPECT_EQ(panel->gameManager.get(), gm);
}

TEST(LampScene, BadLampDataIsRefusedWithItsPath) {
    EngineConfig config;
    config.assetsDir = PINBALL_FIXTURES_DIR;
    Engine engine{config};
    std::vector<std::string> errors;
    // Two separate mistakes in one text: one object paired with two pattern numbers, and an
    // unknown key inside a pattern. Both must be reported, so parsing may not stop at the first.
    const std::string text = R"({"objects": [
        {"id": "m", "name": "Manager_Game", "components": [{"type": "StandInManager",
            "leds_Multi": [{"obj": [{"ref": "g"}], "num_pattern": [0, 1]}]}]},
        {"id": "g", "name": "G", "components": [{"type": "Manager_Led_Animation",
            "list_Led_Pattern": [{"steps": ["1"]}]},
            {"type": "ChangeSpriteRenderer", "rend": {"ref": "m"}}]}]})";
    EXPECT_EQ(SceneLoader::parseScene(engine.assets(), "bad.json", text, errors), nullptr);
    // The "rend" reference to an object without a renderer adds no third error, because parsing
    // does not check what the referenced object holds.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("'obj' and 'num_pattern' differ in length"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("unknown key 'steps'"), std::string::npos) << errors[1];
}

// Lamp references that the registry cannot check by class: a referenced object
// without what the field needs fails the load with the object's name; null is no reference.
TEST(LampScene, ReferencesToObjectsWithoutTheNeededComponentAreRefused) {
    struct Case {
        const char* component;
        const char* message;  // empty: loads
    };
    // The null rows guard the other side of the rule: an absent reference must load, while one to
    // an object lacking the component must not.
    const Case cases[] = {
        {R"({"type": "ChangeSpriteRenderer", "rend": {"ref": "plain"}})", "object 'Plain' has no renderer"},
        {R"({"type": "ChangeSpriteRenderer", "rend": null})", ""},
        {R"({"type": "Manager_Led_Animation", "gameManager": {"ref": "plain"}})", "object 'Plain' has no Manager_Game"},
        {R"({"type": "UI_Debug_Led", "gameManager": {"ref": "plain"}})", "object 'Plain' has no Manager_Game"},
        {R"({"type": "UI_Debug_Led", "gameManager": null})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        EngineConfig config;
        config.assetsDir = PINBALL_FIXTURES_DIR;
        Engine engine{config};
        // Plain has no components at all, so whatever a field needs from it is missing.
        const std::string text = std::string(R"({"objects": [
            {"id": "plain", "name": "Plain"},
            {"id": "lamp", "name": "Lamp", "components": [)") + c.component + "]}]}";
        std::vector<std::string> errors;
        const auto scene = SceneLoader::parseScene(engine.assets(), "refs.json", text, errors);
        // The text itself is well formed and must parse. The missing component comes to light when
        // create builds the objects.
        ASSERT_NE(scene, nullptr) << (errors.empty() ? "" : errors.front());
        SceneLoader::create(engine.world(), *scene, errors);
        if (*c.message == '\0') {
            EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
            continue;
        }
        // Exactly one error, so the same bad reference is not reported twice.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
}

}  // namespace
