// Game manager core: scoring and its cap, the single info slot, game start,
// stored extra balls, the attract display, best score, achievements and
// messages by name.
#include <gtest/gtest.h>

#include "../fixtures/gm_table.h"
#include "leaderboards/play_games_script.h"
#include "platform/games/games_services.h"

using namespace platform;
using gm_fixture::GmTable;
using gm_fixture::TableOptions;

namespace {

TEST(ManagerGameCore, BeforeTheFirstFrameTheTableIsFoundAndTheScoreLineWelcomes) {
    GmTable t;
    t.start();
    EXPECT_EQ(t.scoreLine(), "WELCOME");
    EXPECT_EQ(t.gm->spawnBall.get(), t.spawn);
    EXPECT_EQ(t.gm->manager_Input_Setting.get(), t.keys);
    EXPECT_EQ(t.gm->sound.get(), t.sound);
    EXPECT_EQ(t.gm->multiball.multiBall.get(), t.launcher);
    ASSERT_EQ(t.gm->obj_Managers.size(), 2u);
    // Missions are known by these numbers, and their position here picks the matching entry in the
    // other lists: 11 stands second, so F_Mission_MultiBall(11, ...) and Start_Pause_Mode(11)
    // concern missionProbes[1] and missionPauses[1].
    EXPECT_EQ(t.gm->Missions_Index, (std::vector<int>{10, 11}));
    EXPECT_EQ(t.gm->pause_Mission[1].get(), t.missionPauses[1]);
    ASSERT_EQ(t.gm->spring_Launcher.size(), 1u);
    EXPECT_EQ(t.gm->spring_Launcher[0].get(), t.plunger);
    EXPECT_EQ(t.gm->led_ExtraBall.get(), t.ledExtra);
    ASSERT_EQ(t.gm->bonus.led_Multiplier_Renderer.size(), 5u);
    EXPECT_FALSE(t.gate->activeSelf());  // the multiball gate is hidden until multiball
    // No info text has been shown yet, so attract mode does not alternate.
    t.seconds(7.0f);
    // Seven seconds covers two of the three-second attract turns, so a display that did alternate
    // would have replaced the welcome text by now.
    EXPECT_EQ(t.scoreLine(), "WELCOME");
}

TEST(ManagerGameCore, GameStartServesOneBallAndResetsTheGame) {
    GmTable t;
    t.start();
    // A leftover score makes the reset visible; from 0 the check below would pass even if game
    // start left the score alone.
    t.gm->player_Score = 55;
    t.gm->F_InsertCoin_GameStart();
    EXPECT_TRUE(t.gm->b_Game);
    EXPECT_FALSE(t.gm->b_InsertCoin_GameStart);
    EXPECT_FALSE(t.gm->display.LCD_Wait_Start_Game);
    EXPECT_FALSE(t.gm->lampSequences.Loop_AnimDemoPlayfield);
    EXPECT_EQ(t.gm->player_Score, 0);
    EXPECT_EQ(t.gm->tmp_Life, 3);
    EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, 1);
    EXPECT_EQ(t.scoreLine(), "START");
    EXPECT_EQ(t.ballLine(), "");
    // Each game start that goes through adds one to this stored count; the restart at the end of
    // the test brings it to 2.
    EXPECT_EQ(t.store().getInt("Licznikdoreklamy"), 1);
    EXPECT_EQ(t.skillshotProbe->count("Enable_Skillshot_Mission"), 1);
    for (auto* probe : t.missionProbes) {
        EXPECT_EQ(probe->count("Mission_Intialisation_StartGame"), 1);
        EXPECT_EQ(probe->count("InitLedMission"), 1);
        EXPECT_EQ(probe->count("Pause_Stop"), 1);
    }
    // The manager's own count is already 1 before this frame. The balls in the scene are counted
    // only after a frame has run, here and after the restart.
    t.frame();
    EXPECT_EQ(t.liveBalls(), 1);
    EXPECT_EQ(t.firstBall()->position(), t.spawn->position());
    t.gm->F_InsertCoin_GameStart();  // a restart replaces the ball
    t.frame();
    // One live ball, not two: the restart has to remove the ball in play as well as serve a new
    // one.
    EXPECT_EQ(t.liveBalls(), 1);
    EXPECT_EQ(t.gm->licznikdoreklamy, 2);
}

