/*
 * Spins a hinged flap through its motor. Spin sets the motor's target speed and raises b_Timer,
 * and onUpdate then lowers that target a little each frame until it is 0 and clears the flag. The
 * current target lives in the motor itself, so a new Spin simply replaces what was left of the old
 * one.
 */
#include "playfield/spinner_rotation.h"

#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/scene_object.h"
#include "playfield/playfield_common.h"

namespace playfield {

namespace {
constexpr float kTurnsPerSpeed = 1000.0f;  // degrees per second per unit of ball speed
// A ball at speed 2 sets a target of 2000, which takes about 2.9 seconds to reach 0.
constexpr float kWindDown = 700.0f;        // degrees per second, each second
}  // namespace

PLATFORM_REGISTER(Spinner_Rotation) {
    b.field("hinge", &Spinner_Rotation::hinge);
    b.field("b_Timer", &Spinner_Rotation::b_Timer);
    b.field("Sfx_Hit", &Spinner_Rotation::Sfx_Hit);
    b.field("sound_", &Spinner_Rotation::sound_);
    b.field("b_Pause", &Spinner_Rotation::b_Pause);
    b.op("Spin", &Spinner_Rotation::Spin);
    b.op("F_Pause_Start", &Spinner_Rotation::F_Pause_Start);
    b.op("F_Pause_Stop", &Spinner_Rotation::F_Pause_Stop);
}

void Spinner_Rotation::onStart() {
    // Set on the engine's physics world, so it holds for everything on these two layers and not
    // just for this flap.
    engine().physics().ignoreLayerCollision(0, 10);
    hinge = object().getComponent<platform::HingeJoint>();
    if (hinge) {
        // The motor stays on for the spinner's life; only its target changes.
        hinge->setMotor(hinge->motor());
        hinge->setUseMotor(true);
    }
    sound_ = object().getComponent<platform::AudioSource>();
}

void Spinner_Rotation::Spin(float value) {
    if (Sfx_Hit) playOneShot(sound_.get(), Sfx_Hit);
    if (hinge) {
        // The motor is read, changed and written back so that its other settings survive.
        platform::JointMotor m = hinge->motor();
        m.targetVelocity = value * kTurnsPerSpeed;
        hinge->setMotor(m);
    }
    b_Timer = true;
    emitEvent(*this, "spinner_spin", {{"name", object().name()}, {"target", value * kTurnsPerSpeed}});
}

void Spinner_Rotation::onUpdate() {
    if (!b_Timer || b_Pause) return;
    // Spin raises the flag even without a hinge, so it is dropped here.
    if (!hinge) {
        b_Timer = false;
        return;
    }
    platform::JointMotor m = hinge->motor();
    // Moves towards 0 from either sign and stops exactly there, which the test below relies on.
    m.targetVelocity = platform::moveTowards(m.targetVelocity, 0.0f, kWindDown * time().deltaTime);
    hinge->setMotor(m);
    if (m.targetVelocity == 0.0f) b_Timer = false;
}

void Spinner_Rotation::F_Pause_Start() {
    if (hinge) hinge->setUseLimits(true);
    b_Pause = true;
}

// b_Timer and the motor's target are left alone by a pause, so the wind-down goes on from where it
// was held.
void Spinner_Rotation::F_Pause_Stop() {
    if (hinge) hinge->setUseLimits(false);
    b_Pause = false;
}

}  // namespace playfield
