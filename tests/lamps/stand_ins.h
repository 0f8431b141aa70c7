// Minimal stand-ins for the game manager and a mission, as the lamp groups
// and the table lamp sequences see them: the manager's typed interface (what
// lamps do not use does nothing) and the mission's message names.
#pragma once

#include "lamps/table_lamp_sequences.h"
#include "platform/behaviour.h"
#include "table/game_manager.h"
#include "platform/routine.h"

namespace lamps_test {

class StandInManager : public table::GameManager {
    PLATFORM_CLASS(StandInManager)
public:
    int multiplier = 1;
    bool b_ExtraBall = false;
    bool b_Ball_Saver = false;
    bool b_Pause = false;
    int NewBallLedAnimation = 0;
    lamps::TableLampSequences lampSequences;
    int endsReported = 0;

    void PlayMultiLeds(int Seq_Num) override { lampSequences.PlayMultiLeds(Seq_Num); }
    void F_PlayMultiLeds() { lampSequences.F_PlayMultiLeds(b_Pause); }
    void checkGlobalAnimationEnded() override {
        ++endsReported;
        lampSequences.checkGlobalAnimationEnded();
    }
    int HowManyAnimation() const override { return lampSequences.HowManyAnimation(); }
    bool ExtraBall_State() const override { return b_ExtraBall; }
    bool Ball_Saver_State() const override { return b_Ball_Saver; }
    int F_return_multiplier() const override { return multiplier; }
    int F_return_Mulitplier_SuperBonus() const override { return 0; }
    void InitObjAfterMultiball() override {}
    void F_Init_Skillshot_Mission(platform::ObjectRef) override {}

    void Add_Score(int) override {}
    void Add_Info_To_Array(std::string, float) override {}
    void Add_Info_To_Timer(std::string) override {}
    void F_Mode_Ball_Saver_On(int) override {}
    void F_Mode_ExtraBall() override {}
    void F_Multiplier() override {}
    void F_Mission_MultiBall(int, int) override {}
    void Start_Pause_Mode(int) override {}
    void Stop_Pause_Mode() override {}

    // The manager's own lamp-sequence moments.
    void gameStart() {
        lampSequences.Loop_AnimDemoPlayfield = false;
        PlayMultiLeds(NewBallLedAnimation);
    }
    void gameEnd() {
        PlayMultiLeds(lampSequences.AnimDemoPlayfield);
        lampSequences.Loop_AnimDemoPlayfield = true;
    }

    void onStart() override {
        lampSequences.prepare(world());
        startRoutine(WaitToInit());
    }
    platform::Routine WaitToInit() {
        co_await platform::WaitForEndOfFrame{};
        if (lampSequences.Loop_AnimDemoPlayfield) PlayMultiLeds(lampSequences.AnimDemoPlayfield);
    }
};

// Answers the group's restore message the way a mission would be reached.
class StandInMission : public platform::Behaviour {
    PLATFORM_CLASS(StandInMission)
public:
    int restores = 0;
    void Init_Leds_State() { ++restores; }
};

}  // namespace lamps_test
