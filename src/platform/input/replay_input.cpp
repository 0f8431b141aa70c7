/*
 * Plays a recorded run's input by frame count rather than by clock: one poll consumes one recorded
 * frame, whatever time it is given. Key, axis, click, screen and orientation changes go straight
 * to Input, while finger changes build up in touches_, which persists between polls and is handed
 * over once at the end.
 */
#include "platform/input/replay_input.h"

#include <algorithm>

namespace platform {

// Advances next_, so a loop must read nextFrameSeconds before this call to get the time of the
// frame played here.
void ReplayInput::poll(Input& input, const Time&) {
    // Last frame's lifted fingers are gone; the rest hold still until a line moves them.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.0f);
    }
    if (!finished()) {
        using Verb = ScriptedInput::Verb;
        for (const ScriptedInput::Event& e : replay_->frames[next_].events) {
            auto finger = std::find_if(touches_.begin(), touches_.end(),
                                       [&e](const Touch& t) { return t.fingerId == e.fingerId; });
            switch (e.verb) {
                case Verb::KeyDown: input.setKey(e.name, true); break;
                case Verb::KeyUp: input.setKey(e.name, false); break;
                case Verb::Axis: input.setControllerAxis(e.name, e.value); break;
                case Verb::TouchDown:
                    if (finger == touches_.end())
                        touches_.push_back(Touch{e.fingerId, e.position, Vec2(0.0f), TouchPhase::Began});
                    break;
                case Verb::TouchMove:
                case Verb::TouchUp:
                    if (finger != touches_.end()) {
                        // Deltas add up because one frame may hold several moves of a finger: 200
                        // to 210 to 220 gives 20.
                        finger->deltaPosition += e.position - finger->position;
                        finger->position = e.position;
                        // A finger that lands and moves in one frame stays Began, but a lift still
                        // turns it into Ended.
                        if (finger->phase != TouchPhase::Began || e.verb == Verb::TouchUp)
                            finger->phase = e.verb == Verb::TouchUp ? TouchPhase::Ended : TouchPhase::Moved;
                    }
                    break;
                case Verb::Click: input.addInterfaceClick(e.name); break;
                case Verb::Screen: input.setScreenSize(e.width, e.height); break;
                case Verb::Orientation: input.setDeviceOrientation(e.orientation); break;
            }
        }
        ++next_;
    }
    input.setTouches(touches_);
}

}  // namespace platform
