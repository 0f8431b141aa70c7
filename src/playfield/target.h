// A target, drop or stand-up, struck by the ball; also the table's general
// raise/lower mechanism for doors and posts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/object_ref.h"
#include "playfield/playfield_common.h"

namespace platform {
class AudioClip;
}

namespace playfield {

class Toys;

class Target : public platform::Behaviour, public ScoringElement {
    PLATFORM_CLASS(Target)
public:
    bool b_Drop_Target = true;
    float MinMagnitude = 0.5f;  // hits at or below this speed are ignored
    bool b_MoveObject = false;  // moving to `target`; hits are ignored meanwhile
    float target = 0.0f;        // the local height it moves to
    float ActivatePosY = 0.11f;
    float DesactivatePosY = -0.25f;
    float MoveSpeed = 5.0f;
    std::shared_ptr<platform::AudioClip> Sfx_ActivateDesactivate;
    float volume_Deactivate = 0.5f;
    float volume_Activate = 0.5f;
    platform::ObjectRef Toy;
    platform::Ref<Toys> toy;
    int AnimNum = 0;

    void Activate_Object();
    void Desactivate_Object();
    int index_info() const { return index; }

    void onStart() override;
    void onUpdate() override;
    void onContactBegin(const platform::Contact& contact) override;
};

}  // namespace playfield
