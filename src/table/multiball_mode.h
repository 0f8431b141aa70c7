// Multiball: a mission awards it, and after a start delay the launcher serves
// the awarded balls one by one, at least a second apart and never while three
// are on the table. Drop targets rise with the award and fall when serving
// ends; the mission is told multiball is over when one ball is left.
#pragma once

#include <vector>

#include "platform/object_ref.h"

namespace cameras {
class Camera_Movement;
}
namespace playfield {
class MultiBall;
}

namespace table {

class MultiballMode {
public:
    platform::ObjectRef obj_Launcher_MultiBall;
    platform::Ref<playfield::MultiBall> multiBall;  // the launcher on it
    platform::ObjectRef Gatemultiball;              // shown while serving runs
    bool Multi_Ball = false;                        // serving runs
    int ReloadNumber = 3;                           // balls per multiball
    int tmp_ReloadNumber = 3;                       // balls still to serve
    float Timer_Multi = 1.0f;                       // seconds since the last serve
    int tmp_index_Info = -1;                        // the mission that awarded it, -1 none yet
    bool Mission_Multi_Ball_Ended = false;          // served; the mission waits to hear it is over
    bool TimeToWaitBeforeMultiBallStart = false;
    float TimeToWaitMulti = 3.0f;                   // seconds from the award to the first serve
    float TimerMultiBall = 0.0f;
    std::vector<platform::ObjectRef> Deactivate_Obj;                     // lowered when serving ends
    std::vector<platform::ObjectRef> Deactivate_Obj_WhenMultIsFinished;  // lowered when the mission ends it

    // Before the first frame: the launcher of obj_Launcher_MultiBall, and a
    // full load of balls.
    void prepare();
    void hideGate();
    // Switches the launcher's catching surface between solid and pass-through.
    void switchLauncher();

    // A mission awards `nbr_of_Ball` balls; serving starts after the delay.
    void award(int index_Info, int nbr_of_Ball, cameras::Camera_Movement* camera);
    // Starts serving, or ends it when it runs.
    void toggleServing();
    // The objects that wait for the mission go down.
    void lowerAfterMission();
    // The mode reset of a game start or end: idle, no award waiting, every
    // raised object down.
    void reset();

    // Every frame while serving runs: whether a ball is due now (it is
    // counted as served), then the serving clock, which ends serving about a
    // second after the last ball.
    bool takeBallToServe(int ballsOnTable);
    void countServingTime(float dt);
    // Every frame: the delay between the award and serving.
    void runStartDelay(float dt);
};

}  // namespace table
