/*
 * Runs one mission over Step: hits on a first group of playfield elements count up, a transition
 * opens the second group, and enough hits there pay out and start over. Counter drives this for
 * each reported hit, while onUpdate handles lane changes and two countdowns that can fail the
 * mission or its skillshot. onStart builds lists that run parallel by position (objects, states,
 * lamps) and has to finish before a hit counts. Lamp states are kept apart from what the lamps
 * show, so a hold can darken them and restore them later.
 */
#include "missions/mission_start.h"

#include <cmath>

#include "lamps/change_sprite_renderer.h"
#include "lamps/game_manager_link.h"
#include "lamps/manager_led_animation.h"
#include "missions/mission_index.h"
#include "missions/mission_texts.h"
#include "missions/pause_mission.h"
#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/input/input.h"
#include "platform/random.h"
#include "platform/scene/template.h"
#include "platform/settings_store.h"
#include "platform/ui/image.h"
#include "platform/world.h"
#include "playfield/bumper.h"
#include "playfield/playfield_common.h"
#include "playfield/rollovers.h"
#include "playfield/target.h"
#include "playfield/toys.h"
#include "table/game_manager.h"
#include "table/manager_input_setting.h"

namespace missions {

using platform::ObjectRef;
using platform::SceneObject;

namespace {

// An empty reference and an object without the component both give a null lamp, which switchLook
// ignores, so lamp lists can keep gaps.
Mission_Start::Lamp lampOf(const ObjectRef& o) {
    return o ? o->getComponent<lamps::ChangeSpriteRenderer>() : nullptr;
}

void switchLook(const Mission_Start::Lamp& lamp, bool on) {
    if (!lamp) return;
    if (on) lamp->F_ChangeSprite_On();
    else lamp->F_ChangeSprite_Off();
}

// The element a spinner or hole group counts: the scoring element on the
// object, whatever its class (its hit report carries the index compared).
platform::Component* scoringElementOn(const ObjectRef& o) {
    if (!o) return nullptr;
    // The first match in component order wins. The cast goes across from Component to
    // ScoringElement, so it works for any class that derives from both.
    for (const auto& c : o->components())
        if (dynamic_cast<const playfield::ScoringElement*>(c.get())) return c.get();
    return nullptr;
}

// INT32_MIN stands for a missing element, so a gap in the list does not match an ordinary hit
// number.
int scoringIndex(const platform::Ref<platform::Component>& c) {
    const auto* e = c ? dynamic_cast<const playfield::ScoringElement*>(c.get()) : nullptr;
    return e ? e->index : INT32_MIN;
}

// The second modulo brings negative values into range, which % alone does not do: for wrap(-1, 4),
// -1 % 4 is -1, adding 4 gives 3, and 3 % 4 stays 3. A size of zero gives 0 instead of dividing by
// zero, so a caller with an empty list still has to check that position 0 exists.
int wrap(int value, int size) { return size > 0 ? ((value % size) + size) % size : 0; }

}  // namespace

// Settings and running state are registered side by side. The strings are separate from the member
// names, so when a member is renamed its string has to stay, or lookups by that string no longer
// find it.
PLATFORM_REGISTER(Mission_Start) {
    b.field("_GetButton", &Mission_Start::_GetButton);
    b.field("DownLeft", &Mission_Start::DownLeft);
    b.field("DownRight", &Mission_Start::DownRight);
    b.field("obj_Game_Manager", &Mission_Start::obj_Game_Manager);
    b.field("missionIndex", &Mission_Start::missionIndex);
    lamps::manager::referenceField(b, "gameManager", &Mission_Start::gameManager);
    b.field("sound_", &Mission_Start::sound_);
    b.field("a_Sound_is_Playing_When_Pause_Game_Start", &Mission_Start::a_Sound_is_Playing_When_Pause_Game_Start);
    b.field("InitMissionWhenBallLost", &Mission_Start::InitMissionWhenBallLost);
    b.field("b_PauseMissionMode", &Mission_Start::b_PauseMissionMode);
    b.field("b_Pause", &Mission_Start::b_Pause);
    // The number of hits the first part needs. onStart overwrites it with the number of objects
    // for targets and for type 3 rollovers; the other kinds keep the registered value.
    b.field("HowManyTime_Gpr1", &Mission_Start::HowManyTime_Gpr1);
    b.field("Grp_1_Target", &Mission_Start::Grp_1_Target);
    b.field("Target_No_Order_Grp_1", &Mission_Start::Target_No_Order_Grp_1);
    b.field("Target_Order_Grp_1", &Mission_Start::Target_Order_Grp_1);
    b.field("target_Grp_1", &Mission_Start::target_Grp_1);
    b.field("target_Grp_2", &Mission_Start::target_Grp_2);
    b.field("Grp_1_Rollover", &Mission_Start::Grp_1_Rollover);
    b.field("Rollover_No_Order_Grp_1", &Mission_Start::Rollover_No_Order_Grp_1);
    b.field("Rollover_Order_Grp_1", &Mission_Start::Rollover_Order_Grp_1);
    b.field("Rollover_Type3_Grp_1", &Mission_Start::Rollover_Type3_Grp_1);
    b.field("Rollover_Grp_1", &Mission_Start::Rollover_Grp_1);
    b.field("Rollover_Grp_2", &Mission_Start::Rollover_Grp_2);
    b.field("Rollover_StopMoving", &Mission_Start::Rollover_StopMoving);
    b.field("LedTmp", &Mission_Start::LedTmp);
    b.field("SpecificText", &Mission_Start::SpecificText);
    b.field("Input_name_Left", &Mission_Start::Input_name_Left);
    b.field("Input_name_Right", &Mission_Start::Input_name_Right);
    b.field("gameManager_Input", &Mission_Start::gameManager_Input);
    b.field("Grp_1_Bumper", &Mission_Start::Grp_1_Bumper);
    b.field("Bumper_Grp_1", &Mission_Start::Bumper_Grp_1);
    b.field("Bumper_Grp_2", &Mission_Start::Bumper_Grp_2);
    b.field("Grp_1_Spinner", &Mission_Start::Grp_1_Spinner);
    b.field("Grp_1_Hole", &Mission_Start::Grp_1_Hole);
    b.field("obj_Grp_1", &Mission_Start::obj_Grp_1);
    b.field("obj_Grp_1_Leds", &Mission_Start::obj_Grp_1_Leds);
    b.field("KeepLedGrp1OnDuringMission", &Mission_Start::KeepLedGrp1OnDuringMission);
    b.field("HowManyTime_Gpr2", &Mission_Start::HowManyTime_Gpr2);
    b.field("Grp_2_Target", &Mission_Start::Grp_2_Target);
    b.field("Target_No_Order_Grp_2", &Mission_Start::Target_No_Order_Grp_2);
    b.field("Target_Order_Grp_2", &Mission_Start::Target_Order_Grp_2);
    b.field("Target_Type_Stationary", &Mission_Start::Target_Type_Stationary);
    b.field("Grp_2_Rollover", &Mission_Start::Grp_2_Rollover);
    b.field("Rollover_No_Order_Grp_2", &Mission_Start::Rollover_No_Order_Grp_2);
    b.field("Rollover_Order_Grp_2", &Mission_Start::Rollover_Order_Grp_2);
    b.field("Grp_2_Bumper", &Mission_Start::Grp_2_Bumper);
    b.field("Grp_2_Spinner", &Mission_Start::Grp_2_Spinner);
    b.field("Grp_2_Hole", &Mission_Start::Grp_2_Hole);
    b.field("obj_Grp_2", &Mission_Start::obj_Grp_2);
    b.field("obj_Grp_2_Leds", &Mission_Start::obj_Grp_2_Leds);
    b.field("obj_Led", &Mission_Start::obj_Led);
    b.field("Led_Renderer", &Mission_Start::Led_Renderer);
    // One entry per lamp in obj_Led, 1 for lit: what the lamp should show when nothing holds the
    // mission. Type 3 rollovers also decide by it whether a lane still counts, so it is game state
    // as well as display.
    b.field("arr_led_State", &Mission_Start::arr_led_State);
    b.field("Led_Part1_InProgress", &Mission_Start::Led_Part1_InProgress);
    b.field("led_Part1_InProgress_", &Mission_Start::led_Part1_InProgress_);
    b.field("Led_Part1_InProgress_State", &Mission_Start::Led_Part1_InProgress_State);
    b.field("Led_Mission_InProgress", &Mission_Start::Led_Mission_InProgress);
    b.field("led_Mission_InProgress_", &Mission_Start::led_Mission_InProgress_);
    b.field("Led_Mission_InProgress_State", &Mission_Start::Led_Mission_InProgress_State);
    b.field("Led_Mission_Complete", &Mission_Start::Led_Mission_Complete);
    b.field("Led_Mission_Renderer", &Mission_Start::Led_Mission_Renderer);
    b.field("Mission_Txt_name", &Mission_Start::Mission_Txt_name);
    b.field("Mission_Txt", &Mission_Start::Mission_Txt);
    // Progress through both parts in one number. With 3 hits in the first group and 2 in the
    // second, Step goes from 0 to 3 in the first part, from 3 to 4 at the transition, and the
    // mission is done at 6, which is 3 + 2 + 1.
    b.field("Step", &Mission_Start::Step);
    // One entry per object, used by target groups: 0 means a hit on the target counts now, 1 means
    // it was already hit or its turn has not come.
    b.field("arr_obj_Grp_1_State", &Mission_Start::arr_obj_Grp_1_State);
    b.field("arr_obj_Grp_2_State", &Mission_Start::arr_obj_Grp_2_State);
    b.field("b_Mission_Timer", &Mission_Start::b_Mission_Timer);
    b.field("b_Mission_Multi_Timer", &Mission_Start::b_Mission_Multi_Timer);
    b.field("Mission_Time", &Mission_Start::Mission_Time);
    b.field("b_MissionTimer", &Mission_Start::b_MissionTimer);
    b.field("missionTimer", &Mission_Start::missionTimer);
    b.field("lastTimerValue", &Mission_Start::lastTimerValue);
    b.field("multiBall", &Mission_Start::multiBall);
    b.field("numberOfBall", &Mission_Start::numberOfBall);
    b.field("JackpotPoints", &Mission_Start::JackpotPoints);
    b.field("Step_MultiBall", &Mission_Start::Step_MultiBall);
    b.field("Points", &Mission_Start::Points);
    b.field("Random_Bonus", &Mission_Start::Random_Bonus);
    b.field("tmp_random", &Mission_Start::tmp_random);
    b.field("ExtraBall", &Mission_Start::ExtraBall);
    b.field("BallSaver", &Mission_Start::BallSaver);
    b.field("BallSaverDuration", &Mission_Start::BallSaverDuration);
    b.field("Multiplier", &Mission_Start::Multiplier);
    b.field("KickBack", &Mission_Start::KickBack);
    b.field("BeginWithKickBack", &Mission_Start::BeginWithKickBack);
    b.field("obj_Door_Kickback", &Mission_Start::obj_Door_Kickback);
    b.field("Kickback_Door", &Mission_Start::Kickback_Door);
    b.field("obj_Led_Kickback", &Mission_Start::obj_Led_Kickback);
    b.field("Kickback_Led", &Mission_Start::Kickback_Led);
    b.field("b_SkillShot", &Mission_Start::b_SkillShot);
    b.field("Skillshot_Target_num", &Mission_Start::Skillshot_Target_num);
    b.field("Led_SkillShot", &Mission_Start::Led_SkillShot);
    b.field("led_SkillShot", &Mission_Start::led_SkillShot);
    b.field("SkillshotDuration", &Mission_Start::SkillshotDuration);
    b.field("Skillshot_Points", &Mission_Start::Skillshot_Points);
    b.field("sfx_Skillshot", &Mission_Start::sfx_Skillshot);
    b.field("sfx_Skillshot_Fail", &Mission_Start::sfx_Skillshot_Fail);
    b.field("b_Mission_SkillShot", &Mission_Start::b_Mission_SkillShot);
    b.field("b_SkillShot_Timer", &Mission_Start::b_SkillShot_Timer);
    b.field("b_Skillshot_OnAir", &Mission_Start::b_Skillshot_OnAir);
    b.field("LED_Anim_Num_Part1", &Mission_Start::LED_Anim_Num_Part1);
    b.field("LED_Anim_Num_Part2", &Mission_Start::LED_Anim_Num_Part2);
    b.field("LED_Anim_Num_Part3", &Mission_Start::LED_Anim_Num_Part3);
    b.field("LED_Anim_Num_Complete", &Mission_Start::LED_Anim_Num_Complete);
    b.field("LED_Anim_Num_Fail", &Mission_Start::LED_Anim_Num_Fail);
    b.field("PlayfieldAnimation", &Mission_Start::PlayfieldAnimation);
    b.field("playfieldAnimation", &Mission_Start::playfieldAnimation);
    b.field("PF_AnimNumPart1", &Mission_Start::PF_AnimNumPart1);
    b.field("PF_AnimNumPart2", &Mission_Start::PF_AnimNumPart2);
    b.field("PF_AnimNumPart3", &Mission_Start::PF_AnimNumPart3);
    b.field("PF_AnimNumComplete", &Mission_Start::PF_AnimNumComplete);
    b.field("PF_AnimNumFail", &Mission_Start::PF_AnimNumFail);
    // The outcome of the last run: 1 after completion, 2 after a failure or the end of a
    // multiball. This code writes the three fields together.
    b.field("misjawynik", &Mission_Start::misjawynik);
    b.field("misjawynik2", &Mission_Start::misjawynik2);
    b.field("misjawynik3", &Mission_Start::misjawynik3);
    b.field("coinstoadd", &Mission_Start::coinstoadd);
    b.field("Toys", &Mission_Start::Toys);
    b.field("AnimNums", &Mission_Start::AnimNums);
    b.field("obj_Anim_On_Led_Display", &Mission_Start::obj_Anim_On_Led_Display);
    b.field("LCD_AnimNumPart1", &Mission_Start::LCD_AnimNumPart1);
    b.field("LCD_AnimNumPart2", &Mission_Start::LCD_AnimNumPart2);
    b.field("LCD_AnimNumPart3", &Mission_Start::LCD_AnimNumPart3);
    b.field("LCD_AnimNumComplete", &Mission_Start::LCD_AnimNumComplete);
    b.field("LCD_AnimNumFail", &Mission_Start::LCD_AnimNumFail);
    b.field("sfx_Part1", &Mission_Start::sfx_Part1);
    b.field("sfx_Part2", &Mission_Start::sfx_Part2);
    b.field("sfx_Part3", &Mission_Start::sfx_Part3);
    b.field("sfx_Complete", &Mission_Start::sfx_Complete);
    b.field("sfx_Fail", &Mission_Start::sfx_Fail);
    b.field("obj_Gui_Debug", &Mission_Start::obj_Gui_Debug);
    b.field("init_Ended", &Mission_Start::init_Ended);

    // The operations are reachable by these names. They can therefore be called at any moment,
    // which is why Counter, the pause calls and Play_LCD_Screen_Animation check their own
    // preconditions.
    b.op("Counter", &Mission_Start::Counter);
    b.op("Mission_Intialisation_StartGame", &Mission_Start::Mission_Intialisation_StartGame);
    b.op("InitLedMission", &Mission_Start::InitLedMission);
    b.op("Mission_Intialisation_AfterBallLost", &Mission_Start::Mission_Intialisation_AfterBallLost);
    b.op("Init_Leds_State", &Mission_Start::Init_Leds_State);
    b.op("Pause_Start", &Mission_Start::Pause_Start);
    b.op("Pause_Stop", &Mission_Start::Pause_Stop);
    b.op("Pause_Game_Mission", &Mission_Start::Pause_Game_Mission);
    b.op("Enable_Skillshot_Mission", &Mission_Start::Enable_Skillshot_Mission);
    b.op("Disable_Skillshot_Mission", &Mission_Start::Disable_Skillshot_Mission);
    b.op("Skillshot_Mission", &Mission_Start::Skillshot_Mission);
    b.op("Mode_MultiBall_Ended", &Mission_Start::Mode_MultiBall_Ended);
    b.op("Mission_Fail", &Mission_Start::Mission_Fail);
    b.op("Mission_Complete", &Mission_Start::Mission_Complete);
    b.op("F_InputGetButton", &Mission_Start::F_InputGetButton);
    b.op("MissionTimer", &Mission_Start::MissionTimer);
    b.op("F_SkillshotTimer", &Mission_Start::F_SkillshotTimer);
    b.op("InitMissionTimer", &Mission_Start::InitMissionTimer);
    b.op("F_Random_Bonus", &Mission_Start::F_Random_Bonus);
    b.op("Bonus_text", &Mission_Start::Bonus_text);
    b.op("Skillshot_Mission_Complete", &Mission_Start::Skillshot_Mission_Complete);
    b.op("Skillshot_Mission_Fail", &Mission_Start::Skillshot_Mission_Fail);
    b.op("Init_KickBack_WhenPlayerLoseBall", &Mission_Start::Init_KickBack_WhenPlayerLoseBall);
    b.op("Mission_Intialisation", &Mission_Start::Mission_Intialisation);
    b.op("Move_Leds_To_Right", &Mission_Start::Move_Leds_To_Right);
    b.op("Move_Leds_To_Left", &Mission_Start::Move_Leds_To_Left);
    b.op("F_LedState", &Mission_Start::F_LedState);
    b.op("Play_LCD_Screen_Animation", &Mission_Start::Play_LCD_Screen_Animation);
    b.op("F_Led_Gpr1_num", &Mission_Start::F_Led_Gpr1_num);
    b.op("F_Led_Gpr2_num", &Mission_Start::F_Led_Gpr2_num);
}

// ------------------------------------------------------------------ set-up

Mission_Start::Kind Mission_Start::group1Kind() const {
    // The first flag set wins, so a group with several flags is treated as the earliest kind in
    // this order. Resets, counting and restoring all ask here, which keeps them agreed on the
    // kind.
    if (Grp_1_Target) return Kind::Target;
    if (Grp_1_Rollover) return Kind::Rollover;
    if (Grp_1_Bumper) return Kind::Bumper;
    if (Grp_1_Spinner) return Kind::Spinner;
    if (Grp_1_Hole) return Kind::Hole;
    return Kind::None;
}

// Kind::None means a mission without a second part: Counter then skips the transition and only
// steps past it.
Mission_Start::Kind Mission_Start::group2Kind() const {
    if (Grp_2_Target) return Kind::Target;
    if (Grp_2_Rollover) return Kind::Rollover;
    if (Grp_2_Bumper) return Kind::Bumper;
    if (Grp_2_Spinner) return Kind::Spinner;
    if (Grp_2_Hole) return Kind::Hole;
    return Kind::None;
}

// The steps depend on each other: the lamp list comes before everything that is sized by it or
// receives it, and the groups are collected before any reset, because collecting can change the
// hit counts that Step_MultiBall is computed from.
void Mission_Start::onStart() {
    sound_ = object().getComponent<platform::AudioSource>();
    if (!obj_Game_Manager) obj_Game_Manager = find("Manager_Game");

    // The first group's lamps come first, so a lamp of the second group sits at its own position
    // plus n1(). group2Lamp and restoreGroup2AfterHold rely on this order.
    obj_Led = obj_Grp_1_Leds;
    obj_Led.insert(obj_Led.end(), obj_Grp_2_Leds.begin(), obj_Grp_2_Leds.end());
    Led_Renderer.clear();
    // Lamps that can't be found stay in the list as null, so that positions still agree with
    // obj_Led and arr_led_State.
    for (const ObjectRef& o : obj_Led) Led_Renderer.push_back(lampOf(o));

    missionIndex = object().getComponent<MissionIndex>();
    if (obj_Game_Manager) gameManager = lamps::manager::find(*obj_Game_Manager);

    // The state lists take their sizes from the object and lamp lists here. Later code indexes
    // them by the same positions, so the lists must not change length afterwards without these
    // being resized.
    arr_led_State.assign(obj_Led.size(), 0);
    arr_obj_Grp_1_State.assign(obj_Grp_1.size(), 0);
    arr_obj_Grp_2_State.assign(obj_Grp_2.size(), 0);

    Led_Mission_Renderer = lampOf(Led_Mission_Complete);

    // Both helpers on the same object get the joined lamp list, so this has to come after obj_Led
    // is complete.
    if (auto* leds = object().getComponent<lamps::Manager_Led_Animation>()) leds->Init_Obj_Led_Animation(obj_Led);
    if (auto* pause = object().getComponent<Pause_Mission>()) pause->Init_Obj_Pause_Mission(obj_Led);

    // Only a mission with a skillshot makes itself known to the plungers and the game manager, and
    // only then is its lamp looked up.
    if (b_SkillShot) {
        for (SceneObject* plunger : findAllWithTag("Plunger"))
            plunger->sendMessage("Connect_Plunger_To_Skillshot_Mission", ObjectRef(&object()));
        if (gameManager) gameManager->F_Init_Skillshot_Mission(ObjectRef(&object()));
        led_SkillShot = lampOf(Led_SkillShot);
    }

    if (!obj_Door_Kickback.empty()) {
        Kickback_Door.clear();
        // A door without a Target is kept as null; openKickback and closeKickback step over it.
        for (const ObjectRef& o : obj_Door_Kickback) Kickback_Door.emplace_back(o ? o->getComponent<playfield::Target>() : nullptr);
        Kickback_Led.clear();
        for (const ObjectRef& o : obj_Led_Kickback) Kickback_Led.push_back(lampOf(o));
    }

    if (PlayfieldAnimation) playfieldAnimation = PlayfieldAnimation->getComponent<playfield::Toys>();

    collectGroup(obj_Grp_1, group1Kind(), true);
    collectGroup(obj_Grp_2, group2Kind(), false);

    // State and lamp start together at 0, so a later restore after a hold has a defined value to
    // go by.
    if (Led_Mission_InProgress) {
        led_Mission_InProgress_ = lampOf(Led_Mission_InProgress);
        Led_Mission_InProgress_State = 0;
        if (led_Mission_InProgress_) led_Mission_InProgress_->led_Part_InProgress_State(0);
    }
    if (Led_Part1_InProgress) {
        led_Part1_InProgress_ = lampOf(Led_Part1_InProgress);
        Led_Part1_InProgress_State = 0;
        if (led_Part1_InProgress_) led_Part1_InProgress_->led_Part_InProgress_State(0);
    }

    if (obj_Game_Manager) gameManager_Input = obj_Game_Manager->getComponent<table::Manager_Input_Setting>();
    // With input settings on the manager, the lanes turn on the same inputs as the flippers.
    // Without them the registered names stay in force.
    if (gameManager_Input) {
        Input_name_Left = gameManager_Input->Flipper_Left;
        Input_name_Right = gameManager_Input->Flipper_Right;
    }

    // Only an empty list is replaced, so texts set for this mission survive.
    if (Mission_Txt.empty()) Mission_Txt = defaultMissionTexts();
    // Set last: Counter drops every hit until this is true, because before it the group and state
    // lists may still be empty.
    prepared_ = true;
}

// Fills the typed list for one group and, for kinds where each object is hit once, sets the hit
// count from the number of objects. An object without the expected component is stored as null, so
// position i means the same object in every list.
void Mission_Start::collectGroup(const std::vector<ObjectRef>& objects, Kind kind, bool first) {
    switch (kind) {
    case Kind::Target: {
        auto& list = first ? target_Grp_1 : target_Grp_2;
        list.clear();
        for (const ObjectRef& o : objects) list.emplace_back(o ? o->getComponent<playfield::Target>() : nullptr);
        if (first) {
            HowManyTime_Gpr1 = static_cast<int>(objects.size());
            // Stationary targets force free order on the second group, whatever was registered.
            // This happens while the first group is collected, so it takes effect only when that
            // group consists of targets too.
            if (Target_Type_Stationary) {
                Target_No_Order_Grp_2 = true;
                Target_Order_Grp_2 = false;
            }
        } else {
            HowManyTime_Gpr2 = static_cast<int>(objects.size());
        }
        break;
    }
    case Kind::Rollover: {
        auto& list = first ? Rollover_Grp_1 : Rollover_Grp_2;
        list.clear();
        for (const ObjectRef& o : objects) list.emplace_back(o ? o->getComponent<playfield::Rollovers>() : nullptr);
        // A type 3 lane counts once while its lamp is dark, so the goal is one hit per lane. Other
        // rollovers can be passed repeatedly and keep their registered count.
        if (first && Rollover_Type3_Grp_1) HowManyTime_Gpr1 = static_cast<int>(objects.size());
        break;
    }
    case Kind::Bumper: {
        auto& list = first ? Bumper_Grp_1 : Bumper_Grp_2;
        list.clear();
        for (const ObjectRef& o : objects) list.emplace_back(o ? o->getComponent<playfield::Bumper_js>() : nullptr);
        break;
    }
    case Kind::Spinner:
    case Kind::Hole: {
        // Spinners and holes have no common class here, so both are stored as plain components and
        // compared through scoringIndex.
        auto& list = first ? counting1_ : counting2_;
        list.clear();
        for (const ObjectRef& o : objects) list.emplace_back(scoringElementOn(o));
        break;
    }
    case Kind::None:
        break;
    }
}

// Tells whether the object at position i of a group is the one that reported hit number num. A
// position past the end or a null entry gives false, so callers may loop over the object list
// without checking the typed lists.
bool Mission_Start::matches(Kind kind, bool first, size_t i, int num) const {
    auto at = [i](const auto& list) { return i < list.size() ? list[i] : nullptr; };
    switch (kind) {
    case Kind::Target: {
        auto t = at(first ? target_Grp_1 : target_Grp_2);
        return t && t->index_info() == num;
    }
    case Kind::Rollover: {
        auto r = at(first ? Rollover_Grp_1 : Rollover_Grp_2);
        return r && r->index_info() == num;
    }
    case Kind::Bumper: {
        auto b = at(first ? Bumper_Grp_1 : Bumper_Grp_2);
        return b && b->index_info() == num;
    }
    case Kind::Spinner:
    case Kind::Hole: {
        const auto& list = first ? counting1_ : counting2_;
        return i < list.size() && scoringIndex(list[i]) == num;
    }
    case Kind::None:
        return false;
    }
    return false;
}

// ------------------------------------------------------------------ lamps

void Mission_Start::lamp(size_t position, bool on) {
    // Records the state and then shows it. Use this for real changes of the mission; use lampLook
    // when the lamp should only look different for a while.
    if (position < arr_led_State.size()) arr_led_State[position] = on ? 1 : 0;
    lampLook(position, on);
}

// Changes the look and leaves arr_led_State alone, which is what allows a darkened lamp to be
// restored from its state.
void Mission_Start::lampLook(size_t position, bool on) {
    if (position < Led_Renderer.size()) switchLook(Led_Renderer[position], on);
}

// A group's lamp k exists only among that group's own lamps, so a group with
// fewer lamps than hits never lights the other group's.
void Mission_Start::group1Lamp(size_t k, bool on) {
    if (k < n1()) lamp(k, on);
}

void Mission_Start::group2Lamp(size_t k, bool on) {
    // The check uses the group's own position and the shift comes after it. With 3 lamps in the
    // first group, lamp 1 of the second is position 4 in the joined list.
    if (k < n2()) lamp(k + n1(), on);
}

// The state is stored even when there is no lamp, because the restore after a hold reads it back.
// Callers pass 0 for off and 1 for on.
void Mission_Start::inProgressLamp(const Lamp& l, int& state, int value) {
    state = value;
    if (!l) return;
    l->led_Part_InProgress_State(value);
    switchLook(l, value != 0);
}

// Redraws the first group's lanes from their states and then allows the next turn by setting
// Rollover_StopMoving, which rotateLanes clears while it works.
void Mission_Start::F_LedState() {
    const size_t lanes = std::min(obj_Grp_1.size(), n1());
    for (size_t p = 0; p < lanes; ++p) lampLook(p, arr_led_State[p] != 0);
    Rollover_StopMoving = true;
}

void Mission_Start::rotateLanes(int direction) {
    Rollover_StopMoving = false;
    // Only the group's own lamps turn: lanes without a lamp have nothing to show.
    const int lanes = static_cast<int>(std::min(obj_Grp_1.size(), n1()));
    LedTmp.assign(static_cast<size_t>(lanes), 0);
    // Each lane takes the state of the one a step behind it. With lanes 1, 0, 0 and direction 1,
    // lane 0 reads lane 2, lane 1 reads lane 0, and the result is 0, 1, 0. The copy in LedTmp is
    // needed because writing in place would overwrite states that are still to be read.
    for (int p = 0; p < lanes; ++p) LedTmp[static_cast<size_t>(p)] = arr_led_State[static_cast<size_t>(wrap(p - direction, lanes))];
    for (int p = 0; p < lanes; ++p) arr_led_State[static_cast<size_t>(p)] = LedTmp[static_cast<size_t>(p)];
    F_LedState();
}

void Mission_Start::Init_Leds_State() {
    auto* pause = object().getComponent<Pause_Mission>();
    const bool held = pause && pause->Return_Pause();
    // While Pause_Mission reports a hold all lamps are shown dark, but their states stay as they
    // are and can be shown again later.
    for (size_t p = 0; p < obj_Led.size(); ++p) lampLook(p, !held && p < arr_led_State.size() && arr_led_State[p] == 1);
}

void Mission_Start::InitLedMission() {
    if (Led_Mission_Complete && Led_Mission_Renderer) Led_Mission_Renderer->Led_Mission_Complete("Off");
}

// ------------------------------------------------------------------ resets

void Mission_Start::resetGroup1() {
    switch (group1Kind()) {
    case Kind::Target:
        // In free order every target is raised and due at once, and each lamp burns until its
        // target is hit.
        if (Target_No_Order_Grp_1) {
            for (size_t i = 0; i < arr_obj_Grp_1_State.size(); ++i) {
                arr_obj_Grp_1_State[i] = 0;
                if (i < target_Grp_1.size() && target_Grp_1[i]) target_Grp_1[i]->Activate_Object();
            }
            for (size_t k = 0; k < n1(); ++k) group1Lamp(k, true);
        } else if (Target_Order_Grp_1) {
            for (size_t i = 0; i < arr_obj_Grp_1_State.size(); ++i) {
                // In fixed order only the first target is due. The others get state 1, so
                // part1Targets ignores them until the hit before them sets theirs to 0.
                arr_obj_Grp_1_State[i] = i == 0 ? 0 : 1;
                if (i < target_Grp_1.size() && target_Grp_1[i]) {
                    if (i == 0) target_Grp_1[i]->Activate_Object();
                    else target_Grp_1[i]->Desactivate_Object();
                }
            }
            for (size_t k = 0; k < n1(); ++k) group1Lamp(k, k == 0);
        }
        inProgressLamp(led_Part1_InProgress_, Led_Part1_InProgress_State, 1);
        break;
    case Kind::Rollover: {
        // Everything goes dark first, and the cases below light what they need. Type 3 lanes match
        // neither case and stay dark, since there a lit lamp means the lane is done.
        for (size_t k = 0; k < n1(); ++k) group1Lamp(k, false);
        inProgressLamp(led_Part1_InProgress_, Led_Part1_InProgress_State, 1);
        const size_t lanes = obj_Grp_1.size();
        if (Rollover_No_Order_Grp_1) {
            // A single lane starts dark because its lamps serve as a counter that part1Rollovers
            // fills one by one. With several lanes the lit lamps show where to go.
            if (lanes != 1)
                for (size_t k = 0; k < n1(); ++k) group1Lamp(k, true);
        } else if (Rollover_Order_Grp_1) {
            group1Lamp(0, true);
        }
        break;
    }
    case Kind::Bumper:
    case Kind::Spinner:
    case Kind::Hole:
        for (size_t k = 0; k < n1(); ++k) group1Lamp(k, false);
        inProgressLamp(led_Part1_InProgress_, Led_Part1_InProgress_State, 1);
        break;
    case Kind::None:
        break;
    }
}

// Closes the second part until the transition opens it. Its lamps go out for every kind; only
// targets also have a position and a state to reset.
void Mission_Start::resetGroup2() {
    if (group2Kind() == Kind::None) return;
    inProgressLamp(led_Mission_InProgress_, Led_Mission_InProgress_State, 0);
    for (size_t k = 0; k < n2(); ++k) group2Lamp(k, false);
    if (group2Kind() != Kind::Target) return;
    for (size_t i = 0; i < arr_obj_Grp_2_State.size(); ++i) {
        // Stationary targets stay raised and marked as due even during the first part. Their hits
        // still don't count early, because part3Targets requires Step to be past the first group.
        arr_obj_Grp_2_State[i] = Target_Type_Stationary ? 0 : 1;
        if (i >= target_Grp_2.size() || !target_Grp_2[i]) continue;
        if (Target_Type_Stationary) target_Grp_2[i]->Activate_Object();
        else target_Grp_2[i]->Desactivate_Object();
    }
}

// Starts the mission over after a completion, a failure or a lost ball. Unlike the start of a game
// it never closes the kickback, because payReward may have opened it as the reward just before
// Mission_Complete calls this.
void Mission_Start::Mission_Intialisation() {
    // Lane changes by button or axis wait for this flag, so it is lowered while lamps and Step
    // don't yet agree.
    init_Ended = false;
    resetGroup1();
    resetGroup2();
    if (BeginWithKickBack) openKickback();
    if (b_PauseMissionMode && gameManager) gameManager->Stop_Pause_Mode();
    Step = 0;
    // Starts where Step stands right after the transition, so Step_MultiBall - g1 - 1 is 0 and the
    // first jackpot lane is the first one. With g1 = 3 it starts at 4.
    Step_MultiBall = HowManyTime_Gpr1 + 1;
    InitMissionTimer();
    init_Ended = true;
}

void Mission_Start::Mission_Intialisation_StartGame() {
    init_Ended = false;
    resetGroup1();
    resetGroup2();
    // A new game settles the kickback both ways, so a door opened as a reward in the last game is
    // closed again.
    if (BeginWithKickBack) openKickback();
    else closeKickback();
    Step = 0;
    Step_MultiBall = HowManyTime_Gpr1 + 1;
    InitMissionTimer();
    init_Ended = true;
}

void Mission_Start::Mission_Intialisation_AfterBallLost() {
    // A mission still in its first part can survive a lost ball, but one in its second part starts
    // over. With three targets, Step 3 or less is kept, while the transition takes Step to 4, and
    // 4 > 3 resets it.
    if (InitMissionWhenBallLost || Step > static_cast<int>(obj_Grp_1.size())) Mission_Intialisation();
    Init_KickBack_WhenPlayerLoseBall();
}

void Mission_Start::Init_KickBack_WhenPlayerLoseBall() {
    // Runs whether or not the mission was reset, so an earned kickback lasts until the ball is
    // lost, while one that belongs to the start stays open.
    if (!BeginWithKickBack) closeKickback();
}

void Mission_Start::openKickback() {
    // The doors are targets: lowering one opens the way and raising it closes it. Their lamps burn
    // while the way is open.
    for (const auto& door : Kickback_Door)
        if (door) door->Desactivate_Object();
    for (const auto& l : Kickback_Led) switchLook(l, true);
}

void Mission_Start::closeKickback() {
    for (const auto& door : Kickback_Door)
        if (door) door->Activate_Object();
    for (const auto& l : Kickback_Led) switchLook(l, false);
}

// ------------------------------------------------------------------ timers

void Mission_Start::startCountdown(float seconds) {
    missionTimer = seconds;
    // The first number shows at once, whatever the last countdown ended on.
    lastTimerValue = -1;
}

void Mission_Start::MissionTimer(int seconds) {
    startCountdown(static_cast<float>(seconds));
    b_MissionTimer = true;
}

void Mission_Start::F_SkillshotTimer(int seconds) {
    startCountdown(static_cast<float>(seconds));
    b_SkillShot_Timer = true;
}

// Empties the timer line and stops the mission countdown. The skillshot countdown has its own
// flag, which stays as it is.
void Mission_Start::InitMissionTimer() {
    timerLine("");
    b_MissionTimer = false;
}

void Mission_Start::restartMultiTimer() {
    if (!b_Mission_Multi_Timer) return;
    b_MissionTimer = true;
    // A multi timer gives the full time back with every counted hit of the second part. With a
    // Mission_Time of 20, a hit at 3 seconds left puts 20 on the clock again.
    missionTimer = static_cast<float>(Mission_Time);
}

bool Mission_Start::runCountdown() {
    // The comparison with zero at the end depends on moveTowards stopping exactly at its goal
    // instead of passing it.
    missionTimer = platform::moveTowards(missionTimer, 0.0f, time().deltaTime);
    // Halves round to the even neighbour.
    const int v = static_cast<int>(std::nearbyint(missionTimer));
    // The line is rewritten only when the whole number changes, not on every frame. A remaining
    // time of 0.4 already shows 0 although the countdown hasn't ended.
    if (v != lastTimerValue) timerLine(std::to_string(v));
    lastTimerValue = v;
    return missionTimer == 0.0f;
}

// ------------------------------------------------------------------ every frame

void Mission_Start::onUpdate() {
    // Read on every frame, so the stored setting overrides the registered value and a change takes
    // effect at the next reset or lost ball. It comes before the pause check and is therefore kept
    // up to date during a pause too.
    BeginWithKickBack = settings().getInt("Kickback") > 0;
    // A pause freezes lane changes and both countdowns at their present values, because everything
    // below is skipped.
    if (b_Pause) return;

    if (group1Kind() == Kind::Rollover && Rollover_Type3_Grp_1) {
        const platform::Input& in = input();
        // Lanes turn by button or axis only while the first part is still open and no reset is
        // under way.
        const bool counting = Step < HowManyTime_Gpr1 && init_Ended;
        // getKeyDown reports a press once, so this way of input needs no memory of its own.
        if (!_GetButton && counting) {
            if (in.getKeyDown(Input_name_Right) && Rollover_StopMoving) Move_Leds_To_Right();
            if (in.getKeyDown(Input_name_Left) && Rollover_StopMoving) Move_Leds_To_Left();
        }
        if (_GetButton && counting) {
            const float right = in.getAxisRaw(Input_name_Right), left = in.getAxisRaw(Input_name_Left);
            // An axis stays above zero as long as it is held. DownRight and DownLeft remember that
            // the press was used, so one press turns the lanes once, and the axis has to return to
            // zero before the next.
            if (right > 0.0f && !DownRight && Rollover_StopMoving) {
                Move_Leds_To_Right();
                DownRight = true;
            }
            if (left > 0.0f && !DownLeft && Rollover_StopMoving) {
                Move_Leds_To_Left();
                DownLeft = true;
            }
            if (right == 0.0f) DownRight = false;
            if (left == 0.0f) DownLeft = false;
        }
        const float w = static_cast<float>(in.screenWidth()), h = static_cast<float>(in.screenHeight());
        for (const platform::Touch& t : in.touches()) {
            // Only new touches with y below half the screen height count, so a resting finger
            // doesn't keep turning the lanes. A touch exactly on the vertical middle line does
            // nothing.
            if (t.phase != platform::TouchPhase::Began || t.position.y >= h / 2) continue;
            if (t.position.x > w / 2 && Rollover_StopMoving) Move_Leds_To_Right();
            else if (t.position.x < w / 2 && Rollover_StopMoving) Move_Leds_To_Left();
        }
    }

    // runCountdown is evaluated only while the flag is set, so an idle timer doesn't move. The
    // flag goes down before the failure is handled, so the same countdown can't fail twice.
    if (b_MissionTimer && runCountdown()) {
        b_MissionTimer = false;
        Mission_Fail();
    }
    if (b_SkillShot_Timer && runCountdown()) {
        // Skillshot_Mission_Fail doesn't stop the timer itself. Without this line it would run
        // again on the next frame, since missionTimer stays at zero.
        b_SkillShot_Timer = false;
        Skillshot_Mission_Fail();
    }
}

// ------------------------------------------------------------------ counting

void Mission_Start::Counter(int num) {
    if (b_Pause || !prepared_) return;
    const int g1 = HowManyTime_Gpr1, g2 = HowManyTime_Gpr2;
    part1(num);
    if (group2Kind() != Kind::None) {
        // True only right after the first part is full. part2Transition moves Step on by one, so
        // it can't run again before the next reset.
        if (Step == g1) part2Transition();
    } else if ((obj_Grp_2.empty() || g2 == 0) && Step == g1) {
        // Without a second group there is nothing to open, but Step still passes the transition.
        // With g1 = 3 and g2 = 0 it goes from 3 to 4, which is the finishing value 3 + 0 + 1.
        Step += 1;
    }
    // The same number is passed on after a transition, so an element that belongs to both groups
    // can count in each of them with one hit.
    part3(num);
    if (Step != g1 + g2 + 1) return;
    if (Led_Mission_InProgress) inProgressLamp(led_Mission_InProgress_, Led_Mission_InProgress_State, 0);
    if (Random_Bonus) {
        // F_Random_Bonus calls Mission_Complete itself, so returning here keeps the mission from
        // being completed twice.
        F_Random_Bonus();
        return;
    }
    // The reward comes first because the text shown by Mission_Complete reads the multiplier,
    // which the reward may have changed.
    payReward();
    Mission_Complete();
}

void Mission_Start::part1(int num) {
    switch (group1Kind()) {
    case Kind::Target: part1Targets(num); break;
    case Kind::Rollover: part1Rollovers(num); break;
    case Kind::Bumper:
    case Kind::Spinner:
    case Kind::Hole: part1Counting(num); break;
    case Kind::None: break;
    }
}

void Mission_Start::showPart1Progress() {
    // Step is already advanced when this is called. With 3 hits needed, the first hit leaves 3 - 1
    // = 2 to go.
    info(texts::progress(Mission_Txt_name, Mission_Txt, 4, HowManyTime_Gpr1 - Step), 3.0f);
}

void Mission_Start::showPart3Progress(int g2) {
    // The extra 1 accounts for the step spent on the transition. With g1 = 3 and g2 = 2, the first
    // hit of the second part takes Step to 5 and leaves 3 + 2 + 1 - 5 = 1.
    info(texts::progress(Mission_Txt_name, Mission_Txt, 5, HowManyTime_Gpr1 + g2 + 1 - Step), 3.0f);
}

void Mission_Start::skillshotCheck(int num) {
    // Reached only from hits that counted in the first part, so a skillshot is won by a counted
    // hit and not by any touch of that element.
    if (b_Mission_SkillShot && num == Skillshot_Target_num) Skillshot_Mission_Complete();
}

void Mission_Start::part1Targets(int num) {
    const int g1 = HowManyTime_Gpr1;
    if (Step >= g1 || g1 <= 0) return;
    for (size_t i = 0; i < static_cast<size_t>(g1) && i < arr_obj_Grp_1_State.size(); ++i) {
        // A target that was hit, or isn't due yet, has state 1 and is skipped. The return at the
        // end of the body makes one hit count once, even if two targets share a number.
        if (arr_obj_Grp_1_State[i] != 0 || !matches(Kind::Target, true, i, num)) continue;
        arr_obj_Grp_1_State[i] = 1;
        group1Lamp(i, false);
        if (Step == 0) emit("started");
        Step += 1;
        // In fixed order the number of hits so far is also the position of the next target: after
        // the first hit Step is 1, and target 1 is raised and lit.
        const size_t next = static_cast<size_t>(Step);
        if (Target_Order_Grp_1 && Step < g1 && next < arr_obj_Grp_1_State.size()) {
            arr_obj_Grp_1_State[next] = 0;
            if (next < target_Grp_1.size() && target_Grp_1[next]) target_Grp_1[next]->Activate_Object();
            group1Lamp(next, true);
        }
        showPart1Progress();
        // The hit that fills the group plays no Part1 effect, because the transition or the
        // completion follows in the same call with its own.
        if (Step < g1) cue(Event::Part1);
        skillshotCheck(num);
        return;
    }
}

// Shared by the free order and type 3 rollovers. Callers set the lamp first, because showLitWord
// builds its text from the lamp states.
void Mission_Start::countPart1(int num) {
    if (Step == 0) emit("started");
    Step += 1;
    if (SpecificText) showLitWord();
    else showPart1Progress();
    if (Step < HowManyTime_Gpr1) cue(Event::Part1);
    skillshotCheck(num);
}

void Mission_Start::part1Rollovers(int num) {
    const int g1 = HowManyTime_Gpr1;
    if (Step >= g1) return;
    const size_t lanes = obj_Grp_1.size();
    for (size_t i = 0; i < lanes; ++i) {
        if (lanes == 1 && n1() > 0 && Rollover_No_Order_Grp_1 && matches(Kind::Rollover, true, i, num)) {
            // Uses Step before it is advanced, so the first pass lights lamp 0 and the lamps fill
            // up as a counter.
            group1Lamp(static_cast<size_t>(Step), true);
            countPart1(num);
            return;
        }
        // With several lanes in free order nothing marks a lane as used, so repeated passes over
        // the same lane all count toward the goal.
        if (Rollover_No_Order_Grp_1 && matches(Kind::Rollover, true, i, num)) {
            countPart1(num);
            return;
        }
        if (Rollover_Order_Grp_1) {
            // The order starts again from the first lane when more hits than lanes are needed.
            // With 3 lanes and Step 4, wrap gives lane 1.
            const size_t k = static_cast<size_t>(wrap(Step, static_cast<int>(lanes)));
            if (matches(Kind::Rollover, true, k, num)) {
                group1Lamp(k, false);
                if (Step == 0) emit("started");
                Step += 1;
                if (SpecificText) showLitWord();
                else showPart1Progress();
                if (Step < g1) {
                    // Step has moved on here, so this lights the lane that is due next; the lamp
                    // of the lane just passed went out above.
                    group1Lamp(static_cast<size_t>(wrap(Step, static_cast<int>(lanes))), true);
                    cue(Event::Part1);
                }
                skillshotCheck(num);
                return;
            }
        }
        if (Rollover_Type3_Grp_1 && matches(Kind::Rollover, true, i, num)) {
            // A lit lane doesn't count again. Since rotateLanes moves these states, the player can
            // shift a dark position under the ball. A lane without a lamp is never lit and counts
            // on every pass.
            const bool lit = i < arr_led_State.size() && i < n1() && arr_led_State[i] != 0;
            if (!lit) {
                group1Lamp(i, true);
                countPart1(num);
                return;
            }
        }
    }
}

void Mission_Start::part1Counting(int num) {
    const Kind kind = group1Kind();
    const int g1 = HowManyTime_Gpr1;
    for (size_t i = 0; i < obj_Grp_1.size(); ++i) {
        // Step is tested inside the loop because it can change there; the count thus can't run
        // past g1.
        if (Step >= g1 || !matches(kind, true, i, num)) continue;
        // The lamps act as a counter and light only if the mission has at least as many lamps as
        // hits needed. Step is not advanced yet, so the first hit lights lamp 0.
        if (obj_Led.size() >= static_cast<size_t>(g1) && n1() > 0) group1Lamp(static_cast<size_t>(Step), true);
        if (Step == 0) emit("started");
        Step += 1;
        showPart1Progress();
        if (Step < g1) cue(Event::Part1);
        skillshotCheck(num);
    }
}

// Opens the second part: holds are started, lamps handed over, the timer and the multiball begun,
// and targets raised. It expects Step to equal the first group's count, and leaves it one higher
// so that part3 accepts hits.
void Mission_Start::part2Transition() {
    const Kind kind = group2Kind();
    if (b_PauseMissionMode && gameManager) gameManager->Start_Pause_Mode(number());
    // Overwrites the states too, so lamps kept on for the second part also come back lit after a
    // hold.
    for (size_t k = 0; k < n1(); ++k) group1Lamp(k, KeepLedGrp1OnDuringMission);
    if (kind == Kind::Rollover) {
        if (Rollover_No_Order_Grp_2) {
            // A single lane again starts dark, because part3Rollovers fills its lamps hit by hit.
            const bool on = obj_Grp_2.size() != 1;
            for (size_t k = 0; k < n2(); ++k) group2Lamp(k, on);
        } else if (Rollover_Order_Grp_2) {
            for (size_t k = 0; k < n2(); ++k) group2Lamp(k, k == 0);
        }
    }
    inProgressLamp(led_Part1_InProgress_, Led_Part1_InProgress_State, 0);
    inProgressLamp(led_Mission_InProgress_, Led_Mission_InProgress_State, 1);
    if (b_Mission_Timer || b_Mission_Multi_Timer) MissionTimer(Mission_Time);
    if (multiBall) {
        if (gameManager) gameManager->F_Mission_MultiBall(number(), numberOfBall);
        if (kind == Kind::Rollover) {
            // In a multiball hits pay jackpots and fill no lamps, so this overrides the choice
            // above: in free order even a single lane is lit at once.
            if (Rollover_No_Order_Grp_2)
                for (size_t k = 0; k < n2(); ++k) group2Lamp(k, true);
            else
                group2Lamp(0, true);
        }
    }
    info(texts::start(Mission_Txt_name, Mission_Txt), 3.0f);
    if (kind == Kind::Target) {
        if (Target_No_Order_Grp_2 || Target_Type_Stationary) {
            // All targets become due together. In fixed order only the first does, and
            // part3Targets opens each following one.
            for (size_t i = 0; i < arr_obj_Grp_2_State.size(); ++i) {
                arr_obj_Grp_2_State[i] = 0;
                if (i < target_Grp_2.size() && target_Grp_2[i]) target_Grp_2[i]->Activate_Object();
                group2Lamp(i, true);
            }
        } else if (Target_Order_Grp_2 && !arr_obj_Grp_2_State.empty()) {
            arr_obj_Grp_2_State[0] = 0;
            if (!target_Grp_2.empty() && target_Grp_2[0]) target_Grp_2[0]->Activate_Object();
            group2Lamp(0, true);
        }
    }
    Step += 1;
    // A timer or multiball value of 0 in the event means the mission doesn't use it.
    emit("part2", {{"timer", b_Mission_Timer || b_Mission_Multi_Timer ? Mission_Time : 0},
                   {"multiball", multiBall ? numberOfBall : 0}});
    cue(Event::Part2);
}

void Mission_Start::part3(int num) {
    switch (group2Kind()) {
    case Kind::Target: part3Targets(num); break;
    case Kind::Rollover: part3Rollovers(num); break;
    case Kind::Bumper:
    case Kind::Spinner:
    case Kind::Hole: part3Counting(num); break;
    case Kind::None: break;
    }
}

void Mission_Start::part3Targets(int num) {
    const int g1 = HowManyTime_Gpr1, g2 = HowManyTime_Gpr2;
    // Hits count only between the transition and completion. With g1 = 3 and g2 = 2 these are Step
    // 4 and 5.
    if (!(g1 < Step && Step < g1 + g2 + 1)) return;
    const int l2 = static_cast<int>(obj_Grp_2.size());
    for (size_t i = 0; i < arr_obj_Grp_2_State.size(); ++i) {
        if (arr_obj_Grp_2_State[i] != 0 || !matches(Kind::Target, false, i, num)) continue;
        restartMultiTimer();
        arr_obj_Grp_2_State[i] = 1;
        if ((Target_No_Order_Grp_2 || Target_Order_Grp_2 || Target_Type_Stationary) && n2() > 0) group2Lamp(i, false);
        Step += 1;
        if (Target_Order_Grp_2 && Step < g1 + l2 + 1) {
            // Takes the transition step out again to get a position. With g1 = 3, the first hit
            // raises Step to 5, and 5 - 3 - 1 = 1 opens the second target.
            const size_t j = static_cast<size_t>(Step - g1 - 1);
            if (j < arr_obj_Grp_2_State.size()) {
                arr_obj_Grp_2_State[j] = 0;
                if (j < target_Grp_2.size() && target_Grp_2[j]) target_Grp_2[j]->Activate_Object();
            }
            group2Lamp(j, true);
        }
        showPart3Progress(l2);
        if (Step < g1 + g2) cue(Event::Part3);
        return;
    }
}

void Mission_Start::part3Counting(int num) {
    const Kind kind = group2Kind();
    const int g1 = HowManyTime_Gpr1, g2 = HowManyTime_Gpr2;
    if (!(g1 < Step && Step < g1 + g2 + 1)) return;
    for (size_t i = 0; i < obj_Grp_2.size(); ++i) {
        if (!matches(kind, false, i, num)) continue;
        restartMultiTimer();
        // Lights before Step advances: right after the transition Step - g1 - 1 is 0, so the first
        // hit lights the group's first lamp.
        group2Lamp(static_cast<size_t>(Step - g1 - 1), true);
        Step += 1;
        showPart3Progress(g2);
        if (Step < g1 + g2) cue(Event::Part3);
        return;
    }
}

// Without a multiball, passes advance Step toward completion. With one they pay jackpots and leave
// Step alone, so the second part stays open until the multiball ends or a countdown fails the
// mission.
void Mission_Start::part3Rollovers(int num) {
    const int g1 = HowManyTime_Gpr1, g2 = HowManyTime_Gpr2;
    if (!(g1 < Step && Step <= g1 + g2)) return;
    const int lanes = static_cast<int>(obj_Grp_2.size());
    auto jackpot = [&] {
        info(texts::jackpot(Mission_Txt_name, Mission_Txt, JackpotPoints), 2.0f);
        if (gameManager) gameManager->Add_Score(JackpotPoints);
        emit("jackpot", {{"points", JackpotPoints}});
    };
    // Ends the loop after the first match, so one pass counts once, and also decides below whether
    // an effect is played.
    bool counted = false;
    for (size_t i = 0; i < static_cast<size_t>(lanes) && !counted; ++i) {
        if (!multiBall) {
            if (lanes == 1 && Rollover_No_Order_Grp_2 && matches(Kind::Rollover, false, 0, num)) {
                restartMultiTimer();
                group2Lamp(static_cast<size_t>(Step - g1 - 1), true);
                Step += 1;
                showPart3Progress(g2);
                counted = true;
            } else if (Rollover_No_Order_Grp_2 && matches(Kind::Rollover, false, i, num)) {
                restartMultiTimer();
                Step += 1;
                showPart3Progress(g2);
                counted = true;
            } else if (Rollover_Order_Grp_2) {
                // The lane that is due follows from Step alone and starts over after the last.
                // With g1 = 3, 2 lanes and Step 6, wrap(6 - 3 - 1, 2) is lane 0 again.
                const size_t k = static_cast<size_t>(wrap(Step - g1 - 1, lanes));
                if (matches(Kind::Rollover, false, k, num)) {
                    restartMultiTimer();
                    group2Lamp(k, false);
                    Step += 1;
                    showPart3Progress(g2);
                    group2Lamp(static_cast<size_t>(wrap(Step - g1 - 1, lanes)), true);
                    counted = true;
                }
            }
        } else {
            if (Rollover_No_Order_Grp_2 && matches(Kind::Rollover, false, i, num)) {
                restartMultiTimer();
                jackpot();
                counted = true;
            } else if (Rollover_Order_Grp_2) {
                // The order of the jackpot lanes has its own counter because Step stands still
                // here. It has no upper end, and wrap turns it into an endless round over the
                // lanes.
                const size_t k = static_cast<size_t>(wrap(Step_MultiBall - g1 - 1, lanes));
                if (matches(Kind::Rollover, false, k, num)) {
                    restartMultiTimer();
                    group2Lamp(k, false);
                    Step_MultiBall += 1;
                    jackpot();
                    group2Lamp(static_cast<size_t>(wrap(Step_MultiBall - g1 - 1, lanes)), true);
                    counted = true;
                }
            }
        }
    }
    if (counted && Step < g1 + g2) cue(Event::Part3);
}

void Mission_Start::showLitWord() {
    const size_t lanes = obj_Grp_1.size();
    // With several lanes each letter belongs to a lane that has a lamp. With a single lane the
    // lamps are its counter, so all of them are taken.
    const size_t positions = lanes >= 2 ? std::min(lanes, n1()) : n1();
    std::vector<bool> lit(positions);
    for (size_t p = 0; p < positions; ++p) lit[p] = p < arr_led_State.size() && arr_led_State[p] != 0;
    info(texts::litWord(Mission_Txt, lit, lanes), 3.0f);
}

// ------------------------------------------------------------------ completion and failure

void Mission_Start::payReward() {
    if (!gameManager) return;
    // Only the first reward set in this order is given, even if more are set. Bonus_text uses the
    // same order, and the two have to be changed together or the text names another reward.
    if (ExtraBall) {
        gameManager->F_Mode_ExtraBall();
        emit("reward", {{"reward", "extra_ball"}, {"extra_ball", gameManager->ExtraBall_State()}});
    } else if (BallSaver) {
        gameManager->F_Mode_Ball_Saver_On(BallSaverDuration);
        emit("reward", {{"reward", "ball_saver"}, {"ball_saver", gameManager->Ball_Saver_State()}});
    } else if (Multiplier) {
        gameManager->F_Multiplier();
        emit("reward", {{"reward", "multiplier"}, {"multiplier", gameManager->F_return_multiplier()}});
    } else if (KickBack) {
        openKickback();
        int open = 0;
        for (const auto& door : Kickback_Door) open += door && door->target == door->DesactivatePosY;
        emit("reward", {{"reward", "kickback"}, {"doors_open", open}});
    } else {
        // Only reports the points. Mission_Complete adds them to the score for every kind of
        // reward, so adding them here would count them twice.
        emit("reward", {{"reward", "points"}, {"points", Points}});
    }
}

void Mission_Start::Bonus_text() {
    using texts::Reward;
    const Reward reward = ExtraBall    ? Reward::ExtraBall
                          : BallSaver  ? Reward::BallSaver
                          : Multiplier ? Reward::Multiplier
                          : KickBack   ? Reward::KickBack
                                       : Reward::Points;
    // Without a game manager the text falls back to a multiplier of 1 and a super bonus of 0.
    const int multiplier = gameManager ? gameManager->F_return_multiplier() : 1;
    const int superBonus = gameManager ? gameManager->F_return_Mulitplier_SuperBonus() : 0;
    info(texts::completion(Mission_Txt_name, Mission_Txt, reward, Points, multiplier, superBonus), 3.0f);
}

void Mission_Start::Mission_Complete() {
    misjawynik = misjawynik2 = misjawynik3 = 1;
    platform::SettingsStore& store = settings();
    // Coins are kept in the settings store and grow by coinstoadd, apart from the score that is
    // added below.
    store.setInt("Coins", store.getInt("Coins") + coinstoadd);
    Bonus_text();
    if (gameManager) gameManager->Add_Score(Points);
    if (Led_Mission_Complete && Led_Mission_Renderer) Led_Mission_Renderer->Led_Mission_Complete("On");
    emit("completed", {{"coins", coinstoadd}, {"points", Points}});
    cue(Event::Complete);
    // Comes last because it puts Step back to 0 and clears the timer line. It leaves the
    // completion lamp alone, which InitLedMission turns off.
    Mission_Intialisation();
}

void Mission_Start::F_Random_Bonus() {
    // The upper bound has to be exclusive: kinds ends at index 4, so a result of 5 would read past
    // it. A result of 4 switches on no mode and leaves just the points from Mission_Complete.
    tmp_random = random().range(1, 5);
    const char* kinds[] = {"", "extra_ball", "ball_saver", "multiplier", "points"};
    if (gameManager) {
        if (tmp_random == 1) gameManager->F_Mode_ExtraBall();
        if (tmp_random == 2) gameManager->F_Mode_Ball_Saver_On(BallSaverDuration);
        if (tmp_random == 3) gameManager->F_Multiplier();
        emit("reward", {{"reward", std::string("random_") + kinds[tmp_random]},
                        {"extra_ball", gameManager->ExtraBall_State()},
                        {"ball_saver", gameManager->Ball_Saver_State()},
                        {"multiplier", gameManager->F_return_multiplier()}});
    }
    Mission_Complete();
    // Read after the reward was given, so the text shows the new multiplier. This line is added
    // after the usual completion text, which Mission_Complete has already sent.
    const int multiplier = gameManager ? gameManager->F_return_multiplier() : 1;
    info(texts::randomReward(Mission_Txt_name, Mission_Txt, tmp_random, Points, multiplier), 3.0f);
}

// Called when the mission countdown reaches zero. The mission gives nothing and starts again from
// Step 0, ready for the next attempt.
void Mission_Start::Mission_Fail() {
    misjawynik = misjawynik2 = misjawynik3 = 2;
    info(texts::failed(Mission_Txt_name, Mission_Txt), 3.0f);
    emit("failed");
    cue(Event::Fail);
    Mission_Intialisation();
}

// A multiball mission normally ends here, as its passes don't advance Step. No coins or Points are
// added, since the jackpots were paid pass by pass.
void Mission_Start::Mode_MultiBall_Ended() {
    misjawynik = misjawynik2 = misjawynik3 = 2;
    cue(Event::Fail);
    info(texts::failed(Mission_Txt_name, Mission_Txt), 3.0f);
    if (Led_Mission_Complete && Led_Mission_Renderer) Led_Mission_Renderer->Led_Mission_Complete("On");
    emit("multiball_ended");
    Mission_Intialisation();
    // The reset before this lights lamps without asking about a hold. Drawing them again from
    // their states turns them dark if the mission is held.
    Init_Leds_State();
    if (gameManager) gameManager->InitObjAfterMultiball();
}

// ------------------------------------------------------------------ skillshot

void Mission_Start::Enable_Skillshot_Mission() {
    // Arms the skillshot, but the countdown waits for Skillshot_Mission. Clearing
    // b_Skillshot_OnAir allows it to start once.
    b_Mission_SkillShot = true;
    switchLook(led_SkillShot, true);
    b_Skillshot_OnAir = false;
}

void Mission_Start::Skillshot_Mission() {
    // The countdown starts once per arming; further calls while the ball is in play don't extend
    // the time.
    if (!b_Mission_SkillShot || b_Skillshot_OnAir) return;
    F_SkillshotTimer(SkillshotDuration);
    b_Skillshot_OnAir = true;
}

// Called from a counted hit in the first part. It disarms the skillshot and stops the countdown,
// so the running time can't turn the win into a failure.
void Mission_Start::Skillshot_Mission_Complete() {
    if (sfx_Skillshot && sound_) sound_->playOneShot(sfx_Skillshot);
    b_Mission_SkillShot = false;
    info(std::string("Skillshot Complete"), 3.0f);
    if (gameManager) gameManager->Add_Score(Skillshot_Points);
    switchLook(led_SkillShot, false);
    b_SkillShot_Timer = false;
    timerLine("");
    missionTimer = 0.0f;
    emit("skillshot", {{"won", true}, {"points", Skillshot_Points}});
}

void Mission_Start::Skillshot_Mission_Fail() {
    if (sfx_Skillshot_Fail && sound_) sound_->playOneShot(sfx_Skillshot_Fail);
    b_Mission_SkillShot = false;
    info(std::string("Skillshot Fail"), 3.0f);
    switchLook(led_SkillShot, false);
    timerLine("");
    emit("skillshot", {{"won", false}});
}

void Mission_Start::Disable_Skillshot_Mission() {
    b_Mission_SkillShot = false;
    switchLook(led_SkillShot, false);
    b_SkillShot_Timer = false;
    // Marks the skillshot as already used, so that together with the cleared b_Mission_SkillShot
    // no countdown starts until it is armed again. Neither points nor a text are given.
    b_Skillshot_OnAir = true;
    timerLine("");
    missionTimer = 0.0f;
}

// ------------------------------------------------------------------ pause

void Mission_Start::Pause_Start() {
    if (!b_PauseMissionMode) return;
    b_Pause = true;
    if (obj_Gui_Debug)
        if (auto* image = obj_Gui_Debug->getComponent<platform::Image>()) image->color = platform::Color(1, 0, 0, image->color.a);
    // Darkens the look only. The lamp states and both in-progress states stay as they were, and
    // Pause_Stop restores from them.
    for (size_t p = 0; p < obj_Led.size(); ++p) lampLook(p, false);
    switchLook(led_Mission_InProgress_, false);
    switchLook(led_Part1_InProgress_, false);
}

void Mission_Start::restoreGroup1AfterHold() {
    if (group1Kind() == Kind::Target)
        for (size_t i = 0; i < target_Grp_1.size() && i < arr_obj_Grp_1_State.size(); ++i) {
            if (!target_Grp_1[i]) continue;
            // State 1 covers targets already hit and targets not yet due; both belong down, so the
            // state alone is enough to put each one right.
            if (arr_obj_Grp_1_State[i] == 1) target_Grp_1[i]->Desactivate_Object();
            else target_Grp_1[i]->Activate_Object();
        }
    for (size_t k = 0; k < n1(); ++k) lampLook(k, arr_led_State[k] == 1);
    if (led_Part1_InProgress_)
        inProgressLamp(led_Part1_InProgress_, Led_Part1_InProgress_State, Led_Part1_InProgress_State != 0 ? 1 : 0);
}

void Mission_Start::restoreGroup2AfterHold() {
    // Stationary targets are left alone, because no step of the mission lowers them.
    if (group2Kind() == Kind::Target && !Target_Type_Stationary)
        for (size_t i = 0; i < target_Grp_2.size() && i < arr_obj_Grp_2_State.size(); ++i) {
            if (!target_Grp_2[i]) continue;
            if (arr_obj_Grp_2_State[i] == 1) target_Grp_2[i]->Desactivate_Object();
            else target_Grp_2[i]->Activate_Object();
        }
    // The second group's lamps follow the first group's in the joined list, hence the shift by
    // n1() for both the lamp and its state.
    for (size_t k = 0; k < n2(); ++k) lampLook(k + n1(), arr_led_State[k + n1()] == 1);
    if (led_Mission_InProgress_)
        inProgressLamp(led_Mission_InProgress_, Led_Mission_InProgress_State, Led_Mission_InProgress_State != 0 ? 1 : 0);
}

void Mission_Start::Pause_Stop() {
    if (!b_PauseMissionMode) return;
    if (obj_Gui_Debug)
        if (auto* image = obj_Gui_Debug->getComponent<platform::Image>()) image->color = platform::Color(1, 1, 1, image->color.a);
    // Let go during a game pause, the mission waits for the resume.
    auto* pause = object().getComponent<Pause_Mission>();
    b_Pause = pause && pause->Return_Pause_Game();
    restoreGroup1AfterHold();
    restoreGroup2AfterHold();
}

void Mission_Start::Pause_Game_Mission() {
    // A mission held by another's second part stays held through a game pause
    // and its resume; the game pause still freezes its sound.
    auto* pause = object().getComponent<Pause_Mission>();
    // Pause_Mission has to hold the new game pause state before this is called, as the state is
    // read and not changed here. On an object without one, each call switches between paused and
    // running.
    const bool gamePaused = pause ? pause->Return_Pause_Game() : !b_Pause;
    if (!gamePaused) {
        b_Pause = b_PauseMissionMode && pause && pause->Return_Pause();
        // Resumes the sound only if it was playing when the pause began, so a silent mission stays
        // silent.
        if (a_Sound_is_Playing_When_Pause_Game_Start && sound_) sound_->unPause();
    } else {
        b_Pause = true;
        a_Sound_is_Playing_When_Pause_Game_Start = sound_ && sound_->isPlaying();
        if (a_Sound_is_Playing_When_Pause_Game_Start) sound_->pause();
    }
}

// ------------------------------------------------------------------ effects and display

void Mission_Start::cue(Event event) {
    // -1 means that the event has no effect of that sort, and an empty clip leaves the audio
    // source alone.
    int lcd = -1, led = -1, toy = -1;
    Clip clip;
    switch (event) {
    case Event::Part1: lcd = LCD_AnimNumPart1, led = LED_Anim_Num_Part1, toy = PF_AnimNumPart1, clip = sfx_Part1; break;
    case Event::Part2: lcd = LCD_AnimNumPart2, led = LED_Anim_Num_Part2, toy = PF_AnimNumPart2, clip = sfx_Part2; break;
    case Event::Part3: lcd = LCD_AnimNumPart3, led = LED_Anim_Num_Part3, toy = PF_AnimNumPart3, clip = sfx_Part3; break;
    case Event::Complete:
        lcd = LCD_AnimNumComplete, led = LED_Anim_Num_Complete, toy = PF_AnimNumComplete, clip = sfx_Complete;
        break;
    case Event::Fail: lcd = LCD_AnimNumFail, led = LED_Anim_Num_Fail, toy = PF_AnimNumFail, clip = sfx_Fail; break;
    }
    if (lcd != -1 && lcd >= 0 && static_cast<size_t>(lcd) < obj_Anim_On_Led_Display.size()) Play_LCD_Screen_Animation(lcd);
    if (led != -1 && gameManager) gameManager->PlayMultiLeds(led);
    if (PlayfieldAnimation && toy != -1) PlayfieldAnimation->sendMessage("PlayAnimationNumber", toy);
    if (event == Event::Complete)
        for (size_t i = 0; i < Toys.size() && i < AnimNums.size(); ++i)
            if (Toys[i]) Toys[i]->object().sendMessage("PlayAnimationNumber", AnimNums[i]);
    if (clip && sound_) {
        // Replaces the clip on the mission's one audio source, which is also the source that a
        // game pause halts and resumes.
        sound_->clip = clip;
        sound_->play();
    }
}

void Mission_Start::Play_LCD_Screen_Animation(int num) {
    if (num < 0 || static_cast<size_t>(num) >= obj_Anim_On_Led_Display.size()) return;
    const auto& animation = obj_Anim_On_Led_Display[static_cast<size_t>(num)];
    // Checked before anything is destroyed, so an empty slot leaves the running animation on the
    // display.
    if (!animation) return;
    // A new display animation cuts the running one short.
    for (SceneObject* running : findAllWithTag("Led_animation")) world().destroy(running);
    animation->instantiate(world());
}

void Mission_Start::info(const std::optional<std::string>& text, float seconds) {
    // A missing text means there is nothing to say for this event, and no line is queued.
    if (text && gameManager) gameManager->Add_Info_To_Array(*text, seconds);
}

void Mission_Start::timerLine(const std::string& text) {
    if (gameManager) gameManager->Add_Info_To_Timer(text);
}

int Mission_Start::number() const { return missionIndex ? missionIndex->mission_Index : -1; }

// Mission events for headless runs with --events: what happened, to which mission.
void Mission_Start::emit(const std::string& what, const nlohmann::json& extra) {
    platform::EventLog& log = engine().events();
    // Leaves before any fields are built, so events cost next to nothing when nobody collects
    // them.
    if (!log.wanted()) return;
    nlohmann::json fields = {{"mission", Mission_Txt_name}, {"index", number()}, {"what", what}};
    if (extra.is_object())
        for (const auto& [k, v] : extra.items()) fields[k] = v;
    log.emit("mission", fields);
}

}  // namespace missions
