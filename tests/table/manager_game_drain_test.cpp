// Drain, the three ball-out phases with the bonus, and the play modes: ball
// saver, extra ball, multiplier and multiball.
#include <gtest/gtest.h>

#include "../fixtures/gm_table.h"
#include "platform/physics/collider.h"

using namespace platform;
using gm_fixture::GmTable;
using gm_fixture::TableOptions;

namespace {

// Takes balls off the test table with drainOne() and follows what the manager makes of it, mostly
// with a game already running. Balls still on the table come first, then a lit ball saver, then a
// lit extra ball; only a drain that none of these covers costs a ball and runs the three ball-out
// phases. Those phases take 94 frames, so the six-second waits (96 frames) reach the next serve or
// the end of the game. boxIsTrigger() tells whether the launcher is at rest: its box stops being a
// trigger while it catches balls.
struct Playing : gm_fixture::Playing {
    using gm_fixture::Playing::Playing;
    bool boxIsTrigger() const { return launcher->object().getComponent<BoxCollider>()->isTrigger(); }
};

TEST(ManagerGameDrain, LostBallRunsThreePhasesWithTheBonusAndServesTheNext) {
    Playing t;
    // Six awards take the multiplier from 1 through 2, 4, 6, 8 and 10 to 12, past the 10 that the
    // bonus will use.
    for (int i = 0; i < 6; ++i) t.gm->F_Multiplier();
    ASSERT_EQ(t.gm->bonus.multiplier, 12);
    for (int i = 0; i < 37; ++i) t.gm->F_Mode_BONUS_Counter();
    // Set after the awards, because the sixth one pays 1000000 points, which would otherwise still
    // be in the score.
    t.gm->player_Score = 5000;
    t.skillshotProbe->clear();

    t.drainOne();
    EXPECT_EQ(t.gm->bonus.tmp_Bonus_Score, 37000);  // 37 x 100 x 10: the bonus uses at most x10
    EXPECT_EQ(t.gm->bonus.tmp_Multiplier, 10);
    EXPECT_EQ(t.gm->bonus.tmp_BONUS_Global_Hit_Counter, 37);
    // The live hit counter and multiplier are reset in the drain itself; the tmp_ copies keep 37
    // and 10 for the phases that still have to show and add the bonus.
    EXPECT_EQ(t.gm->bonus.BONUS_Global_Hit_Counter, 0);
    EXPECT_EQ(t.gm->bonus.multiplier, 1);
    EXPECT_EQ(t.gm->tmp_Life, 2);
    // Counted from zero: 1 is what the ball line shows as "Ball 2" once the next ball is served.
    EXPECT_EQ(t.gm->Ball_num, 1);
    EXPECT_EQ(t.scoreLine(), "LOST");
    for (auto* probe : t.missionProbes) EXPECT_EQ(probe->count("Mission_Intialisation_AfterBallLost"), 1);

    // Phase 1: two seconds of ball out, nudging blocked and the plunger dead.
    t.plunger->Activate = true;
    // One frame short of two seconds; the single frame further down is the 32nd and ends the
    // phase.
    t.frames(31);
    EXPECT_EQ(t.gm->tilt.b_Tilt, 2);
    // It was switched on by hand after the drain, so the phase itself must have switched it off.
    EXPECT_FALSE(t.plunger->Activate);
    // Sent again in each frame of the phase, hence 31 times in 31 frames.
    EXPECT_EQ(t.skillshotProbe->count("Disable_Skillshot_Mission"), 31);
    EXPECT_EQ(t.scoreLine(), "LOST");
    EXPECT_EQ(t.gm->player_Score, 5000);
    t.frame();
    EXPECT_EQ(t.scoreLine(), "BONUS\n37 hits x 100 x \n10 pts");
    // The bonus is added when phase 1 ends and not at the drain: 5000 + 37000 = 42000.
    EXPECT_EQ(t.gm->player_Score, 42000);

    // Phases 2 and 3 each start counting in the frame the one before ended.
    t.frames(30);
    EXPECT_EQ(t.scoreLine(), "BONUS\n37 hits x 100 x \n10 pts");
    t.frame();
    EXPECT_EQ(t.scoreLine(), "TOTAL\n42000");
    // Phase 1 takes 32 frames. The frame that ends a phase already counts for the next, so the
    // other two add 31 each: 32 + 31 + 31 = 94.
    t.frames(30);
    EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, 0);
    EXPECT_EQ(t.gm->tilt.b_Tilt, 2);
    t.frame();  // 94 frames of 1/16 s after the drain
    EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, 1);
    EXPECT_EQ(t.scoreLine(), "NEW");
    // Nudging is freed in the same frame that serves the ball, not before.
    EXPECT_EQ(t.gm->tilt.b_Tilt, 0);
    EXPECT_EQ(t.skillshotProbe->count("Enable_Skillshot_Mission"), 1);
    EXPECT_TRUE(t.gm->b_Game);
    t.seconds(2.0f);
    EXPECT_EQ(t.scoreLine(), "Score 42000");
    EXPECT_EQ(t.ballLine(), "Ball 2");
}

