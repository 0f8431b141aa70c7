/*
 * Runs the table's game from coin to game over: serving, scoring, drains, tilt, pause and menu.
 * onStart gathers the scene's parts by name and tag, InsertCoin_GameStart resets the table and
 * serves, and onUpdate drives the timers. A drain enters gamePlay, which either serves again or
 * starts the ball-out phases; runBallOutPhases then adds the bonus and serves the next ball or
 * calls endOfGame. Number_Of_Ball_On_Board and tmp_Life steer these choices, so serving and
 * draining must keep them exact. b_Pause stops onUpdate after the interface keys.
 */
#include "table/manager_game.h"

#include <algorithm>

#include "cameras/camera_movement.h"
#include "platform/input/input.h"
#include "table/rumble_feel.h"
#include "cameras/camera_smooth_follow.h"
#include "lamps/blink.h"
#include "lamps/change_sprite_renderer.h"
#include "lamps/manager_led_animation.h"
#include "leaderboards/play_games_script.h"
#include "missions/anim_on_lcd.h"
#include "missions/mission_index.h"
#include "missions/pause_mission.h"
#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/games/games_services.h"
#include "platform/input/input.h"
#include "platform/scene/template.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "playfield/ball.h"
#include "playfield/character.h"
#include "playfield/flippers.h"
#include "playfield/gates.h"
#include "playfield/hole.h"
#include "playfield/moving_object.h"
#include "playfield/multi_ball.h"
#include "playfield/spinner_rotation.h"
#include "playfield/spring_launcher.h"
#include "playfield/toys.h"
#include "table/manager_input_setting.h"
#include "table/mode_lamp.h"
#include "table/part_fields.h"

