#include "lamps/blink.h"

#include "platform/class_builder.h"

namespace lamps {

PLATFORM_REGISTER(Blink) {
    b.field("b_Pause_Blinking", &Blink::b_Pause_Blinking);
    b.op("Pause_Blinking", &Blink::Pause_Blinking);
}

}  // namespace lamps
