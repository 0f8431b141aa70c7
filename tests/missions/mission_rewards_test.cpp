// Completion, rewards and their texts, failure by countdown, the random reward
// and the skillshot window, texts compared character for character.
#include <gtest/gtest.h>

#include <set>

#include "mission_table.h"

namespace missions_test {

using missions::Mission_Start;

namespace {

// One bumper per group, each counted once: two hits complete the mission.
missions::Mission_Start* quickMission(MissionTable& t, const std::function<void(Mission_Start&)>& reward) {
    // The caller's `reward` runs last and can therefore override anything set here, not just the
    // reward. The multi-timer test uses this to raise HowManyTime_Gpr2 from 1 to 3.
    return t.mission(1, [&](Mission_Start& m) {
        m.Mission_Txt_name = "Kraken";
        m.Grp_1_Target = false;
        m.Grp_1_Bumper = true;
        m.HowManyTime_Gpr1 = 1;
        m.obj_Grp_1 = {t.bumper(0)};
        m.Grp_2_Target = false;
        m.Grp_2_Bumper = true;
        m.HowManyTime_Gpr2 = 1;
        m.obj_Grp_2 = {t.bumper(1)};
        reward(m);
    });
}

void complete(missions::Mission_Start* m) {
    // Bumper 0 ends part 1 and bumper 1 completes the mission. Completion resets Step to 0, so the
    // tests can call this again and again on the same table. It relies on both counts being 1.
    MissionTable::hit(m, 0);
    MissionTable::hit(m, 1);
}

}  // namespace

TEST(MissionRewards, EachRewardTakesEffectAndShowsItsText) {
    struct Case {
        const char* name;
        std::function<void(Mission_Start&)> set;
        std::function<bool(const RecordingManager&)> effect;
        const char* text;
    };
    // Each entry sets one reward, checks what the manager recorded and compares the full text. A
    // fresh table per case keeps one reward's effect from satisfying the check of another.
    const Case cases[] = {
        {"extra ball", [](Mission_Start& m) { m.ExtraBall = true; },
         [](const RecordingManager& gm) { return gm.extraBall; },
         "Kraken\n<size= 20>Mission Complete\nExtra Ball</size>"},
        {"ball saver", [](Mission_Start& m) { m.BallSaver = true, m.BallSaverDuration = 15; },
         [](const RecordingManager& gm) { return gm.saver && gm.saverSeconds == 15; },
         "Kraken\n<size= 20>Mission Complete\nBall Saver</size>"},
        {"multiplier", [](Mission_Start& m) { m.Multiplier = true; },
         [](const RecordingManager& gm) { return gm.multiplier == 2; },
         "Kraken\n<size= 20>Mission Complete\nMultiplier x2</size>"},
        {"points", [](Mission_Start& m) { m.Points = 35000; },
         [](const RecordingManager& gm) { return gm.score == 35000; },
         "Kraken\n<size= 20>Mission Complete\n35000 Points</size>"},
        // The first set flag decides both the reward and its text.
        {"extra ball before saver", [](Mission_Start& m) { m.ExtraBall = true, m.BallSaver = true; },
         [](const RecordingManager& gm) { return gm.extraBall && !gm.saver; },
         "Kraken\n<size= 20>Mission Complete\nExtra Ball</size>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionTable t;
        auto* m = quickMission(t, c.set);
        t.start();
        complete(m);
        EXPECT_TRUE(c.effect(*t.gm));
        EXPECT_EQ(t.gm->lastInfo(), c.text);
        EXPECT_EQ(t.gm->infoSeconds.back(), 3.0f);
    }
}

// Starts at 8 so that one completion reaches x10, the last multiplier shown. The second completion
// finds 10 already there, and its text names the super bonus instead.
TEST(MissionRewards, MultiplierTextShowsTheNewMultiplierThenTheSuperBonus) {
    MissionTable t;
    auto* m = quickMission(t, [](Mission_Start& m) { m.Multiplier = true; });
    t.start();
    t.gm->multiplier = 8;
    complete(m);
    EXPECT_EQ(t.gm->lastInfo(), "Kraken\n<size= 20>Mission Complete\nMultiplier x10</size>");
    complete(m);
    EXPECT_EQ(t.gm->lastInfo(), "Kraken\n<size= 20>Mission Complete\nSuper Bonus 1000000</size>");
}

TEST(MissionRewards, MissingOrEmptySlotsSuppressOnlyTheirText) {
    MissionTable t;
    auto* m = quickMission(t, [](Mission_Start& m) {
        m.ExtraBall = true;
        m.coinstoadd = 5;
        // With eight slots the indices end at 7, so later slots do not exist, and slots 1 to 7 are
        // empty strings. Texts that need either kind are left out without touching the rewards.
        m.Mission_Txt = {"Done", "", "", "", "", "", "", ""};  // slot 7 empty, fewer than 11 slots
    });
    t.start();
    complete(m);
    EXPECT_TRUE(t.gm->extraBall);
    // The points come in addition to the extra ball, although the completion text names a single
    // reward when it is shown.
    EXPECT_EQ(t.gm->score, 20000);
    EXPECT_EQ(t.engine.settings().getInt("Coins"), 5);
    EXPECT_TRUE(t.gm->infos.empty());
}

TEST(MissionRewards, CoinsAreAddedToTheWallet) {
    MissionTable t;
    auto* m = quickMission(t, [](Mission_Start& m) { m.coinstoadd = 5; });
    t.start();
    complete(m);
    // The wallet lives in the engine's settings under "Coins", and the second completion adds to
    // it instead of overwriting it: 5, then 10.
    EXPECT_EQ(t.engine.settings().getInt("Coins"), 5);
    complete(m);
    EXPECT_EQ(t.engine.settings().getInt("Coins"), 10);
}

TEST(MissionRewards, RandomRewardPaysWhatItDrewAndSaysSo) {
    MissionTable t;
    auto* m = quickMission(t, [](Mission_Start& m) { m.Random_Bonus = true; });
    t.start();
    std::set<int> seen;
    // If the four draws are equally likely, the chance of missing one in forty rounds is about 4 x
    // 0.75^40, or 0.00004, so the check on `seen` at the end is practical.
    for (int round = 0; round < 40; ++round) {
        const bool extraBefore = t.gm->extraBall;
        const int multBefore = t.gm->multiplier;
        // These flags stay set once a reward has set them, so they are cleared to show what this
        // round alone did. The multiplier is not cleared and climbs from round to round, which is
        // why draw 3 below has two outcomes.
        t.gm->extraBall = false;
        t.gm->saver = false;
        const int scoreBefore = t.gm->score;
        complete(m);
        const int draw = m->tmp_random;
        ASSERT_GE(draw, 1);
        ASSERT_LE(draw, 4);
        seen.insert(draw);
        EXPECT_EQ(t.gm->extraBall, draw == 1);
        EXPECT_EQ(t.gm->saver, draw == 2);
        const std::string head = "Kraken\n<size= 20>Mission Complete\nRandom Bonus\n";
        switch (draw) {
        case 1: EXPECT_EQ(t.gm->lastInfo(), head + "Extra Ball</size>"); break;
        case 2: EXPECT_EQ(t.gm->lastInfo(), head + "Ball Saver</size>"); break;
        case 3:
            if (t.gm->multiplier <= 10) {
                EXPECT_EQ(t.gm->lastInfo(), head + "Multiplier x" + std::to_string(t.gm->multiplier) + "</size>");
            } else {
                // Past x10 the mission's own completion text stays.
                EXPECT_EQ(t.gm->lastInfo(), "Kraken\n<size= 20>Mission Complete\n20000 Points</size>");
            }
            break;
        case 4:
            // The points once: 20000 followed by slot 9.
            EXPECT_EQ(t.gm->lastInfo(), head + "20000 Points</size>");
            // A random draw of points does not come on top of the mission's own 20000: the round
            // pays that sum once.
            EXPECT_EQ(t.gm->score - scoreBefore, 20000);
            break;
        }
        (void)extraBefore;
        (void)multBefore;
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST(MissionRewards, RandomDrawsRepeatWithTheSeed) {
    auto draws = [](uint64_t seed) {
        MissionTable t;
        // The seed is set before the mission is built or started, so no earlier draw can shift the
        // sequence. Each call builds a new table, and the two runs share nothing but the seed.
        t.engine.random().seed(seed);
        auto* m = quickMission(t, [](Mission_Start& m) { m.Random_Bonus = true; });
        t.start();
        std::vector<int> out;
        for (int i = 0; i < 12; ++i) {
            complete(m);
            out.push_back(m->tmp_random);
        }
        return out;
    };
    EXPECT_EQ(draws(7), draws(7));
}

TEST(MissionCountdown, CountsEveryWholeSecondAndFailsAtExactlyZero) {
    MissionTable t;
    auto* m = quickMission(t, [](Mission_Start& m) {
        m.b_Mission_Timer = true;
        m.Mission_Time = 10;
    });
    t.start();
    MissionTable::hit(m, 0);
    // Drops whatever the timer line received before the loop, so the comparison below covers the
    // countdown alone.
    t.gm->timer.clear();
    int frames = 0;
    // The limit of 400 frames ends the loop even if the mission never fails; 160 are expected.
    while (m->Step != 0 && frames < 400) {
        t.frame();
        ++frames;
    }
    // 1/16 is a power of two, so taking it from 10 again and again leaves no rounding error, and
    // the exact frame can be asserted.
    EXPECT_EQ(frames, 160);  // 10 s of 1/16 s frames: fails on the frame it reaches 0
    // Sixteen frames pass for each number, yet each is sent once, when the whole second changes.
    // The empty string at the end clears the line.
    const std::vector<std::string> expected = {"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0", ""};
    EXPECT_EQ(t.gm->timer, expected);
    EXPECT_EQ(t.gm->lastInfo(), "Kraken\nMission Failed");
    EXPECT_EQ(m->misjawynik, 2);
    EXPECT_EQ(t.gm->score, 0);
}

// G2 = 3 lets a hit land without completing. After three seconds 1 is left, the hit puts the timer
// back to 4, three more seconds leave 1 again with the mission still running, and the last second
// fails it.
TEST(MissionCountdown, MultiTimerRestartsOnEveryPartThreeHit) {
    MissionTable t;
    auto* m = quickMission(t, [](Mission_Start& m) {
        m.b_Mission_Multi_Timer = true;
        m.Mission_Time = 4;
        m.HowManyTime_Gpr2 = 3;
    });
    t.start();
    MissionTable::hit(m, 0);
    t.seconds(3.0f);
    MissionTable::hit(m, 1);
    EXPECT_FLOAT_EQ(m->missionTimer, 4.0f);
    t.seconds(3.0f);
    EXPECT_EQ(m->Step, 3);  // still running
    t.seconds(1.0f);
    EXPECT_EQ(m->Step, 0);
    EXPECT_EQ(m->misjawynik, 2);
}

// The first countdown stops while the line shows 10, and the next one starts at 10 too. Since a
// number is sent when it changes, the number last shown has to be forgotten between countdowns, or
// this 10 would count as unchanged and not appear.
TEST(MissionCountdown, ANewCountdownShowsItsFirstNumberAtOnce) {
    MissionTable t;
    auto* m = quickMission(t, [](Mission_Start& m) {
        m.b_Mission_Timer = true;
        m.Mission_Time = 10;
    });
    t.start();
    MissionTable::hit(m, 0);
    t.frame();
    MissionTable::hit(m, 1);  // completed while the line showed 10
    MissionTable::hit(m, 0);
    t.gm->timer.clear();
    t.frame();
    // An ASSERT, because front() on an empty vector is undefined.
    ASSERT_FALSE(t.gm->timer.empty());
    EXPECT_EQ(t.gm->timer.front(), "10");
}

namespace {

// A skillshot mission: a rollover lane in group 1 wins it.
missions::Mission_Start* skillshotMission(MissionTable& t) {
    return t.mission(9, [&](Mission_Start& m) {
        m.Grp_1_Target = false;
        m.Grp_1_Rollover = true;
        m.Rollover_No_Order_Grp_1 = true;
        // Three passes are needed, so the one or two lane hits in these tests cannot complete the
        // mission, and the points they see come from the skillshot.
        m.HowManyTime_Gpr1 = 3;
        m.obj_Grp_1 = {t.rollover(3), t.rollover(4)};
        m.Grp_2_Target = false;
        m.HowManyTime_Gpr2 = 0;
        m.b_SkillShot = true;
        // This is the number a lane reports, not its position in the list: 4 means the second
        // rollover here.
        m.Skillshot_Target_num = 4;
        m.SkillshotDuration = 5;
        m.Led_SkillShot = t.lamps(1, "skill")[0];
    });
}

}  // namespace

// The window takes two messages in this order: Enable_Skillshot_Mission arms it and lights the
// lamp, and Skillshot_Mission starts the five seconds. When they run out, the failure text
// appears, the lamp goes dark and the lane stops paying.
TEST(MissionSkillshot, WindowCountsDownAndFails) {
    MissionTable t;
    auto* m = skillshotMission(t);
    t.start();
    EXPECT_EQ(t.gm->skillshotMission.get(), &m->object());
    m->object().sendMessage("Enable_Skillshot_Mission");
    EXPECT_TRUE(MissionTable::lit(m->Led_SkillShot.get()));
    m->object().sendMessage("Skillshot_Mission");
    t.gm->timer.clear();
    t.seconds(5.0f);
    const std::vector<std::string> expected = {"5", "4", "3", "2", "1", "0", ""};
    EXPECT_EQ(t.gm->timer, expected);
    EXPECT_EQ(t.gm->lastInfo(), "Skillshot Fail");
    EXPECT_FALSE(MissionTable::lit(m->Led_SkillShot.get()));
    // Lost: the lane no longer pays the skillshot.
    MissionTable::hit(m, 4);
    EXPECT_EQ(t.gm->score, 0);
}

TEST(MissionSkillshot, WinningStopsTheWindowAndClearsTheTimerLine) {
    MissionTable t;
    auto* m = skillshotMission(t);
    t.start();
    m->object().sendMessage("Enable_Skillshot_Mission");
    m->object().sendMessage("Skillshot_Mission");
    t.seconds(3.0f);
    m->object().sendMessage("Skillshot_Mission");  // a second launch does not restart it
    // 5 - 3 = 2 seconds are left; a restart by the second message would show 5.
    EXPECT_FLOAT_EQ(m->missionTimer, 2.0f);
    MissionTable::hit(m, 3);  // another lane: counted, no skillshot
    EXPECT_EQ(t.gm->score, 0);
    MissionTable::hit(m, 4);
    EXPECT_EQ(t.gm->score, 1000000);
    EXPECT_EQ(t.gm->lastInfo(), "Skillshot Complete");
    EXPECT_EQ(t.gm->timer.back(), "");
    EXPECT_FALSE(m->b_SkillShot_Timer);
    // Three more seconds would have carried the remaining two to zero, so an empty list proves
    // that the window really stopped.
    t.gm->timer.clear();
    t.seconds(3.0f);
    EXPECT_TRUE(t.gm->timer.empty());
}

// Disarming between the two messages leaves nothing for the launch to start. It shows no failure
// text, and arming again for the next ball works as it did the first time.
TEST(MissionSkillshot, ADrainBeforeTheLaunchDisarmsSilentlyAndTheNextBallArmsAgain) {
    MissionTable t;
    auto* m = skillshotMission(t);
    t.start();
    m->object().sendMessage("Enable_Skillshot_Mission");
    m->object().sendMessage("Disable_Skillshot_Mission");
    const size_t texts = t.gm->infos.size();
    m->object().sendMessage("Skillshot_Mission");  // marked on air: no window
    // Six seconds is longer than the five-second window, so one opened by mistake would have run
    // out and added its failure text by now.
    t.seconds(6.0f);
    EXPECT_EQ(t.gm->infos.size(), texts);
    MissionTable::hit(m, 4);
    EXPECT_EQ(t.gm->score, 0);
    m->object().sendMessage("Enable_Skillshot_Mission");
    m->object().sendMessage("Skillshot_Mission");
    EXPECT_TRUE(m->b_SkillShot_Timer);
    MissionTable::hit(m, 4);
    EXPECT_EQ(t.gm->score, 1000000);
}

// The builders return a value that may be absent, which is why the results are dereferenced for
// the text and tested as false where there is nothing to show.
TEST(MissionTexts, DefaultSlotsAndTheirBuilders) {
    const auto t = missions::defaultMissionTexts();
    ASSERT_EQ(t.size(), 14u);
    EXPECT_EQ(*missions::texts::progress("Gold", t, 4, 2), "Gold\nMore x 2");
    EXPECT_EQ(*missions::texts::start("Gold", t), "Gold\nMission Start");
    EXPECT_EQ(*missions::texts::jackpot("Gold", t, 20000), "Gold\nJackpot : 20000");
    EXPECT_EQ(*missions::texts::failed("Gold", t), "Gold\nMission Failed");
    EXPECT_EQ(*missions::texts::litWord(t, {true, false, false, true}, 4),
              "<color=#FF6400FF>W</color><color=#FF640078>o</color><color=#FF640078>r</color><color=#FF6400FF>d</color>");
    // Too few slots, or the slot empty: nothing to show.
    EXPECT_FALSE(missions::texts::jackpot("Gold", missions::TextSlots(12, "x"), 1));
    EXPECT_FALSE(missions::texts::litWord(missions::TextSlots(11, "x"), {true}, 1));
    // A copy, since `t` is const. The list keeps its full length here, so it is the empty slot
    // that suppresses the text.
    auto noWord = t;
    noWord[11] = "";
    EXPECT_FALSE(missions::texts::litWord(noWord, {true, true}, 2));
}

}  // namespace missions_test
