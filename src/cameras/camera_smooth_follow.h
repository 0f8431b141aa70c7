// The ball-following camera rig, reduced to what the game manager calls: the
// drain slow-down and the pause switches. Following grows here later.
#pragma once

#include "platform/behaviour.h"

namespace cameras {

class CameraSmoothFollow : public platform::Behaviour {
    PLATFORM_CLASS(CameraSmoothFollow)
public:
    float smoothTime = 10.0f;
    bool b_PauseMode = false;
    int LastCam = 1;  // the current view, 1..6

    int F_ReturnLastCam() const { return LastCam; }

    void ChangeSmoothTimeWhenBallIsLost() { smoothTime = 10.0f; }
    void StartPauseMode() { b_PauseMode = true; }
    void StopPauseMode() { b_PauseMode = false; }
};

}  // namespace cameras
