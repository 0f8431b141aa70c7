/*
 * Waits idle until Timer_Led clears the flag, then adds up frame time and, once Timer is reached,
 * switches the lamp off and goes idle again.
 */
#include "lamps/led_switch_off.h"

#include "lamps/change_sprite_renderer.h"
#include "platform/class_builder.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace lamps {

void LedSwitchOff::onStart() {
    if (!Led) Led = object().getComponent<ChangeSpriteRenderer>();
}

void LedSwitchOff::onUpdate() {
    if (b_Led_On_With_Timer) return;
    tmp_Time = platform::moveTowards(tmp_Time, Timer, time().deltaTime);
    // Exact comparison works because moveTowards stops on Timer instead of passing it.
    if (tmp_Time == Timer) {
        b_Led_On_With_Timer = true;
        tmp_Time = 0.0f;
        if (ChangeSpriteRenderer* lamp = Led.get()) lamp->F_ChangeSprite_Off();
    }
}

PLATFORM_REGISTER(LedSwitchOff) {
    b.field("Led", &LedSwitchOff::Led);
    b.field("Timer", &LedSwitchOff::Timer);
    b.field("tmp_Time", &LedSwitchOff::tmp_Time);
    b.field("b_Led_On_With_Timer", &LedSwitchOff::b_Led_On_With_Timer);
    b.op("Timer_Led", &LedSwitchOff::Timer_Led);
}

}  // namespace lamps
