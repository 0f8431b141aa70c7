// The step model, group types, the part-2 transition and the mission pause,
// on small code-built tables.
#include <gtest/gtest.h>

#include "mission_table.h"
#include "playfield/toys.h"

namespace missions_test {

using missions::Mission_Start;

// The registrations bind members by string name as well as by pointer, so "index" and
// "PlayAnimationNumber" have to follow if the members are renamed.
PLATFORM_REGISTER(RecordingManager) {}
PLATFORM_REGISTER(CountingElement) { b.field("index", &CountingElement::index); }
PLATFORM_REGISTER(ToyProbe) { b.op("PlayAnimationNumber", &ToyProbe::PlayAnimationNumber); }

namespace {

// Group 1 of `n1` bumpers counted `g1` times, group 2 of bumpers counted `g2` times.
void bumpers(MissionTable& t, Mission_Start& m, int g1, int g2, int first = 0) {
    // The type flags are separate booleans, so the target flag is cleared before the bumper flag
    // is set. The ordered target test below sets no type flag at all and still gets targets, so
    // clearing it here matters.
    m.Grp_1_Target = false;
    m.Grp_1_Bumper = true;
    m.HowManyTime_Gpr1 = g1;
    // One bumper is enough for several counts, since the needed number comes from HowManyTime_Gpr1
    // and not from the list length. The groups take the numbers `first` and `first + 1`; tests
    // with more than one mission pass different values of `first` to keep their hits apart.
    m.obj_Grp_1 = {t.bumper(first)};
    m.Grp_2_Target = false;
    m.Grp_2_Bumper = true;
    m.HowManyTime_Gpr2 = g2;
    m.obj_Grp_2 = {t.bumper(first + 1)};
}

}  // namespace

// Traces Step through a whole mission with G1 = 3 and G2 = 2. Part 1 runs from 0, the third hit
// reaches 3 and the transition moves straight on to G1 + 1 = 4 within the same hit. Part 3 then
// goes 4, 5, and the hit that would make it 6 completes the mission and puts Step back to 0.
TEST(MissionSteps, PartOneEndsIntoTheTransitionAndPartThreeCompletesAndResets) {
    MissionTable t;
    auto* m = t.mission(1, [&](Mission_Start& m) { bumpers(t, m, 3, 2); });
    t.start();
    for (int i = 0; i < 3; ++i) MissionTable::hit(m, 0);
    EXPECT_EQ(m->Step, 4);
    // Comparing the whole vector, not just its last entry, also proves that the request is made
    // once and not on each hit of part 1.
    EXPECT_EQ(t.gm->pauseModes, std::vector<int>{1});
    EXPECT_EQ(t.gm->lastInfo(), "M1\nMission Start");
    MissionTable::hit(m, 1);
    EXPECT_EQ(m->Step, 5);
    EXPECT_EQ(t.gm->lastInfo(), "M1\nMore x 1");
    MissionTable::hit(m, 1);
    EXPECT_EQ(m->Step, 0);
    // The helper sets no reward, so 20000 is what a mission on this table pays when a test leaves
    // Points alone.
    EXPECT_EQ(t.gm->score, 20000);
    EXPECT_EQ(t.gm->lastInfo(), "M1\n<size= 20>Mission Complete\n20000 Points</size>");
    // A completed mission leaves 1 in these result slots. The tests that end by countdown or by
    // the end of a multiball find 2 in misjawynik instead.
    EXPECT_EQ(m->misjawynik, 1);
    EXPECT_EQ(m->misjawynik2, 1);
    EXPECT_EQ(m->misjawynik3, 1);
}

// In part 1 the number shown is G1 - Step after the hit: 3 - 1 = 2, then 3 - 2 = 1. The third hit
// ends part 1, so its last text is the start text and the next progress text belongs to group 2.
TEST(MissionSteps, ProgressTextsCountTheHitsStillNeeded) {
    MissionTable t;
    auto* m = t.mission(1, [&](Mission_Start& m) { bumpers(t, m, 3, 2); });
    t.start();
    MissionTable::hit(m, 0);
    EXPECT_EQ(t.gm->lastInfo(), "M1\nMore x 2");
    MissionTable::hit(m, 0);
    EXPECT_EQ(t.gm->lastInfo(), "M1\nMore x 1");
    MissionTable::hit(m, 0);
    MissionTable::hit(m, 1);
    // The part-3 text counts G1 + G2 + 1 - Step: 1 after the first group-2 hit...
    EXPECT_EQ(t.gm->lastInfo(), "M1\nMore x 1");
    // The final hit adds more than one text and lastInfo() gives just the newest, so the size is
    // kept first in order to index the earlier one.
    const size_t before = t.gm->infos.size();
    MissionTable::hit(m, 1);
    // ... and 0 after the second, at once replaced by the completion text.
    ASSERT_GE(t.gm->infos.size(), before + 2);
    // The ASSERT above stops the test if the texts are too few, which keeps this index inside the
    // vector.
    EXPECT_EQ(t.gm->infos[before], "M1\nMore x 0");
    EXPECT_EQ(t.gm->lastInfo(), "M1\n<size= 20>Mission Complete\n20000 Points</size>");
}

// G1 is 1 in these tables, so a single hit ends part 1 and whatever an unusual second group causes
// happens inside that same hit. The cases separate two questions: whether the mission completes at
// once, and whether the part-2 actions ran on the way.
TEST(MissionSteps, EdgesOfTheSecondGroup) {
    struct Case {
        const char* name;
        bool group2Target;  // else no group-2 type
        bool group2Empty;
        int g2;
        // 0 means the mission completed and reset; 2 is G1 + 1, a mission standing at the start of
        // part 3.
        int stepAfter;  // Step after the hit that ends part 1
        bool completes;
        bool transition;  // the part-2 actions ran (pause request, start text)
    };
    // With no type and a count of 0 the mission completes without the part-2 actions. An empty
    // target group runs those actions and then completes in spite of its count of 3, because a
    // target group takes its count from its list. With no type and a count of 2 the mission stays
    // at Step 2, and no start text or pause request appears.
    const Case cases[] = {
        {"no type, empty, count 0", false, true, 0, 0, true, false},
        {"targets, empty", true, true, 3, 0, true, true},
        {"no type, empty, count 2", false, true, 2, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionTable t;
        auto* m = t.mission(1, [&](Mission_Start& m) {
            m.Grp_1_Target = false;
            m.Grp_1_Bumper = true;
            m.HowManyTime_Gpr1 = 1;
            m.obj_Grp_1 = {t.bumper(0)};
            m.Grp_2_Target = c.group2Target;
            m.HowManyTime_Gpr2 = c.g2;
            // The timer is enabled so that the check on b_MissionTimer further down means
            // something: no case may leave a countdown running, whether it completed or stopped at
            // Step 2.
            m.b_Mission_Timer = true;
        });
        t.start();
        MissionTable::hit(m, 0);
        EXPECT_EQ(m->Step, c.stepAfter);
        // The reward here is points, so a score above zero stands for completion.
        EXPECT_EQ(t.gm->score > 0, c.completes);
        EXPECT_EQ(!t.gm->pauseModes.empty(), c.transition);
        // The whole list is searched because in the empty target case the completion text follows
        // the start text in the same hit, and lastInfo() would no longer show it.
        const bool startText =
            std::find(t.gm->infos.begin(), t.gm->infos.end(), "M1\nMission Start") != t.gm->infos.end();
        EXPECT_EQ(startText, c.transition);
        EXPECT_FALSE(m->b_MissionTimer);
        if (c.completes) {
            EXPECT_EQ(t.gm->lastInfo(), "M1\n<size= 20>Mission Complete\n20000 Points</size>");
        }
    }
}

// A report carries a message name and a number, and a mission compares the number with the index
// of its group elements. What kind of element sent it plays no part.
TEST(MissionSteps, ReportsReachEveryListenerAndOnlyTheNumberCounts) {
    MissionTable t;
    auto* bumper = t.bumper(7);
    // The helper's group-1 bumper is replaced by the shared bumper 7, while group 2 keeps its own
    // number, 21 here and 31 for the second mission. With G1 = 3, the two matching hits stay
    // inside part 1 and Step simply equals the number of hits.
    auto* a = t.mission(1, [&](Mission_Start& m) {
        bumpers(t, m, 3, 1, 20);
        m.obj_Grp_1 = {bumper};
    });
    auto* b = t.mission(2, [&](Mission_Start& m) {
        bumpers(t, m, 3, 1, 30);
        m.obj_Grp_1 = {bumper};
        m.b_PauseMissionMode = false;
    });
    t.start();
    // One hit, two listeners: each counts it.
    std::vector<platform::ObjectRef> listeners = {&a->object(), &b->object()};
    playfield::sendHitReport(listeners, "Counter", 7);
    EXPECT_EQ(a->Step, 1);
    EXPECT_EQ(b->Step, 1);
    // A target sending the same number counts as the bumper.
    auto* other = t.target(7, "other");
    // The target is given the same listeners by hand, and the report goes out through its own
    // list. Mission `a` counts it although its group 1 is of the bumper type.
    other->getComponent<playfield::Target>()->Parent_Manager = listeners;
    playfield::sendHitReport(other->getComponent<playfield::Target>()->Parent_Manager, "Counter", 7);
    EXPECT_EQ(a->Step, 2);
    // A number no element has changes nothing.
    MissionTable::hit(a, 99);
    EXPECT_EQ(a->Step, 2);
}

// Runs the same table once with holes and once with spinners. Hits on different elements of one
// group add up to one count, in whatever order they come: 51 and then 50 satisfy G1 = 2, giving
// Step 3. The single hit on 52 then completes the mission.
TEST(MissionSteps, SpinnersAndHolesCountTheirScoringElement) {
    for (bool hole : {false, true}) {
        SCOPED_TRACE(hole ? "holes" : "spinners");
        MissionTable t;
        auto* m = t.mission(1, [&](Mission_Start& m) {
            // The conditional in the next statement yields the member itself, not a copy of its
            // value, so the assignment sets whichever flag was picked. Group 2 uses the same form.
            m.Grp_1_Target = false;
            (hole ? m.Grp_1_Hole : m.Grp_1_Spinner) = true;
            m.HowManyTime_Gpr1 = 2;
            m.obj_Grp_1 = {t.counting(50), t.counting(51)};
            m.Grp_2_Target = false;
            (hole ? m.Grp_2_Hole : m.Grp_2_Spinner) = true;
            m.HowManyTime_Gpr2 = 1;
            m.obj_Grp_2 = {t.counting(52)};
        });
        t.start();
        MissionTable::hit(m, 51);
        MissionTable::hit(m, 50);
        EXPECT_EQ(m->Step, 3);
        MissionTable::hit(m, 52);
        EXPECT_EQ(t.gm->score, 20000);
    }
}

// For counting groups a lamp stands for one hit, not for one element: three lamps serve G1 = 3
// although the list holds a single bumper. The duplicate entry shows that matching goes through
// the whole list and does not stop at the first match.
TEST(MissionSteps, CountingGroupsLightALampPerHitAndEveryMatchingElementCounts) {
    MissionTable t;
    auto leds1 = t.lamps(3, "a");
    auto leds2 = t.lamps(2, "b");
    auto* same = t.bumper(4);
    auto* m = t.mission(1, [&](Mission_Start& m) {
        bumpers(t, m, 3, 2);
        m.obj_Grp_1 = {same, same};  // two entries with one index: each hit counts twice
        m.obj_Grp_1_Leds = MissionTable::refs(leds1);
        m.obj_Grp_2_Leds = MissionTable::refs(leds2);
        m.HowManyTime_Gpr2 = 2;
        m.obj_Grp_2 = {t.bumper(5)};
    });
    t.start();
    EXPECT_EQ(MissionTable::looks(leds1), "000");
    MissionTable::hit(m, 4);
    // One report matched both entries, so Step went from 0 to 2 and two lamps lit.
    EXPECT_EQ(m->Step, 2);
    EXPECT_EQ(MissionTable::looks(leds1), "110");
    MissionTable::hit(m, 4);
    // The second report also matches twice though one count is still missing. Step lands on G1 + 1
    // = 4 and not on 5, so the surplus match is not carried into part 3.
    EXPECT_EQ(m->Step, 4);
    // The transition darkens group 1; group 2 lights hit by hit.
    EXPECT_EQ(MissionTable::looks(leds1), "000");
    MissionTable::hit(m, 5);
    EXPECT_EQ(MissionTable::looks(leds2), "10");
    // The states of both groups share one array, group 1 first. With three group-1 lamps, index 3
    // is the first lamp of group 2, and the zeros before it show that the transition cleared the
    // remembered states along with the lamps.
    EXPECT_EQ(m->arr_led_State, (std::vector<int>{0, 0, 0, 1, 0}));
}

// In a target bank a lit lamp means "still to hit", the reverse of the counting groups: the lamps
// begin as 111 and go dark as targets are hit. A second report from the same target changes
// neither Step nor the lamps.
TEST(MissionTargets, UnorderedBankCountsEachTargetOnce) {
    MissionTable t;
    std::vector<platform::SceneObject*> bank = {t.target(10), t.target(11), t.target(12)};
    auto leds = t.lamps(3);
    auto* m = t.mission(1, [&](Mission_Start& m) {
        m.obj_Grp_1 = MissionTable::refs(bank);
        m.obj_Grp_1_Leds = MissionTable::refs(leds);
        m.Grp_2_Target = true;
        m.obj_Grp_2 = {};
    });
    t.start();
    // The test sets no count. The mission has replaced it with the length of the target list, so a
    // value configured for a target group has no effect.
    EXPECT_EQ(m->HowManyTime_Gpr1, 3);
    EXPECT_TRUE(MissionTable::raised(bank[0]) && MissionTable::raised(bank[1]) && MissionTable::raised(bank[2]));
    EXPECT_EQ(MissionTable::looks(leds), "111");
    MissionTable::hit(m, 11);
    MissionTable::hit(m, 11);
    EXPECT_EQ(m->Step, 1);
    // Lamps pair with targets by position in the list, so number 11, the second entry, darkens the
    // second lamp.
    EXPECT_EQ(MissionTable::looks(leds), "101");
    MissionTable::hit(m, 10);
    MissionTable::hit(m, 12);
    EXPECT_EQ(t.gm->score, 20000);  // part 1 done, an empty group 2 completes at once
}

// In order mode one target stands at a time, and its lamp is the one lit. Counting a target raises
// the following one and moves the light along: 100, 010, 001.
TEST(MissionTargets, OrderedBankRaisesTheNextTargetAndIgnoresLoweredOnes) {
    MissionTable t;
    std::vector<platform::SceneObject*> bank = {t.target(10), t.target(11), t.target(12)};
    auto leds = t.lamps(3);
    auto* m = t.mission(1, [&](Mission_Start& m) {
        // Order and no-order are two flags as well, so the no-order one is cleared when the other
        // is chosen. The unordered test runs without setting either.
        m.Target_No_Order_Grp_1 = false;
        m.Target_Order_Grp_1 = true;
        m.obj_Grp_1 = MissionTable::refs(bank);
        m.obj_Grp_1_Leds = MissionTable::refs(leds);
        m.obj_Grp_2 = {t.target(20)};
    });
    t.start();
    EXPECT_TRUE(MissionTable::raised(bank[0]));
    EXPECT_FALSE(MissionTable::raised(bank[1]));
    EXPECT_EQ(MissionTable::looks(leds), "100");
    MissionTable::hit(m, 11);  // still down: not counted
    EXPECT_EQ(m->Step, 0);
    MissionTable::hit(m, 10);
    EXPECT_EQ(m->Step, 1);
    EXPECT_TRUE(MissionTable::raised(bank[1]));
    EXPECT_EQ(MissionTable::looks(leds), "010");
    MissionTable::hit(m, 11);
    EXPECT_EQ(MissionTable::looks(leds), "001");
    // The state array records the targets already counted, {1, 1, 0}, while the lamps at the same
    // moment read 001 and point to the next one. The two are not copies of each other.
    EXPECT_EQ(m->arr_obj_Grp_1_State, (std::vector<int>{1, 1, 0}));
}

// Drop targets of group 2 stay down through part 1, where a ball could otherwise knock them over
// too early, and the transition raises them. Stationary ones stand from the start. In both runs
// the target is up once part 2 has passed.
TEST(MissionTargets, GroupTwoTargetsRiseOnlyAtTheTransitionUnlessStationary) {
    for (bool stationary : {false, true}) {
        SCOPED_TRACE(stationary ? "stationary" : "drop");
        MissionTable t;
        auto* g2 = t.target(20);
        auto* m = t.mission(1, [&](Mission_Start& m) {
            m.Grp_1_Target = false;
            m.Grp_1_Bumper = true;
            m.HowManyTime_Gpr1 = 1;
            m.obj_Grp_1 = {t.bumper(0)};
            m.obj_Grp_2 = {g2, t.target(21)};
            m.Target_Type_Stationary = stationary;
        });
        t.start();
        EXPECT_EQ(MissionTable::raised(g2), stationary);
        MissionTable::hit(m, 0);
        EXPECT_TRUE(MissionTable::raised(g2));
        // The count again comes from the list, here two targets; the second one exists to make
        // that number differ from 1.
        EXPECT_EQ(m->HowManyTime_Gpr2, 2);
    }
}

// With this rollover type the lamps themselves are the record of what was collected. A lane change
// moves the lit states between the lanes, so which lane counts next depends on the lamps and not
// on which lanes the ball has crossed. A rotation keeps the number of lit lamps, so Step is
// unaffected by it.
TEST(MissionRollovers, LaneChangeRotatesTheLitLampsAndOnlyDarkLanesCount) {
    MissionTable t;
    std::vector<platform::SceneObject*> lanes = {t.rollover(3), t.rollover(4), t.rollover(5), t.rollover(6)};
    auto leds = t.lamps(4);
    auto* m = t.mission(1, [&](Mission_Start& m) {
        m.Grp_1_Target = false;
        m.Grp_1_Rollover = true;
        m.Rollover_Type3_Grp_1 = true;
        m.obj_Grp_1 = MissionTable::refs(lanes);
        m.obj_Grp_1_Leds = MissionTable::refs(leds);
        // With SpecificText on, the word in slot 11 takes the place of the progress text, one
        // letter for each of the four lanes.
        m.SpecificText = true;
        m.Mission_Txt = missions::defaultMissionTexts();
        m.Mission_Txt[11] = "SKUL";
        m.Grp_2_Target = false;
        m.HowManyTime_Gpr2 = 0;
    });
    t.start();
    EXPECT_EQ(m->HowManyTime_Gpr1, 4);
    MissionTable::hit(m, 4);
    MissionTable::hit(m, 6);
    EXPECT_EQ(MissionTable::looks(leds), "0101");
    // Lamps 0101 make the second and fourth letters bright. Lit letters end their colour in FF and
    // dark ones in 78, so the text mirrors the lamp states letter by letter.
    EXPECT_EQ(t.gm->lastInfo(),
              "<color=#FF640078>S</color><color=#FF6400FF>K</color><color=#FF640078>U</color><color=#FF6400FF>L</color>");
    // Right moves each state one position up and wraps the last one to the front: 0101 becomes
    // 1010.
    m->Move_Leds_To_Right();
    EXPECT_EQ(MissionTable::looks(leds), "1010");
    MissionTable::hit(m, 5);  // lane 2 is lit: nothing
    EXPECT_EQ(m->Step, 2);
    MissionTable::hit(m, 4);  // lane 1 is dark: it lights and counts
    EXPECT_EQ(m->Step, 3);
    EXPECT_EQ(MissionTable::looks(leds), "1110");
    // Left is the reverse, with the first state wrapping to the end: 1110 becomes 1101.
    m->Move_Leds_To_Left();
    EXPECT_EQ(MissionTable::looks(leds), "1101");
}

// The table has one lane lit out of three, so the keys act while the mission is still in part 1.
TEST(MissionRollovers, LaneChangeFollowsTheFlipperKeysOnlyInPartOne) {
    MissionTable t;
    std::vector<platform::SceneObject*> lanes = {t.rollover(3), t.rollover(4), t.rollover(5)};
    auto leds = t.lamps(3);
    auto* m = t.mission(1, [&](Mission_Start& m) {
        m.Grp_1_Target = false;
        m.Grp_1_Rollover = true;
        m.Rollover_Type3_Grp_1 = true;
        m.obj_Grp_1 = MissionTable::refs(lanes);
        m.obj_Grp_1_Leds = MissionTable::refs(leds);
        m.Grp_2_Target = false;
        m.Grp_2_Bumper = true;
        m.HowManyTime_Gpr2 = 5;
        m.obj_Grp_2 = {t.bumper(0)};
        m.KeepLedGrp1OnDuringMission = false;
    });
    t.start();
    EXPECT_EQ(m->Input_name_Right, "q");  // no input settings on this table
    MissionTable::hit(m, 3);
    // The press and the release get a frame of their own, which makes one complete keystroke. It
    // moves the lamps by one position, from 100 to 010, and the other key below moves them back.
    t.engine.input().setKey("q", true);
    t.frame();
    t.engine.input().setKey("q", false);
    t.frame();
    EXPECT_EQ(MissionTable::looks(leds), "010");
    t.engine.input().setKey("m", true);
    t.frame();
    t.engine.input().setKey("m", false);
    t.frame();
    EXPECT_EQ(MissionTable::looks(leds), "100");
}

// A single rollover is passed again and again, so here the lamps count passes. The needed number
// has to be set explicitly, because the list holds one element and its length says nothing about
// the five passes.
TEST(MissionRollovers, SingleRolloverCountsPassesOnItsLamps) {
    MissionTable t;
    auto leds = t.lamps(5);
    auto* m = t.mission(1, [&](Mission_Start& m) {
        m.Grp_1_Target = false;
        m.Grp_1_Rollover = true;
        m.Rollover_No_Order_Grp_1 = true;
        m.HowManyTime_Gpr1 = 5;
        m.obj_Grp_1 = {t.rollover(31)};
        m.obj_Grp_1_Leds = MissionTable::refs(leds);
        m.Grp_2_Target = false;
        m.Grp_2_Bumper = true;
        m.obj_Grp_2 = {t.bumper(0)};
        // This flag keeps the group-1 lamps lit after the transition. The counting group test
        // above leaves it alone and sees its lamps go dark at the same point.
        m.KeepLedGrp1OnDuringMission = true;
    });
    t.start();
    EXPECT_EQ(MissionTable::looks(leds), "00000");
    for (int i = 0; i < 4; ++i) MissionTable::hit(m, 31);
    EXPECT_EQ(MissionTable::looks(leds), "11110");
    MissionTable::hit(m, 31);
    // The fifth pass ends part 1, so Step is 5 + 1 = 6 although only five hits were made.
    EXPECT_EQ(m->Step, 6);
    EXPECT_EQ(MissionTable::looks(leds), "11111");
}

// The count of 6 is twice the number of lanes, so the light has to go round more than once. After
// lanes 3, 4 and 5 it is back on the first lane, and the mission goes on.
TEST(MissionRollovers, OrderedGroupTwoWalksTheLightAndWraps) {
    MissionTable t;
    auto leds = t.lamps(3);
    auto* m = t.mission(1, [&](Mission_Start& m) {
        m.Grp_1_Target = false;
        m.Grp_1_Bumper = true;
        m.HowManyTime_Gpr1 = 1;
        m.obj_Grp_1 = {t.bumper(0)};
        m.Grp_2_Target = false;
        m.Grp_2_Rollover = true;
        m.Rollover_Order_Grp_2 = true;
        m.HowManyTime_Gpr2 = 6;
        m.obj_Grp_2 = {t.rollover(3), t.rollover(4), t.rollover(5)};
        m.obj_Grp_2_Leds = MissionTable::refs(leds);
    });
    t.start();
    MissionTable::hit(m, 0);
    // The transition lights the first lane of group 2, which is the one that has to be hit next.
    EXPECT_EQ(MissionTable::looks(leds), "100");
    MissionTable::hit(m, 4);  // not the lit lane
    EXPECT_EQ(m->Step, 2);
    MissionTable::hit(m, 3);
    EXPECT_EQ(MissionTable::looks(leds), "010");
    MissionTable::hit(m, 4);
    MissionTable::hit(m, 5);
    EXPECT_EQ(MissionTable::looks(leds), "100");
    // G1 + 1 + 3 = 5: the three lit lanes counted and the early hit on lane 4 did not. Completion
    // would come at 1 + 1 + 6 = 8.
    EXPECT_EQ(m->Step, 5);
}

// During a multiball the group-2 lanes pay instead of counting. Step stays at 2 and
// HowManyTime_Gpr2 = 2 does not limit the payments, so the mission needs a message from outside to
// come to an end.
TEST(MissionRollovers, JackpotLanesPayForTheWholeMultiballAndNeverComplete) {
    MissionTable t;
    auto leds = t.lamps(2);
    auto* m = t.mission(4, [&](Mission_Start& m) {
        m.Grp_1_Target = false;
        m.Grp_1_Bumper = true;
        m.HowManyTime_Gpr1 = 1;
        m.obj_Grp_1 = {t.bumper(0)};
        m.Grp_2_Target = false;
        m.Grp_2_Rollover = true;
        m.Rollover_No_Order_Grp_2 = true;
        m.HowManyTime_Gpr2 = 2;
        m.obj_Grp_2 = {t.rollover(3), t.rollover(4)};
        m.obj_Grp_2_Leds = MissionTable::refs(leds);
        m.multiBall = true;
        m.numberOfBall = 2;
    });
    t.start();
    MissionTable::hit(m, 0);
    // The recorded pair matches the mission's number, 4, and its numberOfBall, 2.
    EXPECT_EQ(t.gm->multiballs, (std::vector<std::pair<int, int>>{{4, 2}}));
    EXPECT_EQ(MissionTable::looks(leds), "11");
    // The lanes alternate as 4, 3, 4, 3, 4. Five hits go well past the count of 2, and each of
    // them pays 20000.
    for (int i = 0; i < 5; ++i) MissionTable::hit(m, i % 2 ? 3 : 4);
    EXPECT_EQ(t.gm->score, 5 * 20000);
    EXPECT_EQ(t.gm->lastInfo(), "M4\nJackpot : 20000");
    EXPECT_EQ(m->Step, 2);
    // The multiball's end closes the mission: result slots, complete lamp, reset.
    m->object().sendMessage("Mode_MultiBall_Ended");
    EXPECT_EQ(m->Step, 0);
    // The end of the multiball is filed as 2, the same result as a failed countdown, and shows the
    // failure text even though jackpots were paid.
    EXPECT_EQ(m->misjawynik, 2);
    EXPECT_EQ(t.gm->afterMultiball, 1);
    EXPECT_EQ(t.gm->lastInfo(), "M4\nMission Failed");
    EXPECT_EQ(MissionTable::looks(leds), "00");
}

// In order mode the lit lane alone pays. Lane 4 is hit first while lane 3 is lit and earns
// nothing; then 3 and 4 pay 20000 each, and the light wraps back to the first lane.
TEST(MissionRollovers, OrderedJackpotLaneWalksWithEveryJackpot) {
    MissionTable t;
    auto leds = t.lamps(2);
    auto* m = t.mission(4, [&](Mission_Start& m) {
        m.Grp_1_Target = false;
        m.Grp_1_Bumper = true;
        m.HowManyTime_Gpr1 = 1;
        m.obj_Grp_1 = {t.bumper(0)};
        m.Grp_2_Target = false;
        m.Grp_2_Rollover = true;
        m.Rollover_Order_Grp_2 = true;
        m.HowManyTime_Gpr2 = 2;
        m.obj_Grp_2 = {t.rollover(3), t.rollover(4)};
        m.obj_Grp_2_Leds = MissionTable::refs(leds);
        m.multiBall = true;
    });
    t.start();
    MissionTable::hit(m, 0);
    EXPECT_EQ(MissionTable::looks(leds), "10");
    MissionTable::hit(m, 4);
    EXPECT_EQ(t.gm->score, 0);
    MissionTable::hit(m, 3);
    EXPECT_EQ(MissionTable::looks(leds), "01");
    MissionTable::hit(m, 4);
    EXPECT_EQ(MissionTable::looks(leds), "10");
    EXPECT_EQ(t.gm->score, 40000);
}

// Three missions share the table: one that gets held part way through an ordered bank, one that
// ignores holds, and one whose part 2 causes the hold. The held mission keeps its own record of
// progress, and on release both its targets and its lamps are rebuilt from that record, whatever
// happened to them in between.
TEST(MissionPause, HeldMissionsLoseReportsAndComeBackAsTheyWere) {
    MissionTable t;
    std::vector<platform::SceneObject*> bank = {t.target(10), t.target(11), t.target(12)};
    auto bankLeds = t.lamps(3, "bank");
    auto* held = t.mission(1, [&](Mission_Start& m) {
        m.Target_No_Order_Grp_1 = false;
        m.Target_Order_Grp_1 = true;
        m.obj_Grp_1 = MissionTable::refs(bank);
        m.obj_Grp_1_Leds = MissionTable::refs(bankLeds);
        m.obj_Grp_2 = {t.target(20)};
    });
    auto* free = t.mission(3, [&](Mission_Start& m) {
        bumpers(t, m, 5, 1, 40);
        m.b_PauseMissionMode = false;
    });
    // With G1 = 1 a single hit takes this mission into part 2, and G2 = 3 keeps it there until
    // three more hits have come.
    auto* runner = t.mission(2, [&](Mission_Start& m) { bumpers(t, m, 1, 3, 30); });
    t.start();
    MissionTable::hit(held, 10);
    MissionTable::hit(held, 11);
    EXPECT_TRUE(MissionTable::raised(bank[2]));
    MissionTable::hit(runner, 30);  // its part 2 holds the others
    EXPECT_TRUE(held->b_Pause);
    EXPECT_FALSE(free->b_Pause);
    // The held mission's lamps go dark, but its progress is untouched, as the unchanged Step shows
    // after the next hit.
    EXPECT_EQ(MissionTable::looks(bankLeds), "000");
    MissionTable::hit(held, 12);  // lost, not deferred
    EXPECT_EQ(held->Step, 2);
    MissionTable::hit(free, 40);  // a mission that ignores holds keeps counting
    EXPECT_EQ(free->Step, 1);
    // Meanwhile something else raises the whole bank.
    bank[0]->getComponent<playfield::Target>()->Activate_Object();
    bank[1]->getComponent<playfield::Target>()->Activate_Object();
    // Step goes from 2 to 5 = G1 + 1 + G2, which completes the runner and releases the held
    // mission.
    for (int i = 0; i < 3; ++i) MissionTable::hit(runner, 31);  // completes: everyone resumes
    EXPECT_FALSE(held->b_Pause);
    EXPECT_EQ(held->Step, 2);
    // The first two targets had been counted before the hold, so they are lowered again although
    // something else had raised them. The third is still due and stands, with its lamp lit.
    EXPECT_FALSE(MissionTable::raised(bank[0]));
    EXPECT_FALSE(MissionTable::raised(bank[1]));
    EXPECT_TRUE(MissionTable::raised(bank[2]));
    EXPECT_EQ(MissionTable::looks(bankLeds), "001");
    MissionTable::hit(held, 12);
    // The third target ends part 1, so Step goes past 3 to 4. The hit lost during the hold had to
    // be made again.
    EXPECT_EQ(held->Step, 4);
}

// Pause_Game is a toggle: the first call freezes the mission and the second lets it run on. The
// countdown goes from 10 to 8 in two seconds, stays at 8 through three paused seconds and reaches
// 7 after one more.
TEST(MissionPause, GamePauseFreezesTheCountdownAndTheSound) {
    MissionTable t;
    auto* m = t.mission(1, [&](Mission_Start& m) {
        bumpers(t, m, 1, 1);
        m.b_Mission_Timer = true;
        m.Mission_Time = 10;
    });
    t.start();
    MissionTable::hit(m, 0);
    t.seconds(2.0f);
    EXPECT_FLOAT_EQ(m->missionTimer, 8.0f);
    m->object().getComponent<missions::Pause_Mission>()->Pause_Game();
    t.seconds(3.0f);
    EXPECT_FLOAT_EQ(m->missionTimer, 8.0f);
    MissionTable::hit(m, 1);  // ignored while paused
    // With G1 = G2 = 1 a counted hit would have completed the mission and reset Step to 0, so 2
    // shows that the report was dropped.
    EXPECT_EQ(m->Step, 2);
    m->object().getComponent<missions::Pause_Mission>()->Pause_Game();
    t.seconds(1.0f);
    EXPECT_FLOAT_EQ(m->missionTimer, 7.0f);
}

// Follows a kickback through its use: the door is up (closed) at the start, goes down when the
// mission is won, and closes again with the next lost ball. The first half checks that a ball lost
// in part 1 leaves Step alone when InitMissionWhenBallLost is off.
TEST(MissionLifecycle, BallLossKeepsPartOneProgressWhenAskedAndClosesAWonKickback) {
    MissionTable t;
    auto* door = t.target(90, "door");
    auto kickLamp = t.lamps(1, "kick");
    auto* m = t.mission(1, [&](Mission_Start& m) {
        bumpers(t, m, 3, 1);
        // Three entries instead of the helper's one. Step 2 is kept on this table, while the next
        // test has Step 2 with a single group-1 object and is reset, so the length of this list
        // matters to the result.
        m.obj_Grp_1 = {t.bumper(0), t.bumper(8), t.bumper(9)};
        m.InitMissionWhenBallLost = false;
        m.KickBack = true;
        m.obj_Door_Kickback = {door};
        m.obj_Led_Kickback = MissionTable::refs(kickLamp);
    });
    t.start();
    EXPECT_TRUE(MissionTable::raised(door));  // closed at game start
    MissionTable::hit(m, 0);
    MissionTable::hit(m, 0);
    m->object().sendMessage("Mission_Intialisation_AfterBallLost");
    EXPECT_EQ(m->Step, 2);
    MissionTable::hit(m, 0);
    MissionTable::hit(m, 1);
    EXPECT_FALSE(MissionTable::raised(door));
    EXPECT_TRUE(MissionTable::lit(kickLamp[0]));
    // The kickback takes the place of the points in the completion text.
    EXPECT_EQ(t.gm->lastInfo(), "M1\n<size= 20>Mission Complete\nKickback open</size>");
    m->object().sendMessage("Mission_Intialisation_AfterBallLost");
    EXPECT_TRUE(MissionTable::raised(door));
    EXPECT_FALSE(MissionTable::lit(kickLamp[0]));

    // With the kickback power-up it opens at every reset and stays open.
    t.engine.settings().setInt("Kickback", 1);
    t.frame();
    m->object().sendMessage("Mission_Intialisation_StartGame");
    m->object().sendMessage("Mission_Intialisation_AfterBallLost");
    EXPECT_FALSE(MissionTable::raised(door));
}

// InitMissionWhenBallLost = false protects progress in part 1 alone. With G1 = 1, Step 2 is
// already part 3, and the lost ball sends it back to 0.
TEST(MissionLifecycle, PartThreeIsAlwaysResetWhenABallIsLost) {
    MissionTable t;
    auto* m = t.mission(1, [&](Mission_Start& m) {
        bumpers(t, m, 1, 3);
        m.InitMissionWhenBallLost = false;
    });
    t.start();
    MissionTable::hit(m, 0);
    EXPECT_EQ(m->Step, 2);  // more than the one group-1 object
    m->object().sendMessage("Mission_Intialisation_AfterBallLost");
    EXPECT_EQ(m->Step, 0);
}

// Both the lamp sequences and the toy animations are recorded in order, so the vectors check which
// cues fired and also that the ending of part 1 added nothing.
TEST(MissionLifecycle, EffectsCuePlaysLampSequenceToysAndSound) {
    MissionTable t;
    auto* toy = t.world.createObject("toy");
    auto* probe = toy->addComponent<ToyProbe>();
    auto* toys = toy->addComponent<playfield::Toys>();
    auto* m = t.mission(1, [&](Mission_Start& m) {
        // G1 = 2 is needed to hear the part-1 cue at all, since the hit that ends part 1 does not
        // play it.
        bumpers(t, m, 2, 1);
        m.LED_Anim_Num_Part1 = 3;
        // -1 stands for no sequence, which is why the recorded list jumps from 3 to 5.
        m.LED_Anim_Num_Part2 = -1;
        m.LED_Anim_Num_Complete = 5;
        m.PlayfieldAnimation = toy;
        m.PF_AnimNumPart1 = 1;
        m.PF_AnimNumComplete = 2;
        // Toys and AnimNums pair up by position. The toy entry adds the 7 at completion, after the
        // playfield animation 2, on the same probe.
        m.Toys = {toys};
        m.AnimNums = {7};
    });
    t.start();
    MissionTable::hit(m, 0);  // part 1, one hit still needed: the part-1 cue
    MissionTable::hit(m, 0);  // ends part 1: no part-1 cue, the part-2 cue has none set
    MissionTable::hit(m, 1);
    EXPECT_EQ(t.gm->sequences, (std::vector<int>{3, 5}));
    EXPECT_EQ(probe->played, (std::vector<int>{1, 2, 7}));
}

// The lamp outlives the mission's own reset and a lost ball, because it reports a past success and
// not current progress. A separate message, InitLedMission, turns it off.
TEST(MissionLifecycle, MissionCompleteLampStaysLitUntilTheNextGame) {
    MissionTable t;
    auto done = t.lamps(1, "done");
    auto* m = t.mission(1, [&](Mission_Start& m) {
        bumpers(t, m, 1, 1);
        m.Led_Mission_Complete = done[0];
    });
    t.start();
    MissionTable::hit(m, 0);
    MissionTable::hit(m, 1);
    EXPECT_TRUE(MissionTable::lit(done[0]));
    m->object().sendMessage("Mission_Intialisation_AfterBallLost");
    EXPECT_TRUE(MissionTable::lit(done[0]));
    m->object().sendMessage("InitLedMission");
    EXPECT_FALSE(MissionTable::lit(done[0]));
}

}  // namespace missions_test

namespace missions_test {

// The lamps are switched directly here, behind the mission's back, so they differ from what it
// remembers. Init_Leds_State redraws them from that memory: one hit out of three gives 100.
TEST(MissionLamps, AfterAPatternTheLampsShowWhatTheMissionRemembers) {
    MissionTable t;
    auto leds = t.lamps(3);
    auto* m = t.mission(1, [&](Mission_Start& m) {
        m.Grp_1_Target = false;
        m.Grp_1_Bumper = true;
        m.HowManyTime_Gpr1 = 3;
        m.obj_Grp_1 = {t.bumper(0)};
        m.obj_Grp_1_Leds = MissionTable::refs(leds);
        m.Grp_2_Target = false;
        m.HowManyTime_Gpr2 = 0;
    });
    t.start();
    MissionTable::hit(m, 0);
    // A pattern left every lamp lit; its end asks the mission to restore them.
    for (auto* l : leds) l->getComponent<lamps::ChangeSpriteRenderer>()->F_ChangeSprite_On();
    m->object().sendMessage("Init_Leds_State");
    EXPECT_EQ(MissionTable::looks(leds), "100");
    // While held, they stay dark.
    m->object().getComponent<missions::Pause_Mission>()->Start_Pause_Mission();
    for (auto* l : leds) l->getComponent<lamps::ChangeSpriteRenderer>()->F_ChangeSprite_On();
    m->object().sendMessage("Init_Leds_State");
    EXPECT_EQ(MissionTable::looks(leds), "000");
    m->object().getComponent<missions::Pause_Mission>()->Stop_Pause_Mission();
    // Neither the hold nor the redraw while held changed the remembered states, so releasing the
    // mission brings the same picture back.
    EXPECT_EQ(MissionTable::looks(leds), "100");
}

}  // namespace missions_test

namespace missions_test {

// A mission can stand still for two reasons, a hold by another mission and a pause of the whole
// game. Ending the game pause must not end the hold, so b_Pause stays true after both calls of the
// toggle.
TEST(MissionPause, AHeldMissionStaysHeldThroughTheGamePauseAndAfter) {
    MissionTable t;
    auto* held = t.mission(1, [&](Mission_Start& m) { bumpers(t, m, 3, 1, 0); });
    auto* runner = t.mission(2, [&](Mission_Start& m) { bumpers(t, m, 1, 3, 10); });
    t.start();
    // G1 = 1, so this one hit starts the runner's part 2, which holds the other mission.
    MissionTable::hit(runner, 10);
    // An ASSERT, because the checks that follow would mean nothing for a mission that is not held.
    ASSERT_TRUE(held->b_Pause);
    auto* pause = held->object().getComponent<missions::Pause_Mission>();
    pause->Pause_Game();
    EXPECT_TRUE(held->b_Pause);  // a game pause never lets a held mission run
    EXPECT_TRUE(pause->Return_Pause());
    pause->Pause_Game();
    EXPECT_TRUE(held->b_Pause);
}

TEST(MissionRollovers, ATouchInALowerQuarterMovesTheLanes) {
    struct Case {
        float x;
        float y;
        const char* after;
    };
    // Half of the 1280 x 720 screen set below is 640 x 360, and y grows upwards. (900, 100) is
    // bottom right and moves 100 to 010; (100, 100) is bottom left and wraps it to 001; (900, 500)
    // lies in the upper half and changes nothing.
    const Case cases[] = {{900, 100, "010"}, {100, 100, "001"}, {900, 500, "100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        MissionTable t;
        auto leds = t.lamps(3);
        auto* m = t.mission(1, [&](Mission_Start& m) {
            m.Grp_1_Target = false;
            m.Grp_1_Rollover = true;
            m.Rollover_Type3_Grp_1 = true;
            m.obj_Grp_1 = {t.rollover(3), t.rollover(4), t.rollover(5)};
            m.obj_Grp_1_Leds = MissionTable::refs(leds);
            m.Grp_2_Target = false;
            m.HowManyTime_Gpr2 = 0;
        });
        t.engine.input().setScreenSize(1280, 720);
        t.start();
        MissionTable::hit(m, 3);
        platform::Touch touch;
        touch.position = platform::Vec2(c.x, c.y);
        // Began marks a new touch. It is shown for one frame and then removed, so one move of the
        // lanes is expected from it.
        touch.phase = platform::TouchPhase::Began;
        t.engine.input().setTouches({touch});
        t.frame();
        t.engine.input().setTouches({});
        EXPECT_EQ(MissionTable::looks(leds), c.after);
    }
}

}  // namespace missions_test
