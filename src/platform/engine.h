// The engine: owns the world and every subsystem, and runs the frame loop.
//
// One frame (runFrame):
//   1. input       the backend fills this frame's keys, buttons, axes, touches
//   2. physics     per fixed step: starts, physics-step hooks, simulation,
//                  contact and trigger hooks, then the 2D simulation and its
//                  contacts; at most maximumDeltaTime / step steps
//   3. update      starts, then frame updates
//   4. routines    finished web requests, delayed calls, then routines waiting
//                  for time or a frame
//   5. late update after-update hooks
//   6. draw        when a renderer is attached
//   7. end of frame routines waiting for the end of the frame
//   8. clean up    deferred destroys, scene switches, audio bookkeeping,
//                  the input frame's end, the frame observer
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/asset_store.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/world.h"

namespace platform {

class Application;
class AudioSystem;
class EventLog;
class GamesServices;
class Input;
class PhysicsWorld;
class Physics2DWorld;
class SceneManager;
class SettingsStore;
class WebRequests;

struct EngineConfig {
    bool headless = true;               // no window, silent audio
    uint64_t seed = 1;                  // the one random generator
    std::filesystem::path assetsDir;    // empty: "assets" beside the program
    std::filesystem::path generatedAssetsDir;  // empty: "generated-assets" beside the program
    std::filesystem::path dataDir;      // settings store and log; empty: settings kept in memory only
    std::filesystem::path settingsDir;  // the settings store's folder when not the data folder
    std::string logName;                // log file in the data folder ("game.log"); empty: none
    bool events = false;                // print notable events as JSON lines on stdout
};

// Drawing plugs in here (the output side); headless runs have none.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void draw(Engine& engine) = 0;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }

    // ---- subsystems
    World& world() { return *world_; }
    const Time& time() const { return time_; }
    Input& input() { return *input_; }
    PhysicsWorld& physics() { return *physics_; }
    Physics2DWorld& physics2d() { return *physics2d_; }
    AudioSystem& audio() { return *audio_; }
    SettingsStore& settings() { return *settings_; }
    SceneManager& scenes() { return *scenes_; }
    Application& app() { return *app_; }
    Random& random() { return random_; }
    AssetStore& assets() { return assets_; }
    EventLog& events() { return *events_; }
    WebRequests& web() { return *web_; }
    GamesServices& games() { return *games_; }

    // ---- time settings (global until changed again)
    void setFixedDeltaTime(float seconds);
    void setMaximumDeltaTime(float seconds);
    void setTimeScale(float scale);

    // ---- the loop
    // Runs one frame that took `unscaledDt` seconds of real time.
    void runFrame(float unscaledDt);
    // Runs frames of `dt` until `seconds` of unscaled time have passed or quit is asked.
    void runFor(double seconds, float dt);
    int physicsStepsLastFrame() const { return stepsLastFrame_; }
    uint64_t physicsStepsTotal() const { return stepsTotal_; }

    void setRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
    // Called at the end of every frame (the app uses it for run summaries).
    void setFrameObserver(std::function<void(Engine&)> observer) { frameObserver_ = std::move(observer); }

private:
    void runPhysicsSteps();  // phase 2: the fixed steps this frame's time pays for
    void physicsStep();      // one of them: starts, physics-step hooks, simulation

    EngineConfig config_;
    Time time_;
    Random random_;
    AssetStore assets_;
    double physicsAccumulator_ = 0.0;
    int stepsLastFrame_ = 0;
    uint64_t stepsTotal_ = 0;
    FrameRenderer* renderer_ = nullptr;
    std::function<void(Engine&)> frameObserver_;

    // Order matters: the world is torn down first, while the subsystems its
    // components talk to still exist.
    std::unique_ptr<EventLog> events_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<WebRequests> web_;
    std::unique_ptr<GamesServices> games_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Physics2DWorld> physics2d_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<World> world_;
};

}  // namespace platform
