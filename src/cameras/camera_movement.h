// The camera's animation driver and the one way the game changes the view.
// It sits on the camera (tagged "MainCamera", a child of the rig's pivot) with
// the camera's state machine, whose parameters it sets, and asks the rig
// (CameraSmoothFollow on "Pivot_Cam") for views.
//
// The state machine must provide the parameters "b_Move" (bool), "b_Idle_View"
// (int), "b_Plunger" (bool), "b_Shake" (int: 1 right, 2 left, 3 up) and the
// states "Base.Movement", "Base.Idle_View_1", "Base.Shake_Right", "Base.Shake_Left",
// "Base.Shake_Up" and the same three with "_Plunger" after them.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class Animator;
class Text;
}  // namespace platform

namespace cameras {

class CameraSmoothFollow;

class Camera_Movement : public platform::Behaviour {
    PLATFORM_CLASS(Camera_Movement)
public:
    // Seconds a view change locks further changes.
    static constexpr float kChangeViewLock = 0.5f;

    platform::Ref<platform::Animator> anim;
    // Identifiers of the state machine's names, made at creation.
    int MoveHash = 0;                      // "b_Move"
    int MoveStateHash = 0;                 // "Base.Movement"
    int IdleHash = 0;                      // "b_Idle_View"
    int IdleStateHash_1 = 0;               // "Base.Idle_View_1"
    int IdleHash_2 = 0;                    // "b_Plunger"
    int ShakerHash = 0;                    // "b_Shake"
    int ShakeStateHash_Right = 0;
    int ShakeStateHash_Left = 0;
    int ShakeStateHash_Up = 0;
    int ShakeStateHash_Right_Plunger = 0;
    int ShakeStateHash_Left_Plunger = 0;
    int ShakeStateHash_Up_Plunger = 0;
    int CamView = 3;                       // the player's view 1..4 (6 during a multiball)
    platform::Ref<platform::Text> Txt;     // the view number on the pause button
    bool b_ChangeViewEnable = true;        // false for half a second after each change
    float Timer_ChangeView = 0.0f;
    platform::ObjectRef obj_Pivot_Cam;
    platform::Ref<CameraSmoothFollow> cameraSmoothFollow;
    bool CameraMultiBall = false;          // the multiball view holds; the player cannot change views
    int LastView = 0;                      // the player's view before the multiball
    bool CamStyle2D = false;               // the rig is in 2D mode: views never change

    // The shake last asked for ("b_Shake"), 0 once a shake plays or the view goes idle.
    int b_Shake = 0;
    // Playback speed of the camera animations: 0 while the game is paused.
    float speed = 1.0f;

    // ---- operations
    void Selected_Cam();          // the next of the player's views
    void PlayPlunger();           // a ball rests on the plunger
    void PlayIdle();              // back to the player's view
    void Camera_MultiBall_Start();
    void Camera_MultiBall_Stop();
    void Shake_Cam(int shake);    // 1 right, 2 left, 3 up
    void StartPauseMode();
    void StopPauseMode();
    void PlayAnimation();         // the movement animation, once

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    int stateHash() const;  // 0 without a state machine
    bool inState(int hash) const { return hash != 0 && stateHash() == hash; }
    bool shaking() const;
    void setShake(int shake);
    void showView(bool blank = false);
    void lockViewChanges();
};

}  // namespace cameras
