// The skull's eye that stares at the ball while it is near, or at a fixed mark
// when it is told not to follow.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace playfield {

class Toy_Skull_Eye_LookAt_Ball : public platform::Behaviour {
    PLATFORM_CLASS(Toy_Skull_Eye_LookAt_Ball)
public:
    platform::ObjectRef Ball;  // found by the tag "Ball" when empty
    bool b_follow = true;
    platform::ObjectRef target_Fixed;
    // The eye follows only while the ball's local z is below this (the table sets it to its own size).
    float followBelowZ = -13.3f;

    void onUpdate() override;
};

}  // namespace playfield
