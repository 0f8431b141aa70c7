// The body the ball rests on in the shooter lane: it tells the plunger, every
// physics step of the contact, that a ball lies on it, and when it leaves.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class RigidBody;
}

namespace playfield {

class Spring_Launcher;

class Plunger_Ball_Detector : public platform::Behaviour {
    PLATFORM_CLASS(Plunger_Ball_Detector)
public:
    platform::ObjectRef obj_Spring;
    platform::Ref<Spring_Launcher> spring_Launcher;
    platform::Ref<platform::RigidBody> rb_Ball;
    bool Ball_Collision = false;

    bool ReturnCollision() const { return Ball_Collision; }

    void onStart() override;
    void onContactStay(const platform::Contact& contact) override;
    void onContactEnd(const platform::Contact& contact) override;
};

}  // namespace playfield
