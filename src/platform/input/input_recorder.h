// Records what the input model saw, frame by frame, as a replay: it wraps the
// backend that feeds the model (live devices, a script, a built-in player) and,
// after each poll, writes the frame's time and every change since the last
// frame — keys and buttons (a press and release within one frame as two
// lines), controller axes, touches, interface clicks, screen size and
// orientation. Playing the text back with ReplayInput gives the model the
// same state on the same frames.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/input/input.h"
#include "platform/input/replay.h"

namespace platform {

class InputRecorder : public InputBackend {
public:
    // `header` is the replay's header text; `score` gives the score the end line records.
    InputRecorder(std::unique_ptr<InputBackend> inner, std::string header, std::function<int64_t()> score);

    void poll(Input& input, const Time& time) override;

    // The whole replay so far, ended at the last frame recorded.
    std::string replayText() const;
    uint64_t framesRecorded() const { return frames_; }
    // The recording reached the largest replay a reader takes, and stopped.
    bool full() const { return full_; }

private:
    void add(double time, const ScriptedInput::Event& e);

    std::unique_ptr<InputBackend> inner_;
    std::string header_;
    std::string body_;
    std::function<int64_t()> score_;
    uint64_t frames_ = 0;
    double lastTime_ = 0.0;
    bool full_ = false;
    int64_t scoreWhenFull_ = 0;
    bool clickWarned_ = false;
    // What a fresh model holds, changed as the lines say: the recording's view of the model.
    std::unordered_set<std::string> held_;
    std::unordered_map<std::string, float> axes_;
    std::map<int, Vec2> fingers_;  // down, by id
    int screenWidth_, screenHeight_;
    DeviceOrientation orientation_;
    bool orientationSet_ = false;
};

}  // namespace platform
