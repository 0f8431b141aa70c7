// A self-contained lamp that any body lights for good; the blink clock does
// not drive it.
#pragma once

#include "lamps/lamp_behaviour.h"

namespace lamps {

class Blink_on_collider : public LampBehaviour {
    PLATFORM_CLASS(Blink_on_collider)
public:
    void onBodyEnter(platform::SceneObject& body) override;
    void onBodyExit(platform::SceneObject&) override {}
};

}  // namespace lamps
