// The ball: top speed, trail and speed effect, rolling sound (with a ramp
// mode), skin, nudges and the pause freeze.
#pragma once

#include <memory>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace platform {
class AudioSource;
class RigidBody;
class Texture;
class TrailRenderer;
}  // namespace platform

namespace playfield {

class Ball : public platform::Behaviour {
    PLATFORM_CLASS(Ball)
public:
    platform::Ref<platform::RigidBody> rb;
    platform::Ref<platform::TrailRenderer> trail;
    float maxSpeed = 25.0f;
    float Speed_To_Activate_Trail = 0.5f;
    bool b_trail = true;  // the trail is off and waits to be switched on
    platform::Vec3 tmp_vel{0.0f};
    platform::Vec3 tmp_angularVel{0.0f};  // the spin saved with tmp_vel
    platform::Ref<platform::AudioSource> roll_audio;
    bool once = false;  // the rolling sound is stopped
    float min_Mag_roll_audio = 1.0f;
    float tmp_Save_Min_Mag = 0.0f;  // non-zero while on a ramp
    float Shake_Force = 2.0f;
    float dispSpeed = 0.0f;
    platform::Vec3 lastPosition{0.0f};
    bool b_OnHole = false;
    platform::ObjectRef poszlaka;
    platform::ObjectRef kulka;
    std::shared_ptr<platform::Texture> texture0, texture1, texture2, texture3, texture4, texture5;
    int Wybranakulka = 0;

    // Velocity change of Direction × Shake_Force, whatever the mass.
    void Ball_Shake(platform::Vec3 Direction);
    // Freezes the ball (saving its velocity and spin) or lets it go again, so play
    // resumes as if never paused; a ball held by a hole is left alone.
    void Ball_Pause();
    void OnHole() { b_OnHole = true; }
    void OutsideHole() { b_OnHole = false; }

    void onStart() override;
    void onFixedUpdate() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace playfield
