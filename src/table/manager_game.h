// The table's rule core: attract mode, game start and end, serving, score and
// bonus, the info line, the drain and the ball-out phases, ball saver, extra
// ball, multiball and multiplier, nudge and tilt, pause, and the table lamp
// sequences. One per table, on the scene object "Manager_Game".
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lamps/table_lamp_sequences.h"
#include "platform/behaviour.h"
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
class MultiBall;
class Spring_Launcher;
}  // namespace playfield

namespace table {

class Manager_Input_Setting;

class Manager_Game : public platform::Behaviour {
    PLATFORM_CLASS(Manager_Game)
public:
    Manager_Game();
    ~Manager_Game() override;

    // ---- game state
    bool b_Game = false;
    bool b_Pause = false;
    // Set only while a game start or a return to the start menu runs.
    bool b_InsertCoin_GameStart = false;
    // Attract display: best score and idle text alternate.
    bool LCD_Wait_Start_Game = true;
    int count_LCD = 0;  // next attract text: 0 best score, 1 idle text
    int licznikdoreklamy = 0;

    // ---- balls and lives
    int Life = 3;
    int tmp_Life = 0;
    int Ball_num = 0;
    int Number_Of_Ball_On_Board = 0;
    std::shared_ptr<const platform::Template> ball;
    platform::ObjectRef spawnBall;
    std::shared_ptr<platform::AudioClip> s_Load_Ball;

    // ---- score, bonus and multiplier
    int player_Score = 0;
    std::string BestScoreName = "BestScore";
    int multiplier = 1;
    int Bonus_Base = 100;
    int Mulitplier_SuperBonus = 1000000;
    int BONUS_Global_Hit_Counter = 0;
    int tmp_Multiplier = 0;
    int tmp_BONUS_Global_Hit_Counter = 0;
    int tmp_Bonus_Score = 0;
    std::vector<platform::ObjectRef> obj_Multiplier_Leds;
    std::vector<platform::Ref<lamps::ChangeSpriteRenderer>> led_Multiplier_Renderer;

    // ---- info text and labels
    platform::Ref<platform::Text> Gui_Txt_Score;
    platform::Ref<platform::Text> Gui_Txt_Info_Ball;
    platform::Ref<platform::Text> Gui_Txt_Timer;
    std::vector<std::string> Txt_Game;
    float tmp_Time = 0.0f;
    float TimeBetweenTwoInfo = 0.0f;
    bool b_Txt_Info = true;  // no info text is showing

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

    // ---- ball-out phases
    float Time_Ballout_Part_1_BallOut = 2.0f;
    float tmp_Ballout_Time = 0.0f;
    bool b_Ballout_Part_1 = true;
    float Time_Ballout_Part_2_Bonus = 2.0f;
    float tmp_Ballout_Time_2 = 0.0f;
    bool b_Ballout_Part_2 = true;
    float Time_Ballout_Part_3_TotalScore = 2.0f;
    float tmp_Ballout_Time_3 = 0.0f;
    bool b_Ballout_Part_3 = true;
    std::shared_ptr<platform::AudioClip> a_LoseBall;
    std::shared_ptr<platform::AudioClip> a_Bonus_Screen;
    int GameOverLedAnimation = 0;
    int NewBallLedAnimation = 0;
    int BallSaverLedAnimation = 0;

    // ---- ball saver
    bool b_Ball_Saver = false;
    bool StartGameWithBallSaver = false;
    int StartDuration = -1;  // -1: no time limit
    float Timer_Ball_Saver = 2.0f;
    float tmp_Ball_Saver = 0.0f;
    bool b_Timer_Ball_Saver = false;
    bool b_Respawn_Timer_Ball_Saver = false;
    float Respawn_Timer_BallSaver = 2.0f;
    platform::ObjectRef obj_Led_Ball_Saver;
    platform::Ref<lamps::ChangeSpriteRenderer> led_Ball_Saver_Renderer;
    std::shared_ptr<platform::AudioClip> a_BallSave;

    // ---- extra ball
    bool b_ExtraBall = false;
    platform::ObjectRef obj_Led_ExtraBall;
    platform::Ref<lamps::ChangeSpriteRenderer> led_ExtraBall;

    // ---- multiball
    platform::ObjectRef obj_Launcher_MultiBall;
    platform::Ref<playfield::MultiBall> multiBall;
    platform::ObjectRef Gatemultiball;
    bool Multi_Ball = false;
    int ReloadNumber = 3;
    int tmp_ReloadNumber = 3;
    float Timer_Multi = 1.0f;
    int tmp_index_Info = -1;
    bool Mission_Multi_Ball_Ended = false;
    bool TimeToWaitBeforeMultiBallStart = false;
    float TimeToWaitMulti = 3.0f;
    float TimerMultiBall = 0.0f;
    std::vector<platform::ObjectRef> Deactivate_Obj;
    std::vector<platform::ObjectRef> Deactivate_Obj_WhenMultIsFinished;

