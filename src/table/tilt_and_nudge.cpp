/*
 * Runs a small state machine on b_Tilt: nudge raises it from 0 to 1 to 2, and coolDown only takes
 * 1 back to 0, so a tilt lasts until calm or reset. Touches are latched in two flags that nudge
 * consumes, so detection has to come first for a tap to count in the same frame.
 */
#include "table/tilt_and_nudge.h"

#include "platform/input/input.h"
#include "platform/math.h"

namespace table {

void TiltAndNudge::detectTouchNudges(const platform::Input& in) {
    if (!MobileNudge) return;
    const float w = static_cast<float>(in.screenWidth());
    const float h = static_cast<float>(in.screenHeight());
    for (const platform::Touch& t : in.touches()) {
        if (t.phase != platform::TouchPhase::Began || b_Tilt > 1) continue;
        const platform::Vec2 p = t.position;
        const bool inBand = p.y > 0.6f * h && p.y < 0.8f * h;
        if (!inBand) continue;
        // Both comparisons are strict, so a tap exactly on the middle line sets neither flag.
        if (p.x < 0.5f * w) b_touch_TiltLeft = true;
        if (p.x > 0.5f * w) b_touch_TiltRight = true;
    }
}

void TiltAndNudge::reset() {
    b_Tilt = 0;
    Tilt_Timer = 0.0f;
    b_touch_TiltLeft = b_touch_TiltRight = false;
}

void TiltAndNudge::coolDown(float dt) {
    if (b_Tilt != 1) return;
    // The equality test below needs moveTowards to land exactly on its target: with MinTimeTilt 1
    // and dt 0.4 the timer goes 0.4, 0.8, 1.
    Tilt_Timer = platform::moveTowards(Tilt_Timer, MinTimeTilt, dt);
    if (Tilt_Timer != MinTimeTilt) return;
    Tilt_Timer = 0.0f;
    b_Tilt = 0;
}

TiltAndNudge::Outcome TiltAndNudge::nudge(Side side, bool keyDown) {
    bool* touch = side == Side::Right ? &b_touch_TiltRight : side == Side::Left ? &b_touch_TiltLeft : nullptr;
    if (!keyDown && !(touch && *touch)) return Outcome::None;
    if (b_Tilt == 0) {
        b_Tilt = 1;
        Tilt_Timer = 0.0f;
        if (touch) *touch = false;
        return Outcome::Warning;
    }
    if (b_Tilt == 1) {
        Tilt_Timer = 0.0f;
        b_Tilt = 2;
        if (touch) *touch = false;
        return Outcome::Tilt;
    }
    return Outcome::None;
}

}  // namespace table
