// The volume the spinner's flap sweeps through: every time the flap leaves
// it, one turn is counted, reported to the missions and scored.
#pragma once

#include <memory>

#include "platform/behaviour.h"
#include "platform/object_ref.h"
#include "playfield/playfield_common.h"

namespace playfield {

class Spinner_LapCounter : public platform::Behaviour, public ScoringElement {
    PLATFORM_CLASS(Spinner_LapCounter)
public:
    std::shared_ptr<platform::AudioClip> Sfx_Rotation;

    int index_info() const { return index; }

    void onStart() override;
    void onTriggerExit(platform::Collider& other) override;
};

}  // namespace playfield
