// The mission's pause switch: held missions lose reports, keep their countdown
// where it stood and come back with their lamps as they were, blinking ones
// included; a game pause over a held mission neither lets it go nor leaves
// anything frozen after the resume.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "lamps/blink.h"
#include "mission_table.h"
#include "platform/audio/audio_clip.h"

namespace missions_test {

using missions::Mission_Start;
using missions::Pause_Mission;

namespace {

Pause_Mission* pauseOf(Mission_Start* m) { return m->object().getComponent<Pause_Mission>(); }
lamps::Manager_Led_Animation* lampPlayerOf(Mission_Start* m) {
    return m->object().getComponent<lamps::Manager_Led_Animation>();
}

// Part 1 one bumper hit, part 3 two hits against a 10 s countdown.
void timedBumpers(MissionTable& t, Mission_Start& m, int first) {
    m.Grp_1_Target = false;
    m.Grp_1_Bumper = true;
    m.HowManyTime_Gpr1 = 1;
    m.obj_Grp_1 = {t.bumper(first)};
    m.Grp_2_Target = false;
    m.Grp_2_Bumper = true;
    m.HowManyTime_Gpr2 = 2;
    m.obj_Grp_2 = {t.bumper(first + 1)};
    m.b_Mission_Timer = true;
    m.Mission_Time = 10;
}

void playSound(Mission_Start* m) {
    auto* sound = m->object().getComponent<platform::AudioSource>();
    sound->clip = std::make_shared<platform::AudioClip>("shanty", 1, 8000, std::vector<int16_t>(8000 * 30, 1000));
    sound->play();
}
platform::AudioSource* soundOf(Mission_Start* m) { return m->object().getComponent<platform::AudioSource>(); }

}  // namespace

TEST(MissionHold, CountdownStopsWhereItStoodAndReportsAreLost) {
    MissionTable t;
    auto* m = t.mission(1, [&](Mission_Start& m) { timedBumpers(t, m, 0); });
    t.start();
    MissionTable::hit(m, 0);
    t.seconds(2.0f);
    ASSERT_FLOAT_EQ(m->missionTimer, 8.0f);
    t.gm->Start_Pause_Mode(-1);  // a tilt holds every mission
    EXPECT_TRUE(pauseOf(m)->Return_Pause());
    t.seconds(3.0f);
    EXPECT_FLOAT_EQ(m->missionTimer, 8.0f);
    MissionTable::hit(m, 1);  // lost, not kept for later
    EXPECT_EQ(m->Step, 2);
    t.gm->Stop_Pause_Mode();
    EXPECT_EQ(m->Step, 2);
    t.seconds(1.0f);
    EXPECT_FLOAT_EQ(m->missionTimer, 7.0f);
    MissionTable::hit(m, 1);
    MissionTable::hit(m, 1);
    EXPECT_EQ(m->Step, 0);  // completed with the two hits made after the hold
    EXPECT_EQ(t.gm->score, 20000);
}

TEST(MissionHold, BlinkingLampsComeBackLitAndBlinkAgain) {
    MissionTable t;
    auto* blink = t.managerObject->addComponent<lamps::Blink>();
    auto leds = t.lamps(3, "lane");
    for (auto* l : leds) {
        l->setTag("Blink");
        l->getComponent<lamps::ChangeSpriteRenderer>()->b_Blinking = true;
    }
    auto* held = t.mission(1, [&](Mission_Start& m) {
        m.Grp_1_Target = false;
        m.Grp_1_Bumper = true;
        m.HowManyTime_Gpr1 = 3;
        m.obj_Grp_1 = {t.bumper(0)};
        m.obj_Grp_1_Leds = MissionTable::refs(leds);
        m.Grp_2_Target = false;
        m.Grp_2_Bumper = true;
        m.HowManyTime_Gpr2 = 1;
        m.obj_Grp_2 = {t.bumper(1)};
    });
    auto* runner = t.mission(2, [&](Mission_Start& m) { timedBumpers(t, m, 10); });
    t.start();
    ASSERT_TRUE(blink->b_Blink);
    MissionTable::hit(held, 0);
    MissionTable::hit(held, 0);
    ASSERT_EQ(held->arr_led_State, (std::vector<int>{1, 1, 0}));
    MissionTable::hit(runner, 10);  // its second part holds the other
    // Dark through whole blink cycles, remembered states untouched.
    for (int i = 0; i < 16; ++i) {
        t.frame();
        EXPECT_EQ(MissionTable::looks(leds), "000") << "frame " << i;
    }
    EXPECT_EQ(held->arr_led_State, (std::vector<int>{1, 1, 0}));
    MissionTable::hit(runner, 11);
    MissionTable::hit(runner, 11);  // completes: the others come back
    ASSERT_FALSE(held->b_Pause);
    auto* lamp0 = leds[0]->getComponent<lamps::ChangeSpriteRenderer>();
    EXPECT_TRUE(lamp0->On);
    EXPECT_FALSE(leds[2]->getComponent<lamps::ChangeSpriteRenderer>()->On);
    std::set<std::string> seen;
    for (int i = 0; i < 16; ++i) {
        t.frame();
        seen.insert(MissionTable::looks(leds));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"110", "000"}));  // the two lit lamps blink together
}

