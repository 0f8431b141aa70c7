// Minimal stand-ins for the game manager and a mission, as the lamp groups
// and the table lamp sequences see them: the same operation and field names.
#pragma once

#include "lamps/table_lamp_sequences.h"
#include "platform/behaviour.h"
#include "platform/routine.h"

namespace lamps_test {

class StandInManager : public platform::Behaviour {
    PLATFORM_CLASS(StandInManager)
public:
    int multiplier = 1;
    bool b_ExtraBall = false;
    bool b_Ball_Saver = false;
    bool b_Pause = false;
    int NewBallLedAnimation = 0;
    lamps::TableLampSequences lampSequences;
    int endsReported = 0;

    void PlayMultiLeds(int Seq_Num) { lampSequences.PlayMultiLeds(Seq_Num); }
    void F_PlayMultiLeds() { lampSequences.F_PlayMultiLeds(b_Pause); }
    void checkGlobalAnimationEnded() {
        ++endsReported;
        lampSequences.checkGlobalAnimationEnded();
    }
    int HowManyAnimation() const { return lampSequences.HowManyAnimation(); }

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
