/*
 * Turns a ball's hits into its end-of-ball bonus and steps the score multiplier. award raises the
 * multiplier and lights the matching lamp. closeBall copies hits and multiplier into the tmp_
 * fields and works out the bonus from them before the live values start over.
 */
#include "table/bonus_and_multiplier.h"

#include <cstdint>

#include "table/mode_lamp.h"

namespace table {

void BonusAndMultiplier::findLamps() {
    if (obj_Multiplier_Leds.empty()) return;
    led_Multiplier_Renderer.clear();
    for (const platform::ObjectRef& o : obj_Multiplier_Leds) led_Multiplier_Renderer.push_back(lampOn(o));
}

void BonusAndMultiplier::closeBall(int startMultiplier) {
    if (multiplier > 10) multiplier = 10;
    tmp_Multiplier = multiplier;
    tmp_BONUS_Global_Hit_Counter = BONUS_Global_Hit_Counter;
    BONUS_Global_Hit_Counter = 0;
    // 32-bit product, wrapping as the table's integers do.
    tmp_Bonus_Score = static_cast<int>(static_cast<uint32_t>(tmp_BONUS_Global_Hit_Counter) *
                                       static_cast<uint32_t>(Bonus_Base) * static_cast<uint32_t>(tmp_Multiplier));
    multiplier = startMultiplier;
    if (!obj_Multiplier_Leds.empty())
        for (const auto& lamp : led_Multiplier_Renderer) switchLamp(lamp, false);
}

bool BonusAndMultiplier::award() {
    const bool lamps = !obj_Multiplier_Leds.empty();
    if (multiplier == 1) {
        multiplier = 2;
        if (lamps && !led_Multiplier_Renderer.empty()) switchLamp(led_Multiplier_Renderer[0], true);
        return false;
    }
    if (multiplier <= 9) {
        // Halving gives the lamp of the step being reached: at x4, 4 / 2 = 2 lights the third lamp
        // and the multiplier becomes x6. An odd value fits too, 3 giving lamp 1 and x5.
        const size_t lamp = static_cast<size_t>(multiplier / 2);
        // A table with fewer lamps than steps just shows less.
        if (lamps && lamp < led_Multiplier_Renderer.size()) switchLamp(led_Multiplier_Renderer[lamp], true);
        multiplier += 2;
        return false;
    }
    if (multiplier == 10) multiplier = 12;
    return true;
}

}  // namespace table
