// A flipper: a bat on a hinge whose spring holds it down and whose motor,
// switched on by a key, an input axis, a touch in its half of the screen or an
// on-screen control, swings it up. The game manager activates, deactivates and
// pauses it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class AudioClip;
class AudioSource;
class HingeJoint;
}  // namespace platform

namespace table {
class Manager_Input_Setting;
}

namespace playfield {

class Flippers : public platform::Behaviour {
    PLATFORM_CLASS(Flippers)
public:
    // Input-axis mode: `name_F` names an input axis, not a key.
    bool _GetButton = false;
    // The key or axis that works this flipper.
    std::string name_F;
    bool b_Flipper_Left = false;
    bool b_Flipper_Right = false;
    platform::Ref<platform::HingeJoint> hinge;
    std::shared_ptr<platform::AudioClip> Sfx_Flipper;
    platform::Ref<platform::AudioSource> source;
    bool Activate = false;
    platform::ObjectRef obj_Game_Manager;
    platform::Ref<table::Manager_Input_Setting> gameManager_Input;
    bool b_touch = false;
    bool b_Pause = false;
    bool b_Debug = false;
    bool Down = false;           // axis mode: the sound of this press has played
    bool b_PullPlunger = false;  // the latest touch began on the plunger's touch area

    void F_Activate();
    void F_Desactivate();
    // Resuming gives back the state the pause found: a tilted flipper stays dead.
    void F_Pause_Start();
    void F_Pause_Stop();
    // Axis mode with the bindings' flipper names; the right one wins on a flipper that is both.
    void F_InputGetButton();
    // On-screen controls.
    void ActivateFlipper();
    void DeactivateFlipper() { b_touch = false; }
    void PreventBugWhenOrientationChange() { b_touch = false; }

    // Reads the key names one frame late, once the bindings have started.
    platform::Routine WaitToInit();

    // Finds the table's bindings on "Manager_Game".
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onContactBegin(const platform::Contact& contact) override;
    void onContactEnd(const platform::Contact& contact) override;

private:
    void playSound();
    void setMotor(bool on);
    // Activation, or while paused the activation the resume gives back.
    void setActivate(bool on);

    bool activeAfterPause_ = false;
    // Balls against the bat now, for the rumble of a strike (a destroyed one drops out).
    std::vector<platform::ObjectRef> ballsTouching_;
};

}  // namespace playfield
