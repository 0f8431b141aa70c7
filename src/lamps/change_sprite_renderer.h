// The main lamp: lit while the ball is in its trigger volume, driven by the
// blink clock when tagged for it at creation, with an optional glow object.
// It is the lamp every other behaviour of the table switches.
#pragma once

#include "lamps/lamp_behaviour.h"

namespace lamps {

class ChangeSpriteRenderer : public LampBehaviour {
    PLATFORM_CLASS(ChangeSpriteRenderer)
public:
    platform::ObjectRef Blyskmobile;  // extra glow object, may be empty

    void onBodyEnter(platform::SceneObject& body) override;
    void onBodyExit(platform::SceneObject& body) override;

protected:
    platform::SceneObject* glowObject() const override { return Blyskmobile.get(); }
};

}  // namespace lamps
