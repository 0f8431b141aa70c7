// The impact sound of a playfield part the ball strikes, louder for harder
// impacts, through the part's own audio source or its flipper's.
#pragma once

#include <memory>

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace playfield {

class CollisionSound : public platform::Behaviour {
    PLATFORM_CLASS(CollisionSound)
public:
    std::shared_ptr<platform::AudioClip> a_hit;
    platform::Ref<platform::AudioSource> Hit_audio;
    float volumMax = 0.1f;
    bool b_Flipper = false;
    platform::ObjectRef Flipper;

    void onStart() override;
    void onContactBegin(const platform::Contact& contact) override;
};

}  // namespace playfield
