#include "cameras/camera_movement.h"

#include "platform/class_builder.h"

namespace cameras {

PLATFORM_REGISTER(Camera_Movement) {
    b.field("CamView", &Camera_Movement::CamView);
    b.field("LastView", &Camera_Movement::LastView);
    b.field("CameraMultiBall", &Camera_Movement::CameraMultiBall);
    b.op("Selected_Cam", &Camera_Movement::Selected_Cam);
    b.op("PlayIdle", &Camera_Movement::PlayIdle);
    b.op("Camera_MultiBall_Start", &Camera_Movement::Camera_MultiBall_Start);
    b.op("Camera_MultiBall_Stop", &Camera_Movement::Camera_MultiBall_Stop);
    b.op("Shake_Cam", &Camera_Movement::Shake_Cam);
    b.op("StartPauseMode", &Camera_Movement::StartPauseMode);
    b.op("StopPauseMode", &Camera_Movement::StopPauseMode);
}

}  // namespace cameras