TEST(MissionHold, GamePauseOverAHoldKeepsItHeldAndRestoresBoth) {
    MissionTable t;
    auto* m = t.mission(1, [&](Mission_Start& m) { timedBumpers(t, m, 0); });
    t.start();
    MissionTable::hit(m, 0);
    t.seconds(2.0f);
    playSound(m);
    t.gm->Start_Pause_Mode(-1);
    Pause_Mission* pause = pauseOf(m);

    pause->Pause_Game();  // the game pauses over the hold
    EXPECT_TRUE(m->b_Pause);
    EXPECT_TRUE(lampPlayerOf(m)->b_Pause);
    EXPECT_TRUE(soundOf(m)->isPaused());
    t.seconds(2.0f);
    EXPECT_FLOAT_EQ(m->missionTimer, 8.0f);

    pause->Pause_Game();  // resumed: still held, the sound plays again
    EXPECT_TRUE(m->b_Pause);
    EXPECT_TRUE(pause->Return_Pause());
    EXPECT_FALSE(lampPlayerOf(m)->b_Pause);
    EXPECT_TRUE(soundOf(m)->isPlaying());
    EXPECT_FALSE(soundOf(m)->isPaused());
    t.seconds(1.0f);
    EXPECT_FLOAT_EQ(m->missionTimer, 8.0f);

    t.gm->Stop_Pause_Mode();
    t.seconds(1.0f);
    EXPECT_FLOAT_EQ(m->missionTimer, 7.0f);

    // The next game pause and resume still work on the running mission.
    pause->Pause_Game();
    EXPECT_TRUE(soundOf(m)->isPaused());
    pause->Pause_Game();
    EXPECT_FALSE(soundOf(m)->isPaused());
    EXPECT_FALSE(m->b_Pause);
}

TEST(MissionHold, HoldLiftedDuringAGamePauseWaitsForTheResume) {
    MissionTable t;
    auto* m = t.mission(1, [&](Mission_Start& m) { timedBumpers(t, m, 0); });
    t.start();
    MissionTable::hit(m, 0);
    t.gm->Start_Pause_Mode(-1);
    pauseOf(m)->Pause_Game();
    t.gm->Stop_Pause_Mode();
    EXPECT_TRUE(m->b_Pause);  // the game is still paused
    const float left = m->missionTimer;
    t.seconds(1.0f);
    EXPECT_FLOAT_EQ(m->missionTimer, left);
    pauseOf(m)->Pause_Game();
    EXPECT_FALSE(m->b_Pause);
    t.seconds(1.0f);
    EXPECT_FLOAT_EQ(m->missionTimer, left - 1.0f);
}

TEST(PauseSwitch, LampListIsTheAuthoredOneOrTheMissionsWithItsLampsTaken) {
    MissionTable t;
    auto mine = t.lamps(2, "own");
    auto given = t.lamps(3, "given");
    auto* empty = t.world.createObject("not_a_lamp");
    auto* o = t.world.createObject("switch");
    auto* pause = o->addComponent<Pause_Mission>();
    pause->Init_Obj_Pause_Mission({given[0], platform::ObjectRef(), given[1], given[2]});
    EXPECT_EQ(pause->Led.size(), 4u);
    ASSERT_EQ(pause->Led_Renderer.size(), 3u);  // the empty entry has no lamp
    EXPECT_EQ(pause->Led_Renderer[1].get(), given[1]->getComponent<lamps::ChangeSpriteRenderer>());

    auto* authored = t.world.createObject("authored")->addComponent<Pause_Mission>();
    authored->Led = {mine[0], mine[1], empty};
    authored->Init_Obj_Pause_Mission(MissionTable::refs(given));
    ASSERT_EQ(authored->Led.size(), 3u);
    EXPECT_EQ(authored->Led[0].get(), mine[0]);
    ASSERT_EQ(authored->Led_Renderer.size(), 3u);
    EXPECT_FALSE(authored->Led_Renderer[2]);  // an object without a lamp gives an empty entry
}

TEST(PauseSwitch, GamePauseBeforeTheFirstFrameReachesTheLampPlayer) {
    MissionTable t;
    auto* m = t.mission(1, [&](Mission_Start& m) { timedBumpers(t, m, 0); });
    pauseOf(m)->Pause_Game();
    EXPECT_TRUE(lampPlayerOf(m)->b_Pause);
    EXPECT_TRUE(m->b_Pause);
    t.frame();
    pauseOf(m)->Pause_Game();
    EXPECT_FALSE(lampPlayerOf(m)->b_Pause);
    EXPECT_FALSE(m->b_Pause);
}

}  // namespace missions_test