TEST(ManagerGameCore, ScoreIsCappedAndShownOnlyWhenNoInfoTextShows) {
    GmTable t;
    t.start();
    t.gm->F_InsertCoin_GameStart();
    t.seconds(3.0f);  // the start text has expired
    EXPECT_EQ(t.scoreLine(), "Score 0");
    EXPECT_EQ(t.ballLine(), "Ball 1");

    struct Case {
        int before, add, after;
    };
    // The cap is 999999999. Adding 998 to 999999000 stays one below it, 999 lands on it and 5000
    // is cut back to it. The 2000000000 case would sum to 2999999999, more than a 32-bit int
    // holds, so the limit has to work without relying on a plain int sum. A negative amount is
    // subtracted as it is.
    const Case cases[] = {
        {0, 250, 250}, {999999000, 998, 999999998}, {999999000, 999, 999999999},
        {999999000, 5000, 999999999}, {999999999, 2000000000, 999999999}, {10, -4, 6},
    };
    for (const Case& c : cases) {
        t.gm->player_Score = c.before;
        t.gm->Add_Score(c.add);
        EXPECT_EQ(t.gm->player_Score, c.after) << c.before << " + " << c.add;
        // No frame runs between the call and this check, so Add_Score itself must rewrite the
        // line.
        EXPECT_EQ(t.scoreLine(), "Score " + std::to_string(c.after));
    }

    t.gm->player_Score = 0;
    t.gm->Add_Info_To_Array("JACKPOT", 1.0f);
    // The score changes at once even while an info text holds the line; only the display waits
    // until the text's one second is over.
    t.gm->Add_Score(999999999);
    EXPECT_EQ(t.gm->player_Score, 999999999);
    EXPECT_EQ(t.scoreLine(), "JACKPOT");  // the info text stays
    EXPECT_EQ(t.ballLine(), "");
    t.seconds(1.0f);
    EXPECT_EQ(t.scoreLine(), "Score 999999999");
    EXPECT_EQ(t.ballLine(), "Ball 1");
}

TEST(ManagerGameCore, ASecondInfoTextReplacesTheFirstAndGetsItsOwnTime) {
    GmTable t;
    t.start();
    t.gm->F_InsertCoin_GameStart();
    t.seconds(3.0f);
    t.gm->Add_Info_To_Array("FIRST", 3.0f);
    t.seconds(1.0f);
    t.gm->Add_Info_To_Array("SECOND\nLINE", 2.0f);
    EXPECT_EQ(t.scoreLine(), "SECOND\nLINE");
    // The elapsed time restarts with the new text. If the second already spent carried over, the
    // two-second text would vanish after one more second.
    EXPECT_EQ(t.gm->display.tmp_Time, 0.0f);
    // Stops one frame short of the limit, so that the single frame below is the one that ends the
    // text.
    t.seconds(2.0f - GmTable::dt);
    EXPECT_EQ(t.scoreLine(), "SECOND\nLINE");  // the first text's time would have run out here
    t.frame();
    EXPECT_EQ(t.scoreLine(), "Score 0");
    // The flag is true here with no info text on the line, so it must not be read as "a text is
    // showing".
    EXPECT_TRUE(t.gm->display.b_Txt_Info);
}

TEST(ManagerGameCore, TheTimerLineIsWrittenOnlyThroughItsOperation) {
    GmTable t;
    t.start();
    t.gm->F_InsertCoin_GameStart();
    t.gm->Add_Info_To_Timer("0:42");
    EXPECT_EQ(t.timer->text, "0:42");
    // The timer has a text object of its own and does not take the info slot, so the start text
    // stays up.
    EXPECT_EQ(t.scoreLine(), "START");
}

