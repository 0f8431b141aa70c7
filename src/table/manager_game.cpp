#include "table/manager_game.h"

#include "cameras/camera_movement.h"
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
#include "platform/input/input.h"
#include "platform/scene/template.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "playfield/ball.h"
#include "playfield/flippers.h"
#include "playfield/hole.h"
#include "playfield/moving_object.h"
#include "playfield/multi_ball.h"
#include "playfield/spinner_rotation.h"
#include "playfield/spring_launcher.h"
#include "playfield/toys.h"
#include "table/manager_input_setting.h"

namespace table {

using platform::ObjectRef;
using platform::SceneObject;
using platform::Vec3;

namespace {
constexpr int kScoreCap = 999999999;

// The bonus is added past the score cap; it stops only where an int ends.
int addUncapped(int score, int bonus) {
    const long long sum = static_cast<long long>(score) + bonus;
    return sum > INT32_MAX ? INT32_MAX : (sum < INT32_MIN ? INT32_MIN : static_cast<int>(sum));
}
}  // namespace

PLATFORM_REGISTER(Manager_Game) {
    // Lamp groups read multiplier, b_ExtraBall and b_Ball_Saver by these
    // names and find the manager by "checkGlobalAnimationEnded".
    // game state
    b.field("b_Game", &Manager_Game::b_Game);
    b.field("b_Pause", &Manager_Game::b_Pause);
    b.field("b_InsertCoin_GameStart", &Manager_Game::b_InsertCoin_GameStart);
    b.field("LCD_Wait_Start_Game", &Manager_Game::LCD_Wait_Start_Game);
    b.field("count_LCD", &Manager_Game::count_LCD);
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
    b.field("multiplier", &Manager_Game::multiplier);
    b.field("Bonus_Base", &Manager_Game::Bonus_Base);
    b.field("Mulitplier_SuperBonus", &Manager_Game::Mulitplier_SuperBonus);
    b.field("BONUS_Global_Hit_Counter", &Manager_Game::BONUS_Global_Hit_Counter);
    b.field("tmp_Multiplier", &Manager_Game::tmp_Multiplier);
    b.field("tmp_BONUS_Global_Hit_Counter", &Manager_Game::tmp_BONUS_Global_Hit_Counter);
    b.field("tmp_Bonus_Score", &Manager_Game::tmp_Bonus_Score);
    b.field("obj_Multiplier_Leds", &Manager_Game::obj_Multiplier_Leds);
    b.field("led_Multiplier_Renderer", &Manager_Game::led_Multiplier_Renderer);
    // info text and labels
    b.field("Gui_Txt_Score", &Manager_Game::Gui_Txt_Score);
    b.field("Gui_Txt_Info_Ball", &Manager_Game::Gui_Txt_Info_Ball);
    b.field("Gui_Txt_Timer", &Manager_Game::Gui_Txt_Timer);
    b.field("Txt_Game", &Manager_Game::Txt_Game);
    b.field("tmp_Time", &Manager_Game::tmp_Time);
    b.field("TimeBetweenTwoInfo", &Manager_Game::TimeBetweenTwoInfo);
    b.field("b_Txt_Info", &Manager_Game::b_Txt_Info);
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
    b.field("Time_Ballout_Part_1_BallOut", &Manager_Game::Time_Ballout_Part_1_BallOut);
    b.field("tmp_Ballout_Time", &Manager_Game::tmp_Ballout_Time);
    b.field("b_Ballout_Part_1", &Manager_Game::b_Ballout_Part_1);
    b.field("Time_Ballout_Part_2_Bonus", &Manager_Game::Time_Ballout_Part_2_Bonus);
    b.field("tmp_Ballout_Time_2", &Manager_Game::tmp_Ballout_Time_2);
    b.field("b_Ballout_Part_2", &Manager_Game::b_Ballout_Part_2);
    b.field("Time_Ballout_Part_3_TotalScore", &Manager_Game::Time_Ballout_Part_3_TotalScore);
    b.field("tmp_Ballout_Time_3", &Manager_Game::tmp_Ballout_Time_3);
    b.field("b_Ballout_Part_3", &Manager_Game::b_Ballout_Part_3);
    b.field("a_LoseBall", &Manager_Game::a_LoseBall);
    b.field("a_Bonus_Screen", &Manager_Game::a_Bonus_Screen);
    b.field("GameOverLedAnimation", &Manager_Game::GameOverLedAnimation);
    b.field("NewBallLedAnimation", &Manager_Game::NewBallLedAnimation);
    b.field("BallSaverLedAnimation", &Manager_Game::BallSaverLedAnimation);
    // ball saver
    b.field("b_Ball_Saver", &Manager_Game::b_Ball_Saver);
    b.field("StartGameWithBallSaver", &Manager_Game::StartGameWithBallSaver);
    b.field("StartDuration", &Manager_Game::StartDuration);
    b.field("Timer_Ball_Saver", &Manager_Game::Timer_Ball_Saver);
    b.field("tmp_Ball_Saver", &Manager_Game::tmp_Ball_Saver);
    b.field("b_Timer_Ball_Saver", &Manager_Game::b_Timer_Ball_Saver);
    b.field("b_Respawn_Timer_Ball_Saver", &Manager_Game::b_Respawn_Timer_Ball_Saver);
    b.field("Respawn_Timer_BallSaver", &Manager_Game::Respawn_Timer_BallSaver);
    b.field("obj_Led_Ball_Saver", &Manager_Game::obj_Led_Ball_Saver);
    b.field("led_Ball_Saver_Renderer", &Manager_Game::led_Ball_Saver_Renderer);
    b.field("a_BallSave", &Manager_Game::a_BallSave);
    // extra ball
    b.field("b_ExtraBall", &Manager_Game::b_ExtraBall);
    b.field("obj_Led_ExtraBall", &Manager_Game::obj_Led_ExtraBall);
    b.field("led_ExtraBall", &Manager_Game::led_ExtraBall);
    // multiball
    b.field("obj_Launcher_MultiBall", &Manager_Game::obj_Launcher_MultiBall);
    b.field("multiBall", &Manager_Game::multiBall);
    b.field("Gatemultiball", &Manager_Game::Gatemultiball);
    b.field("Multi_Ball", &Manager_Game::Multi_Ball);
    b.field("ReloadNumber", &Manager_Game::ReloadNumber);
    b.field("tmp_ReloadNumber", &Manager_Game::tmp_ReloadNumber);
    b.field("Timer_Multi", &Manager_Game::Timer_Multi);
    b.field("tmp_index_Info", &Manager_Game::tmp_index_Info);
    b.field("Mission_Multi_Ball_Ended", &Manager_Game::Mission_Multi_Ball_Ended);
    b.field("TimeToWaitBeforeMultiBallStart", &Manager_Game::TimeToWaitBeforeMultiBallStart);
    b.field("TimeToWaitMulti", &Manager_Game::TimeToWaitMulti);
    b.field("TimerMultiBall", &Manager_Game::TimerMultiBall);
    b.field("Deactivate_Obj", &Manager_Game::Deactivate_Obj);
    b.field("Deactivate_Obj_WhenMultIsFinished", &Manager_Game::Deactivate_Obj_WhenMultIsFinished);
    // tilt and nudge
    b.field("b_Tilt", &Manager_Game::b_Tilt);
    b.field("MinTimeTilt", &Manager_Game::MinTimeTilt);
    b.field("Tilt_Timer", &Manager_Game::Tilt_Timer);
    b.field("s_Warning", &Manager_Game::s_Warning);
    b.field("s_Tilt", &Manager_Game::s_Tilt);
    b.field("MobileNudge", &Manager_Game::MobileNudge);
    b.field("b_touch_TiltLeft", &Manager_Game::b_touch_TiltLeft);
    b.field("b_touch_TiltRight", &Manager_Game::b_touch_TiltRight);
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

Manager_Game::Manager_Game() : Txt_Game(17), btn_UI(3), PosGameUI(4, 0.0f) {}

Manager_Game::~Manager_Game() = default;

// ------------------------------------------------------------------ helpers

const std::string& Manager_Game::txt(size_t index) const {
    static const std::string empty;
    return index < Txt_Game.size() ? Txt_Game[index] : empty;
}

float Manager_Game::posGameUI(size_t index) const { return index < PosGameUI.size() ? PosGameUI[index] : 0.0f; }

SceneObject* Manager_Game::button(size_t index) const { return index < btn_UI.size() ? btn_UI[index].get() : nullptr; }

void Manager_Game::setLabel(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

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

void Manager_Game::playAsClip(const std::shared_ptr<platform::AudioClip>& clip) {
    if (!clip || !sound) return;
    sound->clip = clip;
    sound->play();
}

bool Manager_Game::keyDown(const std::string& binding) const {
    return bindingDown(input(), binding, _GetButton);
}

void Manager_Game::refreshScoreLines() {
    setLabel(Gui_Txt_Score, txt(2) + std::to_string(player_Score));
    setLabel(Gui_Txt_Info_Ball, txt(3) + std::to_string(Ball_num + 1));
}

void Manager_Game::serveAtSpawn() {
    if (spawnBall) newBall(spawnBall->position());
}

void Manager_Game::destroyBalls() {
    for (SceneObject* o : findAllWithTag("Ball")) world().destroy(o);
}

void Manager_Game::clearTable() {
    if (b_Pause) Pause_Game();
    destroyBalls();
    forEachTagged<missions::Anim_On_LCD>("Led_animation", [](auto& anim) { anim.DestoyAnimGameobject(); });
    Init_All_Mission();
    forEachTagged<playfield::Flippers>("Flipper", [](auto& f) { f.F_Activate(); });
    forEachTagged<playfield::Spring_Launcher>("Plunger", [](auto& p) { p.F_Activate(); });
}

void Manager_Game::resetGameCounters() {
    player_Score = 0;
    Ball_num = 0;
    Number_Of_Ball_On_Board = 0;
    tmp_Ballout_Time = tmp_Ballout_Time_2 = tmp_Ballout_Time_3 = 0.0f;
    BONUS_Global_Hit_Counter = 0;
    b_Ballout_Part_1 = b_Ballout_Part_2 = b_Ballout_Part_3 = true;
}

void Manager_Game::sendToAll(const std::vector<ObjectRef>& objects, const char* message) {
    for (const ObjectRef& o : objects)
        if (o) o->sendMessage(message);
}

void Manager_Game::tellMultiballMissionItEnded() {
    if (tmp_index_Info == -1) return;
    for (size_t i = 0; i < Missions_Index.size(); ++i)
        if (Missions_Index[i] == tmp_index_Info && i < obj_Managers.size() && obj_Managers[i])
            obj_Managers[i]->sendMessage("Mode_MultiBall_Ended");
}

void Manager_Game::setLamp(const platform::Ref<lamps::ChangeSpriteRenderer>& lamp, bool on) {
    if (!lamp) return;
    if (on) lamp->F_ChangeSprite_On();
    else lamp->F_ChangeSprite_Off();
}

// ------------------------------------------------------------------ before the first frame

void Manager_Game::onStart() {
    platform::SettingsStore& store = settings();
    if (Gatemultiball) Gatemultiball->setActive(false);
    Life += store.getInt("Extraball");
    const int coins = store.getInt("Coins");
    if (coins >= 100) leaderboards::PlayGamesScript::UnlockAchievement(store, leaderboards::GPGSIds::achievement_ritch_man);
    if (coins >= 500)
        leaderboards::PlayGamesScript::UnlockAchievement(store, leaderboards::GPGSIds::achievement_real_treasure);

    manager_Input_Setting = object().getComponent<Manager_Input_Setting>();

    auto takeLabel = [this](const char* name, platform::Ref<platform::Text>& into) {
        if (SceneObject* o = find(name))
            if (auto* t = o->getComponent<platform::Text>()) into = t;
    };
    takeLabel("txt_Timer", Gui_Txt_Timer);
    takeLabel("txt_Ball", Gui_Txt_Info_Ball);
    takeLabel("txt_Score", Gui_Txt_Score);
    setLabel(Gui_Txt_Score, txt(15));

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
        if (btn_UI.size() < 3) btn_UI.resize(3);
        btn_UI[0] = find("btn_InsertCoin");
        btn_UI[1] = find("btn_Resume_Game");
        btn_UI[2] = find("btn_Restart_Yes");
        if (selectedControl()) select(button(0));
        takeLabel("Txt_Best_Score_1", Obj_UI_BestScore);
        takeLabel("Txt_Game_Score_1", Obj_UI_Score);
        setLabel(Obj_UI_BestScore, std::to_string(store.getInt(BestScoreName)));
    }

    forEachTagged<cameras::Camera_Movement>("MainCamera", [this](auto& c) { camera_Movement = &c; });

    if (obj_Launcher_MultiBall) multiBall = obj_Launcher_MultiBall->getComponent<playfield::MultiBall>();
    sound = object().getComponent<platform::AudioSource>();

    if (!spawnBall) spawnBall = find("Plunger_Spawn");

    spring_Launcher.clear();
    for (SceneObject* o : findAllWithTag("Plunger")) spring_Launcher.emplace_back(o->getComponent<playfield::Spring_Launcher>());

    obj_Managers.clear();
    Missions_Index.clear();
    pause_Mission.clear();
    for (SceneObject* o : findAllWithTag("Missions")) {
        obj_Managers.emplace_back(o);
        auto* index = o->getComponent<missions::MissionIndex>();
        Missions_Index.push_back(index ? index->mission_Index : -1);
        pause_Mission.emplace_back(o->getComponent<missions::Pause_Mission>());
    }

    if (obj_Led_ExtraBall) led_ExtraBall = obj_Led_ExtraBall->getComponent<lamps::ChangeSpriteRenderer>();
    if (obj_Led_Ball_Saver) led_Ball_Saver_Renderer = obj_Led_Ball_Saver->getComponent<lamps::ChangeSpriteRenderer>();
    if (!obj_Multiplier_Leds.empty()) {
        led_Multiplier_Renderer.clear();
        for (const ObjectRef& o : obj_Multiplier_Leds)
            led_Multiplier_Renderer.emplace_back(o ? o->getComponent<lamps::ChangeSpriteRenderer>() : nullptr);
    }

    lampSequences.prepare(world());
    tmp_ReloadNumber = ReloadNumber;
    if (SceneObject* o = find("Pivot_Cam")) pivotCam = o->getComponent<cameras::CameraSmoothFollow>();
    startRoutine(WaitToInit(), "WaitToInit");
}

platform::Routine Manager_Game::WaitToInit() {
    co_await platform::WaitForEndOfFrame{};
    if (lampSequences.Loop_AnimDemoPlayfield) PlayMultiLeds(lampSequences.AnimDemoPlayfield);
}

// ------------------------------------------------------------------ every frame

void Manager_Game::onUpdate() {
    StartGameWithBallSaver = settings().getInt("Ballsaver") > 0;

    // Interface keys work while paused, so the menu can be reached.
    if (manager_Input_Setting) {
        const Manager_Input_Setting& keys = *manager_Input_Setting;
        const bool navigable = Game_UI && Game_UI->activeInHierarchy() && !selectedControl();
        const float horizontal = input().getAxisRaw("Horizontal");
        if (navigable && (horizontal == -1.0f || horizontal == 1.0f || keyDown(keys.Plunger))) SelectLastButton();
        if (keyDown(keys.Pause_Game)) F_Pause_Game();
        if (keyDown(keys.Change_Camera) && camera_Movement) camera_Movement->Selected_Cam();
    }
    if (b_Pause) return;

    if (!Game_UI && manager_Input_Setting && keyDown(manager_Input_Setting->Plunger) && !b_Game) F_InsertCoin_GameStart();

    detectTouchNudges();

    if (b_Tilt == 1) {
        Tilt_Timer = platform::moveTowards(Tilt_Timer, MinTimeTilt, time().deltaTime);
        if (Tilt_Timer == MinTimeTilt) {
            Tilt_Timer = 0.0f;
            b_Tilt = 0;
        }
    }

    const Manager_Input_Setting* keys = manager_Input_Setting.get();
    nudge(keys && keyDown(keys->Shake_Right), &b_touch_TiltRight, 1, Vec3(-1, 0, 0));
    nudge(keys && keyDown(keys->Shake_Left), &b_touch_TiltLeft, 2, Vec3(1, 0, 0));
    nudge(keys && keyDown(keys->Shake_Up), nullptr, 3, Vec3(0, 0, 1));

    expireInfoText();
    serveMultiball();
    runBallSaverTimers();
    runMultiballDelay();
    runBallOutPhases();
}

void Manager_Game::detectTouchNudges() {
    if (!b_Game || !MobileNudge) return;
    const platform::Input& in = input();
    const float w = static_cast<float>(in.screenWidth());
    const float h = static_cast<float>(in.screenHeight());
    for (const platform::Touch& t : in.touches()) {
        if (t.phase != platform::TouchPhase::Began || b_Tilt > 1) continue;
        const platform::Vec2 p = t.position;
        const bool inBand = p.y > 0.6f * h && p.y < 0.8f * h;
        if (!inBand) continue;
        if (p.x < 0.5f * w) b_touch_TiltLeft = true;
        if (p.x > 0.5f * w) b_touch_TiltRight = true;
    }
}

void Manager_Game::nudge(bool keyTriggered, bool* touchFlag, int shake, Vec3 push) {
    if (!b_Game) return;
    if (!keyTriggered && !(touchFlag && *touchFlag)) return;
    if (b_Tilt == 0) {
        if (Gui_Txt_Score) Add_Info_To_Array(txt(1), 1.0f);
        playOneShot(s_Warning);
        if (camera_Movement) camera_Movement->Shake_Cam(shake);
        Shake_AddForce_ToBall(push);
        b_Tilt = 1;
        Tilt_Timer = 0.0f;
        if (touchFlag) *touchFlag = false;
    } else if (b_Tilt == 1) {
        tilt(shake);
        if (touchFlag) *touchFlag = false;
    }
}

void Manager_Game::tilt(int shake) {
    Start_Pause_Mode(-1);
    if (camera_Movement) camera_Movement->Shake_Cam(shake);
    playOneShot(s_Tilt);
    if (Gui_Txt_Score) Add_Info_To_Array(txt(0), 3.0f);
    Tilt_Timer = 0.0f;
    b_Tilt = 2;
    F_Mode_Ball_Saver_Off();
    b_ExtraBall = false;
    setLamp(led_ExtraBall, false);
    Flippers_Plunger_State_Tilt_Mode("Desactivate");
}

void Manager_Game::expireInfoText() {
    if (b_Txt_Info) return;
    tmp_Time = platform::moveTowards(tmp_Time, TimeBetweenTwoInfo, time().deltaTime);
    if (tmp_Time != TimeBetweenTwoInfo) return;
    b_Txt_Info = true;
    tmp_Time = 0.0f;
    if (LCD_Wait_Start_Game) {
        if (count_LCD == 0) Add_Info_To_Array(txt(16) + "\n" + std::to_string(settings().getInt(BestScoreName)), 3.0f);
        else Add_Info_To_Array(txt(4), 3.0f);
        count_LCD = (count_LCD + 1) % 2;
    } else if (tmp_Life > 0) {
        refreshScoreLines();
    } else {
        setLabel(Gui_Txt_Score, txt(4));
    }
}

void Manager_Game::serveMultiball() {
    if (!Multi_Ball) return;
    if (Number_Of_Ball_On_Board <= 2 && Timer_Multi > 1.0f && tmp_ReloadNumber >= 1) {
        serveAtSpawn();
        Timer_Multi = 0.0f;
        tmp_ReloadNumber -= 1;
    }
    Timer_Multi += time().deltaTime;
    if (Timer_Multi > 1.0f && tmp_ReloadNumber == 0) F_Mode_MultiBall();
}

void Manager_Game::runBallSaverTimers() {
    const float dt = time().deltaTime;
    if (b_Respawn_Timer_Ball_Saver) {
        Respawn_Timer_BallSaver = platform::moveTowards(Respawn_Timer_BallSaver, 1.0f, dt);
        if (Respawn_Timer_BallSaver == 1.0f) {
            b_Respawn_Timer_Ball_Saver = false;
            if (multiBall) multiBall->KickBack_MultiOnOff();
        }
    }
    if (b_Timer_Ball_Saver) {
        tmp_Ball_Saver = platform::moveTowards(tmp_Ball_Saver, Timer_Ball_Saver, dt);
        if (tmp_Ball_Saver == Timer_Ball_Saver) {
            b_Timer_Ball_Saver = false;
            tmp_Ball_Saver = 0.0f;
            F_Mode_Ball_Saver_Off();
        }
    }
}

void Manager_Game::runMultiballDelay() {
    if (!TimeToWaitBeforeMultiBallStart) return;
    TimerMultiBall = platform::moveTowards(TimerMultiBall, TimeToWaitMulti, time().deltaTime);
    if (TimerMultiBall == TimeToWaitMulti) {
        TimerMultiBall = 0.0f;
        TimeToWaitBeforeMultiBallStart = false;
        F_Mode_MultiBall();
    }
}

void Manager_Game::runBallOutPhases() {
    const float dt = time().deltaTime;
    if (!b_Ballout_Part_1) {
        b_Tilt = 2;
        for (const auto& launcher : spring_Launcher)
            if (launcher) launcher->F_Desactivate();
        if (obj_Skillshot_Mission) obj_Skillshot_Mission->sendMessage("Disable_Skillshot_Mission");
        tmp_Ballout_Time = platform::moveTowards(tmp_Ballout_Time, Time_Ballout_Part_1_BallOut, dt);
        if (tmp_Ballout_Time == Time_Ballout_Part_1_BallOut) {
            playAsClip(a_Bonus_Screen);
            tmp_Ballout_Time = 0.0f;
            b_Ballout_Part_2 = false;
            b_Ballout_Part_1 = true;
            Add_Info_To_Array(txt(5) + "\n" + std::to_string(tmp_BONUS_Global_Hit_Counter) + txt(6) +
                                  std::to_string(Bonus_Base) + " x \n" + std::to_string(tmp_Multiplier) + txt(7),
                              Time_Ballout_Part_2_Bonus);
            // The bonus is not capped: only Add_Score is.
            player_Score = addUncapped(player_Score, tmp_Bonus_Score);
        }
    }
    if (!b_Ballout_Part_2) {
        tmp_Ballout_Time_2 = platform::moveTowards(tmp_Ballout_Time_2, Time_Ballout_Part_2_Bonus, dt);
        if (tmp_Ballout_Time_2 == Time_Ballout_Part_2_Bonus) {
            tmp_Ballout_Time_2 = 0.0f;
            b_Ballout_Part_2 = true;
            b_Ballout_Part_3 = false;
            Add_Info_To_Array(txt(8) + "\n" + std::to_string(player_Score), Time_Ballout_Part_3_TotalScore);
        }
    }
    if (!b_Ballout_Part_3) {
        tmp_Ballout_Time_3 = platform::moveTowards(tmp_Ballout_Time_3, Time_Ballout_Part_3_TotalScore, dt);
        if (tmp_Ballout_Time_3 == Time_Ballout_Part_3_TotalScore) {
            tmp_Ballout_Time_3 = 0.0f;
            b_Ballout_Part_3 = true;
            if (tmp_Life >= 1) {
                PlayMultiLeds(NewBallLedAnimation);
                serveAtSpawn();
                if (StartGameWithBallSaver) F_Mode_Ball_Saver_On(StartDuration);
                Add_Info_To_Array(txt(9), 2.0f);
                b_Tilt = 0;
                if (obj_Skillshot_Mission) obj_Skillshot_Mission->sendMessage("Enable_Skillshot_Mission");
                Stop_Pause_Mode();
            } else {
                endOfGame();
            }
        }
    }
}

void Manager_Game::endOfGame() {
    emitEvent("game_over", {{"score", player_Score}});
    PlayMultiLeds(lampSequences.AnimDemoPlayfield);
    lampSequences.Loop_AnimDemoPlayfield = true;
    b_Game = false;
    b_Tilt = 0;
    Stop_Pause_Mode();
    if (!Game_UI) return;
    if (!Game_UI->activeInHierarchy()) Game_UI->setActive(true);
    setUiPivotY(posGameUI(0));
    SceneObject* next = find("Button_Next_Lead");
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
    settings().setInt("Extraball", 0);
    licznikdoreklamy += 1;
    settings().setInt("Licznikdoreklamy", licznikdoreklamy);
    LCD_Wait_Start_Game = false;
    lampSequences.Loop_AnimDemoPlayfield = false;
    Add_Info_To_Array(txt(14), 3.0f);
    b_Game = true;
    b_InsertCoin_GameStart = true;
    clearTable();
    resetGameCounters();
    tmp_Life = Life;
    multiplier = 1;
    init_Param_After_Ball_Lost();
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
    forEachTagged<playfield::Hole>("Hole", [](auto& hole) { hole.initHole(); });
    forEachTagged<playfield::MultiBall>("Hole_Multi", [](auto& launcher) { launcher.initHole(); });
    tmp_Life = 0;
    resetGameCounters();
    multiplier = settings().getInt("Multiplier") + 1;
    init_Param_After_Ball_Lost();
    init_Param_After_Game_Over();
    if (obj_Skillshot_Mission) obj_Skillshot_Mission->sendMessage("Disable_Skillshot_Mission");
    Multi_Ball = false;
    tmp_ReloadNumber = 0;
    Timer_Multi = 2.0f;
    if (camera_Movement) camera_Movement->Camera_MultiBall_Stop();
    tellMultiballMissionItEnded();
    Mission_Multi_Ball_Ended = false;
    b_InsertCoin_GameStart = false;
    Add_Info_To_Array(txt(4), 3.0f);
    LCD_Wait_Start_Game = true;
    startRoutine(InitGameWaitForFrame(), "InitGameWaitForFrame");
}

platform::Routine Manager_Game::InitGameWaitForFrame() {
    co_await platform::WaitForEndOfFrame{};
    if (camera_Movement) camera_Movement->PlayIdle();
    lampSequences.Loop_AnimDemoPlayfield = true;
    PlayMultiLeds(lampSequences.AnimDemoPlayfield);
}

void Manager_Game::newBall(Vec3 pos) {
    playOneShot(s_Load_Ball);
    // Without a template nothing is served, and nothing is counted.
    if (!ball) return;
    if (!ball->instantiate(world(), nullptr, pos, platform::Quat(1.0f, 0.0f, 0.0f, 0.0f))) return;
    Number_Of_Ball_On_Board += 1;
    emitEvent("ball_served", {{"ball", Ball_num + 1}, {"on_table", Number_Of_Ball_On_Board}});
}

// Game events for headless runs with --events (tests and tools watch them).
void Manager_Game::emitEvent(std::string_view type, const nlohmann::json& fields) {
    platform::EventLog& log = engine().events();
    if (log.wanted()) log.emit(type, fields);
}

void Manager_Game::F_NewBall() {
    if (!b_Pause) serveAtSpawn();
}

void Manager_Game::Add_Score(int addScore) {
    const long long sum = static_cast<long long>(player_Score) + addScore;
    player_Score = sum >= kScoreCap ? kScoreCap : static_cast<int>(sum);
    emitEvent("score", {{"points", addScore}, {"score", player_Score}, {"bonus_hits", BONUS_Global_Hit_Counter}});
    if (b_Txt_Info) refreshScoreLines();
}

void Manager_Game::Total_Ball_Score() { player_Score = addUncapped(player_Score, tmp_Bonus_Score); }

void Manager_Game::Add_Info_To_Array(std::string inf, float Timer) {
    setLabel(Gui_Txt_Score, inf);
    setLabel(Gui_Txt_Info_Ball, "");
    tmp_Time = 0.0f;
    TimeBetweenTwoInfo = Timer;
    b_Txt_Info = false;
}

void Manager_Game::Add_Info_To_Timer(std::string inf) { setLabel(Gui_Txt_Timer, inf); }

void Manager_Game::Save_Best_Score() {
    const int finalScore = addUncapped(player_Score, tmp_Bonus_Score);
    platform::SettingsStore& store = settings();
    store.setInt("CurrentScore", finalScore);
    if (!store.hasKey(BestScoreName) || store.getInt(BestScoreName) < finalScore) store.setInt(BestScoreName, finalScore);
    setLabel(Obj_UI_Score, std::to_string(finalScore));
}

void Manager_Game::init_Param_After_Game_Over() {
    Multi_Ball = false;
    Mission_Multi_Ball_Ended = false;
    b_ExtraBall = false;
    b_Ball_Saver = false;
    b_Respawn_Timer_Ball_Saver = false;
    tmp_Ball_Saver = 0.0f;
    b_Timer_Ball_Saver = false;
    sendToAll(Deactivate_Obj, "Desactivate_Object");
    sendToAll(Deactivate_Obj_WhenMultIsFinished, "Desactivate_Object");
    destroyBalls();
    if (StartGameWithBallSaver) F_Mode_Ball_Saver_On(StartDuration);
    Flippers_Plunger_State_Tilt_Mode("Activate");
}

void Manager_Game::Init_All_Mission() {
    for (SceneObject* mission : findAllWithTag("Missions")) {
        mission->sendMessage("Mission_Intialisation_StartGame");
        if (tmp_Life == 0 || b_InsertCoin_GameStart) {
            mission->sendMessage("InitLedMission");
            init_Param_After_Game_Over();
        }
    }
    Stop_Pause_Mode();
}

void Manager_Game::F_Init_All_Mission() {
    if (!b_Pause) Init_All_Mission();
}

void Manager_Game::Start_Pause_Mode(int KeepAlive) {
    for (size_t i = 0; i < obj_Managers.size(); ++i) {
        if (i >= Missions_Index.size() || i >= pause_Mission.size()) break;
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
    emitEvent("ball_drained", {{"on_table", Number_Of_Ball_On_Board - 1}});
    if (other) world().destroy(other.get());
    if (pivotCam) pivotCam->ChangeSmoothTimeWhenBallIsLost();
    Number_Of_Ball_On_Board -= 1;

    if (Number_Of_Ball_On_Board == 1 && Mission_Multi_Ball_Ended) {
        if (Gatemultiball) Gatemultiball->setActive(false);
        if (camera_Movement) camera_Movement->Camera_MultiBall_Stop();
        tellMultiballMissionItEnded();
        Mission_Multi_Ball_Ended = false;
    }

    if (b_Ball_Saver && Number_Of_Ball_On_Board == 0) {
        PlayMultiLeds(BallSaverLedAnimation);
        if (multiBall) multiBall->KickBack_MultiOnOff();
        serveAtSpawn();
        Add_Info_To_Array(txt(10), 3.0f);
        Respawn_Timer_BallSaver = 0.0f;
        b_Respawn_Timer_Ball_Saver = true;
        b_Ball_Saver = false;
        setLamp(led_Ball_Saver_Renderer, false);
        playAsClip(a_BallSave);
    } else if (b_ExtraBall && Number_Of_Ball_On_Board == 0) {
        Add_Info_To_Array(txt(11), 3.0f);
        serveAtSpawn();
        b_ExtraBall = false;
        setLamp(led_ExtraBall, false);
    } else if (Number_Of_Ball_On_Board >= 1) {
        // other balls are still in play
    } else if (Number_Of_Ball_On_Board == 0 && tmp_Life >= 2) {
        Add_Info_To_Array(txt(12), 3.0f);
        b_Ballout_Part_1 = false;
        playAsClip(a_LoseBall);
        init_Param_After_Ball_Lost();
        tmp_Life -= 1;
        for (SceneObject* mission : findAllWithTag("Missions")) mission->sendMessage("Mission_Intialisation_AfterBallLost");
        PlayMultiLeds(GameOverLedAnimation);
        Ball_num += 1;
        MobileNudge = false;
    } else {
        platform::SettingsStore& store = settings();
        store.setInt("Multiplier", 0);
        store.setInt("Kickback", 0);
        store.setInt("Ballsaver", 0);
        setLabel(Gui_Txt_Info_Ball, "");
        Add_Info_To_Array(txt(13), 3.0f);
        b_Ballout_Part_1 = false;
        playAsClip(a_LoseBall);
        init_Param_After_Ball_Lost();
        tmp_Life -= 1;
        Init_All_Mission();
        PlayMultiLeds(GameOverLedAnimation);
        Save_Best_Score();
        MobileNudge = false;
    }
}

void Manager_Game::init_Param_After_Ball_Lost() {
    if (multiplier > 10) multiplier = 10;
    tmp_Multiplier = multiplier;
    tmp_BONUS_Global_Hit_Counter = BONUS_Global_Hit_Counter;
    BONUS_Global_Hit_Counter = 0;
    // 32-bit product, wrapping as the table's integers do.
    tmp_Bonus_Score = static_cast<int>(static_cast<uint32_t>(tmp_BONUS_Global_Hit_Counter) *
                                       static_cast<uint32_t>(Bonus_Base) * static_cast<uint32_t>(tmp_Multiplier));
    multiplier = settings().getInt("Multiplier") + 1;
    if (!obj_Multiplier_Leds.empty())
        for (const auto& lamp : led_Multiplier_Renderer) setLamp(lamp, false);
    Flippers_Plunger_State_Tilt_Mode("Activate");
}

void Manager_Game::F_Mode_ExtraBall() {
    b_ExtraBall = true;
    setLamp(led_ExtraBall, true);
}

void Manager_Game::F_Mode_Ball_Saver_On(int value) {
    Timer_Ball_Saver = static_cast<float>(value);
    tmp_Ball_Saver = 0.0f;
    if (value != -1) b_Timer_Ball_Saver = true;
    b_Ball_Saver = true;
    setLamp(led_Ball_Saver_Renderer, true);
}

void Manager_Game::F_Mode_Ball_Saver_Off() {
    b_Ball_Saver = false;
    b_Timer_Ball_Saver = false;
    Timer_Ball_Saver = 0.0f;
    tmp_Ball_Saver = 0.0f;
    setLamp(led_Ball_Saver_Renderer, false);
}

void Manager_Game::F_Multiplier() {
    const bool lamps = !obj_Multiplier_Leds.empty();
    if (multiplier == 1) {
        multiplier = 2;
        if (lamps && !led_Multiplier_Renderer.empty()) setLamp(led_Multiplier_Renderer[0], true);
    } else if (multiplier <= 9) {
        const size_t lamp = static_cast<size_t>(multiplier / 2);
        // A table with fewer lamps than steps just shows less.
        if (lamps && lamp < led_Multiplier_Renderer.size()) setLamp(led_Multiplier_Renderer[lamp], true);
        multiplier += 2;
    } else {
        Add_Score(Mulitplier_SuperBonus);
        if (multiplier == 10) multiplier = 12;
    }
}

void Manager_Game::F_Mission_MultiBall(int index_Info, int nbr_of_Ball) {
    ReloadNumber = tmp_ReloadNumber = nbr_of_Ball;
    tmp_index_Info = index_Info;
    if (camera_Movement) camera_Movement->Camera_MultiBall_Start();
    TimeToWaitBeforeMultiBallStart = true;
    sendToAll(Deactivate_Obj, "Activate_Object");
    sendToAll(Deactivate_Obj_WhenMultIsFinished, "Activate_Object");
}

void Manager_Game::F_Mode_MultiBall() {
    if (!Multi_Ball) {
        Multi_Ball = true;
        if (multiBall) multiBall->KickBack_MultiOnOff();
        if (Gatemultiball) Gatemultiball->setActive(true);
    } else {
        Multi_Ball = false;
        tmp_ReloadNumber = ReloadNumber;
        if (multiBall) multiBall->KickBack_MultiOnOff();
        Mission_Multi_Ball_Ended = true;
        sendToAll(Deactivate_Obj, "Desactivate_Object");
    }
}

void Manager_Game::InitObjAfterMultiball() { sendToAll(Deactivate_Obj_WhenMultIsFinished, "Desactivate_Object"); }

void Manager_Game::F_Ball_Saver_On() {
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
    b_Pause = !b_Pause;
    const bool pausing = b_Pause;
    const auto startOrStopPause = [pausing](auto& camera) {
        if (pausing) camera.StartPauseMode();
        else camera.StopPauseMode();
    };
    forEachTagged<cameras::Camera_Movement>("MainCamera", startOrStopPause);
    forEachTagged<cameras::CameraSmoothFollow>("PivotCam", startOrStopPause);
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
    for (SceneObject* o : findAllWithTag("AnimatedObject")) {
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
    if (Game_UI && b_Game) {
        bool show = false;
        if (!Mobile_PauseAndCam || Mobile_PauseAndCam->activeSelf()) {
            if (Mobile_PauseAndCam) Mobile_PauseAndCam->setActive(false);
            if (Mobile_Cam_Txt) Mobile_Cam_Txt->setActive(false);
            show = true;
        } else {
            Mobile_PauseAndCam->setActive(true);
            if (Mobile_Cam_Txt) Mobile_Cam_Txt->setActive(true);
        }
        Game_UI->setActive(show);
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
    if (*pivot == posGameUI(2)) select(button(0));
    if (*pivot == posGameUI(1)) select(button(1));
}

void Manager_Game::F_Quit_No() {
    Pause_Game();
    if (Game_UI) {
        setUiPivotY(posGameUI(0));
        select(nullptr);
    }
}

void Manager_Game::F_Quit_Yes() {
    InitGame_GoToMainMenu();
    if (Game_UI) {
        setUiPivotY(posGameUI(2));
        if (Game_UI2) Game_UI2->setActive(true);
        select(button(0));
    }
}

}  // namespace table