// One three-ball game drained ball by ball: every ball but the last is an
// ordinary lost ball, whatever number of balls is left.
TEST(ManagerGameDrain, EachBallOfAGameIsLostInTurnAndOnlyTheLastEndsIt) {
    struct Case {
        int ballsLeft;  // before the drain
        bool last;
        const char* text;
        int ballNumber;  // after the drain
    };
    // The ball number goes up with each ordinary loss but not with the last ball, so it ends at 2
    // after three balls.
    const Case cases[] = {
        {3, false, "LOST", 1},
        {2, false, "LOST", 2},
        {1, true, "OVER", 2},
    };
    const char* const powerUps[] = {"Multiplier", "Kickback", "Ballsaver"};
    Playing t;
    t.gm->ballSaver.StartDuration = 1;  // the bought saver of each new ball runs out before its drain
    for (const char* key : powerUps) t.store().setInt(key, 1);
    int afterBallLost = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ballsLeft) + " balls left");
        // Two seconds outlast both the text of a new ball and its one-second saver, so the drain
        // below really loses the ball.
        t.seconds(2.0f);
        ASSERT_EQ(t.gm->tmp_Life, c.ballsLeft);
        ASSERT_EQ(t.gm->Number_Of_Ball_On_Board, 1);
        ASSERT_FALSE(t.gm->ballSaver.b_Ball_Saver);
        t.gm->Add_Score(100);
        t.drainOne();
        if (!c.last) ++afterBallLost;
        EXPECT_EQ(t.scoreLine(), c.text);
        EXPECT_EQ(t.gm->Ball_num, c.ballNumber);
        EXPECT_EQ(t.gm->tmp_Life, c.ballsLeft - 1);
        for (auto* probe : t.missionProbes) EXPECT_EQ(probe->count("Mission_Intialisation_AfterBallLost"), afterBallLost);
        // The power-ups are bought for a whole game: an ordinary loss leaves them stored, and the
        // last ball sets them to zero.
        for (const char* key : powerUps) EXPECT_EQ(t.store().getInt(key), c.last ? 0 : 1) << key;
        // The score reaches the store at the drain of the last ball, before the ball-out phases
        // have run; until then neither key exists.
        EXPECT_EQ(t.store().hasKey("CurrentScore"), c.last);
        EXPECT_EQ(t.store().hasKey("BestScore"), c.last);
        t.seconds(6.0f);
        EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, c.last ? 0 : 1);
    }
    EXPECT_FALSE(t.gm->b_Game);
    // Three balls of 100 points each; no bonus was hit, so nothing is added.
    EXPECT_EQ(t.store().getInt("CurrentScore"), 300);
}

// A spinner still turning after the last drain scores during the ball-out phases:
// the game ends on the higher score, and the stored current and best scores follow it.
TEST(ManagerGameDrain, PointsScoredDuringTheBallOutReachTheStoredScores) {
    Playing t(TableOptions{.withUi = true, .life = 1});
    t.store().setInt("BestScore", 650);
    t.frame();
    t.gm->Add_Score(700);
    t.drainOne();
    EXPECT_EQ(t.store().getInt("BestScore"), 700);
    t.seconds(1.0f);
    t.gm->Add_Score(250);
    t.seconds(6.0f);
    ASSERT_FALSE(t.gm->b_Game);
    EXPECT_EQ(t.store().getInt("CurrentScore"), 950);
    EXPECT_EQ(t.store().getInt("BestScore"), 950);
    EXPECT_EQ(t.gm->Obj_UI_Score->text, "950");
}

