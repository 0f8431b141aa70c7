// Engine time. Behaviours read it through Behaviour::time().
#pragma once

#include <cstdint>

namespace platform {

struct Time {
    double time = 0.0;                // scaled seconds since start, at this frame (or physics step)
    float deltaTime = 0.0f;           // scaled frame time; the fixed step inside a physics step
    float unscaledDeltaTime = 0.0f;   // real frame time
    double unscaledTime = 0.0;        // real seconds since start
    // Real seconds the game has played: a frame slower than maximumDeltaTime plays
    // only that much, so scripts and the built-in player wait with the game.
    double playedTime = 0.0;
    float fixedDeltaTime = 0.02f;     // seconds per physics step
    float maximumDeltaTime = 1.0f / 3.0f;  // longest frame time caught up in one frame
    float timeScale = 1.0f;           // 0 freezes scaled time and physics
    uint64_t frameCount = 0;          // frames started so far
    bool inFixedStep = false;         // true while physics-step hooks run

    // Frame time as a physics step sees it (the fixed step).
    float fixedStepTime() const { return fixedDeltaTime; }
};

}  // namespace platform
