// Nudging and tilt: a nudge pushes the balls and warns; a second nudge within
// the cool-down tilts the table until the ball drains. On a touch screen a tap
// in the upper-middle band of either half nudges, where the scene allows it.
#pragma once

#include <memory>

namespace platform {
class AudioClip;
class Input;
}  // namespace platform

namespace table {

class TiltAndNudge {
public:
    int b_Tilt = 0;  // 0 calm, 1 warned (cool-down running), 2 blocked
    float MinTimeTilt = 1.0f;  // seconds after a nudge in which another one tilts
    float Tilt_Timer = 0.0f;
    std::shared_ptr<platform::AudioClip> s_Warning;
    std::shared_ptr<platform::AudioClip> s_Tilt;
    bool MobileNudge = false;  // touch nudging is allowed
    bool b_touch_TiltLeft = false;   // a touch nudge waits to be handled
    bool b_touch_TiltRight = false;

    enum class Side { Right, Left, Up };  // Up has no touch form
    enum class Outcome { None, Warning, Tilt };

    // Touches that began this frame in the nudge band; only while allowed.
    void detectTouchNudges(const platform::Input& in);
    // A warning is forgotten once the cool-down has passed.
    void coolDown(float dt);
    // The nudge of one side this frame, by key or waiting touch: a warning
    // when calm, a tilt when warned, nothing while blocked (a waiting touch
    // then keeps waiting).
    Outcome nudge(Side side, bool keyDown);

    // Nudges are ignored from a drain until the next ball.
    void block() { b_Tilt = 2; }
    void calm() { b_Tilt = 0; }
    // As at a game's start: calm, no cool-down running, no touch nudge waiting.
    void reset();
};

}  // namespace table