    // ---- tilt and nudge
    int b_Tilt = 0;  // 0 calm, 1 warned, 2 blocked
    float MinTimeTilt = 1.0f;
    float Tilt_Timer = 0.0f;
    std::shared_ptr<platform::AudioClip> s_Warning;
    std::shared_ptr<platform::AudioClip> s_Tilt;
    bool MobileNudge = false;
    bool b_touch_TiltLeft = false;
    bool b_touch_TiltRight = false;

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
    void Add_Score(int addScore);
    void F_Mode_BONUS_Counter() { BONUS_Global_Hit_Counter += 1; }
    void Total_Ball_Score();
    void Add_Info_To_Array(std::string inf, float Timer);
    void Add_Info_To_Timer(std::string inf);
    void Save_Best_Score();
    void init_Param_After_Game_Over();
    void Init_All_Mission();
    void F_Init_All_Mission();
    void Start_Pause_Mode(int KeepAlive);
    void F_Start_Pause_Mode();
    void Stop_Pause_Mode();
    void F_Stop_Pause_Mode();
    void F_Init_Skillshot_Mission(platform::ObjectRef obj) { obj_Skillshot_Mission = obj; }
    void F_InputGetButton() { _GetButton = true; }
    void NewValueForUi(int value);

    // ---- drain and modes
    void gamePlay(platform::ObjectRef other);
    void init_Param_After_Ball_Lost();
    void F_Mode_ExtraBall();
    bool ExtraBall_State() const { return b_ExtraBall; }
    void F_Mode_Ball_Saver_On(int value);
    void F_Mode_Ball_Saver_Off();
    bool Ball_Saver_State() const { return b_Ball_Saver; }
    void F_Multiplier();
    int F_return_multiplier() const { return multiplier; }
    int F_return_Mulitplier_SuperBonus() const { return Mulitplier_SuperBonus; }
    void F_Mission_MultiBall(int index_Info, int nbr_of_Ball);
    void F_Mode_MultiBall();
    void InitObjAfterMultiball();
    void F_Ball_Saver_On();
    void F_Ball_Saver_Off();
    void F_ExtraBall();
    void F_MultiBall();

    // ---- tilt, nudge and pause
    void Shake_AddForce_ToBall(platform::Vec3 Direction);
    void Flippers_Plunger_State_Tilt_Mode(std::string State);
    void NudgeEnable(bool value) { MobileNudge = value; }
    void Pause_Game();
    void F_Pause_Game();
    void SelectLastButton();
    void F_Quit_No();
    void F_Quit_Yes();

    // ---- table lamp sequences
    void PlayMultiLeds(int Seq_Num) { lampSequences.PlayMultiLeds(Seq_Num); }
    void F_PlayMultiLeds() { lampSequences.F_PlayMultiLeds(b_Pause); }
    // Also how lamp groups recognise the manager among its object's behaviours.
    void checkGlobalAnimationEnded() { lampSequences.checkGlobalAnimationEnded(); }
    int HowManyAnimation() const { return lampSequences.HowManyAnimation(); }

    // ---- timed routines
    platform::Routine WaitToInit();
    platform::Routine InitGameWaitForFrame();

private:
    // Table data is edited by hand: a short list reads as empty entries.
    const std::string& txt(size_t index) const;
    float posGameUI(size_t index) const;
    platform::SceneObject* button(size_t index) const;

    // Engine-facing helpers.
    static void setLabel(const platform::Ref<platform::Text>& label, const std::string& text);
    std::optional<float> uiPivotY() const;
    void setUiPivotY(float y);
    platform::SceneObject* selectedControl() const;
    void select(platform::SceneObject* control);
    void playOneShot(const std::shared_ptr<platform::AudioClip>& clip);
    void playAsClip(const std::shared_ptr<platform::AudioClip>& clip);
    bool keyDown(const std::string& binding) const;

    // Frame steps.
    void detectTouchNudges();
    void nudge(bool triggered, bool* touchFlag, int shake, platform::Vec3 push);
    void tilt(int shake);
    void expireInfoText();
    void serveMultiball();
    void runBallSaverTimers();
    void runMultiballDelay();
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
    void sendToAll(const std::vector<platform::ObjectRef>& objects, const char* message);
    void tellMultiballMissionItEnded();
    void setLamp(const platform::Ref<lamps::ChangeSpriteRenderer>& lamp, bool on);
};

}  // namespace table
