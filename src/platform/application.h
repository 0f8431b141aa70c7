// Application services: quit, open a URL, network reachability, data folder.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

enum class Reachability { NotReachable, ViaLocalAreaNetwork };

class Application {
public:
    // `dataDir` holds the settings store and the log file; empty: no files.
    explicit Application(std::filesystem::path dataDir);

    const std::filesystem::path& dataDir() const { return dataDir_; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Opens the address in the system browser (argument vector, never a shell).
    // Only http and https addresses are opened; returns false otherwise.
    bool openUrl(const std::string& url);
    // The last address openUrl was asked for (tests).
    const std::string& lastOpenedUrl() const { return lastUrl_; }
    // Off in headless runs: nothing is launched, the address is only logged.
    void setLaunchBrowser(bool launch) { launchBrowser_ = launch; }

    Reachability internetReachability() const;

    const std::string& activeSceneName() const { return activeScene_; }
    void setActiveSceneName(std::string name) { activeScene_ = std::move(name); }

private:
    std::filesystem::path dataDir_;
    bool quitRequested_ = false;
    bool launchBrowser_ = false;
    std::string lastUrl_;
    std::string activeScene_;
};

// The user's data folder by the XDG base directory rules:
// $XDG_DATA_HOME/pinball, else $HOME/.local/share/pinball.
std::filesystem::path defaultDataDir();

}  // namespace platform