TEST(ManagerGameDrain, LastBallEndsTheGameAndClearsThePowerUps) {
    // With one life the first ball is also the last.
    Playing t(TableOptions{.withUi = true, .life = 1});
    for (const char* key : {"Multiplier", "Kickback", "Ballsaver"}) t.store().setInt(key, 1);
    t.frame();
    t.gm->Add_Score(700);
    t.drainOne();
    for (const char* key : {"Multiplier", "Kickback", "Ballsaver"}) EXPECT_EQ(t.store().getInt(key), 0) << key;
    EXPECT_EQ(t.gm->tmp_Life, 0);
    EXPECT_EQ(t.scoreLine(), "OVER");
    EXPECT_EQ(t.ballLine(), "");
    EXPECT_EQ(t.store().getInt("CurrentScore"), 700);
    EXPECT_EQ(t.store().getInt("BestScore"), 700);
    for (auto* probe : t.missionProbes) EXPECT_EQ(probe->count("InitLedMission"), 2);  // game start and now
    // Hidden by hand, so that the end of the game has to bring it back.
    t.gm->Game_UI->setActive(false);
    t.seconds(6.0f);
    EXPECT_FALSE(t.gm->b_Game);
    EXPECT_EQ(t.gm->tilt.b_Tilt, 0);
    EXPECT_TRUE(t.gm->lampSequences.Loop_AnimDemoPlayfield);
    // Unlike a return to the start menu, the end of a game starts the attract lamps without
    // setting this flag.
    EXPECT_FALSE(t.gm->display.LCD_Wait_Start_Game);
    EXPECT_TRUE(t.gameUi->activeSelf());
    EXPECT_EQ(t.uiRect->pivot.y, 14.0f);
    EXPECT_EQ(t.events->currentSelectedGameObject(), t.btnRestart);
    EXPECT_FALSE(t.pauseButton->activeSelf());
    EXPECT_FALSE(t.camCaption->activeSelf());
    EXPECT_EQ(t.scoreLine(), "IDLE");  // the total-score text expired with no balls left
    EXPECT_EQ(t.liveBalls(), 0);
}

TEST(ManagerGameDrain, DrainWithNoGameRunningTakesTheLastBallPath) {
    GmTable t;
    t.start();
    t.store().setInt("Kickback", 3);
    // Serves a ball although no game was started, so tmp_Life is still 0 when it drains.
    t.gm->F_NewBall();
    t.frame();
    ASSERT_EQ(t.gm->Number_Of_Ball_On_Board, 1);
    t.drainOne();
    EXPECT_EQ(t.store().getInt("Kickback"), 0);
    // The count goes below zero, and -1 has to be treated as the last ball just as 0 is.
    EXPECT_EQ(t.gm->tmp_Life, -1);
    EXPECT_FALSE(t.gm->ballOut.b_Ballout_Part_1);
    EXPECT_TRUE(t.store().hasKey("BestScore"));
    t.seconds(6.0f);
    EXPECT_TRUE(t.gm->ballOut.b_Ballout_Part_3);
    EXPECT_FALSE(t.gm->b_Game);
    // The phases run to their end, but no ball is served after them.
    EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, 0);
}

TEST(ManagerGameDrain, BallSaverWinsOverALitExtraBallOnTheLastBall) {
    Playing t(TableOptions{.life = 1});
    // Passing -1 lights the saver with no time limit, so it cannot run out before the drain.
    t.gm->F_Mode_Ball_Saver_On(-1);
    t.gm->F_Mode_ExtraBall();
    EXPECT_TRUE(t.ledSaver->On);
    EXPECT_TRUE(t.ledExtra->On);
    ASSERT_TRUE(t.boxIsTrigger());
    t.drainOne();
    // The replacement is served within the drain itself, so the count is back at 1 at once and no
    // life is taken.
    EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, 1);
    EXPECT_EQ(t.gm->tmp_Life, 1);
    EXPECT_TRUE(t.gm->ballOut.b_Ballout_Part_1);
    EXPECT_EQ(t.scoreLine(), "SAVED");
    EXPECT_FALSE(t.gm->ballSaver.b_Ball_Saver);
    EXPECT_FALSE(t.ledSaver->On);
    // One drain uses up one protection: the saver is spent and the extra ball stays lit for the
    // next.
    EXPECT_TRUE(t.gm->b_ExtraBall);
    EXPECT_TRUE(t.ledExtra->On);
    // The launcher catches for exactly one second.
    EXPECT_FALSE(t.boxIsTrigger());
    // The box turned solid with the save; 15 frames later it still is, and the 16th completes the
    // second.
    t.frames(15);
    EXPECT_FALSE(t.boxIsTrigger());
    t.frame();
    EXPECT_TRUE(t.boxIsTrigger());
    t.seconds(2.0f);
    EXPECT_EQ(t.scoreLine(), "Score 0");

    // The extra ball takes the next drain: no ball lost, no bonus.
    t.gm->F_Mode_BONUS_Counter();
    t.drainOne();
    EXPECT_EQ(t.scoreLine(), "EXTRA");
    EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, 1);
    EXPECT_EQ(t.gm->tmp_Life, 1);
    // The hit stays counted, because no ball was lost and the bonus is not paid out yet.
    EXPECT_EQ(t.gm->bonus.BONUS_Global_Hit_Counter, 1);
    EXPECT_FALSE(t.gm->b_ExtraBall);
    EXPECT_FALSE(t.ledExtra->On);
    // Saver and extra ball are both spent, so this third drain loses the only ball of the game.
    t.drainOne();
    EXPECT_EQ(t.scoreLine(), "OVER");
}

