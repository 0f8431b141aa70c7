// A compass needle that swings round on the playfield's plane to point at the
// ball, or at a fixed mark when it is told not to follow.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace playfield {

class Kompas : public platform::Behaviour {
    PLATFORM_CLASS(Kompas)
public:
    platform::ObjectRef Ball;  // found by the tag "Ball" when empty
    bool b_follow = true;
    platform::ObjectRef target_Fixed;
    // The needle follows only while the ball's local z is above this (the table sets it to its own size).
    float followAboveZ = -14.0f;

    void onUpdate() override;
};

}  // namespace playfield
