// The lane under a spinner: rays along the lane learn from which side the
// ball comes, and the ball entering the lane starts the flap that way.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace playfield {

class Spinner_Rotation;

class Spinner_Trigger : public platform::Behaviour {
    PLATFORM_CLASS(Spinner_Trigger)
public:
    platform::ObjectRef obj_Spinner;
    platform::Ref<Spinner_Rotation> spinner;
    int dir = 0;  // +1 or -1: the side the ball was last seen on; 0 until seen
    // How far the rays look each way, world units. A table at our scale needs
    // far less than a whole table's length, and every unit costs ray tests.
    float lookAhead = 10.0f;

    void onStart() override;
    void onFixedUpdate() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace playfield