TEST(ManagerGameCore, StoredExtraBallsAddToEveryGameOfTheSceneLoad) {
    GmTable t;
    // Has to be stored before start(), which is where the manager reads it.
    t.store().setInt("Extraball", 2);
    t.start();
    // The usual 3 balls plus the 2 stored ones. The addition goes into Life itself, which each
    // game start copies to tmp_Life, so the second game gets 5 as well although the store is
    // already back to 0.
    EXPECT_EQ(t.gm->Life, 5);
    t.gm->F_InsertCoin_GameStart();
    EXPECT_EQ(t.gm->tmp_Life, 5);
    EXPECT_EQ(t.store().getInt("Extraball"), 0);
    EXPECT_TRUE(t.store().hasKey("Extraball"));
    t.gm->F_InsertCoin_GameStart();
    EXPECT_EQ(t.gm->tmp_Life, 5);
    t.seconds(5.0f);
    EXPECT_EQ(t.gm->Life, 5);  // added once, before the first frame only
}

TEST(ManagerGameCore, GameStartWhilePausedOnlyMovesTheInterfaceToItsRestView) {
    GmTable t(TableOptions{.withUi = true});
    t.start();
    t.gm->F_InsertCoin_GameStart();
    t.gm->F_Pause_Game();  // the pause menu
    ASSERT_TRUE(t.gm->b_Pause);
    EXPECT_EQ(t.uiRect->pivot.y, 22.0f);
    EXPECT_EQ(t.events->currentSelectedGameObject(), t.btnResume);
    t.gm->player_Score = 1234;
    // Kept to show that the call below does not count as a new game.
    const int adverts = t.store().getInt("Licznikdoreklamy");

    t.gm->F_InsertCoin_GameStart();
    EXPECT_TRUE(t.gm->b_Pause);
    EXPECT_EQ(t.gm->player_Score, 1234);
    EXPECT_EQ(t.store().getInt("Licznikdoreklamy"), adverts);
    // The pause menu sits at 22 and the rest view at 14, the second and first values of the layout
    // that NewValueForUi(0) sets.
    EXPECT_EQ(t.uiRect->pivot.y, 14.0f);
    EXPECT_EQ(t.uiRect->pivot.x, 0.5f);
    EXPECT_EQ(t.events->currentSelectedGameObject(), nullptr);
}

TEST(ManagerGameCore, AttractDisplayAlternatesAfterAReturnToTheStartMenu) {
    GmTable t;
    t.store().setInt("BestScore", 4200);
    t.start();
    t.gm->F_InsertCoin_GameStart();
    t.frame();
    t.gm->InitGame_GoToMainMenu();
    EXPECT_TRUE(t.gm->display.LCD_Wait_Start_Game);
    EXPECT_EQ(t.scoreLine(), "IDLE");
    // One frame short of the three-second turn; the loop's first frame then completes it.
    t.seconds(3.0f - GmTable::dt);
    EXPECT_EQ(t.scoreLine(), "IDLE");
    const char* expected[] = {"BEST\n4200", "IDLE", "BEST\n4200", "IDLE"};
    for (const char* text : expected) {
        // This frame flips the text and the wait below holds it to the last frame of its turn, so
        // each pass checks both edges of one three-second period.
        t.frame();
        EXPECT_EQ(t.scoreLine(), text);
        t.seconds(3.0f - GmTable::dt);
        EXPECT_EQ(t.scoreLine(), text);
    }
    EXPECT_EQ(t.gm->display.count_LCD, 0);

    // The counter is never reset: a game and another return pick up where it stood.
    t.frame();
    EXPECT_EQ(t.scoreLine(), "BEST\n4200");
    t.gm->F_InsertCoin_GameStart();
    t.gm->InitGame_GoToMainMenu();
    t.seconds(3.0f);
    // A counter that started afresh would show the best score at this first turn, as it did after
    // the first return. Carrying on from the best score gives the idle text instead.
    EXPECT_EQ(t.scoreLine(), "IDLE");
}

