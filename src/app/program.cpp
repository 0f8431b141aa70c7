#include "app/program.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/autoplay.h"
#include "app/best_replay.h"
#include "app/graphics_quality.h"
#include "app/options.h"
#include "app/run_watch.h"
#include "app/table_hash.h"
#include "platform/ads/advertising.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/gl/gl_renderer.h"
#include "platform/gl/png_writer.h"
#include "platform/gl/render_quality.h"
#include "platform/input/input.h"
#include "platform/input/input_recorder.h"
#include "platform/input/replay.h"
#include "platform/input/replay_input.h"
#include "platform/input/scripted_input.h"
#include "platform/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/settings_store.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_rumble.h"
#include "platform/sdl/sdl_window.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using platform::Engine;

// Build indices: 0 front end, 1 first table, 2 second table.
const std::vector<std::string> kBuildList = {"scenes/frontend.json", "scenes/table1.json", "scenes/table2.json"};
// The game opens on the front end.
constexpr int kStartScene = 0;
constexpr const char* kInputConfig = "input.json";
// Who the program is to the engine: its data folder, log file, log level variable and window title.
constexpr const char* kDataFolderName = "pinball";
constexpr const char* kLogName = "pinball.log";
constexpr const char* kLogLevelVariable = "PINBALL_LOG";
constexpr const char* kWindowTitle = "Pinball";
// The setting that turns controller rumble off (0) or on (anything else; on when absent).
constexpr const char* kRumbleSetting = "Rumble";
#ifndef PINBALL_VERSION
#define PINBALL_VERSION "0"
#endif
// What a replay names as its maker: a replay plays only in the program that made it.
const std::string kProgram = std::string("pinball ") + PINBALL_VERSION;

int fail(const std::string& message) {
    std::fprintf(stderr, "pinball: %s\n", message.c_str());
    return 2;
}

// Where the run stops: after a number of frames or of seconds, whichever comes first.
// Seconds are those the game played, so a slow window plays as much as a headless run.
struct RunLimit {
    std::optional<int64_t> frames;
    std::optional<double> seconds;

    // True when the frame about to run is the last one.
    bool lastFrame(const Engine& engine, float dt) {
        const auto& t = engine.time();
        if (frames && t.frameCount + 1 >= static_cast<uint64_t>(*frames)) return true;
        if (seconds && t.playedTime + std::min(dt, t.maximumDeltaTime) >= *seconds - 1e-9) return true;
        return false;
    }
    bool done(const Engine& engine) {
        const auto& t = engine.time();
        if (frames && t.frameCount >= static_cast<uint64_t>(*frames)) return true;
        if (seconds && t.playedTime >= *seconds - 1e-9) return true;
        return false;
    }
};

// Live devices first, then the script on top: a scripted windowed run can
// still be closed from the keyboard.
class CombinedInput : public platform::InputBackend {
public:
    CombinedInput(std::unique_ptr<platform::InputBackend> live, std::unique_ptr<platform::InputBackend> script)
        : live_(std::move(live)), script_(std::move(script)) {}
    void poll(platform::Input& input, const platform::Time& time) override {
        if (live_) live_->poll(input, time);
        if (script_) script_->poll(input, time);
    }

private:
    std::unique_ptr<platform::InputBackend> live_;
    std::unique_ptr<platform::InputBackend> script_;
};

// A window's own events (closing it, F11, F3) during a replay: the live devices
// feed a model of their own, so they cannot change the game being replayed.
class WindowEventsOnly : public platform::InputBackend {
public:
    explicit WindowEventsOnly(std::unique_ptr<platform::InputBackend> live) : live_(std::move(live)) {}
    void poll(platform::Input&, const platform::Time& time) override {
        live_->poll(ignored_, time);
        ignored_.endFrame();
    }

private:
    std::unique_ptr<platform::InputBackend> live_;
    platform::Input ignored_;
};

// What a run plays and keeps: a replay it plays back, or the recording of a
// live run (for --record and for the best game of a table).
struct RunPlan {
    std::shared_ptr<const platform::Replay> replay;
    std::string replayPath;
    platform::ReplayInput* replayInput = nullptr;
    bool record = false;                    // a recorder wraps the run's input
    std::string header;                     // the replay header of this run
    platform::InputRecorder* recorder = nullptr;
    std::optional<BestReplay> best;         // windowed live games of a build-list table
};

