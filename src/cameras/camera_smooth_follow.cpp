/*
 * Registers the rig's smoothing time, pause flag and current view as named fields, and its view
 * query, smoothing reset and pause switches as named operations; their bodies are inline in the
 * class.
 */
#include "cameras/camera_smooth_follow.h"

#include "platform/class_builder.h"

namespace cameras {

PLATFORM_REGISTER(CameraSmoothFollow) {
    b.field("smoothTime", &CameraSmoothFollow::smoothTime);
    b.field("b_PauseMode", &CameraSmoothFollow::b_PauseMode);
    b.field("LastCam", &CameraSmoothFollow::LastCam);
    b.op("F_ReturnLastCam", &CameraSmoothFollow::F_ReturnLastCam);
    b.op("ChangeSmoothTimeWhenBallIsLost", &CameraSmoothFollow::ChangeSmoothTimeWhenBallIsLost);
    b.op("StartPauseMode", &CameraSmoothFollow::StartPauseMode);
    b.op("StopPauseMode", &CameraSmoothFollow::StopPauseMode);
}

}  // namespace cameras
