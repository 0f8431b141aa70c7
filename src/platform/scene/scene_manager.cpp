/*
 * Switches the world from one scene to another, either at once, at the end of the frame, or after
 * a background parse on a worker thread. All three ways parse a file into a description and pass
 * it to activate, which builds the new objects and removes the old ones only when that succeeds.
 * Deferred requests and finished jobs are both carried out in endOfFrame, so it must run each
 * frame for them to take effect.
 */
#include "platform/scene/scene_manager.h"

#include "platform/events.h"

#include <filesystem>

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene/scene_loader.h"
#include "platform/world.h"

namespace platform {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

// Destroying a joinable std::thread terminates the program, and a worker still writes into its
// Job, so this blocks until every running parse ends.
SceneManager::~SceneManager() {
    for (auto& job : jobs_)
        if (job->worker.joinable()) job->worker.join();
}

void SceneManager::setBuildList(std::vector<std::string> paths) { buildList_ = std::move(paths); }

int SceneManager::buildIndexOf(std::string_view nameOrPath) const {
    // Full paths are tried over the whole list before stems: with "a/x.json" and "x", the name "x"
    // gives 1, not 0.
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == nameOrPath) return static_cast<int>(i);
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (std::filesystem::path(buildList_[i]).stem().string() == nameOrPath) return static_cast<int>(i);
    return -1;
}

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log::error("scene", "no scene with build index " + std::to_string(buildIndex));
        return;
    }
    request_ = Request{buildList_[static_cast<size_t>(buildIndex)], buildIndex};
}

void SceneManager::loadScene(std::string_view name) {
    const int index = buildIndexOf(name);
    if (index < 0) {
        log::error("scene", "no scene named '" + std::string(name) + "' in the build list");
        return;
    }
    loadScene(index);
}

// A path outside the build list still loads, with index -1.
void SceneManager::loadSceneFile(const std::string& path) { request_ = Request{path, buildIndexOf(path)}; }

std::vector<std::string> SceneManager::loadSceneNow(const std::string& path) {
    std::vector<std::string> errors;
    auto scene = SceneLoader::parseSceneFile(engine_.assets(), path, errors);
    // Only parse problems are logged here, as activate logs its own.
    if (!scene) reportFailure(errors);
    else activate(*scene, buildIndexOf(path), errors);
    return errors;
}

// A bad index gives an operation that is already done and failed and never enters jobs_, so the
// caller can poll it like any other.
std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        auto op = std::make_shared<SceneLoadOperation>();
        op->buildIndex_ = buildIndex;
        op->errors_.push_back("no scene with build index " + std::to_string(buildIndex));
        op->failed_ = op->done_ = true;
        reportFailure(op->errors_);
        return op;
    }
    return startAsync(buildList_[static_cast<size_t>(buildIndex)], buildIndex);
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsyncFile(const std::string& path) {
    return startAsync(path, buildIndexOf(path));
}

std::shared_ptr<SceneLoadOperation> SceneManager::startAsync(const std::string& path, int buildIndex) {
    auto job = std::make_unique<Job>();
    job->op = std::make_shared<SceneLoadOperation>();
    job->op->path_ = path;
    job->op->buildIndex_ = buildIndex;
    // The Job lives on the heap, so this pointer stays good when the unique_ptr moves into jobs_
    // or the vector grows.
    Job* j = job.get();
    AssetStore& assets = engine_.assets();
    job->worker = std::thread([j, &assets] {
        SceneLoadOperation& op = *j->op;
        std::vector<std::string> errors;
        auto scene = SceneLoader::parseSceneFile(assets, op.path_, errors, [&op](float f) {
            op.progress_.store(0.9f * f, std::memory_order_release);
        });
        j->scene = std::move(scene);
        j->errors = std::move(errors);
        const bool ok = j->scene != nullptr;
        // Publishes scene and errors to the main thread, which reads them only after an acquire
        // load of this flag.
        j->finished.store(true, std::memory_order_release);
        // Exactly 0.9 means "loaded, waiting for activation", which the game polls for.
        if (ok) op.progress_.store(0.9f, std::memory_order_release);
    });
    std::shared_ptr<SceneLoadOperation> op = job->op;
    jobs_.push_back(std::move(job));
    return op;
}

void SceneManager::reportFailure(const std::vector<std::string>& errors) {
    for (const std::string& e : errors) log::error("scene", e);
}

// Errors must be empty on entry, since anything in it afterwards counts as failure.
bool SceneManager::activate(const SceneDescription& scene, int buildIndex, std::vector<std::string>& errors) {
    World& world = engine_.world();
    std::vector<SceneObject*> old;
    // Gathered before creation, so the new scene's own roots cannot be in the list.
    for (SceneObject* o : world.roots())
        if (!o->survivesSceneChange() && !o->isPendingDestroy()) old.push_back(o);
    const int previousHandle = world.currentScene();
    world.setCurrentScene(nextHandle_++);
    // The old scene goes only once the new one is known to be complete, and
    // before any hook of the new one runs.
    SceneLoader::create(world, scene, errors, [&] {
        for (SceneObject* o : old) world.destroy(o);
        world.flushDestroys();
    });
    if (!errors.empty()) {
        // The handle used by the failed try is not given out again: after 1 is current and 2
        // fails, the next try gets 3.
        world.setCurrentScene(previousHandle);
        // Deletes the half-made objects now.
        world.flushDestroys();
        reportFailure(errors);
        return false;
    }
    activeName_ = scene.name;
    activeIndex_ = buildIndex;
    engine_.app().setActiveSceneName(activeName_);
    log::info("scene", "loaded '" + activeName_ + "' from " + scene.file);
    return true;
}

// A switch during the run is an event; the scene a run starts with is not.
void SceneManager::announce() {
    if (engine_.events().wanted())
        engine_.events().emit("scene_loaded", {{"scene", activeName_}, {"index", activeIndex_}});
}

void SceneManager::endOfFrame() {
    if (request_) {
        // Taken out before loading, so a request made by a hook during activation is kept for the
        // next call.
        const Request r = std::move(*request_);
        request_.reset();
        std::vector<std::string> errors;
        auto scene = SceneLoader::parseSceneFile(engine_.assets(), r.path, errors);
        if (!scene) reportFailure(errors);
        else if (activate(*scene, r.buildIndex, errors)) announce();
    }
    for (size_t i = 0; i < jobs_.size();) {
        Job& job = *jobs_[i];
        SceneLoadOperation& op = *job.op;
        // Headless frames do not follow the clock, so a load there takes no
        // frames at all: the same script gives the same run.
        if (engine_.config().headless && !job.finished.load(std::memory_order_acquire) && job.worker.joinable())
            job.worker.join();
        // A failed parse is not held back by allowSceneActivation.
        if (!job.finished.load(std::memory_order_acquire) || (job.scene && !op.allowSceneActivation)) {
            ++i;
            continue;
        }
        // The worker stores 0.9 after setting finished; joining first keeps that from overwriting
        // the 1 below.
        if (job.worker.joinable()) job.worker.join();
        if (!job.scene) {
            op.errors_ = std::move(job.errors);
            op.failed_ = true;
            reportFailure(op.errors_);
        } else if (activate(*job.scene, op.buildIndex_, op.errors_)) {
            announce();
            op.progress_.store(1.0f, std::memory_order_release);
        } else {
            op.failed_ = true;
        }
        op.done_ = true;
        // Erasing moves the next job to index i, so i stays put.
        jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace platform
