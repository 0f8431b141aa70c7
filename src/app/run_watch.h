// Watches a run of the game from outside its rules: counts games, drained
// balls and missions won and lost, catches balls that escape the table or get
// stuck, prints the display lines and lamps as they change (with --events) and
// the one-line summary at the end.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object_ref.h"

namespace platform {
class Engine;
}
namespace lamps {
class LampBehaviour;
}

namespace app {

struct RunSummary {
    double simSeconds = 0.0;
    double wallSeconds = 0.0;
    uint64_t frames = 0;
    uint64_t physicsSteps = 0;
    int games = 0;
    int ballsDrained = 0;
    int score = 0;
    int bestScore = 0;
    int ballEscapes = 0;
    int stuckBalls = 0;
    int missionsCompleted = 0;  // a multiball mission's end counts as its completion
    int missionsFailed = 0;
};

// The table's score now (0 when the scene has no game manager).
int tableScore(platform::Engine& engine);

class RunWatch {
public:
    // A ball that stays this close to one spot for this long is stuck.
    static constexpr float kStuckRadius = 0.5f;
    static constexpr double kStuckSeconds = 20.0;
    // How far outside everything drawn of the table a ball must be to have escaped.
    static constexpr float kEscapeMargin = 1.0f;

    explicit RunWatch(platform::Engine& engine);
    ~RunWatch();
    RunWatch(const RunWatch&) = delete;
    RunWatch& operator=(const RunWatch&) = delete;

    // Called after every frame.
    void afterFrame();
    RunSummary summary() const;
    // Called with the score of each game that ends, after the frame it ended in.
    void setGameOverHandler(std::function<void(int)> handler) { onGameOver_ = std::move(handler); }
    // {"summary": {...}} as one line.
    std::string summaryLine() const;

private:
    struct Watched {
        platform::Vec3 anchor{0.0f};
        double since = 0.0;
        bool counted = false;
    };
    void findTable();
    void watchBalls();
    void watchDisplay();
    void watchLamps();
    // Hands a ball the table lost to the drain's rule, so the game goes on.
    void retire(platform::SceneObject& ball);

    platform::Engine& engine_;
    std::chrono::steady_clock::time_point start_;
    // Found once, on the first frame (the scene is loaded by then).
    platform::ObjectRef spawn_, scoreLabel_, ballLabel_;
    bool measured_ = false;
    platform::Vec3 tableMin_{0.0f}, tableMax_{0.0f};
    std::map<uint64_t, Watched> balls_;  // by object id
    std::string scoreLine_, ballLine_;
    std::map<const void*, bool> lampsLit_;  // by lamp behaviour, while it lives
    std::vector<lamps::LampBehaviour*> lamps_;  // the world's lamps, found again when its lookups change
    uint64_t lampsVersion_ = ~0ull;
    int games_ = 0;
    int drained_ = 0;
    int escapes_ = 0;
    int stuck_ = 0;
    int bestScore_ = 0;
    int missionsCompleted_ = 0;
    int missionsFailed_ = 0;
    std::function<void(int)> onGameOver_;
    std::optional<int> endedGame_;  // the score of a game that ended this frame
};

}  // namespace app
