/*
 * Every entering body lights the lamp through the shared operation, whatever its tag.
 */
#include "lamps/blink_on_collider.h"

namespace lamps {

void Blink_on_collider::onBodyEnter(platform::SceneObject&) { F_ChangeSprite_On(); }

PLATFORM_REGISTER(Blink_on_collider) { describeLampBehaviour(b); }

}  // namespace lamps