// Wraps the run's input in a recorder when the run is recorded.
std::unique_ptr<platform::InputBackend> recorded(std::unique_ptr<platform::InputBackend> backend, RunPlan& plan,
                                                 Engine& engine) {
    if (!plan.record) return backend;
    auto recorder = std::make_unique<platform::InputRecorder>(std::move(backend), plan.header,
                                                              [&engine] { return int64_t{tableScore(engine)}; });
    plan.recorder = recorder.get();
    return recorder;
}

// The data folder: the one given must be a folder or be made one; the default
// one may be unusable, and the run then keeps its settings in memory.
bool prepareDataDir(const Options& options, fs::path& dir, std::string& error) {
    dir = options.dataDir.empty() ? platform::defaultDataDir(kDataFolderName) : fs::path(options.dataDir);
    struct stat st {};
    std::error_code ec;
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        ec = std::make_error_code(std::errc::not_a_directory);
    } else if (errno != ENOENT || !fs::create_directories(dir, ec)) {
        if (!ec) ec = std::error_code(errno, std::generic_category());
    }
    if (!ec) return true;
    if (!options.dataDir.empty()) {
        error = "--data-dir " + dir.string() + ": cannot use it as the data folder (" + ec.message() + ")";
        return false;
    }
    platform::log::warning("app", "cannot create the data folder " + dir.string() + " (" + ec.message() +
                                      "); settings are kept for this run only");
    dir.clear();
    return true;
}

// Settings live in the XDG config folder; a store an older version kept in the
// data folder moves there (with its journal), never lost. An unusable config
// folder leaves the store in the data folder.
fs::path prepareSettingsDir(const fs::path& dataDir) {
    const fs::path dir = platform::defaultConfigDir(kDataFolderName);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
        platform::log::warning("app", "cannot use the settings folder " + dir.string() + "; settings stay in " +
                                          dataDir.string());
        return {};
    }
    const fs::path old = dataDir / "settings.sqlite";
    if (fs::exists(old, ec) && !fs::exists(dir / "settings.sqlite", ec)) {
        // Copied whole first (the folders may lie on different disks), the old files removed only after.
        std::vector<fs::path> moved;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const fs::path from = old.string() + suffix;
            if (!fs::exists(from, ec)) continue;
            fs::copy_file(from, dir / from.filename(), ec);
            if (ec) {
                platform::log::warning("app", "cannot move the settings store " + from.string() + " to " +
                                                  dir.string() + " (" + ec.message() + "); it stays where it is");
                for (const fs::path& copy : moved) fs::remove(dir / copy.filename(), ec);
                return {};
            }
            moved.push_back(from);
        }
        for (const fs::path& from : moved) fs::remove(from, ec);
        platform::log::info("app", "the settings store moved to " + dir.string());
    }
    return dir;
}

// A file the run reads must be a regular file that opens: a folder or a device
// would read as empty or for ever.
bool checkReadable(const std::string& option, const std::string& path, std::string& error) {
    struct stat st {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    std::string why;
    if (fd < 0) why = std::strerror(errno);
    else if (::fstat(fd, &st) != 0) why = std::strerror(errno);
    else if (!S_ISREG(st.st_mode)) why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    if (fd >= 0) ::close(fd);
    if (why.empty()) return true;
    error = option + " " + path + ": cannot read it (" + why + ")";
    return false;
}

// The screenshot is written at the end of the run: find out now that it can be.
bool checkWritable(const std::string& option, const std::string& path, std::string& error) {
    struct stat st {};
    const bool existed = ::stat(path.c_str(), &st) == 0;
    std::string why;
    if (existed && !S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    } else {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) why = std::strerror(errno);
        else ::close(fd);
        if (fd >= 0 && !existed) ::unlink(path.c_str());
    }
    if (why.empty()) return true;
    error = option + " " + path + ": cannot write it (" + why + ")";
    return false;
}

