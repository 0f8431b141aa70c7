// Scenes by build index, synchronous and asynchronous loading.
//
// A scene switch removes every object that does not survive scene changes and
// creates the new scene as one creation batch. A file with problems logs each
// one ("<file>: <JSON path>: <what>") and the current scene goes on.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

class Engine;
struct SceneDescription;

// Kept for the game to set and read; the one loader thread ignores it.
enum class LoadPriority : int { Low = 0, BelowNormal = 1, Normal = 2, High = 3 };

// One asynchronous scene load, polled by the game once per frame.
class SceneLoadOperation {
public:
    // 0..0.9 while the file is read and checked and its assets are loaded,
    // exactly 0.9 while activation is held back, 1 once the scene is active.
    float progress() const { return progress_.load(std::memory_order_acquire); }
    // The scene is active, or the load failed.
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::vector<std::string>& errors() const { return errors_; }
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }

    // False: the loaded scene waits at 0.9 until this is set again.
    bool allowSceneActivation = true;
    // Loading priority of this operation (kept, not used for scheduling).
    int priority = 0;

private:
    friend class SceneManager;
    std::atomic<float> progress_{0.0f};
    bool done_ = false;
    bool failed_ = false;
    std::vector<std::string> errors_;
    std::string path_;
    int buildIndex_ = -1;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // ---- build list: index 0 the front end, 1 the first table, 2 the second
    void setBuildList(std::vector<std::string> paths);
    const std::vector<std::string>& buildList() const { return buildList_; }
    // Index of the entry whose path or file stem is `nameOrPath`; -1 when none.
    int buildIndexOf(std::string_view nameOrPath) const;

    // ---- switching at the end of the frame (the last request of a frame wins)
    void loadScene(int buildIndex);
    void loadScene(std::string_view name);  // a build-list entry by file stem
    void loadSceneFile(const std::string& path);
    // Switches at once and returns the problems (empty: loaded). For start-up
    // and tests; not from inside a frame's hooks.
    std::vector<std::string> loadSceneNow(const std::string& path);

    // ---- background loading: read and checked on a worker thread, created
    // on the main thread at the end of the first frame it may be activated
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex);
    std::shared_ptr<SceneLoadOperation> loadSceneAsyncFile(const std::string& path);
    void setBackgroundLoadingPriority(LoadPriority p) { backgroundPriority_ = p; }
    LoadPriority backgroundLoadingPriority() const { return backgroundPriority_; }

    // ---- the active scene (also Application::activeSceneName)
    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneBuildIndex() const { return activeIndex_; }  // -1: not from the build list

    // Scene switches asked for during the frame happen here.
    void endOfFrame();

private:
    struct Job {
        std::shared_ptr<SceneLoadOperation> op;
        std::thread worker;
        std::shared_ptr<const SceneDescription> scene;  // written by the worker before `finished`
        std::vector<std::string> errors;
        std::atomic<bool> finished{false};
    };
    struct Request {
        std::string path;
        int buildIndex = -1;
    };

    // Replaces the current scene; false (problems logged and in `errors`) keeps it.
    bool activate(const SceneDescription& scene, int buildIndex, std::vector<std::string>& errors);
    void announce();
    std::shared_ptr<SceneLoadOperation> startAsync(const std::string& path, int buildIndex);
    void reportFailure(const std::vector<std::string>& errors);

    Engine& engine_;
    std::vector<std::string> buildList_;
    std::optional<Request> request_;
    std::vector<std::unique_ptr<Job>> jobs_;
    std::string activeName_;
    int activeIndex_ = -1;
    int nextHandle_ = 1;
    LoadPriority backgroundPriority_ = LoadPriority::Normal;
};

}  // namespace platform
