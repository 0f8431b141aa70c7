/*
 * Turns each polled frame of an Input into replay text. The recorder keeps its own picture of what
 * a playing model would hold, compares it with the real one after every poll, and writes a line
 * for each difference while bringing the picture up to date. The order inside a frame is fixed:
 * frame line, screen, orientation, keys, axes, touches, clicks. replayText() joins header, body
 * and an end line at whatever moment it is called.
 */
#include "platform/input/input_recorder.h"

#include "platform/log.h"

namespace platform {

namespace {
using Verb = ScriptedInput::Verb;
}

InputRecorder::InputRecorder(std::unique_ptr<InputBackend> inner, std::string header, std::function<int64_t()> score)
    : inner_(std::move(inner)), header_(std::move(header)), score_(std::move(score)) {
    // The picture starts from the defaults of a newly built Input, so a first frame that still has
    // 1280 by 720 writes no screen line.
    const Input fresh;
    screenWidth_ = fresh.screenWidth();
    screenHeight_ = fresh.screenHeight();
    orientation_ = fresh.deviceOrientation();
}

void InputRecorder::add(double time, const ScriptedInput::Event& e) { body_ += Replay::eventLine(time, e); }

void InputRecorder::poll(Input& input, const Time& time) {
    if (inner_) inner_->poll(input, time);
    // The inner backend is still polled once the recording is full, so the game goes on receiving
    // input.
    if (full_) return;
    // Room for one more frame of the largest kind, and the end line.
    if (header_.size() + body_.size() + Replay::kMaxLineBytes * 64 > Replay::kMaxFileBytes) {
        full_ = true;
        // The score is frozen here so that the end line does not pair a later score with the last
        // recorded frame.
        scoreWhenFull_ = score_ ? score_() : 0;
        log::warning("input", "the recording is as long as a replay may be; the rest of the run is not recorded");
        return;
    }
    const double t = time.unscaledTime;
    lastTime_ = t;
    ++frames_;
    body_ += Replay::frameLine(t, time.unscaledDeltaTime);
    // One event is reused for all lines; eventLine reads only the fields its verb needs, so
    // leftovers from earlier lines do no harm.
    ScriptedInput::Event e;

    // Screen first: a new size also turns the orientation, unless one was set.
    if (input.screenWidth() != screenWidth_ || input.screenHeight() != screenHeight_) {
        e.verb = Verb::Screen;
        e.width = screenWidth_ = input.screenWidth();
        e.height = screenHeight_ = input.screenHeight();
        add(t, e);
        // A playing model would derive its orientation from the new size too, so a scratch Input
        // works out the same value for the picture.
        if (!orientationSet_) {
            Input derived;
            derived.setScreenSize(screenWidth_, screenHeight_);
            orientation_ = derived.deviceOrientation();
        }
    }
    // The first orientation set by a backend is written even if it equals the derived one, because
    // setting it stops later screen sizes from turning it.
    if (input.deviceOrientationSet() && (!orientationSet_ || input.deviceOrientation() != orientation_)) {
        e.verb = Verb::Orientation;
        e.orientation = orientation_ = input.deviceOrientation();
        orientationSet_ = true;
        add(t, e);
    }

    // Keys and buttons: from the state at the last frame, through this frame's edges, to the state now.
    auto keys = [&](const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            const bool before = held_.count(name) > 0, now = input.getKey(name);
            bool needDown = input.getKeyDown(name), needUp = input.getKeyUp(name);
            bool state = before;
            // Each pass flips the state and writes that edge. Up before the frame and up now, with
            // both edges seen, gives down then up; down now instead gives down, up, down. Three
            // lines is the most that can be needed, so the guard is only a backstop.
            for (int guard = 0; guard < 4 && (needDown || needUp || state != now); ++guard) {
                e.verb = state ? Verb::KeyUp : Verb::KeyDown;
                e.name = name;
                add(t, e);
                (state ? needUp : needDown) = false;
                state = !state;
            }
            if (now) held_.insert(name);
            else held_.erase(name);
        }
    };
    keys(keyNames());
    keys(controllerButtonNames());

    for (const std::string& name : controllerAxisNames()) {
        const float v = input.controllerAxis(name);
        auto it = axes_.find(name);
        // An axis without an entry counts as 0, so a stick going from 0.5 back to 0 is written,
        // but one that never moved is not.
        if (v == (it == axes_.end() ? 0.0f : it->second)) continue;
        axes_[name] = v;
        e.verb = Verb::Axis;
        e.name = name;
        e.value = v;
        add(t, e);
    }

    // Touches: a finger that left without lifting is lifted, so every line has its finger down.
    std::map<int, const Touch*> now;
    for (const Touch& touch : input.touches()) now.emplace(touch.fingerId, &touch);
    // Vanished fingers are lifted at their last recorded position, before new ones are added,
    // which frees their places under the finger limit.
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        if (now.count(it->first)) {
            ++it;
            continue;
        }
        e.verb = Verb::TouchUp;
        e.fingerId = it->first;
        e.position = it->second;
        add(t, e);
        it = fingers_.erase(it);
    }
    for (const Touch& touch : input.touches()) {
        if (touch.fingerId < 0) continue;  // not a finger a replay can name
        const bool down = fingers_.count(touch.fingerId) > 0;
        e.fingerId = touch.fingerId;
        e.position = touch.position;
        // A finger first seen in any phase gets a down line; if that phase is already Ended or
        // Canceled, an up line follows in the same frame.
        if (touch.phase == TouchPhase::Began || !down) {
            if (down) continue;  // began twice without ending: already down
            // A finger over the limit is not remembered, so it is written as a new down if it is
            // still there once a place is free.
            if (fingers_.size() >= static_cast<size_t>(Replay::kMaxFingersDown)) continue;
            e.verb = Verb::TouchDown;
            add(t, e);
            fingers_[touch.fingerId] = touch.position;
            if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) continue;
        }
        if (touch.phase == TouchPhase::Moved) {
            e.verb = Verb::TouchMove;
            add(t, e);
            fingers_[touch.fingerId] = touch.position;
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            e.verb = Verb::TouchUp;
            add(t, e);
            fingers_.erase(touch.fingerId);
        }
    }

    for (const std::string& name : input.interfaceClicks()) {
        // A name a line cannot hold whole is left out (scripts cannot make one).
        const bool writable = !name.empty() && name.size() < 256 &&
                              name.find_first_of("#\n\r\t") == std::string::npos && name.front() != ' ' &&
                              name.back() != ' ' && name.find("  ") == std::string::npos;
        if (!writable) {
            if (!clickWarned_) log::warning("input", "an interface click on '" + name + "' cannot be recorded");
            clickWarned_ = true;
            continue;
        }
        e.verb = Verb::Click;
        e.name = name;
        add(t, e);
    }
}

std::string InputRecorder::replayText() const {
    return header_ + body_ + Replay::endLine(lastTime_, frames_, full_ ? scoreWhenFull_ : (score_ ? score_() : 0));
}

}  // namespace platform