TEST(ManagerGameDrain, ADrainThatLeavesBallsOnTheTableKeepsTheSaver) {
    Playing t;
    t.gm->F_NewBall();
    t.gm->F_Mode_Ball_Saver_On(-1);
    t.frame();
    // Any value but 10 would do: it shows that the drain sets the camera's smoothing when one ball
    // is left.
    t.rig->smoothTime = 3.0f;
    t.drainOne();
    EXPECT_TRUE(t.gm->ballSaver.b_Ball_Saver);
    EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, 1);
    EXPECT_TRUE(t.gm->ballOut.b_Ballout_Part_1);
    // No life is lost while another ball is still in play, and the score line shows no text for
    // the drain.
    EXPECT_EQ(t.gm->tmp_Life, 3);
    EXPECT_EQ(t.scoreLine(), "Score 0");
    EXPECT_EQ(t.rig->smoothTime, 10.0f);
}

TEST(ManagerGameDrain, BallSaverTimerAndItsReArmWithoutLimit) {
    Playing t;
    t.gm->F_Mode_Ball_Saver_On(10);
    EXPECT_TRUE(t.gm->ballSaver.b_Timer_Ball_Saver);
    t.seconds(5.0f);
    EXPECT_TRUE(t.gm->ballSaver.b_Ball_Saver);
    t.gm->F_Mode_Ball_Saver_On(-1);
    EXPECT_TRUE(t.gm->ballSaver.b_Timer_Ball_Saver);  // the running timer keeps running, now towards -1
    // The re-armed saver lasts one more second, 16 frames, although five of its ten seconds were
    // left.
    t.frames(15);
    EXPECT_TRUE(t.gm->ballSaver.b_Ball_Saver);
    t.frame();
    EXPECT_FALSE(t.gm->ballSaver.b_Ball_Saver);
    EXPECT_FALSE(t.gm->ballSaver.b_Timer_Ball_Saver);
    EXPECT_FALSE(t.ledSaver->On);

    // Without a running timer, -1 means no limit.
    t.gm->F_Mode_Ball_Saver_On(-1);
    t.seconds(30.0f);
    EXPECT_TRUE(t.gm->ballSaver.b_Ball_Saver);
    EXPECT_TRUE(t.ledSaver->On);
}

TEST(ManagerGameDrain, StoredBallSaverGivesEveryBallASaver) {
    GmTable t;
    t.store().setInt("Ballsaver", 1);
    // Set before the game starts, because the first ball gets its saver in the start call itself.
    t.gm->ballSaver.StartDuration = 4;
    t.start();
    t.gm->F_InsertCoin_GameStart();
    EXPECT_TRUE(t.gm->ballSaver.b_Ball_Saver);
    EXPECT_EQ(t.gm->ballSaver.Timer_Ball_Saver, 4.0f);
    t.seconds(4.0f);
    EXPECT_FALSE(t.gm->ballSaver.b_Ball_Saver);
    t.drainOne();  // lost: the saver ran out
    EXPECT_EQ(t.gm->tmp_Life, 2);
    // The next ball is served 94 frames after the drain and these are 96, so its four-second saver
    // has only just begun.
    t.seconds(6.0f);
    EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, 1);
    EXPECT_TRUE(t.gm->ballSaver.b_Ball_Saver);
}

