/*
 * Flips the target's own active flag, not its state in the hierarchy, on key down; an empty key or
 * target does nothing.
 */
#include "platform/ui/key_toggle.h"

#include "platform/class_builder.h"
#include "platform/input/input.h"
#include "platform/scene_object.h"

namespace platform {

PLATFORM_REGISTER(KeyToggle) {
    b.field("key", &KeyToggle::key);
    b.field("target", &KeyToggle::target);
}

void KeyToggle::onUpdate() {
    if (key.empty() || !target || !input().getKeyDown(key)) return;
    target->setActive(!target->activeSelf());
}

}  // namespace platform
