// The camera animation driver, reduced to what the game manager calls: view
// change, idle view, the multiball view, the nudge shake and the pause
// switches. The state machine behind them grows here later.
#pragma once

#include "platform/behaviour.h"

namespace cameras {

class Camera_Movement : public platform::Behaviour {
    PLATFORM_CLASS(Camera_Movement)
public:
    int CamView = 3;
    int LastView = 0;
    bool CameraMultiBall = false;
    // The shake asked for: 1 right, 2 left, 3 up, 0 none.
    int b_Shake = 0;
    // Playback speed of the camera animations: 0 while the game is paused.
    float speed = 1.0f;

    void Selected_Cam() {
        if (CameraMultiBall) return;
        CamView = CamView >= 4 ? 1 : CamView + 1;
    }
    void PlayIdle() { b_Shake = 0; }
    void Camera_MultiBall_Start() {
        LastView = CamView;
        CameraMultiBall = true;
    }
    void Camera_MultiBall_Stop() { CameraMultiBall = false; }
    void Shake_Cam(int shake) { b_Shake = shake; }
    void StartPauseMode() { speed = 0.0f; }
    void StopPauseMode() { speed = 1.0f; }
};

}  // namespace cameras
