// The spinner's flap on its hinge: a ball passing under it sets the hinge
// motor turning, and the motor's target winds down to rest on its own.
#pragma once

#include <memory>

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class AudioClip;
class AudioSource;
class HingeJoint;
}  // namespace platform

namespace playfield {

class Spinner_Rotation : public platform::Behaviour {
    PLATFORM_CLASS(Spinner_Rotation)
public:
    platform::Ref<platform::HingeJoint> hinge;
    bool b_Timer = false;  // the motor's target is winding down
    std::shared_ptr<platform::AudioClip> Sfx_Hit;
    platform::Ref<platform::AudioSource> sound_;
    bool b_Pause = false;

    // Sets the motor's target to value × 1000 degrees per second.
    void Spin(float value);
    // Pause holds the flap with the hinge limits and holds the wind-down.
    void F_Pause_Start();
    void F_Pause_Stop();

    void onStart() override;
    void onUpdate() override;
};

}  // namespace playfield
