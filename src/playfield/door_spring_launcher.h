// The one-way door at the top of the shooter lane: one volume opens it in front
// of a ball coming up the lane, another closes it behind.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace playfield {

class Door_Spring_Launcher : public platform::Behaviour {
    PLATFORM_CLASS(Door_Spring_Launcher)
public:
    platform::ObjectRef obj_Door;
    bool b_Exit = true;  // closes the door behind the ball; false: opens it in front

    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;
};

}  // namespace playfield