TEST(ManagerGameCore, ReturnToTheStartMenuResetsTheTableAndStartsTheAttractLamps) {
    GmTable t;
    t.store().setInt("Multiplier", 2);
    t.start();
    t.gm->F_InsertCoin_GameStart();
    t.gm->F_Mission_MultiBall(11, 2);
    t.gm->player_Score = 900;
    t.frame();
    // Drops the calls made by game start and by the multiball award, so the counts below come from
    // the return to the menu alone.
    for (auto* probe : t.missionProbes) probe->clear();
    t.skillshotProbe->clear();

    t.gm->InitGame_GoToMainMenu();
    EXPECT_FALSE(t.gm->b_Game);
    EXPECT_EQ(t.gm->tmp_Life, 0);
    EXPECT_EQ(t.gm->player_Score, 0);
    EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, 0);
    // The stored 2 is added to the basic multiplier of 1, so the reset goes to 3 and not to 1.
    EXPECT_EQ(t.gm->bonus.multiplier, 3);
    EXPECT_EQ(t.gm->multiball.tmp_ReloadNumber, 0);
    EXPECT_EQ(t.gm->multiball.Timer_Multi, 2.0f);
    EXPECT_EQ(t.skillshotProbe->count("Disable_Skillshot_Mission"), 1);
    EXPECT_EQ(t.missionProbes[0]->count("Mode_MultiBall_Ended"), 0);
    // Only the mission that asked for the multiball, number 11, is told that it ended.
    EXPECT_EQ(t.missionProbes[1]->count("Mode_MultiBall_Ended"), 1);
    EXPECT_EQ(t.missionProbes[1]->count("InitLedMission"), 1);
    EXPECT_FALSE(t.gm->lampSequences.Loop_AnimDemoPlayfield);  // set at the end of the frame
    // Cleared so that the check after the frame can only pass if the attract lamps are started
    // during it.
    for (auto* leds : t.missionLeds) leds->Led_Anim_isPlaying = false;
    t.frame();
    EXPECT_EQ(t.liveBalls(), 0);
    EXPECT_TRUE(t.gm->lampSequences.Loop_AnimDemoPlayfield);
    for (auto* leds : t.missionLeds) EXPECT_TRUE(leds->Led_Anim_isPlaying);
}

TEST(ManagerGameCore, BestScoreIsWrittenOnlyWhenBeaten) {
    struct Case {
        bool stored;
        int best, final, expectBest;
    };
    const Case cases[] = {
        {false, 0, 0, 0}, {true, 500, 400, 500}, {true, 500, 500, 500}, {true, 500, 501, 501},
    };
    for (const Case& c : cases) {
        GmTable t(TableOptions{.withUi = true});
        // The name has to be set before start(), because the best score is read under it there.
        t.gm->BestScoreName = "BestScore_Table2";
        if (c.stored) t.store().setInt("BestScore_Table2", c.best);
        t.start();
        // The final score is split between score and pending bonus, so saving must add the two:
        // for 501 the score is 401 and the bonus 100. Comparing the score alone would miss the new
        // record.
        t.gm->player_Score = c.final - 100;
        t.gm->bonus.tmp_Bonus_Score = 100;
        t.gm->Save_Best_Score();
        EXPECT_EQ(t.store().getInt("CurrentScore"), c.final);
        // The key exists even in the first case, where nothing was stored and the final score of 0
        // beats nothing.
        EXPECT_TRUE(t.store().hasKey("BestScore_Table2"));
        EXPECT_EQ(t.store().getInt("BestScore_Table2"), c.expectBest) << c.best << " vs " << c.final;
        EXPECT_EQ(t.gm->Obj_UI_Score->text, std::to_string(c.final));
        EXPECT_EQ(t.gm->Obj_UI_BestScore->text, std::to_string(c.best));  // as read at scene start
    }
}

TEST(ManagerGameCore, WalletSizeUnlocksTheAchievementsAtTableStart) {
    using leaderboards::GPGSIds;
    struct Case {
        int coins;
        bool richMan, treasure;
    };
    // The limits are 100 and 500 coins, both inclusive; 99 and 499 check the last value below
    // each.
    const Case cases[] = {{0, false, false}, {99, false, false}, {100, true, false}, {499, true, false}, {500, true, true}};
    for (const Case& c : cases) {
        GmTable t;
        t.store().setInt("Coins", c.coins);
        t.start();
        // A separate client built on the same store sees the unlocks, so they must have been
        // written there and not just kept in the manager.
        platform::GamesServices client(t.store());
        EXPECT_EQ(client.isUnlocked(GPGSIds::achievement_ritch_man), c.richMan) << c.coins;
        EXPECT_EQ(client.isUnlocked(GPGSIds::achievement_real_treasure), c.treasure) << c.coins;
    }
}

