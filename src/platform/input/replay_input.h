// Plays a replay's frames: each poll applies the next frame's changes on that
// very frame, so the run sees the input the recorded one saw. The frame's time
// comes from the replay too (nextFrameSeconds), for the loop to run it with.
#pragma once

#include <memory>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/replay.h"

namespace platform {

class ReplayInput : public InputBackend {
public:
    explicit ReplayInput(std::shared_ptr<const Replay> replay) : replay_(std::move(replay)) {}

    void poll(Input& input, const Time& time) override;

    // Every frame has been played.
    bool finished() const { return next_ >= replay_->frames.size(); }
    // The time of the frame the next poll plays (0 past the end).
    float nextFrameSeconds() const { return finished() ? 0.0f : replay_->frames[next_].seconds; }
    size_t framesPlayed() const { return next_; }
    const Replay& replay() const { return *replay_; }

private:
    std::shared_ptr<const Replay> replay_;
    size_t next_ = 0;
    std::vector<Touch> touches_;  // current fingers, in the order they went down
};

}  // namespace platform
