// A gate trigger: the ball passing lowers (or raises) a target-driven door.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace playfield {

class Target;

class Gate : public platform::Behaviour {
    PLATFORM_CLASS(Gate)
public:
    bool b_Trigger_Open = true;  // passing lowers the door; false: raises it
    platform::ObjectRef obj_Gate;
    platform::Ref<Target> target;

    void onStart() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace playfield
