// The manager's mode lamps (extra ball, ball saver, multiplier): each is the
// lamp behaviour of an object the scene names, switched on and off directly.
#pragma once

#include "lamps/change_sprite_renderer.h"
#include "platform/object_ref.h"
#include "platform/scene_object.h"

namespace table {

// The lamp on `object`; empty when the object is unset or carries none.
inline platform::Ref<lamps::ChangeSpriteRenderer> lampOn(const platform::ObjectRef& object) {
    return object ? object->getComponent<lamps::ChangeSpriteRenderer>() : nullptr;
}

// Lights or darkens `lamp`; a table without it just shows nothing.
inline void switchLamp(const platform::Ref<lamps::ChangeSpriteRenderer>& lamp, bool on) {
    if (!lamp) return;
    if (on) lamp->F_ChangeSprite_On();
    else lamp->F_ChangeSprite_Off();
}

}  // namespace table
