// What the table's other parts ask of the game manager, typed: lamp groups,
// the lamp debug panel and the missions. The one Manager_Game of a table, on
// the object "Manager_Game", implements it; find it there with
// getComponent<table::GameManager>().
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace table {

class GameManager : public platform::Behaviour {
public:
    // ---- score and display
    // Adds points, capped at 999999999; the score line shows them unless an info text shows.
    virtual void Add_Score(int addScore) = 0;
    // Shows `inf` on the score line for `Timer` seconds, replacing any info text.
    virtual void Add_Info_To_Array(std::string inf, float Timer) = 0;
    // Writes `inf` on the mission timer line.
    virtual void Add_Info_To_Timer(std::string inf) = 0;

    // ---- table lamp sequences
    virtual void PlayMultiLeds(int Seq_Num) = 0;
    // A lamp group reports the end of each of its patterns.
    virtual void checkGlobalAnimationEnded() = 0;
    virtual int HowManyAnimation() const = 0;

    // ---- modes
    virtual bool ExtraBall_State() const = 0;
    virtual bool Ball_Saver_State() const = 0;
    virtual int F_return_multiplier() const = 0;
    // Points each multiplier award pays once the multiplier is past x10.
    virtual int F_return_Mulitplier_SuperBonus() const = 0;
    // Rewards: a ball saver for `value` seconds (-1 no limit), an extra ball,
    // one multiplier step, a multiball of `nbr_of_Ball` balls for mission `index_Info`.
    virtual void F_Mode_Ball_Saver_On(int value) = 0;
    virtual void F_Mode_ExtraBall() = 0;
    virtual void F_Multiplier() = 0;
    virtual void F_Mission_MultiBall(int index_Info, int nbr_of_Ball) = 0;
    // The mission that ended its multiball: what waited for it goes down.
    virtual void InitObjAfterMultiball() = 0;
    // The table's skillshot mission registers its object before the first frame.
    virtual void F_Init_Skillshot_Mission(platform::ObjectRef obj) = 0;

    // ---- mission pause
    // Pauses every mission but the one numbered `KeepAlive` (-1: all).
    virtual void Start_Pause_Mode(int KeepAlive) = 0;
    virtual void Stop_Pause_Mode() = 0;
};

}  // namespace table
