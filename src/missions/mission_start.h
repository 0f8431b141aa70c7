// A mission: two groups of playfield elements counted in two parts. Part 1
// counts group-1 hits; then the mission starts (it may hold the other
// missions, start a countdown and a multiball); part 3 counts group-2 hits and
// completes with coins, points and a reward. A countdown that runs out fails
// it, and either way it starts over. The table's skillshot and kickback live
// here too. Every element type (targets, rollovers, bumpers, spinners, holes)
// reports hits as "Counter(index)"; only the number is compared.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class AudioClip;
class AudioSource;
class Component;
class Template;
}  // namespace platform
namespace lamps {
class ChangeSpriteRenderer;
}
namespace playfield {
class Bumper_js;
class Rollovers;
class Target;
class Toys;
}  // namespace playfield
namespace table {
class GameManager;
class Manager_Input_Setting;
}  // namespace table

namespace missions {

class MissionIndex;

class Mission_Start : public platform::Behaviour {
    PLATFORM_CLASS(Mission_Start)
public:
    using Lamp = platform::Ref<lamps::ChangeSpriteRenderer>;
    using Clip = std::shared_ptr<platform::AudioClip>;
    enum class Kind { None, Target, Rollover, Bumper, Spinner, Hole };

    // ---- input and links
    bool _GetButton = false;  // lane change reads named axes instead of keys
    bool DownLeft = false;    // edge detectors of the axis form
    bool DownRight = false;
    platform::ObjectRef obj_Game_Manager;  // else the object "Manager_Game"
    platform::Ref<MissionIndex> missionIndex;
    platform::Ref<table::GameManager> gameManager;
    platform::Ref<platform::AudioSource> sound_;
    bool a_Sound_is_Playing_When_Pause_Game_Start = false;
    bool InitMissionWhenBallLost = true;
    bool b_PauseMissionMode = true;  // holds the others in part 3, and obeys being held
    bool b_Pause = false;            // held or game paused: reports and countdowns are ignored

    // ---- group 1
    int HowManyTime_Gpr1 = 3;
    bool Grp_1_Target = true;
    bool Target_No_Order_Grp_1 = true;
    bool Target_Order_Grp_1 = false;
    std::vector<platform::Ref<playfield::Target>> target_Grp_1, target_Grp_2;
    bool Grp_1_Rollover = false;
    bool Rollover_No_Order_Grp_1 = false;
    bool Rollover_Order_Grp_1 = false;
    bool Rollover_Type3_Grp_1 = false;  // the lit word with lane change
    std::vector<platform::Ref<playfield::Rollovers>> Rollover_Grp_1, Rollover_Grp_2;
    bool Rollover_StopMoving = true;  // a lane change may start
    std::vector<int> LedTmp;
    bool SpecificText = false;  // part-1 rollover progress as the lit word
    std::string Input_name_Left = "m";
    std::string Input_name_Right = "q";
    platform::Ref<table::Manager_Input_Setting> gameManager_Input;
    bool Grp_1_Bumper = false;
    std::vector<platform::Ref<playfield::Bumper_js>> Bumper_Grp_1, Bumper_Grp_2;
    bool Grp_1_Spinner = false;
    bool Grp_1_Hole = false;
    std::vector<platform::ObjectRef> obj_Grp_1;
    std::vector<platform::ObjectRef> obj_Grp_1_Leds;
    bool KeepLedGrp1OnDuringMission = false;

    // ---- group 2
    int HowManyTime_Gpr2 = 3;
    bool Grp_2_Target = true;
    bool Target_No_Order_Grp_2 = true;
    bool Target_Order_Grp_2 = false;
    bool Target_Type_Stationary = false;  // raised at every reset instead of lowered
    bool Grp_2_Rollover = false;
    bool Rollover_No_Order_Grp_2 = false;
    bool Rollover_Order_Grp_2 = false;
    bool Grp_2_Bumper = false;
    bool Grp_2_Spinner = false;
    bool Grp_2_Hole = false;
    std::vector<platform::ObjectRef> obj_Grp_2;
    std::vector<platform::ObjectRef> obj_Grp_2_Leds;

