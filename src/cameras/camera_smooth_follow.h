// The ball-following camera rig. It sits on the pivot ("Pivot_Cam", tagged
// "PivotCam"), whose child is the camera. Views are asked for by number:
// the pivot glides to the view's target point (a transition whose parameter
// grows every frame), then follows it with the view's smoothing. Views 1 and 2
// move their target with the ball through the follow point; the others are
// fixed. A 2D mode instead slides an orthographic camera along with the ball.
//
// Views: 1..4 the player's, 5 the plunger, 6 multiball (view 4's place),
// 8 frozen (an animation alone moves the camera), 9 the current focus view.
// Positions of the pivot and the target points are local to the pivot's
// parent; heights are local y, depths local z.
#pragma once

#include <vector>

#include "cameras/camera_views.h"
#include "platform/behaviour.h"
#include "platform/input/input.h"
#include "platform/object_ref.h"

namespace platform {
class Camera;
}

namespace cameras {

class CameraSmoothFollow : public platform::Behaviour {
    PLATFORM_CLASS(CameraSmoothFollow)
public:
    // The x every non-focus view glides to, in the pivot's parent space.
    static constexpr float kViewX = 0.228f;

    bool DebugCamView = false;                      // live tuning of the offsets while playing
    bool b_PortraitMode = false;                    // the screen stands upright
    platform::Vec2 tmp_offsetPortraitMode{0.0f};    // portrait (height, depth) offset of the current view
    float smoothTime = 10.0f;                       // smoothing rate of the steady following
    float ChangeCamSpeed = 1.0f;                    // the transition parameter grows by frame time / this
    Cam1 cam1;
    Cam2 cam2;
    Cam3 cam3;
    Cam4 cam4;
    CamPlunger camPlunger;
    platform::ObjectRef Target_Fixed_Cam_Focus1;    // the current focus view
    float CamMini_PosY = -6.2f;
    float CamMini_PosZ = -13.3f;
    platform::Vec2 CamMini_Portrait{0.0f};
    float ChangeCamSpeedMini = 3.0f;
    std::vector<FocusCams> focusCams{FocusCams{}};  // the table's focus views
    int LastCam = 1;                                // the current view, 1..6
    platform::ObjectRef tmp_Target;                 // the point the pivot moves towards
    platform::ObjectRef obj_Follow_Ball;            // tracks the ball's height and depth
    platform::ObjectRef Ball;                       // the ball being followed
    float lastPosZ = 0.0f;                          // follow-point depth at the last turn
    bool Up = false;                                // the ball climbs the table
    float limit = 10.0f;                            // follow-point depth beyond which the view reacts
    float speed = 1.0f;                             // view 2's ramp back to its rest point
    bool Plunger_Activate = false;                  // the plunger view holds; other views wait
    float Cam_Style = 0.0f;                         // 0 view 1, 1 view 2, 4 fixed, 5 plunger, 8 frozen, 9 focus
    bool b_ChangeCamera_Position = false;           // a transition runs
    float t = 0.0f;                                 // transition parameter
    platform::ObjectRef startPosition;              // the pivot itself
    platform::ObjectRef target;                     // whose rotation the transition turns to
    bool PlayerChangeTheCamera = false;             // the ball may not cut this transition short
    bool b_PauseMode = false;
    float offsetY = 0.0f;                           // (height, depth) offsets of the current view
    float offsetZ = 0.0f;
    bool b_Portrait = false;                        // pending turn to portrait
    bool b_Landscape = true;                        // pending turn to landscape
    bool Mode2DCam = false;
    platform::Ref<platform::Camera> MainCamera2D;   // the orthographic camera of 2D mode
    float PortraitOrthoSize = 0.5f;                 // its half-height per orientation
    float LandscapeOrthoSize = 0.3f;
    float MinCam2DPositionZ = 10.0f;                // follow-point depth range in 2D mode
    float MaxCam2DPositionZ = 42.0f;
    float Ball2DOffset = 0.08f;                     // the 2D camera trails the ball by this in depth
    int Camera2DSpeedFollow = 50;
    platform::ObjectRef CaseLCD;                    // the display's housing, shown only with some views
    // The last orientation seen; Unknown stands for none yet (it never turns the view).
    platform::DeviceOrientation LastOrientation = platform::DeviceOrientation::Unknown;
    int cmp = 0;                                    // plunger-view exits

    // ---- views
    void newTarget(int CamView);
    void Player_Change_Camera(int CamView);
    void Plunger(int CamView);
    void ExitPlunger(int CamView);
    // Focus zones: an index into focusCams, or -1 back to the current view.
    void FocusCam(int value);

    // ---- queries
    int F_ReturnLastCam() const { return LastCam; }
    bool Return_CamStyle() const { return Mode2DCam; }

    // ---- smoothing, pause, orientation
    void ChangeSmoothTimeWhenBallIsLost() { smoothTime = 10.0f; }
    void ChangeSmoothTimeInit();
    void StartPauseMode() { b_PauseMode = true; }
    void StopPauseMode() { b_PauseMode = false; }
    // No flipper stays held by a touch when the screen turns.
    void F_OrientationChange();

    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

private:
    void watchOrientation();
    void followBall3D();
    void followBall2D();
    void takeBall();
    void lateUpdate2D();
    void lateUpdate3D();
    // The pivot's goal (height, depth) for the current target and offsets.
    platform::Vec2 goal(const platform::Vec3& targetLocal) const;
    void reloadOffsets();
    void announce(int view);

    int announced_ = 0;  // the view and orientation the last event named
    bool announcedPortrait_ = false;
};

}  // namespace cameras