namespace table {

using platform::ObjectRef;
using platform::SceneObject;
using platform::Vec3;

namespace {
// Lies below the largest int, 2147483647, so a capped sum always fits back into an int.
constexpr int kScoreCap = 999999999;

// A bonus stops at the score cap like every other score, and never takes
// points away (a bonus beyond an int wraps negative).
int addBonus(int score, int bonus) {
    // Also covers a bonus that has wrapped: with score 5000 and bonus -300 the score stays 5000.
    if (bonus <= 0 || score >= kScoreCap) return score;
    // Widened before the addition, since two ints can overflow: 999999000 plus 5000 becomes
    // 999999999.
    return static_cast<int>(std::min<long long>(static_cast<long long>(score) + bonus, kScoreCap));
}

// Stored counts come from outside the table and may be anything an int holds.
int addSaturated(int a, int b) {
    // A stored 2147483647 plus 1 stays 2147483647 instead of wrapping to a negative count.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}
}  // namespace

// The strings are the names by which scene data and messages reach these members. Renaming a
// member must leave its string as it is, and a new method that is to be called by name needs an
// entry here.
PLATFORM_REGISTER(Manager_Game) {
    // game state
    b.field("b_Game", &Manager_Game::b_Game);
    b.field("b_Pause", &Manager_Game::b_Pause);
    b.field("b_InsertCoin_GameStart", &Manager_Game::b_InsertCoin_GameStart);
    // PartFields lists the fields of a part object under plain names, with no prefix for the part,
    // so names must stay unique across the manager and its parts.
    PartFields(b, &Manager_Game::display)
        .field("LCD_Wait_Start_Game", &DisplayTexts::LCD_Wait_Start_Game)
        .field("count_LCD", &DisplayTexts::count_LCD);
    b.field("licznikdoreklamy", &Manager_Game::licznikdoreklamy);
    // balls and lives
    b.field("Life", &Manager_Game::Life);
    b.field("tmp_Life", &Manager_Game::tmp_Life);
    b.field("Ball_num", &Manager_Game::Ball_num);
    b.field("Number_Of_Ball_On_Board", &Manager_Game::Number_Of_Ball_On_Board);
    b.field("ball", &Manager_Game::ball);
    b.field("spawnBall", &Manager_Game::spawnBall);
    b.field("s_Load_Ball", &Manager_Game::s_Load_Ball);
    // score
    b.field("player_Score", &Manager_Game::player_Score);
    b.field("BestScoreName", &Manager_Game::BestScoreName);
    PartFields(b, &Manager_Game::bonus)
        .field("multiplier", &BonusAndMultiplier::multiplier)
        .field("Bonus_Base", &BonusAndMultiplier::Bonus_Base)
        .field("Mulitplier_SuperBonus", &BonusAndMultiplier::Mulitplier_SuperBonus)
        .field("BONUS_Global_Hit_Counter", &BonusAndMultiplier::BONUS_Global_Hit_Counter)
        .field("tmp_Multiplier", &BonusAndMultiplier::tmp_Multiplier)
        .field("tmp_BONUS_Global_Hit_Counter", &BonusAndMultiplier::tmp_BONUS_Global_Hit_Counter)
        .field("tmp_Bonus_Score", &BonusAndMultiplier::tmp_Bonus_Score)
        .field("obj_Multiplier_Leds", &BonusAndMultiplier::obj_Multiplier_Leds)
        .field("led_Multiplier_Renderer", &BonusAndMultiplier::led_Multiplier_Renderer);
    // info text and labels
    PartFields(b, &Manager_Game::display)
        .field("Gui_Txt_Score", &DisplayTexts::Gui_Txt_Score)
        .field("Gui_Txt_Info_Ball", &DisplayTexts::Gui_Txt_Info_Ball)
        .field("Gui_Txt_Timer", &DisplayTexts::Gui_Txt_Timer)
        .field("Txt_Game", &DisplayTexts::Txt_Game)
        .field("tmp_Time", &DisplayTexts::tmp_Time)
        .field("TimeBetweenTwoInfo", &DisplayTexts::TimeBetweenTwoInfo)
        .field("b_Txt_Info", &DisplayTexts::b_Txt_Info);
    // interface
    b.field("Game_UI", &Manager_Game::Game_UI);
    b.field("Game_UI2", &Manager_Game::Game_UI2);
    b.field("Mobile_PauseAndCam", &Manager_Game::Mobile_PauseAndCam);
    b.field("Mobile_Cam_Txt", &Manager_Game::Mobile_Cam_Txt);
    b.field("btn_UI", &Manager_Game::btn_UI);
    b.field("PosGameUI", &Manager_Game::PosGameUI);
    b.field("Obj_UI_BestScore", &Manager_Game::Obj_UI_BestScore);
    b.field("Obj_UI_Score", &Manager_Game::Obj_UI_Score);
    b.field("eventSystem", &Manager_Game::eventSystem);
    // scene links
    b.field("manager_Input_Setting", &Manager_Game::manager_Input_Setting);
    b.field("_GetButton", &Manager_Game::_GetButton);
    b.field("camera_Movement", &Manager_Game::camera_Movement);
    b.field("pivotCam", &Manager_Game::pivotCam);
    b.field("spring_Launcher", &Manager_Game::spring_Launcher);
    b.field("obj_Managers", &Manager_Game::obj_Managers);
    b.field("Missions_Index", &Manager_Game::Missions_Index);
    b.field("pause_Mission", &Manager_Game::pause_Mission);
    b.field("obj_Skillshot_Mission", &Manager_Game::obj_Skillshot_Mission);
    b.field("sound", &Manager_Game::sound);
    // ball-out phases
    PartFields(b, &Manager_Game::ballOut)
        .field("Time_Ballout_Part_1_BallOut", &BallOutPhases::Time_Ballout_Part_1_BallOut)
        .field("tmp_Ballout_Time", &BallOutPhases::tmp_Ballout_Time)
        .field("b_Ballout_Part_1", &BallOutPhases::b_Ballout_Part_1)
        .field("Time_Ballout_Part_2_Bonus", &BallOutPhases::Time_Ballout_Part_2_Bonus)
        .field("tmp_Ballout_Time_2", &BallOutPhases::tmp_Ballout_Time_2)
        .field("b_Ballout_Part_2", &BallOutPhases::b_Ballout_Part_2)
        .field("Time_Ballout_Part_3_TotalScore", &BallOutPhases::Time_Ballout_Part_3_TotalScore)
        .field("tmp_Ballout_Time_3", &BallOutPhases::tmp_Ballout_Time_3)
        .field("b_Ballout_Part_3", &BallOutPhases::b_Ballout_Part_3)
        .field("a_LoseBall", &BallOutPhases::a_LoseBall)
        .field("a_Bonus_Screen", &BallOutPhases::a_Bonus_Screen);
    b.field("GameOverLedAnimation", &Manager_Game::GameOverLedAnimation);
    b.field("NewBallLedAnimation", &Manager_Game::NewBallLedAnimation);
    b.field("BallSaverLedAnimation", &Manager_Game::BallSaverLedAnimation);
    // ball saver
    PartFields(b, &Manager_Game::ballSaver)
        .field("b_Ball_Saver", &BallSaver::b_Ball_Saver)
        .field("StartGameWithBallSaver", &BallSaver::StartGameWithBallSaver)
        .field("StartDuration", &BallSaver::StartDuration)
        .field("Timer_Ball_Saver", &BallSaver::Timer_Ball_Saver)
        .field("tmp_Ball_Saver", &BallSaver::tmp_Ball_Saver)
        .field("b_Timer_Ball_Saver", &BallSaver::b_Timer_Ball_Saver)
        .field("b_Respawn_Timer_Ball_Saver", &BallSaver::b_Respawn_Timer_Ball_Saver)
        .field("Respawn_Timer_BallSaver", &BallSaver::Respawn_Timer_BallSaver)
        .field("obj_Led_Ball_Saver", &BallSaver::obj_Led_Ball_Saver)
        .field("led_Ball_Saver_Renderer", &BallSaver::led_Ball_Saver_Renderer)
        .field("a_BallSave", &BallSaver::a_BallSave);
    // extra ball
    b.field("b_ExtraBall", &Manager_Game::b_ExtraBall);
    b.field("obj_Led_ExtraBall", &Manager_Game::obj_Led_ExtraBall);
    b.field("led_ExtraBall", &Manager_Game::led_ExtraBall);
    // multiball
    PartFields(b, &Manager_Game::multiball)
        .field("obj_Launcher_MultiBall", &MultiballMode::obj_Launcher_MultiBall)
        .field("multiBall", &MultiballMode::multiBall)
        .field("Gatemultiball", &MultiballMode::Gatemultiball)
        .field("Multi_Ball", &MultiballMode::Multi_Ball)
        .field("ReloadNumber", &MultiballMode::ReloadNumber)
        .field("tmp_ReloadNumber", &MultiballMode::tmp_ReloadNumber)
        .field("Timer_Multi", &MultiballMode::Timer_Multi)
        .field("tmp_index_Info", &MultiballMode::tmp_index_Info)
        .field("Mission_Multi_Ball_Ended", &MultiballMode::Mission_Multi_Ball_Ended)
        .field("TimeToWaitBeforeMultiBallStart", &MultiballMode::TimeToWaitBeforeMultiBallStart)
        .field("TimeToWaitMulti", &MultiballMode::TimeToWaitMulti)
        .field("TimerMultiBall", &MultiballMode::TimerMultiBall)
        .field("Deactivate_Obj", &MultiballMode::Deactivate_Obj)
        .field("Deactivate_Obj_WhenMultIsFinished", &MultiballMode::Deactivate_Obj_WhenMultIsFinished);
    // tilt and nudge
    PartFields(b, &Manager_Game::tilt)
        .field("b_Tilt", &TiltAndNudge::b_Tilt)
        .field("MinTimeTilt", &TiltAndNudge::MinTimeTilt)
        .field("Tilt_Timer", &TiltAndNudge::Tilt_Timer)
        .field("s_Warning", &TiltAndNudge::s_Warning)
        .field("s_Tilt", &TiltAndNudge::s_Tilt)
        .field("MobileNudge", &TiltAndNudge::MobileNudge)
        .field("b_touch_TiltLeft", &TiltAndNudge::b_touch_TiltLeft)
        .field("b_touch_TiltRight", &TiltAndNudge::b_touch_TiltRight);
    // table lamp sequences
    lamps::describeTableLampSequenceFields(b, &Manager_Game::lampSequences);

    // game
    b.op("F_InsertCoin_GameStart", &Manager_Game::F_InsertCoin_GameStart);
    b.op("InsertCoin_GameStart", &Manager_Game::InsertCoin_GameStart);
    b.op("InitGame_GoToMainMenu", &Manager_Game::InitGame_GoToMainMenu);
    b.op("newBall", &Manager_Game::newBall);
    b.op("F_NewBall", &Manager_Game::F_NewBall);
    b.op("Add_Score", &Manager_Game::Add_Score);
    b.op("F_Mode_BONUS_Counter", &Manager_Game::F_Mode_BONUS_Counter);
    b.op("Total_Ball_Score", &Manager_Game::Total_Ball_Score);
    b.op("Add_Info_To_Timer", &Manager_Game::Add_Info_To_Timer);
    b.op("Save_Best_Score", &Manager_Game::Save_Best_Score);
    b.op("init_Param_After_Game_Over", &Manager_Game::init_Param_After_Game_Over);
    b.op("Init_All_Mission", &Manager_Game::Init_All_Mission);
    b.op("F_Init_All_Mission", &Manager_Game::F_Init_All_Mission);
    b.op("Start_Pause_Mode", &Manager_Game::Start_Pause_Mode);
    b.op("F_Start_Pause_Mode", &Manager_Game::F_Start_Pause_Mode);
    b.op("Stop_Pause_Mode", &Manager_Game::Stop_Pause_Mode);
    b.op("F_Stop_Pause_Mode", &Manager_Game::F_Stop_Pause_Mode);
    b.op("F_Init_Skillshot_Mission", &Manager_Game::F_Init_Skillshot_Mission);
    b.op("F_InputGetButton", &Manager_Game::F_InputGetButton);
    b.op("NewValueForUi", &Manager_Game::NewValueForUi);
    // drain and modes
    b.op("gamePlay", &Manager_Game::gamePlay);
    b.op("init_Param_After_Ball_Lost", &Manager_Game::init_Param_After_Ball_Lost);
    b.op("F_Mode_ExtraBall", &Manager_Game::F_Mode_ExtraBall);
    b.op("ExtraBall_State", &Manager_Game::ExtraBall_State);
    b.op("F_Mode_Ball_Saver_On", &Manager_Game::F_Mode_Ball_Saver_On);
    b.op("F_Mode_Ball_Saver_Off", &Manager_Game::F_Mode_Ball_Saver_Off);
    b.op("Ball_Saver_State", &Manager_Game::Ball_Saver_State);
    b.op("F_Multiplier", &Manager_Game::F_Multiplier);
    b.op("F_return_multiplier", &Manager_Game::F_return_multiplier);
    b.op("F_return_Mulitplier_SuperBonus", &Manager_Game::F_return_Mulitplier_SuperBonus);
    b.op("F_Mode_MultiBall", &Manager_Game::F_Mode_MultiBall);
    b.op("InitObjAfterMultiball", &Manager_Game::InitObjAfterMultiball);
    b.op("F_Ball_Saver_On", &Manager_Game::F_Ball_Saver_On);
    b.op("F_Ball_Saver_Off", &Manager_Game::F_Ball_Saver_Off);
    b.op("F_ExtraBall", &Manager_Game::F_ExtraBall);
    b.op("F_MultiBall", &Manager_Game::F_MultiBall);
    // tilt, nudge and pause
    b.op("Shake_AddForce_ToBall", &Manager_Game::Shake_AddForce_ToBall);
    b.op("Flippers_Plunger_State_Tilt_Mode", &Manager_Game::Flippers_Plunger_State_Tilt_Mode);
    b.op("NudgeEnable", &Manager_Game::NudgeEnable);
    b.op("Pause_Game", &Manager_Game::Pause_Game);
    b.op("F_Pause_Game", &Manager_Game::F_Pause_Game);
    b.op("SelectLastButton", &Manager_Game::SelectLastButton);
    b.op("F_Quit_No", &Manager_Game::F_Quit_No);
    b.op("F_Quit_Yes", &Manager_Game::F_Quit_Yes);
    // table lamp sequences
    b.op("PlayMultiLeds", &Manager_Game::PlayMultiLeds);
    b.op("F_PlayMultiLeds", &Manager_Game::F_PlayMultiLeds);
    b.op("checkGlobalAnimationEnded", &Manager_Game::checkGlobalAnimationEnded);
    b.op("HowManyAnimation", &Manager_Game::HowManyAnimation);
    // routines
    b.op("WaitToInit", &Manager_Game::WaitToInit);
    b.op("InitGameWaitForFrame", &Manager_Game::InitGameWaitForFrame);
    // Add_Info_To_Array and F_Mission_MultiBall take two arguments, which a
    // message by name cannot carry; missions call them directly.
}

// Three button slots, filled in onStart: 0 insert coin, 1 resume, 2 restart. PosGameUI holds pivot
// heights of the interface: 0 for play and game over, 1 for the pause menu, 2 for the main menu.
Manager_Game::Manager_Game() : btn_UI(3), PosGameUI(4, 0.0f) {}

Manager_Game::~Manager_Game() = default;

// ------------------------------------------------------------------ helpers

float Manager_Game::posGameUI(size_t index) const { return index < PosGameUI.size() ? PosGameUI[index] : 0.0f; }

// Null for a short list or an empty slot. Passing that null on to select is allowed; it clears the
// selection.
SceneObject* Manager_Game::button(size_t index) const { return index < btn_UI.size() ? btn_UI[index].get() : nullptr; }

// An empty result keeps a missing interface apart from a pivot that really is 0. Compared with a
// height, the empty value counts as different.
std::optional<float> Manager_Game::uiPivotY() const {
    if (!Game_UI) return std::nullopt;
    auto* rect = Game_UI->getComponent<platform::RectTransform>();
    if (!rect) return std::nullopt;
    return rect->pivot.y;
}

void Manager_Game::setUiPivotY(float y) {
    if (!Game_UI) return;
    if (auto* rect = Game_UI->getComponent<platform::RectTransform>()) rect->pivot.y = y;
}

SceneObject* Manager_Game::selectedControl() const {
    return eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
}

void Manager_Game::select(SceneObject* control) {
    if (eventSystem) eventSystem->setSelectedGameObject(control);
}

void Manager_Game::playOneShot(const std::shared_ptr<platform::AudioClip>& clip) {
    if (clip && sound) sound->playOneShot(clip);
}

// Makes the clip the source's own, so the sound of a new ball-out phase takes over from the one
// before; playOneShot leaves the source's clip alone.
void Manager_Game::playAsClip(const std::shared_ptr<platform::AudioClip>& clip) {
    if (!clip || !sound) return;
    sound->clip = clip;
    sound->play();
}

bool Manager_Game::keyDown(const std::string& binding) const {
    return bindingDown(input(), binding, _GetButton);
}

// Ball_num counts from 0 and the display from 1: the first ball has Ball_num 0 and shows as 1.
void Manager_Game::refreshScoreLines() { display.showScore(player_Score, Ball_num + 1); }

// Without a spawn point no ball is made and the ball count stays unchanged.
void Manager_Game::serveAtSpawn() {
    if (spawnBall) newBall(spawnBall->position());
}

// Does not touch Number_Of_Ball_On_Board. Game start and the return to the menu zero it through
// resetGameCounters right after clearTable.
void Manager_Game::destroyBalls() {
    for (SceneObject* o : findAllWithTag("Ball")) world().destroy(o);
}

void Manager_Game::clearTable() {
    // Comes first because Pause_Game is a toggle: the parts, the balls included, must leave the
    // pause before they are destroyed or reset. Afterwards b_Pause is false.
    if (b_Pause) Pause_Game();
    destroyBalls();
    forEachTagged<missions::Anim_On_LCD>("Led_animation", [](auto& anim) { anim.DestoyAnimGameobject(); });
    // Both callers set b_InsertCoin_GameStart beforehand, which makes this the full mission reset
    // whatever tmp_Life still holds from the last game.
    Init_All_Mission();
    forEachTagged<playfield::Flippers>("Flipper", [](auto& f) { f.F_Activate(); });
    forEachTagged<playfield::Spring_Launcher>("Plunger", [](auto& p) { p.F_Activate(); });
    // Whatever held or switched them was in the game now left.
    forEachTagged<playfield::Hole>("Hole", [](auto& hole) { hole.initHole(); });
    forEachTagged<playfield::MultiBall>("Hole_Multi", [](auto& launcher) { launcher.initHole(); });
    for (auto* figure : world().findComponents<playfield::Character>()) figure->initToy();
    for (auto* gate : world().findComponents<playfield::Gates>()) gate->initGate();
}

// The multiplier is left out, as the two callers set it themselves. Must run after clearTable,
// which destroys the balls that the old count stood for.
void Manager_Game::resetGameCounters() {
    player_Score = 0;
    Ball_num = 0;
    Number_Of_Ball_On_Board = 0;
    ballOut.reset();
    // Both callers go on to close the ball's bonus; with the hits at 0 nothing from the game left
    // behind is carried into it.
    bonus.BONUS_Global_Hit_Counter = 0;
}

void Manager_Game::tellMultiballMissionItEnded() {
    const int mission = multiball.tmp_index_Info;
    // -1 means that no mission owns the multiball. Leaving here also matters because missions
    // without a MissionIndex are listed as -1 and would match.
    if (mission == -1) return;
    for (size_t i = 0; i < Missions_Index.size(); ++i)
        if (Missions_Index[i] == mission && i < obj_Managers.size() && obj_Managers[i])
            obj_Managers[i]->sendMessage("Mode_MultiBall_Ended");
}

// ------------------------------------------------------------------ before the first frame

void Manager_Game::onStart() {
    platform::SettingsStore& store = settings();
    multiball.hideGate();
    // Bought balls join Life once, at scene start: a Life of 3 with 2 stored gives 5.
    // InsertCoin_GameStart then sets the stored count to 0 and copies Life to tmp_Life.
    Life = addSaturated(Life, store.getInt("Extraball"));
    const int coins = store.getInt("Coins");
    if (coins >= 100)
        leaderboards::PlayGamesScript::UnlockAchievement(engine().games(), leaderboards::GPGSIds::achievement_ritch_man);
    // Independent of the test above: 600 coins report both achievements.
    if (coins >= 500)
        leaderboards::PlayGamesScript::UnlockAchievement(engine().games(), leaderboards::GPGSIds::achievement_real_treasure);

    manager_Input_Setting = object().getComponent<Manager_Input_Setting>();

    // Writes to `into` only when the object and its text exist, so a label already set by scene
    // data survives a failed search.
    auto takeLabel = [this](const char* name, platform::Ref<platform::Text>& into) {
        if (SceneObject* o = find(name))
            if (auto* t = o->getComponent<platform::Text>()) into = t;
    };
    takeLabel("txt_Timer", display.Gui_Txt_Timer);
    takeLabel("txt_Ball", display.Gui_Txt_Info_Ball);
    takeLabel("txt_Score", display.Gui_Txt_Score);
    display.showOnScoreLine(display.txt(15));

    SceneObject* uiRoot = find("UI_Game_Interface_v2_Lightweight_LCD");
    if (!uiRoot) uiRoot = find("UI_Game_Interface_v2");
    if (uiRoot)
        uiRoot->forEachDescendant([this](SceneObject& o) {
            if (o.name() == "Text_Camera") Mobile_Cam_Txt = &o;
        });

    if (SceneObject* o = find("G_UI_Game_Interface_Mobile")) Game_UI = o;
    if (SceneObject* o = find("G_UI_Game_Interface_Mobile_Part2")) Game_UI2 = o;
    if (SceneObject* pauseAndView = find("PauseAndView"))
        pauseAndView->forEachDescendant([this](SceneObject& o) {
            if (o.name() == "btn_Mobile_Pause") Mobile_PauseAndCam = &o;
        });
    if (!eventSystem)
        if (SceneObject* o = find("EventSystem")) eventSystem = o->getComponent<platform::EventSystem>();

    if (Game_UI) {
        // Scene data can shorten the list, and the three writes below need the slots to exist.
        if (btn_UI.size() < 3) btn_UI.resize(3);
        btn_UI[0] = find("btn_InsertCoin");
        btn_UI[1] = find("btn_Resume_Game");
        btn_UI[2] = find("btn_Restart_Yes");
        // Moves an existing selection to the coin button; if nothing is selected, it stays that
        // way.
        if (selectedControl()) select(button(0));
        takeLabel("Txt_Best_Score_1", Obj_UI_BestScore);
        takeLabel("Txt_Game_Score_1", Obj_UI_Score);
        showText(Obj_UI_BestScore, std::to_string(store.getInt(BestScoreName)));
    }

    forEachTagged<cameras::Camera_Movement>("MainCamera", [this](auto& c) { camera_Movement = &c; });

    multiball.prepare();
    sound = object().getComponent<platform::AudioSource>();

    if (!spawnBall) spawnBall = find("Plunger_Spawn");

    spring_Launcher.clear();
    for (SceneObject* o : findAllWithTag("Plunger")) spring_Launcher.emplace_back(o->getComponent<playfield::Spring_Launcher>());

    // The three lists run in parallel: entry i of each belongs to the same mission. They are
    // cleared first because they are registered fields and may arrive filled.
    obj_Managers.clear();
    Missions_Index.clear();
    pause_Mission.clear();
    for (SceneObject* o : findAllWithTag("Missions")) {
        obj_Managers.emplace_back(o);
        auto* index = o->getComponent<missions::MissionIndex>();
        // A mission without the component still gets an entry, -1 here and an empty reference
        // below, or the later missions would shift out of step.
        Missions_Index.push_back(index ? index->mission_Index : -1);
        pause_Mission.emplace_back(o->getComponent<missions::Pause_Mission>());
    }

    if (obj_Led_ExtraBall) led_ExtraBall = lampOn(obj_Led_ExtraBall);
    ballSaver.findLamp();
    bonus.findLamps();

    lampSequences.prepare(world());
    if (SceneObject* o = find("Pivot_Cam")) pivotCam = o->getComponent<cameras::CameraSmoothFollow>();
    startRoutine(WaitToInit(), "WaitToInit");
}

platform::Routine Manager_Game::WaitToInit() {
    // Puts the lamp sequence off until the current frame is over, when onStart has long returned.
    co_await platform::WaitForEndOfFrame{};
    if (lampSequences.Loop_AnimDemoPlayfield) PlayMultiLeds(lampSequences.AnimDemoPlayfield);
}

// ------------------------------------------------------------------ every frame

void Manager_Game::onUpdate() {
    // Read ahead of the pause check, so a change in the store is noticed during a pause too.
    ballSaver.readPowerUp(settings());

    // Interface keys work while paused, so the menu can be reached.
    if (manager_Input_Setting) {
        const Manager_Input_Setting& keys = *manager_Input_Setting;
        // Keys may set a selection only while the interface is visible and has none; an existing
        // selection is not moved from here.
        const bool navigable = Game_UI && Game_UI->activeInHierarchy() && !selectedControl();
        const float horizontal = input().getAxisRaw("Horizontal");
        // The raw axis must be at full deflection, exactly -1 or 1; a stick pushed halfway does
        // nothing.
        if (navigable && (horizontal == -1.0f || horizontal == 1.0f || keyDown(keys.Plunger))) SelectLastButton();
        if (keyDown(keys.Pause_Game)) F_Pause_Game();
        if (keyDown(keys.Change_Camera) && camera_Movement) camera_Movement->Selected_Cam();
    }
    // Tested after the pause key, so a press takes effect in the same frame. Below this line lie
    // the nudges, text times, saver and ball-out phases, which all stand still during a pause.
    if (b_Pause) return;

    // A table without the interface has no coin button, so the plunger key starts the game there.
    if (!Game_UI && manager_Input_Setting && keyDown(manager_Input_Setting->Plunger) && !b_Game) F_InsertCoin_GameStart();

    // Runs before the nudge calls, which pick up the touches it found in the same frame.
    if (b_Game) tilt.detectTouchNudges(input());
    tilt.coolDown(time().deltaTime);

    // Null keys are fine: nudge is still called with false, so touch nudges work without a key
    // setting.
    const Manager_Input_Setting* keys = manager_Input_Setting.get();
    using Side = TiltAndNudge::Side;
    // The numbers 1 to 3 choose the camera shake. The push goes against the side named: a nudge on
    // the right moves the balls towards negative x, one on the left towards positive x.
    nudge(Side::Right, keys && keyDown(keys->Shake_Right), 1, Vec3(-1, 0, 0));
    nudge(Side::Left, keys && keyDown(keys->Shake_Left), 2, Vec3(1, 0, 0));
    nudge(Side::Up, keys && keyDown(keys->Shake_Up), 3, Vec3(0, 0, 1));

    // Goes first, so a text set by the later steps of this frame does not lose this frame's time.
    expireInfoText();
    serveMultiball();
    runBallSaverTimers();
    multiball.runStartDelay(time().deltaTime);
    runBallOutPhases();
}

void Manager_Game::nudge(TiltAndNudge::Side side, bool keyTriggered, int shake, Vec3 push) {
    if (!b_Game) return;
    // A warning shakes the camera and pushes the balls. A tilt shakes the camera but gives no
    // push; it goes on to tiltTable instead.
    switch (tilt.nudge(side, keyTriggered)) {
    case TiltAndNudge::Outcome::Warning:
        if (display.Gui_Txt_Score) Add_Info_To_Array(display.txt(1), 1.0f);
        playOneShot(tilt.s_Warning);
        input().rumble(rumble_feel::kTiltWarning);
        if (camera_Movement) camera_Movement->Shake_Cam(shake);
        Shake_AddForce_ToBall(push);
        break;
    case TiltAndNudge::Outcome::Tilt:
        tiltTable(shake);
        break;
    case TiltAndNudge::Outcome::None:
        break;
    }
}

void Manager_Game::tiltTable(int shake) {
    // -1 names no mission to spare. The pause lasts until the ball-out phases end, where
    // Stop_Pause_Mode lifts it.
    Start_Pause_Mode(-1);
    if (camera_Movement) camera_Movement->Shake_Cam(shake);
    playOneShot(tilt.s_Tilt);
    input().rumble(rumble_feel::kTilt);
    if (display.Gui_Txt_Score) Add_Info_To_Array(display.txt(0), 3.0f);
    // The saver and the extra ball go, so when the table empties after a tilt the drain costs a
    // life instead of being forgiven by either.
    F_Mode_Ball_Saver_Off();
    b_ExtraBall = false;
    switchLamp(led_ExtraBall, false);
    // Flippers and plunger stay off until init_Param_After_Ball_Lost switches them on again at the
    // drain.
    Flippers_Plunger_State_Tilt_Mode("Desactivate");
}

void Manager_Game::expireInfoText() {
    if (!display.infoTextExpired(time().deltaTime)) return;
    // Decides what follows an info text: the attract texts while waiting for a coin, the score
    // while lives remain, otherwise text 4. The last case also holds during the final ball-out
    // phases, as tmp_Life is 0 by then.
    if (display.LCD_Wait_Start_Game) display.showNextAttractText(settings().getInt(BestScoreName));
    else if (tmp_Life > 0) refreshScoreLines();
    else display.showOnScoreLine(display.txt(4));
}

void Manager_Game::serveMultiball() {
    // The multiball part decides from the current ball count whether one more is due; serveAtSpawn
    // then raises that count, so the next frame decides on the new number.
    if (multiball.takeBallToServe(Number_Of_Ball_On_Board)) serveAtSpawn();
    multiball.countServingTime(time().deltaTime);
}

void Manager_Game::runBallSaverTimers() {
    const float dt = time().deltaTime;
    // Second half of a pair: gamePlay switches the launcher when a ball is saved, and this call
    // switches it back once the respawn time is over.
    if (ballSaver.runRespawnTimer(dt)) multiball.switchLauncher();
    ballSaver.runDuration(dt);
}

void Manager_Game::runBallOutPhases() {
    const float dt = time().deltaTime;
    // Repeated in every frame of the first phase, so tilt and plunger are kept off for its whole
    // length.
    if (ballOut.ballOutRunning()) {
        tilt.block();
        for (const auto& launcher : spring_Launcher)
            if (launcher) launcher->F_Desactivate();
        if (obj_Skillshot_Mission) obj_Skillshot_Mission->sendMessage("Disable_Skillshot_Mission");
    }
    // The three calls must keep this order. Each is true for one frame only, and the phase it
    // starts counts that same frame. At 2 s each the bonus shows about 2 s after the drain, the
    // total after 4 s, and the next ball comes after 6 s.
    if (ballOut.runBallOut(dt)) {
        playAsClip(ballOut.a_Bonus_Screen);
        display.showBonusCount(bonus.tmp_BONUS_Global_Hit_Counter, bonus.Bonus_Base, bonus.tmp_Multiplier,
                               ballOut.Time_Ballout_Part_2_Bonus);
        // Added before the second phase can end, so the total shown there includes the bonus. The
        // amount was fixed at the drain, when init_Param_After_Ball_Lost closed the ball.
        player_Score = addBonus(player_Score, bonus.tmp_Bonus_Score);
    }
    if (ballOut.runBonus(dt)) display.showTotalScore(player_Score, ballOut.Time_Ballout_Part_3_TotalScore);
    if (ballOut.runTotalScore(dt)) {
        // gamePlay has already taken the life. With 3 lives the drains leave 2, 1 and 0: the first
        // two serve a new ball here, the third ends the game.
        if (tmp_Life >= 1) {
            PlayMultiLeds(NewBallLedAnimation);
            serveAtSpawn();
            ballSaver.giveBoughtSaver();
            Add_Info_To_Array(display.txt(9), 2.0f);
            // Undoes the block set during the first phase.
            tilt.calm();
            if (obj_Skillshot_Mission) obj_Skillshot_Mission->sendMessage("Enable_Skillshot_Mission");
            // Lifts a mission pause that a tilt may have left.
            Stop_Pause_Mode();
        } else {
            endOfGame();
        }
    }
}

void Manager_Game::endOfGame() {
    // Points that came in during the ball-out phases (a spinner still turning)
    // are part of the score the game ends with: the stored scores take them too.
    platform::SettingsStore& store = settings();
    // Save_Best_Score stored the score with its bonus at the last drain, so this acts only if
    // player_Score has grown beyond that since.
    if (store.getInt("CurrentScore") < player_Score) {
        store.setInt("CurrentScore", player_Score);
        if (store.getInt(BestScoreName) < player_Score) store.setInt(BestScoreName, player_Score);
        showText(Obj_UI_Score, std::to_string(player_Score));
    }
    emitEvent("game_over", {{"score", player_Score}});
    PlayMultiLeds(lampSequences.AnimDemoPlayfield);
    lampSequences.Loop_AnimDemoPlayfield = true;
    // From here nudges do nothing, and on a table without the interface the plunger key can start
    // a new game.
    b_Game = false;
    tilt.calm();
    Stop_Pause_Mode();
    if (!Game_UI) return;
    if (!Game_UI->activeInHierarchy()) Game_UI->setActive(true);
    setUiPivotY(posGameUI(0));
    SceneObject* next = find("Button_Next_Lead");
    // Tables without the "Button_Next_Lead" object get the restart button selected instead.
    select(next ? next : button(2));
    if (Mobile_PauseAndCam) Mobile_PauseAndCam->setActive(false);
    if (Mobile_Cam_Txt) Mobile_Cam_Txt->setActive(false);
}

// ------------------------------------------------------------------ game

void Manager_Game::F_InsertCoin_GameStart() {
    if (!b_Pause) InsertCoin_GameStart();
    if (Game_UI) {
        setUiPivotY(posGameUI(0));
        select(nullptr);
    }
}

void Manager_Game::InsertCoin_GameStart() {
    emitEvent("game_start", {{"balls", Life}});
    // The stored balls are already part of Life, which onStart raised, so the store is emptied.
    settings().setInt("Extraball", 0);
    licznikdoreklamy += 1;
    settings().setInt("Licznikdoreklamy", licznikdoreklamy);
    display.LCD_Wait_Start_Game = false;
    lampSequences.Loop_AnimDemoPlayfield = false;
    Add_Info_To_Array(display.txt(14), 3.0f);
    b_Game = true;
    // Tells Init_All_Mission to do the full reset even if tmp_Life is not 0, as when a running
    // game is replaced. It must be cleared again at the end, or later calls would reset everything
    // as well.
    b_InsertCoin_GameStart = true;
    clearTable();
    resetGameCounters();
    // A tilt, or the block of the ball-out phases, ends with the game it was in.
    tilt.reset();
    tmp_Life = Life;
    // Followed at once by closing the ball, which sets the real starting value: 1 plus the stored
    // "Multiplier", so a stored 1 starts the game at x2.
    bonus.multiplier = 1;
    init_Param_After_Ball_Lost();
    // Destroys the balls on the table, so it has to come before serveAtSpawn.
    init_Param_After_Game_Over();
    if (obj_Skillshot_Mission) obj_Skillshot_Mission->sendMessage("Enable_Skillshot_Mission");
    serveAtSpawn();
    PlayMultiLeds(NewBallLedAnimation);
    b_InsertCoin_GameStart = false;
}

void Manager_Game::InitGame_GoToMainMenu() {
    b_Game = false;
    b_InsertCoin_GameStart = true;
    clearTable();
    tmp_Life = 0;
    resetGameCounters();
    // The stored value counts steps above x1: 0 gives 1, 3 gives 4.
    bonus.multiplier = addSaturated(settings().getInt("Multiplier"), 1);
    init_Param_After_Ball_Lost();
    init_Param_After_Game_Over();
    if (obj_Skillshot_Mission) obj_Skillshot_Mission->sendMessage("Disable_Skillshot_Mission");
    multiball.Multi_Ball = false;
    multiball.tmp_ReloadNumber = 0;
    multiball.Timer_Multi = 2.0f;
    if (camera_Movement) camera_Movement->Camera_MultiBall_Stop();
    tellMultiballMissionItEnded();
    multiball.Mission_Multi_Ball_Ended = false;
    b_InsertCoin_GameStart = false;
    Add_Info_To_Array(display.txt(4), 3.0f);
    // Once the 3 s text set above has run out, expireInfoText sees this flag and starts
    // alternating the attract texts.
    display.LCD_Wait_Start_Game = true;
    startRoutine(InitGameWaitForFrame(), "InitGameWaitForFrame");
}

platform::Routine Manager_Game::InitGameWaitForFrame() {
    // The idle camera and the lamp sequence start after the frame that did the resets.
    co_await platform::WaitForEndOfFrame{};
    if (camera_Movement) camera_Movement->PlayIdle();
    lampSequences.Loop_AnimDemoPlayfield = true;
    PlayMultiLeds(lampSequences.AnimDemoPlayfield);
}

void Manager_Game::newBall(Vec3 pos) {
    playOneShot(s_Load_Ball);
    // Without a template nothing is served, and nothing is counted.
    if (!ball) return;
    // The count goes up only for a ball that really exists; gamePlay takes it down by one for each
    // drained ball. The quaternion, w first, is no rotation.
    if (!ball->instantiate(world(), nullptr, pos, platform::Quat(1.0f, 0.0f, 0.0f, 0.0f))) return;
    Number_Of_Ball_On_Board += 1;
    emitEvent("ball_served", {{"ball", Ball_num + 1}, {"on_table", Number_Of_Ball_On_Board}});
}

// Game events for headless runs with --events (tests and tools watch them).
void Manager_Game::emitEvent(std::string_view type, const nlohmann::json& fields) {
    platform::EventLog& log = engine().events();
    // With no listener nothing is emitted, so callers need no test of their own.
    if (log.wanted()) log.emit(type, fields);
}

void Manager_Game::F_NewBall() {
    // The entry that respects a pause. Several F_ methods wrap their counterpart in this way,
    // while the counterpart itself does not look at b_Pause.
    if (!b_Pause) serveAtSpawn();
}

void Manager_Game::Add_Score(int addScore) {
    // Summed in a wider type so the cap is tested before anything can wrap: 999999990 plus 50
    // gives 999999999.
    const long long sum = static_cast<long long>(player_Score) + addScore;
    player_Score = sum >= kScoreCap ? kScoreCap : static_cast<int>(sum);
    emitEvent("score",
              {{"points", addScore}, {"score", player_Score}, {"bonus_hits", bonus.BONUS_Global_Hit_Counter}});
    // b_Txt_Info is true while no info text shows. Otherwise the score changes unseen, and
    // expireInfoText writes it when the text ends.
    if (display.b_Txt_Info) refreshScoreLines();
}

// This is the same addition runBallOutPhases makes at the end of the first phase; it does not
// clear the bonus, so each call adds it again.
void Manager_Game::Total_Ball_Score() { player_Score = addBonus(player_Score, bonus.tmp_Bonus_Score); }

void Manager_Game::Add_Info_To_Array(std::string inf, float Timer) { display.showInfo(inf, Timer); }

void Manager_Game::Add_Info_To_Timer(std::string inf) { display.showTimer(inf); }

// Called at the last drain, after the ball's bonus is closed but before it is in player_Score.
// With 50000 points and 12 hits x 100 x 2 it stores 52400, while player_Score stays 50000 until
// the first phase ends.
void Manager_Game::Save_Best_Score() {
    // What the total-score text will show.
    const int finalScore = addBonus(player_Score, bonus.tmp_Bonus_Score);
    platform::SettingsStore& store = settings();
    store.setInt("CurrentScore", finalScore);
    // The key test lets a first game of 0 points create the entry, which the comparison alone
    // would not do.
    if (!store.hasKey(BestScoreName) || store.getInt(BestScoreName) < finalScore) store.setInt(BestScoreName, finalScore);
    showText(Obj_UI_Score, std::to_string(finalScore));
}

void Manager_Game::init_Param_After_Game_Over() {
    b_ExtraBall = false;
    // The reset must precede giveBoughtSaver below, or it would wipe out the saver just given.
    ballSaver.reset();
    multiball.reset();
    destroyBalls();
    ballSaver.giveBoughtSaver();
    Flippers_Plunger_State_Tilt_Mode("Activate");
}

void Manager_Game::Init_All_Mission() {
    for (SceneObject* mission : findAllWithTag("Missions")) {
        mission->sendMessage("Mission_Intialisation_StartGame");
        // The full reset belongs to a game's start or end. gamePlay lowers tmp_Life to 0 before
        // calling here, and the start and menu paths set the flag.
        if (tmp_Life == 0 || b_InsertCoin_GameStart) {
            mission->sendMessage("InitLedMission");
            init_Param_After_Game_Over();
        }
    }
    // Missions start over unpaused, even if a tilt had paused them.
    Stop_Pause_Mode();
}

void Manager_Game::F_Init_All_Mission() {
    if (!b_Pause) Init_All_Mission();
}

void Manager_Game::Start_Pause_Mode(int KeepAlive) {
    for (size_t i = 0; i < obj_Managers.size(); ++i) {
        // The lists are registered fields and could differ in length, so the loop stops at the
        // shortest.
        if (i >= Missions_Index.size() || i >= pause_Mission.size()) break;
        // With KeepAlive 3, mission 3 goes on and the others pause.
        if (Missions_Index[i] != KeepAlive && pause_Mission[i]) pause_Mission[i]->Start_Pause_Mission();
    }
}

void Manager_Game::F_Start_Pause_Mode() {
    if (!b_Pause) Start_Pause_Mode(-1);
}

void Manager_Game::Stop_Pause_Mode() {
    for (const auto& p : pause_Mission)
        if (p) p->Stop_Pause_Mission();
}

void Manager_Game::F_Stop_Pause_Mode() {
    if (!b_Pause) Stop_Pause_Mode();
}

void Manager_Game::NewValueForUi(int value) {
    if (PosGameUI.size() < 4) PosGameUI.resize(4, 0.0f);
    // A nonzero value leaves entry 3 as it was. The pause and selection code compares the pivot
    // with these heights for equality, so the interface must be placed again after a change.
    if (value != 0) {
        PosGameUI[0] = -6.04f;
        PosGameUI[1] = -3.05f;
        PosGameUI[2] = 0.05f;
    } else {
        PosGameUI[0] = 14.0f;
        PosGameUI[1] = 22.0f;
        PosGameUI[2] = 0.0f;
        PosGameUI[3] = 34.0f;
    }
}

// ------------------------------------------------------------------ drain and modes

void Manager_Game::gamePlay(ObjectRef other) {
    // The count is lowered further down, so the event subtracts the ball itself: with two balls on
    // the table it reports 1.
    emitEvent("ball_drained", {{"on_table", Number_Of_Ball_On_Board - 1}});
    if (other) world().destroy(other.get());
    if (pivotCam) pivotCam->ChangeSmoothTimeWhenBallIsLost();
    // Done ahead of the early return below, so balls lost during the ball-out phases are counted
    // off too.
    Number_Of_Ball_On_Board -= 1;
    // One drain path at a time: a ball lost while the ball-out phases run (a
    // second ball, a debug ball) only leaves the table; the phases go on.
    if (ballOut.running()) return;

    // A multiball is over when one ball is left, not when the table is empty. Clearing the flag
    // makes the mission hear of it once.
    if (Number_Of_Ball_On_Board == 1 && multiball.Mission_Multi_Ball_Ended) {
        multiball.hideGate();
        if (camera_Movement) camera_Movement->Camera_MultiBall_Stop();
        tellMultiballMissionItEnded();
        multiball.Mission_Multi_Ball_Ended = false;
    }

    // The order of the branches is the rule: the saver goes before the extra ball, and a life is
    // lost only when neither applies and the table is empty. A saved ball keeps tmp_Life and
    // Ball_num.
    if (ballSaver.b_Ball_Saver && Number_Of_Ball_On_Board == 0) {
        PlayMultiLeds(BallSaverLedAnimation);
        // Switched now and switched back by runBallSaverTimers when the respawn time that save()
        // starts is over.
        multiball.switchLauncher();
        serveAtSpawn();
        Add_Info_To_Array(display.txt(10), 3.0f);
        ballSaver.save();
        playAsClip(ballSaver.a_BallSave);
    } else if (b_ExtraBall && Number_Of_Ball_On_Board == 0) {
        Add_Info_To_Array(display.txt(11), 3.0f);
        serveAtSpawn();
        // Used up by this one drain. The ball number stays, so the player repeats the same ball.
        b_ExtraBall = false;
        switchLamp(led_ExtraBall, false);
    } else if (Number_Of_Ball_On_Board >= 1) {
        // other balls are still in play
    } else if (Number_Of_Ball_On_Board == 0 && tmp_Life >= 2) {
        Add_Info_To_Array(display.txt(12), 3.0f);
        // From here ballOut.running() is true, and further drains leave through the early return
        // above.
        ballOut.start();
        playAsClip(ballOut.a_LoseBall);
        // Closes the bonus from this ball's hits; the phases started above read the result later,
        // in onUpdate.
        init_Param_After_Ball_Lost();
        tmp_Life -= 1;
        for (SceneObject* mission : findAllWithTag("Missions")) mission->sendMessage("Mission_Intialisation_AfterBallLost");
        PlayMultiLeds(GameOverLedAnimation);
        // Raised now, so the score line shows the new ball number as soon as the info texts are
        // over.
        Ball_num += 1;
        tilt.MobileNudge = false;
    } else {
        platform::SettingsStore& store = settings();
        // Power-ups last for one game. "Multiplier" must be cleared before
        // init_Param_After_Ball_Lost reads it, so the multiplier goes back to 1.
        store.setInt("Multiplier", 0);
        store.setInt("Kickback", 0);
        store.setInt("Ballsaver", 0);
        display.clearBallLine();
        Add_Info_To_Array(display.txt(13), 3.0f);
        ballOut.start();
        playAsClip(ballOut.a_LoseBall);
        init_Param_After_Ball_Lost();
        // Must come before Init_All_Mission, which does its full reset when it finds tmp_Life at
        // 0.
        tmp_Life -= 1;
        Init_All_Mission();
        PlayMultiLeds(GameOverLedAnimation);
        // Needs the closed bonus from init_Param_After_Ball_Lost, because it adds that to the
        // score it stores.
        Save_Best_Score();
        tilt.MobileNudge = false;
    }
}

void Manager_Game::init_Param_After_Ball_Lost() {
    // With nothing stored the next ball starts at x1. The saturated sum keeps a huge stored value
    // from wrapping.
    bonus.closeBall(addSaturated(settings().getInt("Multiplier"), 1));
    // Ends the dead state after a tilt; without a tilt the parts are simply told to be active.
    Flippers_Plunger_State_Tilt_Mode("Activate");
}

void Manager_Game::F_Mode_ExtraBall() {
    // A flag, not a count: a second award before the first is used adds nothing.
    b_ExtraBall = true;
    switchLamp(led_ExtraBall, true);
}

void Manager_Game::F_Mode_Ball_Saver_On(int value) { ballSaver.on(value); }

void Manager_Game::F_Mode_Ball_Saver_Off() { ballSaver.off(); }

void Manager_Game::F_Multiplier() {
    // award() raises the multiplier itself and returns true when the step is paid in points,
    // 1000000 by default; these go through Add_Score and so obey the cap.
    if (bonus.award()) Add_Score(bonus.Mulitplier_SuperBonus);
}

void Manager_Game::F_Mission_MultiBall(int index_Info, int nbr_of_Ball) {
    multiball.award(index_Info, nbr_of_Ball, camera_Movement.get());
}

void Manager_Game::F_Mode_MultiBall() { multiball.toggleServing(); }

void Manager_Game::InitObjAfterMultiball() { multiball.lowerAfterMission(); }

void Manager_Game::F_Ball_Saver_On() {
    // -1 asks for a saver without a time limit.
    if (!b_Pause) F_Mode_Ball_Saver_On(-1);
}

void Manager_Game::F_Ball_Saver_Off() {
    if (!b_Pause) F_Mode_Ball_Saver_Off();
}

void Manager_Game::F_ExtraBall() {
    if (!b_Pause) F_Mode_ExtraBall();
}

void Manager_Game::F_MultiBall() {
    if (!b_Pause) F_Mode_MultiBall();
}

// ------------------------------------------------------------------ tilt, nudge and pause

void Manager_Game::Shake_AddForce_ToBall(Vec3 Direction) {
    forEachTagged<playfield::Ball>("Ball", [&](auto& b) { b.Ball_Shake(Direction); });
}

void Manager_Game::Flippers_Plunger_State_Tilt_Mode(std::string State) {
    // Any text other than "Activate" switches the parts off. The plunger has its own pair of calls
    // for a tilt, apart from the F_Activate and F_Desactivate used by the pause.
    const bool activate = State == "Activate";
    forEachTagged<playfield::Flippers>("Flipper", [&](auto& f) {
        if (activate) f.F_Activate();
        else f.F_Desactivate();
    });
    forEachTagged<playfield::Spring_Launcher>("Plunger", [&](auto& p) {
        if (activate) p.F_Activate_After_Tilt();
        else p.Tilt_Mode();
    });
}

void Manager_Game::Pause_Game() {
    // Flipped first, so everything below works from the new state.
    b_Pause = !b_Pause;
    const bool pausing = b_Pause;
    emitEvent(pausing ? "paused" : "resumed", nlohmann::json::object());
    const auto startOrStopPause = [pausing](auto& camera) {
        if (pausing) camera.StartPauseMode();
        else camera.StopPauseMode();
    };
    forEachTagged<cameras::Camera_Movement>("MainCamera", startOrStopPause);
    forEachTagged<cameras::CameraSmoothFollow>("PivotCam", startOrStopPause);
    // Some parts are told to start or stop, while others, like the balls here, have a single call
    // for both directions. Those must be reached once on pausing and once on resuming, or they
    // fall out of step with b_Pause.
    forEachTagged<playfield::Ball>("Ball", [](auto& b) { b.Ball_Pause(); });
    forEachTagged<lamps::Manager_Led_Animation>("Leds_Groups", [](auto& g) { g.Pause_Anim(); });
    forEachTagged<missions::Pause_Mission>("Missions", [](auto& p) { p.Pause_Game(); });
    forEachTagged<missions::Anim_On_LCD>("Led_animation", [](auto& a) { a.Pause_Anim(); });
    forEachTagged<playfield::Flippers>("Flipper", [pausing](auto& f) {
        if (pausing) f.F_Pause_Start();
        else f.F_Pause_Stop();
    });
    forEachTagged<playfield::Spring_Launcher>("Plunger", [pausing](auto& p) {
        if (pausing) p.F_Desactivate();
        else p.F_Activate();
    });
    if (auto* blink = object().getComponent<lamps::Blink>()) blink->Pause_Blinking();
    // Hidden toys too: a figure that vanishes during the pause must wake with the rest.
    for (SceneObject* o : world().objects()) {
        // Walks the world's whole object list and checks the tag itself; objects about to be
        // destroyed are left out.
        if (!o->compareTag("AnimatedObject") || o->isPendingDestroy()) continue;
        if (auto* t = o->getComponent<playfield::Toys>()) t->Pause_Anim();
        if (auto* m = o->getComponent<playfield::movingObject>()) m->Pause_Anim();
    }
    forEachTagged<playfield::MultiBall>("Hole_Multi", [](auto& m) { m.F_Pause(); });
    forEachTagged<playfield::Hole>("Hole", [](auto& h) { h.F_Pause(); });
    forEachTagged<playfield::Spinner_Rotation>("spinner", [pausing](auto& s) {
        if (pausing) s.F_Pause_Start();
        else s.F_Pause_Stop();
    });
    if (sound) {
        if (pausing && sound->isPlaying()) sound->pause();
        else sound->unPause();
    }
}

void Manager_Game::F_Pause_Game() {
    // With the interface the key works only during a game; in the menu it does nothing. Without
    // the interface it is a plain toggle.
    if (Game_UI && b_Game) {
        bool show = false;
        // The pause button's visibility tells the direction: if it shows, play is running, so it
        // is hidden and the menu opens; if it is hidden, the menu closes and the button returns.
        if (!Mobile_PauseAndCam || Mobile_PauseAndCam->activeSelf()) {
            if (Mobile_PauseAndCam) Mobile_PauseAndCam->setActive(false);
            if (Mobile_Cam_Txt) Mobile_Cam_Txt->setActive(false);
            show = true;
        } else {
            Mobile_PauseAndCam->setActive(true);
            if (Mobile_Cam_Txt) Mobile_Cam_Txt->setActive(true);
        }
        Game_UI->setActive(show);
        // At the play height the interface goes to the pause height with the resume button
        // selected. From any other height it returns to the play height and the selection is
        // cleared.
        if (uiPivotY() != posGameUI(0)) {
            setUiPivotY(posGameUI(0));
            if (Game_UI->activeInHierarchy()) select(nullptr);
        } else {
            setUiPivotY(posGameUI(1));
            if (Game_UI->activeInHierarchy()) select(button(1));
        }
        Pause_Game();
    } else if (!Game_UI) {
        Pause_Game();
    }
}

void Manager_Game::SelectLastButton() {
    const std::optional<float> pivot = uiPivotY();
    if (!pivot) return;
    // Exact comparison works because the pivot is set from these same entries. The main menu
    // height selects the coin button, the pause height the resume button.
    if (*pivot == posGameUI(2)) select(button(0));
    if (*pivot == posGameUI(1)) select(button(1));
}

void Manager_Game::F_Quit_No() {
    // A toggle, so it resumes only when called from the paused state, where the quit question is
    // asked.
    Pause_Game();
    if (Game_UI) {
        setUiPivotY(posGameUI(0));
        select(nullptr);
    }
}

void Manager_Game::F_Quit_Yes() {
    // No separate resume is needed: clearTable, called inside, lifts a pause before it resets the
    // table.
    InitGame_GoToMainMenu();
    if (Game_UI) {
        setUiPivotY(posGameUI(2));
        if (Game_UI2) Game_UI2->setActive(true);
        select(button(0));
    }
}

}  // namespace table
