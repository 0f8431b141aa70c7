// The built-in player (--autoplay): presses the table's own keys the way a
// person would, through the input model, so everything downstream of the keys
// (flippers, plunger, game start) runs exactly as in a played game. It looks
// at the table only to decide: where the balls are, whether a ball lies on an
// armed plunger, whether a game runs. Its reactions draw on the engine's seeded
// generator, so it sometimes misses, and the same seed plays the same game.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay_minigame.h"
#include "platform/input/input.h"
#include "platform/math.h"

namespace platform {
class Engine;
}

namespace app {

class Autoplay : public platform::InputBackend {
public:
    explicit Autoplay(platform::Engine& engine);
    void poll(platform::Input& input, const platform::Time& time) override;

    // Seconds between the end of a game (or the scene start) and pressing start.
    float startDelay = 1.5f;
    // Chance that the player does not react to a ball coming at a flipper.
    float missChance = 0.12f;
    // Every this many balls the player over-nudges: two nudges within the
    // cool-down at a random moment of the ball (about when it lies on the
    // plunger, or in play), which tilts the table. 0: never.
    int tiltEvery = 0;
    // Plays the coin mini-game while one is shown.
    AutoplayMinigame minigame;

private:
    struct Bat {
        std::string key;
        float holdUntil = -1.0f;   // key held until this time
        float readyAt = 0.0f;      // earliest time of the next press
        float reactAt = -1.0f;     // a press is decided and comes at this time
        bool ignoring = false;     // decided to miss the ball now in the zone
        float aim = 0.5f;          // where along the bat a rolling ball is shot from
    };

    void plan(float now);
    void pressBat(Bat& bat, size_t flipperIndex, float now);
    // Counts the balls that appear and plans, and presses, the over-nudge.
    void overNudge(const std::vector<platform::SceneObject*>& balls, const std::string& nudgeKey, float now);

    platform::Engine& engine_;
    std::vector<Bat> bats_;       // one per flipper, in lookup order
    std::string plungerKey_ = "return";
    float idleSince_ = 0.0f;
    bool startHeld_ = false;
    float plungerHoldUntil_ = -1.0f;
    float plungerReadyAt_ = 0.0f;
    std::vector<std::string> down_;  // keys to hold this frame
    std::set<uint64_t> ballsSeen_;   // balls on the table, by object id
    int ballsServed_ = 0;
    float nudgeAt_ = -1.0f;          // the next nudge of an over-nudge, or none
    int nudgesLeft_ = 0;
};

}  // namespace app
