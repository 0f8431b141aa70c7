/*
 * Builds the subsystems, drives them one frame at a time and tears them down with the world first.
 * The fixed-step, per-frame and routine phases share one clock, time_, whose meaning changes
 * within a frame: during physics its time and delta are those of the current step, afterwards
 * those of the whole frame. Scaled time is banked in physicsAccumulator_ and spent in fixed steps,
 * so the simulation rate does not depend on the frame rate.
 */
#include "platform/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/application.h"
#include "platform/audio/audio_system.h"
#include "platform/events.h"
#include "platform/ads/advertising.h"
#include "platform/games/games_services.h"
#include "platform/input/input.h"
#include "platform/net/web_requests.h"
#include "platform/physics/physics_world.h"
#include "platform/physics2d/physics2d_world.h"
#include "platform/scene/scene_manager.h"
#include "platform/settings_store.h"


namespace platform {

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
    // By default beside the program, as a build lays them out (no build path is compiled in).
    assets_.setRoot(config_.assetsDir.empty() ? executableFolder() / "assets" : config_.assetsDir);
    assets_.addRoot(config_.generatedAssetsDir.empty() ? executableFolder() / "generated-assets"
                                                       : config_.generatedAssetsDir);
    events_ = std::make_unique<EventLog>(config_.events, time_);
    app_ = std::make_unique<Application>(config_.dataDir, config_.logName);
    // With both folders empty the path stays empty; appending the file name would instead put a
    // settings file in the working directory.
    const std::filesystem::path& settingsDir = config_.settingsDir.empty() ? config_.dataDir : config_.settingsDir;
    settings_ = std::make_unique<SettingsStore>(settingsDir.empty() ? std::filesystem::path()
                                                                    : settingsDir / "settings.sqlite");
    web_ = std::make_unique<WebRequests>();
    games_ = std::make_unique<GamesServices>(*settings_);
    // This state lives outside the engine, so results left by an earlier engine are dropped here.
    advertising() = Advertising{};
    input_ = std::make_unique<Input>();
    audio_ = std::make_unique<AudioSystem>(config_.headless);
    physics_ = std::make_unique<PhysicsWorld>(*this);
    physics2d_ = std::make_unique<Physics2DWorld>();
    scenes_ = std::make_unique<SceneManager>(*this);
    world_ = std::make_unique<World>(*this, time_);
}

Engine::~Engine() {
    advertising() = Advertising{};  // no result is owed to a world that is gone
    world_.reset();
    scenes_.reset();
    physics2d_.reset();
    physics_.reset();
}

// Zero, negative and NaN values leave the old step in place, because runPhysicsSteps divides by
// it.
void Engine::setFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) time_.fixedDeltaTime = seconds;
}

void Engine::setMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f) time_.maximumDeltaTime = seconds;
}

void Engine::setTimeScale(float scale) { time_.timeScale = std::max(0.0f, scale); }

void Engine::runFrame(float unscaledDt) {
    // 1. input
    ++time_.frameCount;
    time_.unscaledDeltaTime = std::max(0.0f, unscaledDt);
    time_.unscaledTime += time_.unscaledDeltaTime;
    // Ignores the time scale, and a long stall adds no more than maximumDeltaTime.
    time_.playedTime += std::min(time_.unscaledDeltaTime, time_.maximumDeltaTime);
    // Input sees the new unscaled time, but scaled time and deltaTime are still last frame's until
    // the physics phase sets them.
    input_->beginFrame(time_);

    // 2. physics
    runPhysicsSteps();

    // 3. update
    world_->runStarts();
    world_->runUpdates();

    // 4. routines
    web_->poll();
    advertising().update(time_.unscaledDeltaTime);
    world_->routines().runInvokes();
    world_->routines().resumeFrame();

    // 5. late update
    world_->runLateUpdates();

    // 6. draw
    if (renderer_) renderer_->draw(*this);

    // 7. end of frame
    world_->routines().resumeEndOfFrame();

    // 8. clean up
    world_->flushDestroys();
    scenes_->endOfFrame();
    audio_->endOfFrame(time_.unscaledDeltaTime);
    input_->endFrame();
    if (frameObserver_) frameObserver_(*this);
}

void Engine::runPhysicsSteps() {
    // A slow frame catches up at most maximumDeltaTime of scaled time; what is
    // left over waits in the accumulator for the next frame.
    const float frameDt = std::min(time_.unscaledDeltaTime, time_.maximumDeltaTime) * time_.timeScale;
    const double frameStart = time_.time;
    physicsAccumulator_ += frameDt;
    stepsLastFrame_ = 0;
    const double step = time_.fixedDeltaTime;
    // A maximum of 0.1 and a step of 0.03 allow 4 steps; the small subtraction keeps rounding
    // noise from adding another.
    const int maxSteps = static_cast<int>(std::ceil(time_.maximumDeltaTime / time_.fixedDeltaTime - 1e-6));
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    while (physicsAccumulator_ + 1e-9 >= step && stepsLastFrame_ < maxSteps) {
        physicsAccumulator_ -= step;
        time_.time = frameStart + (stepsLastFrame_ + 1) * step;
        physicsStep();
        ++stepsLastFrame_;
    }
    // At time scale 2, a full 0.1 s frame banks 0.2 s; five 0.02 steps leave 0.1, which is cut to
    // 0.02 so that a backlog cannot grow.
    if (stepsLastFrame_ == maxSteps) physicsAccumulator_ = std::min(physicsAccumulator_, step);
    stepsTotal_ += static_cast<uint64_t>(stepsLastFrame_);
    // The frame's own phases see the frame's time again.
    time_.inFixedStep = false;
    time_.deltaTime = frameDt;
    // Counted from the frame's start, so scaled time advances by frameDt however many steps ran.
    time_.time = frameStart + frameDt;
}

void Engine::physicsStep() {
    world_->runStarts();
    world_->runFixedUpdates();
    physics_->step(time_.fixedDeltaTime);
    // The frame's scaled time is worked out again because deltaTime holds the fixed step here.
    physics2d_->step(time_.fixedDeltaTime, std::min(time_.unscaledDeltaTime, time_.maximumDeltaTime) * time_.timeScale);
}

// Runs whole frames, so 1 s at 0.3 takes four; dt must be positive, or time never reaches the end.
void Engine::runFor(double seconds, float dt) {
    const double end = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < end && !app_->quitRequested()) runFrame(dt);
}

}  // namespace platform