    // ---- lamps: group-1 lamps then group-2 lamps, and what each shows
    std::vector<platform::ObjectRef> obj_Led;
    std::vector<Lamp> Led_Renderer;
    std::vector<int> arr_led_State;
    platform::ObjectRef Led_Part1_InProgress;
    Lamp led_Part1_InProgress_;
    int Led_Part1_InProgress_State = 0;
    platform::ObjectRef Led_Mission_InProgress;
    Lamp led_Mission_InProgress_;
    int Led_Mission_InProgress_State = 0;
    platform::ObjectRef Led_Mission_Complete;
    Lamp Led_Mission_Renderer;

    // ---- texts and progress
    std::string Mission_Txt_name;
    std::vector<std::string> Mission_Txt;  // 14 slots; defaults when left empty
    int Step = 0;
    std::vector<int> arr_obj_Grp_1_State, arr_obj_Grp_2_State;  // 0 can be counted, 1 hit or not yet up

    // ---- countdown
    bool b_Mission_Timer = false;
    bool b_Mission_Multi_Timer = false;  // every counted part-3 hit restarts it
    int Mission_Time = 10;               // seconds
    bool b_MissionTimer = false;
    float missionTimer = 10.0f;  // seconds left, shared with the skillshot window
    int lastTimerValue = 0;

    // ---- multiball and rewards
    bool multiBall = false;
    int numberOfBall = 3;
    int JackpotPoints = 20000;
    int Step_MultiBall = 0;
    int Points = 20000;
    bool Random_Bonus = false;
    int tmp_random = 0;
    bool ExtraBall = false;
    bool BallSaver = false;
    int BallSaverDuration = 10;
    bool Multiplier = false;
    bool KickBack = false;
    bool BeginWithKickBack = false;  // the kickback power-up, read every frame
    std::vector<platform::ObjectRef> obj_Door_Kickback;
    std::vector<platform::Ref<playfield::Target>> Kickback_Door;
    std::vector<platform::ObjectRef> obj_Led_Kickback;
    std::vector<Lamp> Kickback_Led;

    // ---- skillshot
    bool b_SkillShot = false;
    int Skillshot_Target_num = 1;
    platform::ObjectRef Led_SkillShot;
    Lamp led_SkillShot;
    int SkillshotDuration = 5;
    int Skillshot_Points = 1000000;
    Clip sfx_Skillshot, sfx_Skillshot_Fail;
    bool b_Mission_SkillShot = false;  // armed
    bool b_SkillShot_Timer = false;    // the window runs
    bool b_Skillshot_OnAir = false;    // launched since arming

    // ---- effects per event: lamp pattern, toy, display animation, sound (-1 none)
    int LED_Anim_Num_Part1 = -1, LED_Anim_Num_Part2 = -1, LED_Anim_Num_Part3 = -1, LED_Anim_Num_Complete = -1,
        LED_Anim_Num_Fail = -1;
    platform::ObjectRef PlayfieldAnimation;
    platform::Ref<playfield::Toys> playfieldAnimation;
    int PF_AnimNumPart1 = -1, PF_AnimNumPart2 = -1, PF_AnimNumPart3 = -1, PF_AnimNumComplete = -1, PF_AnimNumFail = -1;
    int misjawynik = 0, misjawynik2 = 0, misjawynik3 = 0;  // 1 completed, 2 failed; readers clear them
    int coinstoadd = 0;
    std::vector<platform::Ref<playfield::Toys>> Toys;
    std::vector<int> AnimNums;
    std::vector<std::shared_ptr<const platform::Template>> obj_Anim_On_Led_Display;
    int LCD_AnimNumPart1 = -1, LCD_AnimNumPart2 = -1, LCD_AnimNumPart3 = -1, LCD_AnimNumComplete = -1,
        LCD_AnimNumFail = -1;
    Clip sfx_Part1, sfx_Part2, sfx_Part3, sfx_Complete, sfx_Fail;
    platform::ObjectRef obj_Gui_Debug;  // tinted red while held
    bool init_Ended = false;

