// A contact switch: scores and reports when the ball touches it.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"
#include "playfield/playfield_common.h"

namespace playfield {

class switchMech : public platform::Behaviour, public ScoringElement {
    PLATFORM_CLASS(switchMech)
public:
    void onCreate() override;
    void onStart() override;
    void onContactBegin(const platform::Contact& contact) override;
};

}  // namespace playfield
