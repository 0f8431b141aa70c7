/*
 * Registers the lamp through describeLampBehaviour and adds nothing further.
 */
#include "lamps/z_blink_on_collider.h"

namespace lamps {

PLATFORM_REGISTER(zBlink_on_collider) { describeLampBehaviour(b); }

}  // namespace lamps
