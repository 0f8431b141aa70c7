/*
 * Turns game requests into two parallel effects: parameters on the camera's animator and target
 * views on the rig. Either may be absent, and the rest still works. onCreate() hashes the names,
 * onStart() finds the partners, and onUpdate() clears one-shot parameters and runs the lock that
 * spaces out view changes. CamView, LastView, CameraMultiBall and the lock together decide whether
 * a request is honoured and which view is returned to.
 */
#include "cameras/camera_movement.h"

#include <string>

#include "cameras/camera_smooth_follow.h"
#include "platform/animation/animator.h"
#include "platform/class_builder.h"
#include "platform/ui/text.h"

namespace cameras {

using platform::Animator;
using platform::SceneObject;

PLATFORM_REGISTER(Camera_Movement) {
    using C = Camera_Movement;
    // The name hashes, b_Shake and speed are not registered.
    b.field("anim", &C::anim);
    b.field("CamView", &C::CamView);
    b.field("Txt", &C::Txt);
    b.field("b_ChangeViewEnable", &C::b_ChangeViewEnable);
    b.field("Timer_ChangeView", &C::Timer_ChangeView);
    b.field("obj_Pivot_Cam", &C::obj_Pivot_Cam);
    b.field("cameraSmoothFollow", &C::cameraSmoothFollow);
    b.field("CameraMultiBall", &C::CameraMultiBall);
    b.field("LastView", &C::LastView);
    b.field("CamStyle2D", &C::CamStyle2D);
    b.op("Selected_Cam", &C::Selected_Cam);
    b.op("PlayPlunger", &C::PlayPlunger);
    b.op("PlayIdle", &C::PlayIdle);
    b.op("Camera_MultiBall_Start", &C::Camera_MultiBall_Start);
    b.op("Camera_MultiBall_Stop", &C::Camera_MultiBall_Stop);
    b.op("Shake_Cam", &C::Shake_Cam);
    b.op("StartPauseMode", &C::StartPauseMode);
    b.op("StopPauseMode", &C::StopPauseMode);
    b.op("PlayAnimation", &C::PlayAnimation);
}

// State names carry the "Base." layer prefix because they are compared with the full path hash of
// the current state; parameter names have none.
void Camera_Movement::onCreate() {
    MoveHash = Animator::stringToHash("b_Move");
    MoveStateHash = Animator::stringToHash("Base.Movement");
    IdleHash = Animator::stringToHash("b_Idle_View");
    IdleStateHash_1 = Animator::stringToHash("Base.Idle_View_1");
    IdleHash_2 = Animator::stringToHash("b_Plunger");
    ShakerHash = Animator::stringToHash("b_Shake");
    ShakeStateHash_Right = Animator::stringToHash("Base.Shake_Right");
    ShakeStateHash_Left = Animator::stringToHash("Base.Shake_Left");
    ShakeStateHash_Up = Animator::stringToHash("Base.Shake_Up");
    ShakeStateHash_Right_Plunger = Animator::stringToHash("Base.Shake_Right_Plunger");
    ShakeStateHash_Left_Plunger = Animator::stringToHash("Base.Shake_Left_Plunger");
    ShakeStateHash_Up_Plunger = Animator::stringToHash("Base.Shake_Up_Plunger");
}

void Camera_Movement::onStart() {
    anim = object().getComponent<Animator>();
    obj_Pivot_Cam = find("Pivot_Cam");
    cameraSmoothFollow = obj_Pivot_Cam ? obj_Pivot_Cam->getComponent<CameraSmoothFollow>() : nullptr;

    if (CameraSmoothFollow* rig = cameraSmoothFollow.get()) {
        rig->PlayerChangeTheCamera = true;
        // The rig starts on view 8 if the movement state is already playing, otherwise on view 1.
        // CamView is not changed by this.
        rig->newTarget(inState(MoveStateHash) ? 8 : 1);
    }
    LastView = CamView;

    if (SceneObject* pauseAndView = find("PauseAndView")) {
        SceneObject* caption = nullptr;
        SceneObject* pauseButton = nullptr;
        // Only the first object of each name is kept. Reparenting waits until the walk is over, so
        // the hierarchy does not change while it is being visited.
        pauseAndView->forEachDescendant([&](SceneObject& o) {
            if (!caption && o.name() == "Text_Camera") caption = &o;
            if (!pauseButton && o.name() == "btn_Mobile_Pause") pauseButton = &o;
        });
        if (caption) {
            Txt = caption->getComponent<platform::Text>();
            if (pauseButton) caption->setParent(pauseButton, true);
            caption->setActive(true);
        }
    }
    // Read once here, so a later switch of the rig's mode is not noticed by this class.
    if (cameraSmoothFollow && cameraSmoothFollow->Mode2DCam) CamStyle2D = true;
}

void Camera_Movement::onUpdate() {
    Animator* a = anim.get();
    // Lowered as soon as the movement state is reached, so that one PlayAnimation() call does not
    // keep requesting it.
    if (a && inState(MoveStateHash)) a->setBool(MoveHash, false);
    if (!b_ChangeViewEnable) {
        // The equality test below relies on the timer landing exactly on the limit: steps of 0.2
        // go 0.2, 0.4, 0.5. A zero deltaTime leaves the lock where it is.
        Timer_ChangeView = platform::moveTowards(Timer_ChangeView, kChangeViewLock, time().deltaTime);
        if (Timer_ChangeView == kChangeViewLock) {
            b_ChangeViewEnable = true;
            Timer_ChangeView = 0.0f;
        }
    }
    // The request is withdrawn once a shake state is playing, so the same request does not start
    // another.
    if (shaking()) setShake(0);
}

// Looks only at the animator's current state, and gives 0 when there is no animator or it has no
// layers.
int Camera_Movement::stateHash() const {
    const Animator* a = anim.get();
    return a && a->layerCount() > 0 ? a->currentState().fullPathHash : 0;
}

bool Camera_Movement::shaking() const {
    const int s = stateHash();
    // Needed because the hashes are 0 until onCreate() has run, and a missing state would
    // otherwise match them.
    if (s == 0) return false;
    for (int h : {ShakeStateHash_Right, ShakeStateHash_Left, ShakeStateHash_Up, ShakeStateHash_Right_Plunger,
                  ShakeStateHash_Left_Plunger, ShakeStateHash_Up_Plunger})
        if (s == h) return true;
    return false;
}

// b_Shake records the request even when there is no animator to receive it.
void Camera_Movement::setShake(int shake) {
    b_Shake = shake;
    if (Animator* a = anim.get()) a->setInteger(ShakerHash, shake);
}

void Camera_Movement::showView(bool blank) {
    if (platform::Text* label = Txt.get()) label->text = blank ? std::string() : std::to_string(CamView);
}

// Restarts the full lock; onUpdate() releases it.
void Camera_Movement::lockViewChanges() {
    b_ChangeViewEnable = false;
    Timer_ChangeView = 0.0f;
}

void Camera_Movement::Selected_Cam() {
    if (CamStyle2D || !b_ChangeViewEnable || CameraMultiBall || inState(MoveStateHash)) return;
    // Views cycle 1, 2, 3, 4, 1. A leftover multiball view 6 gives 7, which also wraps to 1.
    CamView = CamView + 1 > 4 ? 1 : CamView + 1;
    lockViewChanges();
    // The player's views wear the normal pose (a multiball that ended during
    // the lock left its own in place).
    if (Animator* a = anim.get()) a->setInteger(IdleHash, 1);
    if (CameraSmoothFollow* rig = cameraSmoothFollow.get()) {
        rig->PlayerChangeTheCamera = true;
        rig->newTarget(CamView);
    }
    showView();
}

void Camera_Movement::PlayPlunger() {
    // Without a state machine there is no pose to guard; with one, only the
    // idle and movement poses give way (never a shake or the multiball pose).
    if (anim && !inState(IdleStateHash_1) && !inState(MoveStateHash)) return;
    setShake(0);
    if (Animator* a = anim.get()) a->setBool(IdleHash_2, true);
    if (CameraSmoothFollow* rig = cameraSmoothFollow.get()) {
        rig->Plunger_Activate = true;
        // CamView is left alone, so PlayIdle() knows which view to go back to.
        rig->newTarget(5);
    }
}

// In 2D mode this returns before anything is touched, so the plunger parameter and the rig's
// plunger flag keep their values.
void Camera_Movement::PlayIdle() {
    if (CamStyle2D) return;
    setShake(0);
    if (Animator* a = anim.get()) a->setBool(IdleHash_2, false);
    if (CameraSmoothFollow* rig = cameraSmoothFollow.get()) {
        rig->Plunger_Activate = false;
        ++rig->cmp;
        // During a multiball that took the view, CamView is 6, so this returns to the multiball
        // view and not to the player's.
        rig->newTarget(CamView);
    }
}

void Camera_Movement::Camera_MultiBall_Start() {
    if (CamStyle2D) return;
    // A second start during a multiball keeps the player's view to come back to.
    if (!CameraMultiBall) LastView = CamView;
    // While the lock runs, the view, pose and rig stay as they are, but the multiball is still
    // marked as in force below and blocks the player's changes.
    if (b_ChangeViewEnable) {
        lockViewChanges();
        CamView = 6;
        if (Animator* a = anim.get()) a->setInteger(IdleHash, 6);
        if (CameraSmoothFollow* rig = cameraSmoothFollow.get()) {
            rig->PlayerChangeTheCamera = true;
            rig->newTarget(6);
        }
    }
    // The view number is blanked because the player cannot choose a view now.
    showView(true);
    CameraMultiBall = true;
}

void Camera_Movement::Camera_MultiBall_Stop() {
    // Without a multiball in force (a game being set up) the player's view stays.
    if (CamStyle2D || !CameraMultiBall) return;
    // Cleared before the lock is tested, so the multiball ends even when the view cannot change
    // yet; in that case CamView and the pose stay as they were.
    CameraMultiBall = false;
    if (!b_ChangeViewEnable) return;
    CamView = LastView;
    lockViewChanges();
    // Views 1 to 4 share pose 1, so a LastView of 3 sets 1, while a value above 4 is passed on
    // unchanged.
    if (Animator* a = anim.get()) a->setInteger(IdleHash, LastView > 4 ? LastView : 1);
    if (CameraSmoothFollow* rig = cameraSmoothFollow.get()) {
        rig->PlayerChangeTheCamera = true;
        rig->newTarget(CamView);
    }
    showView();
}

void Camera_Movement::Shake_Cam(int shake) { setShake(shake); }

// Freezes only this object's animator; its state and parameters are kept, so StopPauseMode()
// resumes from the same point.
void Camera_Movement::StartPauseMode() {
    speed = 0.0f;
    if (Animator* a = anim.get()) a->speed = 0.0f;
}

void Camera_Movement::StopPauseMode() {
    speed = 1.0f;
    if (Animator* a = anim.get()) a->speed = 1.0f;
}

// Only raises the parameter; onUpdate() lowers it once the movement state is playing.
void Camera_Movement::PlayAnimation() {
    if (Animator* a = anim.get()) a->setBool(MoveHash, true);
}

}  // namespace cameras
