// Shows and hides an object each time a key goes down (debug panels).
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {

class KeyToggle : public Behaviour {
    PLATFORM_CLASS(KeyToggle)
public:
    std::string key;  // a key name, or "gamepad ..." button
    ObjectRef target;

    void onUpdate() override;
};

}  // namespace platform
