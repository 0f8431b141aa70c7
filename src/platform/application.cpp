#include "platform/application.h"

#include <cstdlib>

#include "platform/log.h"

namespace platform {

Application::Application(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

bool Application::openUrl(const std::string& url) {
    lastUrl_ = url;
    log::info("app", "open URL " + url);
    return true;
}

Reachability Application::internetReachability() const { return Reachability::NotReachable; }

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "pinball";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "pinball";
    return std::filesystem::path(".pinball");
}

}  // namespace platform