// Everything the command line names is checked before anything is opened.
bool checkOptions(const Options& options, std::string& error) {
    if (options.scene && static_cast<size_t>(*options.scene) >= kBuildList.size()) {
        error = "--scene " + std::to_string(*options.scene) + ": no scene has that build index (0 to " +
                std::to_string(kBuildList.size() - 1) + ")";
        return false;
    }
    if (!options.sceneFile.empty() && !checkReadable("--scene-file", options.sceneFile, error)) return false;
    if (!options.script.empty() && !checkReadable("--script", options.script, error)) return false;
    if (!options.screenshot.empty() && !checkWritable("--screenshot", options.screenshot, error)) return false;
    if (!options.record.empty() && !checkWritable("--record", options.record, error)) return false;
    if (!options.replay.empty() && !checkReadable("--replay", options.replay, error)) return false;
    return true;
}

void emitRunEnd(Engine& engine) {
    engine.events().emit("run_end", {{"frames", engine.time().frameCount},
                                     {"physics_steps", engine.physicsStepsTotal()},
                                     {"scene", engine.app().activeSceneName()}});
}

// A new best game of the table is kept as its replay.
void keepBestGame(RunPlan& plan, int score) {
    if (!plan.best || !plan.recorder || plan.recorder->full()) return;
    std::string error;
    if (plan.best->offer(score, plan.recorder->replayText(), error))
        platform::log::info("app", "best game so far (" + std::to_string(score) + ") kept in " +
                                       plan.best->path().string());
    else if (!error.empty())
        platform::log::warning("app", error);
}

bool replayDone(const RunPlan& plan) { return plan.replayInput && plan.replayInput->finished(); }

int runHeadless(Engine& engine, const Options& options, RunPlan& plan) {
    RunLimit limit{options.frames, options.seconds};
    RunWatch watch(engine);
    while (!engine.app().quitRequested() && !limit.done(engine) && !replayDone(plan)) {
        engine.runFrame(plan.replayInput ? plan.replayInput->nextFrameSeconds() : options.dt);
        watch.afterFrame();
    }
    emitRunEnd(engine);
    std::printf("%s\n", watch.summaryLine().c_str());
    return 0;
}