TEST(ManagerGameCore, NewValueForUiPicksOneOfTwoLayouts) {
    table::Manager_Game gm;
    gm.NewValueForUi(1);
    EXPECT_EQ(gm.PosGameUI, (std::vector<float>{-6.04f, -3.05f, 0.05f, 0.0f}));
    // The second call on the same manager shows that a layout replaces the earlier values and does
    // not append to them.
    gm.NewValueForUi(0);
    EXPECT_EQ(gm.PosGameUI, (std::vector<float>{14.0f, 22.0f, 0.0f, 34.0f}));
}

TEST(ManagerGameCore, ButtonWrappersDoNothingWhilePaused) {
    GmTable t;
    t.start();
    t.gm->F_InsertCoin_GameStart();
    t.gm->Pause_Game();
    t.gm->F_NewBall();
    t.gm->F_Ball_Saver_On();
    t.gm->F_ExtraBall();
    t.gm->F_MultiBall();
    t.gm->F_Start_Pause_Mode();
    // This is the ball served at game start; F_NewBall added none.
    EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, 1);
    EXPECT_FALSE(t.gm->ballSaver.b_Ball_Saver);
    EXPECT_FALSE(t.gm->b_ExtraBall);
    EXPECT_FALSE(t.gm->multiball.Multi_Ball);
    EXPECT_FALSE(t.missionPauses[0]->Pause);
    // Pause_Game is a toggle: the same call that paused the game now resumes it, and the wrappers
    // work again.
    t.gm->Pause_Game();
    t.gm->F_NewBall();
    t.gm->F_ExtraBall();
    t.gm->F_Start_Pause_Mode();
    EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, 2);
    EXPECT_TRUE(t.gm->b_ExtraBall);
    // The wrapper names no mission to spare, so both are paused, unlike Start_Pause_Mode(11) in
    // the next test.
    EXPECT_TRUE(t.missionPauses[0]->Pause);
    EXPECT_TRUE(t.missionPauses[1]->Pause);
}

TEST(ManagerGameCore, StartPauseModeKeepsTheNamedMissionRunning) {
    GmTable t;
    t.start();
    t.gm->Start_Pause_Mode(11);
    EXPECT_TRUE(t.missionPauses[0]->Pause);
    EXPECT_FALSE(t.missionPauses[1]->Pause);
    EXPECT_EQ(t.missionProbes[0]->count("Pause_Start"), 1);
    t.gm->Stop_Pause_Mode();
    EXPECT_FALSE(t.missionPauses[0]->Pause);
    // The stop message also goes to the mission that was never paused, so a mission must cope with
    // Pause_Stop without a Pause_Start before it.
    EXPECT_EQ(t.missionProbes[1]->count("Pause_Stop"), 1);
}

TEST(ManagerGameCore, MessagesByNameReachTheManager) {
    GmTable t;
    t.start();
    t.gm->F_InsertCoin_GameStart();
    t.seconds(3.0f);
    SceneObject& m = t.gm->object();
    m.sendMessage("F_Mode_BONUS_Counter");
    m.sendMessage("Add_Score", 40);
    m.sendMessage("F_Multiplier");
    // No frame has run since the messages were sent, so they are delivered within sendMessage and
    // not queued.
    EXPECT_EQ(t.gm->bonus.BONUS_Global_Hit_Counter, 1);
    EXPECT_EQ(t.gm->player_Score, 40);
    EXPECT_EQ(t.gm->bonus.multiplier, 2);
    // Handing the manager a ball through this message is a drain: the count falls to 0, and with
    // no saver or extra ball the ball-out phases begin, which turns b_Ballout_Part_1 false.
    m.sendMessage("gamePlay", ObjectRef(t.firstBall()));
    EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, 0);
    EXPECT_FALSE(t.gm->ballOut.b_Ballout_Part_1);
}

}  // namespace
