/*
 * Plays a toy's animation, particle burst and sound on request or when a ball enters its trigger.
 * An animation request is a pair of animator parameters: PlayAnimationNumber sets them, and
 * onUpdate clears them once the animator has entered a move state. A burst is a timer that
 * startBurst starts and onUpdate runs out. Pause_Anim is a toggle, so its calls must come in
 * pairs.
 */
#include "playfield/toys.h"

#include "platform/audio/audio_source.h"
#include "platform/class_builder.h"
#include "platform/math.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene_object.h"
#include "playfield/playfield_common.h"

namespace playfield {

PLATFORM_REGISTER(Toys) {
    b.field("anim", &Toys::anim);
    b.field("MoveHash", &Toys::MoveHash);
    b.field("NumberHash", &Toys::NumberHash);
    b.field("MoveStateHash_1", &Toys::MoveStateHash_1);
    b.field("MoveStateHash_2", &Toys::MoveStateHash_2);
    b.field("MoveStateHash_3", &Toys::MoveStateHash_3);
    b.field("MoveStateHash_4", &Toys::MoveStateHash_4);
    b.field("MoveStateHash_5", &Toys::MoveStateHash_5);
    b.field("MoveStateHash_6", &Toys::MoveStateHash_6);
    b.field("Mode_Animator", &Toys::Mode_Animator);
    b.field("Mode_Particle", &Toys::Mode_Particle);
    b.field("_particleSystem", &Toys::_particleSystem);
    b.field("ParticleEnable", &Toys::ParticleEnable);
    b.field("timer", &Toys::timer);
    b.field("ParticleTime", &Toys::ParticleTime);
    b.field("sfx", &Toys::sfx);
    b.field("_source", &Toys::_source);
    b.field("Mode_Pause", &Toys::Mode_Pause);
    b.field("_trigger", &Toys::_trigger);
    b.field("Box", &Toys::Box);
    b.field("_trigger_animation_number", &Toys::_trigger_animation_number);
    b.op("PlayAnimationNumber", &Toys::PlayAnimationNumber);
    b.op("PlayAnimation", &Toys::PlayAnimation);
    b.op("Pause_Anim", &Toys::Pause_Anim);
}

void Toys::onStart() {
    // References already set are kept; the toy's own object is searched only for empty ones.
    if (Mode_Animator && !anim) anim = object().getComponent<platform::Animator>();
    if (Mode_Particle && !_particleSystem) _particleSystem = object().getComponent<platform::ParticleSystem>();
    if (!_source) _source = object().getComponent<platform::AudioSource>();
    if (_trigger) {
        if (!Box) Box = object().getComponent<platform::BoxCollider>();
        if (Box) Box->setEnabled(true);
    }
}

bool Toys::particleEmission() const { return _particleSystem && _particleSystem->emissionEnabled; }

void Toys::startBurst() {
    // Restarting the timer gives a hit during a running burst the full ParticleTime again.
    timer = 0.0f;
    ParticleEnable = true;
    if (_particleSystem) {
        _particleSystem->play();
        _particleSystem->emissionEnabled = true;
    }
}

void Toys::playSound() {
    if (!sfx || !_source) return;
    _source->clip = sfx;
    _source->play();
}

// The sound plays in each case, even when the number is out of range or a pending request makes
// this one drop out.
void Toys::PlayAnimationNumber(int num) {
    emitEvent(*this, "toy_animation", {{"toy", object().name()}, {"number", num}});
    if (Mode_Particle) {
        startBurst();
    } else if (num >= 0 && num <= 5 && anim && !anim->getBool(MoveHash)) {
        // A request while one is pending is dropped: the first keeps its number.
        anim->setBool(MoveHash, true);
        // Stored one higher because 0 stands for no request: move 0 is sent as 1, move 5 as 6.
        anim->setInteger(NumberHash, num + 1);
    }
    playSound();
}

void Toys::PlayAnimation() {
    if (anim && !anim->getBool(MoveHash)) anim->setBool(MoveHash, true);
}

bool Toys::inMoveState() const {
    // Needs a non-null anim with at least one layer; onUpdate checks both before calling.
    const int state = anim->currentState(0).fullPathHash;
    for (int h : {MoveStateHash_1, MoveStateHash_2, MoveStateHash_3, MoveStateHash_4, MoveStateHash_5, MoveStateHash_6})
        if (state == h) return true;
    return false;
}

void Toys::onUpdate() {
    // Also holds the burst timer, so a paused burst keeps its remaining time.
    if (Mode_Pause) return;
    // Once the move has begun the request is spent, so the next one is taken.
    if (Mode_Animator && anim && anim->layerCount() > 0 && inMoveState()) {
        anim->setBool(MoveHash, false);
        anim->setInteger(NumberHash, 0);
    }
    if (Mode_Particle && ParticleEnable) {
        // With ParticleTime 0.05 and frames of 0.02 s the timer goes 0.02, 0.04, 0.05, and the
        // burst ends on the third update.
        timer = platform::moveTowards(timer, ParticleTime, time().deltaTime);
        if (timer == ParticleTime) {
            ParticleEnable = false;
            if (_particleSystem) _particleSystem->emissionEnabled = false;
            timer = 0.0f;
        }
    }
}

void Toys::onTriggerEnter(platform::Collider& other) {
    if (!isBall(ownerOf(other))) return;
    // PlayAnimationNumber already plays the sound, and the burst if Mode_Particle is on too; the
    // two tests below keep both from starting twice.
    if (Mode_Animator) PlayAnimationNumber(_trigger_animation_number);
    if (Mode_Particle && !Mode_Animator) startBurst();
    if (!Mode_Animator) playSound();
}

void Toys::Pause_Anim() {
    if (!Mode_Particle) {
        // A toy hidden since the scene began has not looked for its state machine yet.
        if (Mode_Animator && !anim) anim = object().getComponent<platform::Animator>();
        Mode_Pause = !Mode_Pause;  // marks every paused toy, not only the particle ones
        // Resuming sets speed 1, whatever the speed was before the pause.
        if (anim) anim->speed = anim->speed != 0.0f ? 0.0f : 1.0f;
        if (_source) {
            if (_source->isPlaying()) _source->pause();
            else _source->unPause();
        }
        return;
    }
    if (Mode_Pause) {
        Mode_Pause = false;
        // Only a paused effect is resumed, so one that had ended before the pause does not start
        // again.
        if (_particleSystem && _particleSystem->isPaused()) _particleSystem->play();
        if (_source) _source->unPause();
    } else {
        Mode_Pause = true;
        if (_particleSystem && _particleSystem->isPlaying()) _particleSystem->pause();
        if (_source && _source->isPlaying()) _source->pause();
    }
}

}  // namespace playfield
