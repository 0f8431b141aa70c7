// A self-contained lamp that ignores bodies; switched by its operations only.
#pragma once

#include "lamps/lamp_behaviour.h"

namespace lamps {

class zBlink_on_collider : public LampBehaviour {
    PLATFORM_CLASS(zBlink_on_collider)
public:
    void onBodyEnter(platform::SceneObject&) override {}
    void onBodyExit(platform::SceneObject&) override {}
};

}  // namespace lamps