TEST(ManagerGameDrain, MultiplierStepsLampsAndSuperBonus) {
    Playing t;
    struct Step {
        int multiplier, lampsLit, score;
    };
    // The first five awards light one lamp each. The sixth finds no lamp left: it raises the
    // multiplier from 10 to 12 and pays 1000000. The seventh pays the same again, but the
    // multiplier stays at 12.
    const Step steps[] = {{2, 1, 0},      {4, 2, 0},       {6, 3, 0},      {8, 4, 0},
                          {10, 5, 0},     {12, 5, 1000000}, {12, 5, 2000000}};
    for (const Step& s : steps) {
        t.gm->F_Multiplier();
        EXPECT_EQ(t.gm->bonus.multiplier, s.multiplier);
        EXPECT_EQ(t.gm->player_Score, s.score) << s.multiplier;
        // Lamps light in order and stay lit, so after n awards the first n are on, up to all five.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(t.multLeds[i]->On, i < s.lampsLit) << s.multiplier << " lamp " << i;
    }
    t.drainOne();
    for (auto* lamp : t.multLeds) EXPECT_FALSE(lamp->On);
}

TEST(ManagerGameDrain, StoredMultiplierStartsEachBallHigher) {
    GmTable t;
    t.store().setInt("Multiplier", 1);
    t.start();
    t.gm->F_InsertCoin_GameStart();
    EXPECT_EQ(t.gm->bonus.multiplier, 2);
    t.gm->F_Multiplier();  // from 2 the first award lights lamp 1
    EXPECT_EQ(t.gm->bonus.multiplier, 4);
    // Lamp 0 belongs to the step from 1 to 2, which the stored multiplier has already taken, so no
    // award lights it on this ball.
    EXPECT_FALSE(t.multLeds[0]->On);
    EXPECT_TRUE(t.multLeds[1]->On);
}

// An award still in its start delay belongs to the game it was made in: no
// mission can award one from the program yet, so this is played on the manager.
TEST(ManagerGameDrain, AGameStartOrTheStartMenuDropsAWaitingMultiball) {
    for (bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "start menu" : "restart");
        Playing t;
        t.gm->F_Mission_MultiBall(11, 3);
        // One second into the three-second start delay: the award is made, but multiball has not
        // begun.
        t.seconds(1.0f);
        if (menu) t.gm->F_Quit_Yes();
        else t.gm->F_InsertCoin_GameStart();
        EXPECT_FALSE(t.gm->multiball.TimeToWaitBeforeMultiBallStart);
        // Taken after the restart or the return, since the two leave different counts: one ball
        // after a restart, none in the menu.
        const int onTable = t.gm->Number_Of_Ball_On_Board;
        t.seconds(6.0f);
        EXPECT_FALSE(t.gm->multiball.Multi_Ball);
        EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, onTable) << "no multiball ball is served";
        EXPECT_TRUE(t.boxIsTrigger());
    }
}

