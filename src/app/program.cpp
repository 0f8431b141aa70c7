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
#include "app/options.h"
#include "app/run_watch.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/gl/gl_renderer.h"
#include "platform/gl/png_writer.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdl/sdl_input.h"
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

int fail(const std::string& message) {
    std::fprintf(stderr, "pinball: %s\n", message.c_str());
    return 2;
}

// Where the run stops: after a number of frames or of seconds, whichever comes first.
struct RunLimit {
    std::optional<int64_t> frames;
    std::optional<double> seconds;

    // True when the frame about to run is the last one.
    bool lastFrame(const Engine& engine, float dt) {
        const auto& t = engine.time();
        if (frames && t.frameCount + 1 >= static_cast<uint64_t>(*frames)) return true;
        if (seconds && t.unscaledTime + dt >= *seconds - 1e-9) return true;
        return false;
    }
    bool done(const Engine& engine) {
        const auto& t = engine.time();
        if (frames && t.frameCount >= static_cast<uint64_t>(*frames)) return true;
        if (seconds && t.unscaledTime >= *seconds - 1e-9) return true;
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
    return true;
}

void emitRunEnd(Engine& engine) {
    engine.events().emit("run_end", {{"frames", engine.time().frameCount},
                                     {"physics_steps", engine.physicsStepsTotal()},
                                     {"scene", engine.app().activeSceneName()}});
}

int runHeadless(Engine& engine, const Options& options) {
    RunLimit limit{options.frames, options.seconds};
    RunWatch watch(engine);
    while (!engine.app().quitRequested() && !limit.done(engine)) {
        engine.runFrame(options.dt);
        watch.afterFrame();
    }
    emitRunEnd(engine);
    std::printf("%s\n", watch.summaryLine().c_str());
    return 0;
}

int runWindowed(Engine& engine, const Options& options, std::unique_ptr<platform::InputBackend> script) {
    platform::sdl::WindowConfig config;
    config.title = kWindowTitle;
    config.width = options.width;
    config.height = options.height;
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
    const platform::gl::RenderSettings highQuality = renderer.settings();
    engine.app().setFullscreen(window->fullscreen());
    engine.app().setDisplayHandler([&, highQuality](bool fullscreen, platform::Application::GraphicsQuality q) {
        if (window->fullscreen() != fullscreen) {
            window->toggleFullscreen();
            syncSize();
        }
        using Q = platform::Application::GraphicsQuality;
        platform::gl::RenderSettings& r = renderer.settings();
        r = highQuality;
        r.bloom = q != Q::Low;
        r.shadows = q != Q::Low;
        r.contactShadows = q != Q::Low;
        if (q == Q::Medium) {
            r.shadowMapSize = 512;
            r.keepStillShadows = true;
        }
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
    engine.input().setBackend(std::make_unique<CombinedInput>(std::move(live), std::move(script)));

    // The renderer lives on this stack frame; the engine must not keep it.
    struct Detach {
        Engine& e;
        ~Detach() {
            e.setRenderer(nullptr);
            e.app().setDisplayHandler(nullptr);
        }
    } detach{engine};
    engine.setRenderer(&renderer);

    RunLimit limit{options.frames, options.seconds};
    RunWatch watch(engine);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    float dt = 1.0f / 60.0f;
    while (!engine.app().quitRequested() && !limit.done(engine)) {
        const bool last_frame = limit.lastFrame(engine, dt);
        engine.runFrame(dt);
        watch.afterFrame();
        if (last_frame && !options.screenshot.empty()) {
            int w = 0, h = 0;
            const auto pixels = window->readPixels(w, h);
            if (!platform::gl::writePng(options.screenshot, w, h, pixels, error))
                return fail("cannot write the screenshot " + options.screenshot + ": " + error);
        }
        window->present();
        const uint64_t now = SDL_GetPerformanceCounter();
        dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        renderer.setFrameTime(dt);
    }
    emitRunEnd(engine);
    return 0;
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

    platform::EngineConfig config;
    config.headless = options.headless;
    config.seed = options.seed;
    if (!prepareDataDir(options, config.dataDir, error)) return fail(error);
    config.logName = kLogName;
    config.events = options.events;
    // The log file first, so what the settings store says at start-up is in it.
    if (!config.dataDir.empty()) platform::Application(config.dataDir, config.logName).openLogFile();
    Engine engine(config);
    engine.app().setLaunchBrowser(!options.headless);

    if (!engine.input().loadConfig(engine.assets().resolve(kInputConfig).string(), error)) return fail(error);
    // The built-in player comes after the script, so both can play one run.
    std::unique_ptr<platform::InputBackend> played = std::move(script);
    if (options.autoplay) {
        auto player = std::make_unique<Autoplay>(engine);
        player->tiltEvery = options.autoplayTilt;
        played = std::make_unique<CombinedInput>(std::move(played), std::move(player));
    }
    if (options.headless && played) engine.input().setBackend(std::move(played));

    // A scene file may bring its own assets beside it (templates, clips, even fonts); they come first.
    if (!options.sceneFile.empty()) engine.assets().addFirstRoot(fs::absolute(options.sceneFile).parent_path());

    auto& scenes = engine.scenes();
    scenes.setBuildList(kBuildList);
    const std::string scenePath = !options.sceneFile.empty()
                                      ? fs::absolute(options.sceneFile).string()
                                      : kBuildList.at(static_cast<size_t>(options.scene.value_or(kStartScene)));
    // The program reports a refused scene itself, once; the log file still gets every line.
    platform::log::setStderr(false);
    const auto errors = scenes.loadSceneNow(scenePath);
    platform::log::setStderr(true);
    if (!errors.empty()) {
        for (size_t i = 0; i + 1 < errors.size(); ++i) std::fprintf(stderr, "pinball: %s\n", errors[i].c_str());
        return fail(errors.back());
    }

    return options.headless ? runHeadless(engine, options) : runWindowed(engine, options, std::move(played));
}

}  // namespace app
