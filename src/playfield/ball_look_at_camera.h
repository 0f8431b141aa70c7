// A decoration of the ball family that keeps facing the main camera.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace playfield {

class Ball_LookAtCamera : public platform::Behaviour {
    PLATFORM_CLASS(Ball_LookAtCamera)
public:
    platform::ObjectRef target;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace playfield
