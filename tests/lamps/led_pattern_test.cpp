// Lamp groups: the default pattern, step timing, replacing and pausing a
// pattern, and the restore by the group's role when a pattern ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lamp_scene.h"

using namespace platform;
using lamps::ChangeSpriteRenderer;
using lamps::Manager_Led_Animation;
using lamps_test::LampScene;
using lamps_test::looks;

namespace {

// A default pattern for n lamps has 2n + 1 steps of n characters: 3 lamps give 7 steps and 1 lamp
// gives 3. With no lamps a single empty step is left, so the pattern list is never without a step.
TEST(LampGroup, DefaultPatternIsARunningLightTwiceThenDark) {
    struct Case {
        int lamps;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {3, {"100", "010", "001", "100", "010", "001", "000"}},
        {1, {"1", "1", "0"}},
        {0, {""}},
    };
    for (const auto& c : cases) {
        LampScene s;
        auto* group = s.addGroup("g", s.addLamps(c.lamps));
        s.frame();
        ASSERT_EQ(group->list_Led_Pattern.size(), 1u);
        EXPECT_EQ(group->list_Led_Pattern[0].pattern, c.steps) << c.lamps << " lamps";
        // One entry per lamp, in the order of the list, which ties each character of a step to its
        // lamp.
        EXPECT_EQ(group->Led_Renderer.size(), static_cast<size_t>(c.lamps));
    }
}

TEST(LampGroup, LampListComesFromTheGroupFirstAndPatternZeroIsKept) {
    LampScene s;
    auto own = s.addLamps(2, "own");
    auto offered = s.addLamps(3, "offered");
    Manager_Led_Animation group;  // not in a scene: only the list logic
    group.list_Led_Pattern = {{{"11"}}};
    // The group's own list holds a gap in the middle. The gap must keep its place, or the
    // characters of a step would shift to the wrong lamps.
    group.obj_Led = {&own[0]->object(), nullptr, &own[1]->object()};
    // Offers a single lamp to a group that already has three entries, so a size of 1 afterwards
    // would mean that the offer had replaced the group's own list.
    group.Init_Obj_Led_Animation({&offered[0]->object()});
    ASSERT_EQ(group.obj_Led.size(), 3u);
    EXPECT_EQ(group.obj_Led[0].get(), &own[0]->object());
    ASSERT_EQ(group.Led_Renderer.size(), 3u);
    EXPECT_EQ(group.Led_Renderer[0].get(), own[0]);
    EXPECT_EQ(group.Led_Renderer[1].get(), nullptr);  // an empty entry stays empty
    EXPECT_EQ(group.list_Led_Pattern[0].pattern, std::vector<std::string>{"11"});

    Manager_Led_Animation empty;
    // With neither lamps nor patterns the group takes the two offered lamps and builds the default
    // for them, 2 * 2 + 1 = 5 steps.
    empty.list_Led_Pattern.clear();
    empty.Init_Obj_Led_Animation({&offered[0]->object(), &offered[1]->object()});
    ASSERT_EQ(empty.list_Led_Pattern.size(), 1u);
    EXPECT_EQ(empty.list_Led_Pattern[0].pattern, (std::vector<std::string>{"10", "01", "10", "01", "00"}));
}

// 4 lamps, default pattern of 9 steps. Frames of 1/64 s and steps of 1/8 s
// keep the clock exact: step 0 shows at once and on the next frame, from
// which on step k shows after k step times; the end comes after 9.
TEST(LampGroup, StepsFollowTheStepTimeAndThePatternEndsOnce) {
    LampScene s;
    s.dt = 1.0f / 64;
    // The attract sequence has to be off, or it could start patterns of its own and add to the
    // count of reported ends.
    auto* mgr = s.addManagerWithoutAttract();
    auto leds = s.addLamps(4);
    auto* group = s.addGroup("g", leds, {}, "Leds_Groups", [](Manager_Led_Animation& g) { g.timeBetweenTwoLight = 0.125f; });
    s.frame();
    group->Play_New_Pattern(0);
    EXPECT_EQ(looks(leds), "1000");  // step 0 at once
    const char* expected[] = {"1000", "0100", "0010", "0001", "1000", "0100", "0010", "0001", "0000"};
    // Four frames, of which the first does not count, put the clock at 3/64 s. Each later sample
    // is 8 frames on, so sample k sees 3/64 s of step k, away from the changes.
    s.run(0.0625);
    for (const char* want : expected) {
        EXPECT_EQ(looks(leds), want) << "at " << s.engine.time().time;
        EXPECT_TRUE(group->Led_Anim_isPlaying);
        s.run(0.125);
    }
    // By now the clock stands at 75/64 s, past the end at 72/64 s.
    EXPECT_FALSE(group->Led_Anim_isPlaying);
    EXPECT_EQ(mgr->endsReported, 1);
    EXPECT_EQ(group->count, 0);
    // A further second shows that the pattern neither repeats nor reports its end again.
    s.run(1.0);
    EXPECT_EQ(mgr->endsReported, 1);
}

TEST(LampGroup, EndComesAfterThePatternsStepsTimesTheStepTime) {
    LampScene s;
    s.dt = 1.0f / 64;
    auto* mgr = s.addManagerWithoutAttract();
    auto leds = s.addLamps(2);
    auto* group = s.addGroup("g", leds, {{"11", "00", "10"}}, "Leds_Groups",
                             [](Manager_Led_Animation& g) { g.timeBetweenTwoLight = 0.25f; });
    s.frame();
    group->Play_New_Pattern(0);
    // These are 48 frames, but the clock has counted 47 of them, so it is one frame short of 3 *
    // 0.25 s. The next frame reaches exactly 0.75 s and ends the pattern.
    s.run(0.75);  // the first frame's time does not count
    EXPECT_TRUE(group->Led_Anim_isPlaying);
    EXPECT_EQ(looks(leds), "10");
    s.frame();
    EXPECT_FALSE(group->Led_Anim_isPlaying);
    EXPECT_EQ(mgr->endsReported, 1);
}

// With the default step time the clock is clamped at each step: a step never
// lasts less than 0.1 s, so the default pattern of 4 lamps takes at least 0.9 s.
TEST(LampGroup, DefaultStepTimeIsAMinimumPerStep) {
    LampScene s;
    auto* mgr = s.addManagerWithoutAttract();
    auto* group = s.addGroup("g", s.addLamps(4));
    s.frame();
    group->Play_New_Pattern(0);
    // Ninety frames with the first one uncounted cannot complete nine steps of 0.1 s.
    s.run(0.9);
    EXPECT_TRUE(group->Led_Anim_isPlaying);
    // Makes 110 frames in all. Even if rounding stretches a step to 11 frames, nine steps take 99,
    // so the pattern has ended by then.
    s.run(0.2);
    EXPECT_FALSE(group->Led_Anim_isPlaying);
    EXPECT_EQ(mgr->endsReported, 1);
}

TEST(LampGroup, ANewPatternReplacesThePlayingOneWithoutAnEnd) {
    LampScene s;
    auto* mgr = s.addManagerWithoutAttract();
    auto leds = s.addLamps(3);
    // Pattern 0 is not played here; using 1 and 2 shows that the number given really picks the
    // pattern.
    auto* group = s.addGroup("g", leds, {{"111"}, {"100", "010", "001", "110", "011"}, {"101", "010"}});
    s.frame();
    group->Play_New_Pattern(1);
    // Stops within the third of five steps, so the pattern is still playing when the next one
    // replaces it.
    s.run(0.25);
    EXPECT_EQ(looks(leds), "001");
    group->Play_New_Pattern(2);
    EXPECT_EQ(looks(leds), "101");
    EXPECT_EQ(group->isPlaying_Pattern, 2);
    EXPECT_EQ(group->count, 0);
    s.run(0.15);
    EXPECT_EQ(looks(leds), "010");
    // Now 0.25 s into a pattern of two steps of 0.1 s, so it has ended. One reported end in total
    // means the replaced pattern reported none.
    s.run(0.1);
    EXPECT_EQ(mgr->endsReported, 1);
    EXPECT_FALSE(group->Led_Anim_isPlaying);
}

TEST(LampGroup, PausedGroupRefusesPatternsAndFreezesItsSteps) {
    LampScene s;
    auto leds = s.addLamps(3);
    auto* group = s.addGroup("g", leds, {{"100", "010", "001"}, {"111"}});
    s.frame();
    group->Play_New_Pattern(0);
    s.run(0.15);
    ASSERT_EQ(looks(leds), "010");
    group->Pause_Anim();
    EXPECT_TRUE(group->b_Pause);
    // The request is dropped, not kept for later: after the resume the first pattern goes on to
    // its third step.
    group->Play_New_Pattern(1);  // lost
    EXPECT_EQ(looks(leds), "010");
    EXPECT_EQ(group->isPlaying_Pattern, 0);
    // Longer than the whole pattern of 0.3 s, which a running clock would have finished.
    s.run(1.0);
    EXPECT_EQ(looks(leds), "010");
    EXPECT_TRUE(group->Led_Anim_isPlaying);
    group->Pause_Anim();  // resume where it stood
    EXPECT_FALSE(group->b_Pause);
    // Counted time is 0.15 + 0.1 = 0.25 s, within the third step. The paused second adds nothing.
    s.run(0.1);
    EXPECT_EQ(looks(leds), "001");
    // Unlike Pause_Anim, which toggles, these two calls set the state: a second start must not
    // resume the group, and the stop clears it.
    group->Start_Pause_Anim();
    group->Start_Pause_Anim();
    EXPECT_TRUE(group->b_Pause);
    group->Stop_Pause_Anim();
    EXPECT_FALSE(group->b_Pause);
}

TEST(LampGroup, UnknownPatternNumbersAreIgnoredAndShortStepsLeaveLampsDark) {
    LampScene s;
    auto leds = s.addLamps(3);
    auto* group = s.addGroup("g", leds, {{"1"}});
    s.frame();
    // Lit beforehand so that a refused pattern shows as an unchanged "001"; with all lamps dark, a
    // wrongly cleared look would go unnoticed.
    leds[2]->F_ChangeSprite_On();
    // Covers a number below the range, the first one past a list of one pattern, and one far
    // beyond it.
    for (int num : {-1, 1, 7}) {
        group->Play_New_Pattern(num);
        EXPECT_FALSE(group->Led_Anim_isPlaying) << num;
        EXPECT_EQ(looks(leds), "001") << num;
    }
    group->Play_New_Pattern(0);
    EXPECT_EQ(looks(leds), "100");  // characters past the step's end: unlit
}

// Blinking stops while a pattern plays and comes back after it.
TEST(LampGroup, BlinkingIsSwitchedOffForThePatternAndOnAfterIt) {
    LampScene s;
    auto leds = s.addLamps(2);
    // Set after creation and in a scene without a blink clock, so nothing but the group itself
    // changes the flag.
    for (auto* l : leds) l->b_Blinking = true;
    auto* group = s.addGroup("g", leds, {{"11"}});
    s.frame();
    group->Play_New_Pattern(0);
    EXPECT_FALSE(leds[0]->b_Blinking);
    EXPECT_FALSE(leds[1]->b_Blinking);
    // The single step lasts 0.1 s, so this runs past the pattern's end, where the flags come back.
    s.run(0.2);
    EXPECT_TRUE(leds[0]->b_Blinking);
    EXPECT_TRUE(leds[1]->b_Blinking);
}

// ---- restore by role

struct RoleCase {
    const char* what;
    // Runs inside the creation batch, after addGroup has set its own role flags, so it has the
    // last word on them.
    std::function<void(Manager_Led_Animation&)> role;
    // Applied after the first frame and before the pattern starts; it sets what the restore will
    // read.
    std::function<void(lamps_test::StandInManager&, std::vector<ChangeSpriteRenderer*>&)> state;
    // False builds the scene without a game manager, so the group has nothing to ask for the ball
    // or multiplier state.
    bool linked;
    const char* after;
    int missionRestores;
};

TEST(LampGroup, PatternEndRestoresTheLampsByTheFirstRoleSet) {
    // Needed because addGroup switches the mission role on for the tag used here; left set, it
    // would win over the role under test.
    auto none = [](Manager_Led_Animation& g) {
        g.b_Mission = false;
        g.b_Leds_Grp = false;
    };
    // Builds a role that sets just the given flag. Both captures are by value because the returned
    // function is used after this call has finished.
    auto with = [none](bool Manager_Led_Animation::*flag) {
        return [none, flag](Manager_Led_Animation& g) {
            none(g);
            g.*flag = true;
        };
    };
    // The lamps lit are half the multiplier, rounded down and limited to the five there are: 4
    // lights 2, 7 lights 3, 12 lights 5.
    auto multiplier = [](int m) {
        return [m](lamps_test::StandInManager& gm, std::vector<ChangeSpriteRenderer*>&) { gm.multiplier = m; };
    };
    auto nothing = [](lamps_test::StandInManager&, std::vector<ChangeSpriteRenderer*>&) {};
    using MLA = Manager_Led_Animation;
    // The last step lights all five lamps, so each 0 in an expected look was darkened by the
    // restore. In the ball rows lamp 0 follows the extra ball, lamp 1 the saver, and the other
    // three keep the last step.
    const RoleCase cases[] = {
        {"no role keeps the last step", none, nothing, true, "11111", 0},
        {"mission role asks the mission", with(&MLA::b_Mission), nothing, true, "11111", 1},
        {"mission role wins over the others",
         [](MLA& g) {
             // Three flags at once: the look stays as the last step left it and the mission is
             // asked, so neither of the other two roles has acted.
             g.b_Mission = true;
             g.b_Leds_Grp = true;
             g.b_Multiplier = true;
         },
         nothing, true, "11111", 1},
        {"decorative: all dark", with(&MLA::b_Leds_Grp), nothing, true, "00000", 0},
        {"extra ball lit, saver off", with(&MLA::b_extraBall_or_BallSaver),
         [](lamps_test::StandInManager& gm, std::vector<ChangeSpriteRenderer*>&) { gm.b_ExtraBall = true; }, true,
         "10111", 0},
        {"saver on, no extra ball", with(&MLA::b_extraBall_or_BallSaver),
         [](lamps_test::StandInManager& gm, std::vector<ChangeSpriteRenderer*>&) { gm.b_Ball_Saver = true; }, true,
         "01111", 0},
        {"extra ball role without a manager keeps the look", with(&MLA::b_extraBall_or_BallSaver), nothing, false,
         "11111", 0},
        {"x1", with(&MLA::b_Multiplier), multiplier(1), true, "00000", 0},
        {"x2", with(&MLA::b_Multiplier), multiplier(2), true, "10000", 0},
        {"x4", with(&MLA::b_Multiplier), multiplier(4), true, "11000", 0},
        {"x7", with(&MLA::b_Multiplier), multiplier(7), true, "11100", 0},
        {"x10", with(&MLA::b_Multiplier), multiplier(10), true, "11111", 0},
        {"x12", with(&MLA::b_Multiplier), multiplier(12), true, "11111", 0},
        {"multiplier without a manager keeps the look", with(&MLA::b_Multiplier), multiplier(2), false, "11111", 0},
        {"mission-complete marks", with(&MLA::b_Mission_Leds_Grp),
         [](lamps_test::StandInManager&, std::vector<ChangeSpriteRenderer*>& l) {
             // Writes the mark fields directly, which leaves the lamps' look and state as they
             // were.
             l[0]->b_Led_Mission = true;
             l[3]->b_Led_Mission = true;
         },
         true, "10010", 0},
        {"part-in-progress marks, 1 only", with(&MLA::b_Mission_Leds_Mission_Part),
         [](lamps_test::StandInManager&, std::vector<ChangeSpriteRenderer*>& l) {
             // A mark of 2 has to stay dark, so a test for any value other than 0 would fail here.
             l[1]->b_Led_Part_InProgress = 1;
             l[2]->b_Led_Part_InProgress = 2;
         },
         true, "01000", 0},
    };
    for (const auto& c : cases) {
        LampScene s;
        lamps_test::StandInManager* gm = nullptr;
        if (c.linked) {
            gm = s.addManagerWithoutAttract();
        }
        auto leds = s.addLamps(5);
        auto* group = s.addGroup("g", leds, {{"00000", "11111"}}, "Missions", c.role);
        s.frame();
        if (gm) c.state(*gm, leds);
        else {
            // The state functions take a manager by reference, so a row without one gets a
            // throwaway that the group never sees.
            lamps_test::StandInManager unused;
            c.state(unused, leds);
        }
        group->Play_New_Pattern(0);
        s.run(0.25);
        // The restore happens at the end of the pattern; checking earlier would compare a plain
        // step. Two steps of 0.1 s fit into the 0.25 s run.
        ASSERT_FALSE(group->Led_Anim_isPlaying) << c.what;
        EXPECT_EQ(looks(leds), c.after) << c.what;
        EXPECT_EQ(group->object().getComponent<lamps_test::StandInMission>()->restores, c.missionRestores) << c.what;
        if (gm) {
            EXPECT_EQ(gm->endsReported, 1) << c.what;
        }
    }
}

TEST(LampGroup, MultiplierLampsCanBeLitByName) {
    LampScene s;
    auto* gm = s.addManagerWithoutAttract();
    auto leds = s.addLamps(5);
    auto* group = s.addGroup("g", leds);
    s.frame();
    // Changed after the first frame, so the message has to read the current value: 6 / 2 = 3
    // lamps. The group is a decorative one and plays no pattern, so neither the multiplier role
    // nor a pattern end is needed.
    gm->multiplier = 6;
    group->object().sendMessage("init_Multiplier_Leds");
    EXPECT_EQ(looks(leds), "11100");
}

}  // namespace