int runWindowed(Engine& engine, const Options& options, std::unique_ptr<platform::InputBackend> script,
                RunPlan& plan) {
    platform::sdl::WindowConfig config;
    config.title = kWindowTitle;
    config.width = options.width;
    config.height = options.height;
    // A replay opens on the screen it was recorded on.
    if (plan.replay && !options.sizeGiven && !plan.replay->frames.empty())
        for (const auto& e : plan.replay->frames.front().events)
            if (e.verb == platform::ScriptedInput::Verb::Screen && e.width >= 64 && e.height >= 64 &&
                e.width <= 16384 && e.height <= 16384) {
                config.width = e.width;
                config.height = e.height;
            }
    config.fullscreen = options.fullscreen;
    std::string error;
    auto window = platform::sdl::Window::open(config, error);
    if (!window) {
        const char* display = std::getenv("DISPLAY");
        return fail("cannot open a window (DISPLAY=" + std::string(display ? display : "unset") + "): " + error);
    }
    platform::gl::GlRenderer renderer;
    if (!renderer.init(error)) return fail("cannot start OpenGL drawing: " + error);
    renderer.setOverlay(options.showFps);
    renderer.setInterface(!options.noInterface);

    auto live = std::make_unique<platform::sdl::SdlInput>();
    platform::sdl::SdlInput* sdlInput = live.get();
    auto syncSize = [&] {
        const int w = window->drawableWidth(), h = window->drawableHeight();
        sdlInput->setDrawableSize(w, h, window->windowWidth(), window->windowHeight());
        renderer.setViewport(w, h);
        if (plan.replay) return;  // the replay says what screen the game saw
        engine.input().setScreenSize(w, h);
        engine.input().setDeviceOrientation(window->orientation());
    };
    syncSize();
    live->setQuitHandler([&] { engine.app().quit(); });
    // Addresses the application accepted go to the desktop's own URL handler.
    engine.app().setLauncher([](const std::vector<std::string>& argv) {
        return argv.size() >= 2 && SDL_OpenURL(argv[1].c_str()) == 0;
    });
    live->setResizeHandler([&](int, int) { syncSize(); });
    // The game's display options reach the window and the drawing here.
    const platform::gl::RenderSettings base = renderer.settings();
    engine.app().setFullscreen(window->fullscreen());
    engine.app().setGraphicsQuality(startQuality(
        engine.settings(),
        options.quality ? std::optional<GraphicsQuality>(static_cast<GraphicsQuality>(*options.quality)) : std::nullopt,
        renderer.driverName()));
    engine.app().setDisplayHandler([&, base](bool fullscreen, platform::Application::GraphicsQuality q) {
        if (window->fullscreen() != fullscreen) {
            window->toggleFullscreen();
            syncSize();
        }
        renderer.settings() = platform::gl::settingsForQuality(base, q);
        static const char* const names[] = {"low", "medium", "high"};
        platform::log::info("app", std::string("graphics quality ") + names[static_cast<int>(q)]);
    });
    live->setKeyHook([&](SDL_Keycode key) {
        if (key == SDLK_F11) {
            window->toggleFullscreen();
            syncSize();
            engine.app().setFullscreen(window->fullscreen());
        } else if (key == SDLK_F3) {
            renderer.setOverlay(!renderer.overlay());
        }
    });
    if (plan.replay)
        engine.input().setBackend(std::make_unique<CombinedInput>(std::make_unique<WindowEventsOnly>(std::move(live)),
                                                                  std::move(script)));
    else
        engine.input().setBackend(
            recorded(std::make_unique<CombinedInput>(std::move(live), std::move(script)), plan, engine));

    // Rumble through the live controllers, unless the player turned it off.
    platform::sdl::SdlRumble rumble(*sdlInput,
                                    [&engine] { return engine.settings().getInt(kRumbleSetting, 1) != 0; });

    // The renderer and the rumble live on this stack frame; the engine must not keep them.
    struct Detach {
        Engine& e;
        ~Detach() {
            e.setRenderer(nullptr);
            e.app().setDisplayHandler(nullptr);
            e.input().setRumbleOutput(nullptr);
        }
    } detach{engine};
    engine.setRenderer(&renderer);
    engine.input().setRumbleOutput(&rumble);

    RunLimit limit{options.frames, options.seconds};
    RunWatch watch(engine);
    watch.setGameOverHandler([&plan](int score) { keepBestGame(plan, score); });
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    const uint64_t start = last;
    float dt = 1.0f / 60.0f;
    while (!engine.app().quitRequested() && !limit.done(engine) && !replayDone(plan)) {
        if (plan.replayInput) dt = plan.replayInput->nextFrameSeconds();
        const bool last_frame = limit.lastFrame(engine, dt) ||
                                (plan.replayInput && plan.replayInput->framesPlayed() + 1 >= plan.replay->frames.size());
        engine.runFrame(dt);
        watch.afterFrame();
        if (last_frame && !options.screenshot.empty()) {
            int w = 0, h = 0;
            const auto pixels = window->readPixels(w, h);
            if (!platform::gl::writePng(options.screenshot, w, h, pixels, error))
                return fail("cannot write the screenshot " + options.screenshot + ": " + error);
        }
        window->present();
        // A replay keeps to the pace it was played at: it waits while ahead of the clock.
        if (plan.replayInput) {
            const double wall = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
            const double ahead = engine.time().unscaledTime - wall;
            if (ahead > 0.002) SDL_Delay(static_cast<Uint32>(std::min(ahead, 1.0) * 1000.0));
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        // A stall (a suspended machine, a dragged window) counts as one long frame of at most a second.
        dt = std::min(platform::Replay::kMaxFrameSeconds, static_cast<float>(static_cast<double>(now - last) / frequency));
        last = now;
        renderer.setFrameTime(dt);
    }
    emitRunEnd(engine);
    return 0;
}

// Reads the replay the options name (a file, or the best game kept for a build
// index); false with the message when it is missing, broken (every problem, one
// line each) or made by another version of the program.
bool readReplay(const Options& options, const fs::path& dataDir, RunPlan& plan, std::string& error) {
    if (options.replayBest) {
        const std::string option = "--replay-best " + std::to_string(*options.replayBest);
        if (static_cast<size_t>(*options.replayBest) >= kBuildList.size()) {
            error = option + ": no scene has that build index (0 to " + std::to_string(kBuildList.size() - 1) + ")";
            return false;
        }
        const std::string& scene = kBuildList[static_cast<size_t>(*options.replayBest)];
        plan.replayPath = bestReplayPath(dataDir, scene).string();
        std::error_code ec;
        if (dataDir.empty() || !fs::exists(plan.replayPath, ec)) {
            error = option + ": no best game of " + scene + " is kept yet (" + plan.replayPath + ")";
            return false;
        }
    } else {
        plan.replayPath = options.replay;
    }
    auto replay = std::make_shared<platform::Replay>();
    std::vector<std::string> problems;
    if (!platform::Replay::load(plan.replayPath, *replay, problems)) {
        for (size_t i = 0; i + 1 < problems.size(); ++i) std::fprintf(stderr, "pinball: %s\n", problems[i].c_str());
        error = problems.back();
        return false;
    }
    if (replay->program != kProgram) {
        error = plan.replayPath + ": the replay was made by " + replay->program + "; this is " + kProgram +
                ", which cannot play it the same";
        return false;
    }
    plan.replay = std::move(replay);
    return true;
}

// The header of this run's replay: the program, the table and its data, the
// seed and the settings as the run finds them.
std::string replayHeader(Engine& engine, const std::string& scenePath, uint64_t seed) {
    platform::Replay header;
    header.program = kProgram;
    header.scene = scenePath;
    header.tableHash = tableDataHash(engine.assets(), scenePath);
    header.seed = seed;
    platform::SettingsStore& store = engine.settings();
    for (const std::string& key : store.keys()) {
        platform::Replay::Setting s{key, store.isInt(key), store.getInt(key), store.getString(key)};
        const size_t length = platform::Replay::escape(key).size() + platform::Replay::escape(s.text).size() + 32;
        if (length > platform::Replay::kMaxLineBytes) {
            platform::log::warning("app", "the setting " + key + " is too long for a replay; it is left out");
            continue;
        }
        header.settings.push_back(std::move(s));
    }
    return header.headerText();
}

// A replay played to its end must have given the recorded game.
int finishReplay(int status, Engine& engine, const RunPlan& plan) {
    if (status != 0 || !plan.replayInput->finished()) return status;
    const int64_t score = tableScore(engine);
    if (score == plan.replay->score) return 0;
    std::fprintf(stderr, "pinball: %s: the replayed game ended with the score %lld, the recorded one with %lld\n",
                 plan.replayPath.c_str(), static_cast<long long>(score), static_cast<long long>(plan.replay->score));
    return 1;
}

}  // namespace

