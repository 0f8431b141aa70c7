// A part that spins without end about its own z axis (a ship's wheel, a vortex).
#pragma once

#include "platform/behaviour.h"

namespace playfield {

class Rotation : public platform::Behaviour {
    PLATFORM_CLASS(Rotation)
public:
    static constexpr float kDegreesPerSecond = -250.0f;

    void onUpdate() override;
};

}  // namespace playfield
