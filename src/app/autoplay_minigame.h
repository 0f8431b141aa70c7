// The built-in player's part in the coin mini-game: while one is shown it
// presses start after a moment, then jumps each obstacle as it comes, judged
// from where the obstacle stands on the turning disc. Now and then it jumps
// too late (drawn from the engine's seeded generator), so a run ends.
#pragma once

#include <string>
#include <vector>

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace app {

class AutoplayMinigame {
public:
    float missChance = 0.1f;    // per obstacle
    float startDelay = 1.0f;    // seconds from the start control showing to the press
    float lead = 0.15f;         // seconds before an obstacle reaches the figure that the jump goes

    // Adds the keys to hold this frame to `down`; true while a mini-game is shown.
    bool plan(platform::Engine& engine, float now, std::vector<std::string>& down);

private:
    bool held_ = false;             // a key went down last frame: let it go
    float startAt_ = -1.0f;
    const platform::SceneObject* decided_ = nullptr;  // the obstacle last judged
    float decidedUntil_ = -1.0f;
};

}  // namespace app