int runProgram(int argc, char** argv) {
    platform::log::setLevelFromEnvironment(kLogLevelVariable);
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    std::string error;
    if (!parseOptions(args, options, error)) return fail(error + " (see --help)");
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }

    if (!checkOptions(options, error)) return fail(error);
    std::unique_ptr<platform::ScriptedInput> script;
    if (!options.script.empty()) {
        script = std::make_unique<platform::ScriptedInput>();
        if (!script->load(options.script, error)) return fail(error);
    }

    fs::path dataDir;
    if (!prepareDataDir(options, dataDir, error)) return fail(error);

    // A replay is read and checked whole before anything starts.
    RunPlan plan;
    if ((!options.replay.empty() || options.replayBest) && !readReplay(options, dataDir, plan, error)) return fail(error);

    platform::EngineConfig config;
    // Installed, the assets lie in share/pinball beside the bin folder; a build keeps them beside the program.
    const fs::path installed = platform::executableFolder().parent_path() / "share" / kDataFolderName;
    std::error_code ec;
    if (fs::is_directory(installed / "assets", ec)) {
        config.assetsDir = installed / "assets";
        config.generatedAssetsDir = installed / "generated-assets";
    }
    config.headless = options.headless;
    config.seed = plan.replay ? plan.replay->seed : options.seed;
    // A replay plays on a copy of the settings it was recorded with, in memory:
    // the player's own store is neither read nor changed by it.
    config.dataDir = plan.replay ? fs::path() : dataDir;
    if (!plan.replay && options.dataDir.empty() && !dataDir.empty()) config.settingsDir = prepareSettingsDir(dataDir);
    config.logName = kLogName;
    config.events = options.events;
    // The log file first, so what the settings store says at start-up is in it.
    if (!dataDir.empty()) platform::Application(dataDir, config.logName).openLogFile();
    Engine engine(config);
    platform::log::debug("app", "assets from " + engine.assets().root().string());
    engine.app().setLaunchBrowser(!options.headless && !plan.replay);
    platform::Advertising& adverts = platform::advertising();
    if (options.advertsReady) adverts.setReady(*options.advertsReady);
    if (!options.advertResult.empty()) adverts.setForcedResult(platform::Advertising::parseResult(options.advertResult));
    if (options.advertSeconds) adverts.setCardSeconds(*options.advertSeconds);

    if (!engine.input().loadConfig(engine.assets().resolve(kInputConfig).string(), error)) return fail(error);

    auto& scenes = engine.scenes();
    scenes.setBuildList(kBuildList);
    std::string scenePath;
    bool sceneFromFile = false;
    if (plan.replay) {
        scenePath = plan.replay->scene;
        sceneFromFile = std::find(kBuildList.begin(), kBuildList.end(), scenePath) == kBuildList.end();
        if (sceneFromFile && !checkReadable("--replay", scenePath, error))
            return fail(plan.replayPath + ": its scene " + scenePath + " cannot be read");
    } else {
        sceneFromFile = !options.sceneFile.empty();
        scenePath = sceneFromFile ? fs::absolute(options.sceneFile).string()
                                  : kBuildList.at(static_cast<size_t>(options.scene.value_or(kStartScene)));
    }
    // A scene file may bring its own assets beside it (templates, clips, even fonts); they come first.
    if (sceneFromFile) engine.assets().addFirstRoot(fs::path(scenePath).parent_path());

    std::unique_ptr<platform::InputBackend> played;
    if (plan.replay) {
        const std::string now = tableDataHash(engine.assets(), scenePath);
        if (now != plan.replay->tableHash)
            return fail(plan.replayPath + ": the replay was recorded on another version of the table " + scenePath +
                        " (its data has changed since), so it cannot be played the same");
        for (const platform::Replay::Setting& s : plan.replay->settings) {
            if (s.isInt) engine.settings().setInt(s.key, s.number);
            else engine.settings().setString(s.key, s.text);
        }
        auto player = std::make_unique<platform::ReplayInput>(plan.replay);
        plan.replayInput = player.get();
        played = std::move(player);
    } else {
        // Recorded: a --record run, and every live windowed run for the table's best game.
        const bool keepBest = !options.headless && !dataDir.empty();
        plan.record = !options.record.empty() || keepBest;
        if (keepBest) plan.best.emplace(bestReplayPath(dataDir, scenePath));
        if (plan.record) plan.header = replayHeader(engine, scenePath, options.seed);
        // The built-in player comes after the script, so both can play one run.
        played = std::move(script);
        if (options.autoplay) {
            auto player = std::make_unique<Autoplay>(engine);
            player->tiltEvery = options.autoplayTilt;
            played = std::make_unique<CombinedInput>(std::move(played), std::move(player));
        }
    }
    // A window puts its own events first (runWindowed); a headless run has only these.
    if (options.headless && plan.replay) engine.input().setBackend(std::move(played));
    else if (options.headless && (played || plan.record))
        engine.input().setBackend(recorded(std::move(played), plan, engine));

    // The program reports a refused scene itself, once; the log file still gets every line.
    platform::log::setStderr(false);
    const auto errors = scenes.loadSceneNow(scenePath);
    platform::log::setStderr(true);
    if (!errors.empty()) {
        for (size_t i = 0; i + 1 < errors.size(); ++i) std::fprintf(stderr, "pinball: %s\n", errors[i].c_str());
        return fail(errors.back());
    }

    int status = options.headless ? runHeadless(engine, options, plan)
                                  : runWindowed(engine, options, std::move(played), plan);
    if (plan.replay) return finishReplay(status, engine, plan);
    if (status == 0 && plan.recorder && !options.record.empty() &&
        !writeFileWhole(options.record, plan.recorder->replayText(), error))
        return fail(error);
    return status;
}

}  // namespace app
