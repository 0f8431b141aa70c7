// A rollover: scores and reports when the ball passes through its trigger volume.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"
#include "playfield/playfield_common.h"

namespace playfield {

class Toys;

class Rollovers : public platform::Behaviour, public ScoringElement {
    PLATFORM_CLASS(Rollovers)
public:
    platform::ObjectRef Toy;
    platform::Ref<Toys> toy;
    int AnimNum = 0;

    int index_info() const { return index; }

    void onStart() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace playfield
