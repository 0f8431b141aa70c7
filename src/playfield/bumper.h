// The active kickers: a bumper kicks the ball straight away from itself, a
// slingshot along its own forward axis with a strength that follows the
// impact speed. Both report the hit, score, light their lamp and play a toy.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object_ref.h"
#include "playfield/playfield_common.h"

namespace lamps {
class ChangeSpriteRenderer;
}

namespace playfield {

class Toys;

class Bumper_js : public platform::Behaviour, public ScoringElement {
    PLATFORM_CLASS(Bumper_js)
public:
    float bumperForce = 0.6f;
    platform::ObjectRef obj_Led;
    platform::Ref<lamps::ChangeSpriteRenderer> Led_Renderer;
    platform::ObjectRef Toy;
    platform::Ref<playfield::Toys> toy;
    int AnimNum = 0;
    std::vector<platform::Ref<playfield::Toys>> Toys;
    std::vector<int> AnimNums;

    int index_info() const { return index; }

    void onStart() override;
    void onContactBegin(const platform::Contact& contact) override;
};

class Slingshot : public platform::Behaviour, public ScoringElement {
    PLATFORM_CLASS(Slingshot)
public:
    float Slingshot_force = 10.0f;
    float ForceMinimum = 1.0f;         // impacts at or below this speed are ignored
    float relativeVelocityMax = 1.0f;  // cap on the impact speed used for the kick
    platform::ObjectRef obj_Led;
    platform::Ref<lamps::ChangeSpriteRenderer> Led_Renderer;
    platform::ObjectRef obj_Toy;
    platform::Ref<Toys> toy;
    int animNumber = 0;

    void onStart() override;
    void onContactBegin(const platform::Contact& contact) override;
};

}  // namespace playfield
