// Application services: quit, open a URL, network reachability, data folder and log file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ifaddrs;

namespace platform {

enum class Reachability { NotReachable, ViaLocalAreaNetwork };

class Application {
public:
    // Starts a program from an argument vector (argv[0] is looked up on PATH, never a shell);
    // false when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // `dataDir` holds the settings store and the log file `logName` ("game.log");
    // an empty folder or name: no such file.
    explicit Application(std::filesystem::path dataDir, std::string logName = {});

    const std::filesystem::path& dataDir() const { return dataDir_; }

    // ---- life
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- browser
    // Opens the address in the system browser with "xdg-open". Only http and https addresses
    // without control characters are accepted; false for any other, or when the launch fails.
    bool openUrl(const std::string& url);
    // The last address openUrl was asked for, accepted or not (tests).
    const std::string& lastOpenedUrl() const { return lastUrl_; }
    // Off (the default, for headless runs): accepted addresses are only logged.
    void setLaunchBrowser(bool launch) { launchBrowser_ = launch; }
    // Replaces the process launcher (tests); an empty one restores posix_spawnp.
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

    // True for "http://host..." and "https://host..." (scheme in any case) with no control characters.
    static bool isOpenableUrl(std::string_view url);
    // The argument vector that opens `url`: {"xdg-open", url}, the address as one argument.
    static std::vector<std::string> browserCommand(const std::string& url);

    // ---- network
    // A cheap local check, no traffic: some non-loopback interface is up and running with a
    // routable address (link-local addresses do not count).
    Reachability internetReachability() const;
    // The same verdict over an interface list as getifaddrs returns it (tests).
    static Reachability reachabilityOf(const ifaddrs* interfaces);

    // ---- log
    // Sends log lines to the log file in the data folder as well as stderr; a file over 1 MiB
    // is kept as "<logName>.1" first. False, with one line on stderr, when it cannot be opened.
    bool openLogFile();
    std::filesystem::path logFilePath() const;

    // ---- display: what the game asks of the window and the drawing; the
    // program that owns them applies it (headless runs only keep it)
    enum class GraphicsQuality : int { Low = 0, Medium = 1, High = 2 };
    using DisplayHandler = std::function<void(bool fullscreen, GraphicsQuality quality)>;
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void setGraphicsQuality(GraphicsQuality q);
    GraphicsQuality graphicsQuality() const { return quality_; }
    // Called at once with the current state, then on every change.
    void setDisplayHandler(DisplayHandler handler);

    // ---- scenes
    const std::string& activeSceneName() const { return activeScene_; }
    void setActiveSceneName(std::string name) { activeScene_ = std::move(name); }

private:
    std::filesystem::path dataDir_;
    std::string logName_;
    bool quitRequested_ = false;
    bool launchBrowser_ = false;
    Launcher launcher_;
    std::string lastUrl_;
    std::string activeScene_;
    bool fullscreen_ = false;
    GraphicsQuality quality_ = GraphicsQuality::High;
    DisplayHandler displayHandler_;
};

// Starts argv[0] found on PATH with the given arguments, stdin from /dev/null, and reaps it
// when it exits. False when it could not be started.
bool spawnDetached(const std::vector<std::string>& argv);

// The program's folder `name` in the user's data folder by the XDG base directory
// rules: $XDG_DATA_HOME/name, else $HOME/.local/share/name, else ".name" here.
std::filesystem::path defaultDataDir(std::string_view name);
// The same for settings: $XDG_CONFIG_HOME/name, else $HOME/.config/name, else ".name" here.
std::filesystem::path defaultConfigDir(std::string_view name);

// The folder of the running program (from /proc/self/exe); "." when it cannot be told.
std::filesystem::path executableFolder();

}  // namespace platform
