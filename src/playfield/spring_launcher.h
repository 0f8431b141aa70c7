// The plunger: a rod that moves back along its local z axis while held and
// launches the ball on its return with a speed that grows with the fourth
// power of the pull; or, in automatic mode, launches at a fixed speed on one
// press. A ball on a tilted plunger is kicked out of the lane.
#pragma once

#include <memory>
#include <string>

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class AudioClip;
class AudioSource;
class BoxCollider;
class RigidBody;
}  // namespace platform

namespace cameras {
class Camera_Movement;
}

namespace table {
class Manager_Input_Setting;
}

namespace playfield {

class Spring_Launcher : public platform::Behaviour {
    PLATFORM_CLASS(Spring_Launcher)
public:
    // Controller-button mode: the plunger's binding names an input button, not a key.
    bool _GetButton = false;
    bool Auto_Mode = false;
    platform::Ref<platform::RigidBody> rb_Ball;
    bool Activate = false;
    std::string name_F;
    float _Spring_Force = 7.0f;
    float tmp_Spring_Force = 0.0f;  // pull energy T = _Spring_Force × 0.5 × p²
    std::shared_ptr<platform::AudioClip> Sfx_Pull;
    bool Play_Once = false;
    std::shared_ptr<platform::AudioClip> Sfx_Kick;
    platform::Ref<platform::AudioSource> sound_;
    float Spring_Max_Position = 0.0f;
    float Spring_Min_Position = -0.6f;
    platform::ObjectRef obj_Game_Manager;
    platform::Ref<table::Manager_Input_Setting> gameManager_Input;
    float Cam_Change_Min = 0.4f;
    platform::ObjectRef Camera_Board;
    platform::Ref<cameras::Camera_Movement> camera_Movement;
    float Timer = 0.5f;
    float tmp_Timer = 0.0f;
    bool b_Timer = false;
    bool Ball_ExitThePlunger = false;
    bool b_Debug = false;
    bool b_touch = false;
    bool b_Tilt = false;
    platform::ObjectRef obj_Mission_SkillShot;
    bool springIsPulled = false;
    platform::Ref<platform::BoxCollider> _BoxCollider;
    platform::ObjectRef Mobile_Collider_zl;

    // The ball (an object with a body) on the plunger, or none. The arming
    // delay counts from the moment a ball comes to rest on it.
    void BallOnPlunger(platform::ObjectRef rb_obj);
    // Arms the plunger: it answers input once `Timer` has run out.
    void F_Activate();
    void F_Desactivate();
    void Tilt_Mode() { b_Tilt = true; }
    void F_Activate_After_Tilt();
    void F_InputGetButton() { _GetButton = true; }
    void Connect_Plunger_To_Skillshot_Mission(platform::ObjectRef obj) { obj_Mission_SkillShot = obj; }
    void Ball_AddForceExplosion();
    void ActivatePlunger();
    void DeactivatePlunger() { b_touch = false; }
    void F_Debug() { b_Debug = true; }

    void BallOnPlunger(platform::RigidBody* ball);

    void onStart() override;
    void onUpdate() override;

private:
    float rod() const;
    void setRod(float z);
    void startPullSound();
    void cameraIdle();
    void tiltKick(platform::RigidBody& ball);

    // A ball touches the detector; unlike rb_Ball it stays set through a launch.
    bool ballPresent_ = false;
};

}  // namespace playfield
