// An animated toy: a figure whose state machine plays one of six moves when a
// scoring element asks, or a particle effect that bursts for a while; either
// way with its sound. The game manager freezes it through Pause_Anim.
#pragma once

#include <memory>

#include "platform/animation/animator.h"
#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class AudioClip;
class AudioSource;
class BoxCollider;
class ParticleSystem;
}  // namespace platform

namespace playfield {

class Toys : public platform::Behaviour {
    PLATFORM_CLASS(Toys)
public:
    platform::Ref<platform::Animator> anim;
    int MoveHash = platform::Animator::stringToHash("b_Move");
    int NumberHash = platform::Animator::stringToHash("number");
    int MoveStateHash_1 = platform::Animator::stringToHash("Base.Move_1");
    int MoveStateHash_2 = platform::Animator::stringToHash("Base.Move_2");
    int MoveStateHash_3 = platform::Animator::stringToHash("Base.Move_3");
    int MoveStateHash_4 = platform::Animator::stringToHash("Base.Move_4");
    int MoveStateHash_5 = platform::Animator::stringToHash("Base.Move_5");
    int MoveStateHash_6 = platform::Animator::stringToHash("Base.Move_6");
    bool Mode_Animator = true;
    bool Mode_Particle = false;
    platform::Ref<platform::ParticleSystem> _particleSystem;  // its emission switch is `_Particle`
    bool ParticleEnable = false;
    float timer = 0.0f;
    float ParticleTime = 0.0f;
    std::shared_ptr<platform::AudioClip> sfx;
    platform::Ref<platform::AudioSource> _source;
    bool Mode_Pause = false;
    bool _trigger = false;
    platform::Ref<platform::BoxCollider> Box;
    int _trigger_animation_number = 0;

    // Animation `num` (0 to 5; any other number only sounds) or a particle burst, and the sound.
    void PlayAnimationNumber(int num);
    void PlayAnimation();
    void Pause_Anim();

    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(platform::Collider& other) override;

    // The emission switch of the particle effect.
    bool particleEmission() const;

private:
    void startBurst();
    void playSound();
    bool inMoveState() const;
};

}  // namespace playfield
