// The table's rule core: attract mode, game start and end, serving, score,
// the drain, extra ball, pause and the game interface. It orchestrates its
// parts, each holding the state and rules of one piece: the display texts, the
// bonus and multiplier, the ball-out phases, the ball saver, multiball, tilt
// and nudge, and the table lamp sequences. Their fields keep their scene names.
// One per table, on the scene object "Manager_Game".
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lamps/table_lamp_sequences.h"
#include "table/ball_out_phases.h"
#include "table/ball_saver.h"
#include "table/bonus_and_multiplier.h"
#include "table/display_texts.h"
#include "table/game_manager.h"
#include "table/multiball_mode.h"
#include "table/tilt_and_nudge.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace platform {
class AudioClip;
class AudioSource;
class EventSystem;
class Template;
class Text;
}  // namespace platform
namespace cameras {
class Camera_Movement;
class CameraSmoothFollow;
}  // namespace cameras
namespace lamps {
class ChangeSpriteRenderer;
}  // namespace lamps
namespace missions {
class Pause_Mission;
}
namespace playfield {
class Spring_Launcher;
}

namespace table {

class Manager_Input_Setting;

class Manager_Game : public GameManager {
    PLATFORM_CLASS(Manager_Game)
public:
    Manager_Game();
    ~Manager_Game() override;

    // ---- game state
    bool b_Game = false;
    bool b_Pause = false;
    // Set only while a game start or a return to the start menu runs.
    bool b_InsertCoin_GameStart = false;
    int licznikdoreklamy = 0;

    // ---- balls and lives
    int Life = 3;
    int tmp_Life = 0;
    int Ball_num = 0;
    int Number_Of_Ball_On_Board = 0;
    std::shared_ptr<const platform::Template> ball;
    platform::ObjectRef spawnBall;
    std::shared_ptr<platform::AudioClip> s_Load_Ball;

    // ---- score
    int player_Score = 0;
    std::string BestScoreName = "BestScore";
    BonusAndMultiplier bonus;

    // ---- the display
    DisplayTexts display;

    // ---- game interface (all optional)
    platform::ObjectRef Game_UI;
    platform::ObjectRef Game_UI2;
    platform::ObjectRef Mobile_PauseAndCam;
    platform::ObjectRef Mobile_Cam_Txt;
    std::vector<platform::ObjectRef> btn_UI;
    // Vertical pivot of Game_UI per view: rest and game over, pause menu, start menu.
    std::vector<float> PosGameUI;
    platform::Ref<platform::Text> Obj_UI_BestScore;
    platform::Ref<platform::Text> Obj_UI_Score;
    platform::Ref<platform::EventSystem> eventSystem;

    // ---- scene links
    platform::Ref<Manager_Input_Setting> manager_Input_Setting;
    bool _GetButton = false;  // read keys as named input buttons
    platform::Ref<cameras::Camera_Movement> camera_Movement;
    platform::Ref<cameras::CameraSmoothFollow> pivotCam;
    std::vector<platform::Ref<playfield::Spring_Launcher>> spring_Launcher;
    std::vector<platform::ObjectRef> obj_Managers;
    std::vector<int> Missions_Index;
    std::vector<platform::Ref<missions::Pause_Mission>> pause_Mission;
    platform::ObjectRef obj_Skillshot_Mission;
    platform::Ref<platform::AudioSource> sound;

    // ---- the drain and the modes
    BallOutPhases ballOut;
    // Table lamp sequences played at a lost, a new and a saved ball.
    int GameOverLedAnimation = 0;
    int NewBallLedAnimation = 0;
    int BallSaverLedAnimation = 0;
    BallSaver ballSaver;
    bool b_ExtraBall = false;
    platform::ObjectRef obj_Led_ExtraBall;
    platform::Ref<lamps::ChangeSpriteRenderer> led_ExtraBall;
    MultiballMode multiball;

    // ---- tilt and nudge
    TiltAndNudge tilt;

    // ---- table lamp sequences (their fields keep their scene names)
    lamps::TableLampSequences lampSequences;

    // ---- life cycle
    void onStart() override;
    void onUpdate() override;