TEST(ManagerGameDrain, MultiballOfThreeWithOneBallOnTheTable) {
    Playing t;
    t.dropTarget->clear();
    t.gateTarget->clear();
    t.gm->F_Mission_MultiBall(11, 3);
    // The targets are raised with the award, while multiball itself begins three seconds later.
    EXPECT_EQ(t.dropTarget->count("Activate_Object"), 1);
    EXPECT_EQ(t.gateTarget->count("Activate_Object"), 1);
    EXPECT_TRUE(t.camera->CameraMultiBall);
    t.seconds(3.0f);
    EXPECT_TRUE(t.gm->multiball.Multi_Ball);
    EXPECT_TRUE(t.gate->activeSelf());
    EXPECT_FALSE(t.boxIsTrigger());

    std::vector<int> serveFrames;
    int lowered = -1;
    // Runs until the drop targets are lowered; the limit of 120 frames keeps a multiball that
    // never ends from hanging the test.
    for (int f = 1; f <= 120 && lowered < 0; ++f) {
        const int before = t.gm->Number_Of_Ball_On_Board;
        t.frame();
        // A higher count than before the frame means a ball was served in it. The drain at frame
        // 40 comes after this check, so it cannot hide a serve.
        if (t.gm->Number_Of_Ball_On_Board > before) serveFrames.push_back(f);
        EXPECT_LE(t.gm->Number_Of_Ball_On_Board, 3) << "frame " << f;
        if (f == 40) t.drainOne();  // three on the table: the last serve waits for room
        if (t.dropTarget->count("Desactivate_Object") > 0) lowered = f;
    }
    // All three balls are served, but never more than three are on the table: 1 + 2 serves = 3,
    // the drain leaves 2, and the last serve makes it 3 again.
    ASSERT_EQ(serveFrames.size(), 3u);
    EXPECT_GE(serveFrames[1] - serveFrames[0], 16);
    // The drain after frame 40 makes room, and the waiting serve follows in the very next frame.
    EXPECT_EQ(serveFrames[2], 41);
    EXPECT_EQ(lowered - serveFrames[2], 16);  // about a second after the last serve
    EXPECT_FALSE(t.gm->multiball.Multi_Ball);
    // True while three balls are still in play: the serving is over, and the flag stays set until
    // the count falls to one and the mission has been told.
    EXPECT_TRUE(t.gm->multiball.Mission_Multi_Ball_Ended);
    EXPECT_TRUE(t.boxIsTrigger());
    EXPECT_EQ(t.gateTarget->count("Desactivate_Object"), 0);

    // Draining down to one ball ends multiball for the mission that started it.
    t.drainOne();
    t.drainOne();
    EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, 1);
    // Three balls less two is one: multiball ends with one ball still in play, not with an empty
    // table.
    EXPECT_EQ(t.missionProbes[1]->count("Mode_MultiBall_Ended"), 1);
    EXPECT_EQ(t.missionProbes[0]->count("Mode_MultiBall_Ended"), 0);
    EXPECT_FALSE(t.gate->activeSelf());
    EXPECT_FALSE(t.camera->CameraMultiBall);
    EXPECT_FALSE(t.gm->multiball.Mission_Multi_Ball_Ended);
    t.gm->InitObjAfterMultiball();
    // The gate target had no such message when the drop targets were lowered; it has had exactly
    // one after InitObjAfterMultiball.
    EXPECT_EQ(t.gateTarget->count("Desactivate_Object"), 1);
    t.drainOne();  // the last ball follows the normal rules
    EXPECT_EQ(t.scoreLine(), "LOST");
}

TEST(ManagerGameDrain, MultiballOfNoBallsRaisesAndLowersTheTargets) {
    Playing t;
    // The second round shows that an empty multiball leaves nothing behind that would block or
    // change the next one.
    for (int round = 0; round < 2; ++round) {
        t.dropTarget->clear();
        t.gm->F_Mission_MultiBall(10, 0);
        t.seconds(3.0f);
        EXPECT_TRUE(t.gm->multiball.Multi_Ball) << round;
        // With no ball to serve the mode ends one frame after it began, and the ball in play is
        // neither joined nor removed.
        t.frame();
        EXPECT_FALSE(t.gm->multiball.Multi_Ball) << round;
        EXPECT_EQ(t.gm->Number_Of_Ball_On_Board, 1);
        EXPECT_EQ(t.dropTarget->count("Activate_Object"), 1);
        EXPECT_EQ(t.dropTarget->count("Desactivate_Object"), 1);
    }
}

}  // namespace

namespace {

// The bonus stops at the score cap like every score, and a product that wraps
// past an int takes nothing away.
TEST(ManagerGameDrain, TheBonusStopsAtTheScoreCap) {
    struct Case {
        int score, hits, base, expected;
    };
    // With the multiplier at 1 the bonus is hits x base. The first case adds 500 and stays under
    // the cap; the second is on the cap already, so its 1000 changes nothing. In the last, 3 x
    // 1000000000 = 3000000000 becomes -1294967296 in a 32-bit int, and the score must stay at 5000
    // instead of falling.
    const Case cases[] = {
        {999990000, 5, 100, 999990500},
        {999999999, 10, 100, 999999999},
        {999999000, 100, 10000000, 999999999},  // 100 x 10000000 x 1 = 1e9 on top
        {5000, 3, 1000000000, 5000},            // 3e9 wraps negative
    };
    for (const Case& c : cases) {
        Playing t;
        t.gm->player_Score = c.score;
        t.gm->bonus.Bonus_Base = c.base;
        // Hits and base are written directly, just before the drain that multiplies them.
        t.gm->bonus.BONUS_Global_Hit_Counter = c.hits;
        t.drainOne();
        // The bonus reaches the score when the first ball-out phase ends, two seconds after the
        // drain.
        t.seconds(2.0f);
        EXPECT_EQ(t.gm->player_Score, c.expected) << c.score;
    }
}

}  // namespace