    // ---- life cycle
    void onStart() override;
    void onUpdate() override;

    // ---- messages from the game manager, the playfield and the pause switch
    void Counter(int num);
    void Mission_Intialisation_StartGame();
    void InitLedMission();
    void Mission_Intialisation_AfterBallLost();
    void Init_Leds_State();
    void Pause_Start();
    void Pause_Stop();
    void Pause_Game_Mission();
    void Enable_Skillshot_Mission();
    void Disable_Skillshot_Mission();
    void Skillshot_Mission();
    void Mode_MultiBall_Ended();

    // ---- direct operations
    void F_InputGetButton() { _GetButton = true; }
    void MissionTimer(int seconds);
    void F_SkillshotTimer(int seconds);
    void InitMissionTimer();
    void Mission_Complete();
    void Mission_Fail();
    void F_Random_Bonus();
    void Bonus_text();
    void Skillshot_Mission_Complete();
    void Skillshot_Mission_Fail();
    void Init_KickBack_WhenPlayerLoseBall();
    void Mission_Intialisation();
    void Move_Leds_To_Right() { rotateLanes(+1); }
    void Move_Leds_To_Left() { rotateLanes(-1); }
    void F_LedState();
    void Play_LCD_Screen_Animation(int num);
    int F_Led_Gpr1_num(int k) const { return k; }
    int F_Led_Gpr2_num(int k) const { return k + static_cast<int>(obj_Grp_1_Leds.size()); }

    // The type of each group: its first set flag.
    Kind group1Kind() const;
    Kind group2Kind() const;

private:
    enum class Event { Part1, Part2, Part3, Complete, Fail };

    // Set-up and resets of each group.
    void collectGroup(const std::vector<platform::ObjectRef>& objects, Kind kind, bool first);
    void resetGroup1();
    void resetGroup2();
    void restoreGroup1AfterHold();
    void restoreGroup2AfterHold();

    // Hit handlers.
    void part1(int num);
    void part1Targets(int num);
    void part1Rollovers(int num);
    void part1Counting(int num);
    void countPart1(int num);
    void part2Transition();
    void part3(int num);
    void part3Targets(int num);
    void part3Rollovers(int num);
    void part3Counting(int num);
    void skillshotCheck(int num);
    void rotateLanes(int direction);
    void showPart1Progress();
    void showPart3Progress(int g2);
    void showLitWord();

    // Element lookups: whether group element i reports `num`.
    bool matches(Kind kind, bool first, size_t i, int num) const;
    size_t groupSize(bool first) const { return first ? obj_Grp_1.size() : obj_Grp_2.size(); }

    // Lamps by position in the combined list; the state is written too.
    void lamp(size_t position, bool on);
    void lampLook(size_t position, bool on);  // the look only, the memory stays
    void group1Lamp(size_t k, bool on);
    void group2Lamp(size_t k, bool on);
    size_t n1() const { return obj_Grp_1_Leds.size(); }
    size_t n2() const { return obj_Grp_2_Leds.size(); }
    void inProgressLamp(const Lamp& lamp, int& state, int value);

    void openKickback();
    void closeKickback();
    void restartMultiTimer();
    void startCountdown(float seconds);
    // One countdown frame; true on the frame it reaches 0.
    bool runCountdown();
    void cue(Event event);
    void payReward();
    void info(const std::optional<std::string>& text, float seconds);
    void timerLine(const std::string& text);
    void emit(const std::string& what, const nlohmann::json& extra = {});
    int number() const;

    // Spinner and hole elements: the scoring element on each group object.
    std::vector<platform::Ref<platform::Component>> counting1_, counting2_;
    bool prepared_ = false;
};

}  // namespace missions