    // ---- game
    void F_InsertCoin_GameStart();
    void InsertCoin_GameStart();
    void InitGame_GoToMainMenu();
    void newBall(platform::Vec3 pos);
    void F_NewBall();
    void Add_Score(int addScore) override;
    void F_Mode_BONUS_Counter() { bonus.countHit(); }
    void Total_Ball_Score();
    void Add_Info_To_Array(std::string inf, float Timer) override;
    void Add_Info_To_Timer(std::string inf) override;
    void Save_Best_Score();
    void init_Param_After_Game_Over();
    void Init_All_Mission();
    void F_Init_All_Mission();
    void Start_Pause_Mode(int KeepAlive) override;
    void F_Start_Pause_Mode();
    void Stop_Pause_Mode() override;
    void F_Stop_Pause_Mode();
    void F_Init_Skillshot_Mission(platform::ObjectRef obj) override { obj_Skillshot_Mission = obj; }
    void F_InputGetButton() { _GetButton = true; }
    void NewValueForUi(int value);

    // ---- drain and modes
    void gamePlay(platform::ObjectRef other);
    void init_Param_After_Ball_Lost();
    void F_Mode_ExtraBall() override;
    bool ExtraBall_State() const override { return b_ExtraBall; }
    void F_Mode_Ball_Saver_On(int value) override;
    void F_Mode_Ball_Saver_Off();
    bool Ball_Saver_State() const override { return ballSaver.b_Ball_Saver; }
    void F_Multiplier() override;
    int F_return_multiplier() const override { return bonus.multiplier; }
    int F_return_Mulitplier_SuperBonus() const override { return bonus.Mulitplier_SuperBonus; }
    void F_Mission_MultiBall(int index_Info, int nbr_of_Ball) override;
    void F_Mode_MultiBall();
    void InitObjAfterMultiball() override;
    void F_Ball_Saver_On();
    void F_Ball_Saver_Off();
    void F_ExtraBall();
    void F_MultiBall();

    // ---- tilt, nudge and pause
    void Shake_AddForce_ToBall(platform::Vec3 Direction);
    void Flippers_Plunger_State_Tilt_Mode(std::string State);
    void NudgeEnable(bool value) { tilt.MobileNudge = value; }
    void Pause_Game();
    void F_Pause_Game();
    void SelectLastButton();
    void F_Quit_No();
    void F_Quit_Yes();

    // ---- table lamp sequences
    void PlayMultiLeds(int Seq_Num) override { lampSequences.PlayMultiLeds(Seq_Num); }
    void F_PlayMultiLeds() { lampSequences.F_PlayMultiLeds(b_Pause); }
    void checkGlobalAnimationEnded() override { lampSequences.checkGlobalAnimationEnded(); }
    int HowManyAnimation() const override { return lampSequences.HowManyAnimation(); }

    // ---- timed routines
    platform::Routine WaitToInit();
    platform::Routine InitGameWaitForFrame();

private:
    float posGameUI(size_t index) const;
    platform::SceneObject* button(size_t index) const;

    // Engine-facing helpers.
    std::optional<float> uiPivotY() const;
    void setUiPivotY(float y);
    platform::SceneObject* selectedControl() const;
    void select(platform::SceneObject* control);
    void playOneShot(const std::shared_ptr<platform::AudioClip>& clip);
    void playAsClip(const std::shared_ptr<platform::AudioClip>& clip);
    bool keyDown(const std::string& binding) const;

    // Frame steps.
    void nudge(TiltAndNudge::Side side, bool keyTriggered, int shake, platform::Vec3 push);
    void tiltTable(int shake);
    void expireInfoText();
    void serveMultiball();
    void runBallSaverTimers();
    void runBallOutPhases();
    void endOfGame();
    void emitEvent(std::string_view type, const nlohmann::json& fields);

    // Shared steps.
    void refreshScoreLines();
    void serveAtSpawn();
    void destroyBalls();
    // Out of pause, no balls or display animations, missions reset, flippers
    // and plungers armed: what starting a game and leaving one share.
    void clearTable();
    // Score, ball number, balls on board, ball-out phases and bonus count as
    // at a game's start.
    void resetGameCounters();
    void tellMultiballMissionItEnded();
};

}  // namespace table
