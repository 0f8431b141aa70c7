/*
 * Timer runs between 0 and Blink_Time_ms, and at each end the listed lamps get one blink half and
 * the direction reverses. onStart has to come first, as it scales the period and collects the
 * lamps.
 */
#include "lamps/blink.h"

#include "lamps/change_sprite_renderer.h"
#include "platform/class_builder.h"
#include "platform/scene_object.h"

namespace lamps {

void Blink::onStart() {
    TimeScale = time().timeScale;
    // A period of 0.2 at time scale 0.5 becomes 0.1. The scale is read once, so later changes to
    // it leave the period alone.
    Blink_Time_ms *= TimeScale;
    // Built once: a lamp not tagged at creation never blinks.
    changeSpriteRenderer.clear();
    forEachTagged<ChangeSpriteRenderer>("Blink", [this](auto& lamp) { changeSpriteRenderer.emplace_back(&lamp); });
    b_Blink = !changeSpriteRenderer.empty();
}

void Blink::onUpdate() {
    if (!b_Blink || b_Pause_Blinking) return;
    Timer = platform::moveTowards(Timer, target, time().deltaTime);
    // The exact comparison relies on moveTowards stopping at the target instead of passing it.
    if (Timer != target) return;
    if (target == Blink_Time_ms) {
        for (auto& lamp : changeSpriteRenderer)
            if (lamp) lamp->F_ChangeSprite_On_Blink();
        target = 0.0f;
    } else if (target == 0.0f) {
        // Timer and target both default to 0, so the first running update comes here and begins
        // with the unlit half.
        target = Blink_Time_ms;
        for (auto& lamp : changeSpriteRenderer)
            if (lamp) lamp->F_ChangeSprite_Off_Blink();
    }
}

PLATFORM_REGISTER(Blink) {
    b.field("Blink_Time_ms", &Blink::Blink_Time_ms);
    b.field("Timer", &Blink::Timer);
    b.field("target", &Blink::target);
    b.field("changeSpriteRenderer", &Blink::changeSpriteRenderer);
    b.field("b_Blink", &Blink::b_Blink);
    b.field("TimeScale", &Blink::TimeScale);
    b.field("b_Pause_Blinking", &Blink::b_Pause_Blinking);
    b.op("Pause_Blinking", &Blink::Pause_Blinking);
}

}  // namespace lamps
