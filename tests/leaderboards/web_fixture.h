// The web high-score list against servers on this machine: the score server on
// a free local port, a port that refuses, and a listener that never answers.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "leaderboards/display_highscores.h"
#include "leaderboards/highscores.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/log.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "scoreserver/score_server.h"

namespace web_fixture {

// Every log line of every level while it lives (stderr muted).
class AllLogLines {
public:
    AllLogLines() {
        platform::log::setStderr(false);
        platform::log::setObserver(&AllLogLines::observe, this);
    }
    ~AllLogLines() {
        platform::log::setObserver(nullptr, nullptr);
        platform::log::setStderr(true);
    }
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Some line from the `from`th on holds `text`.
    bool contains(const std::string& text, size_t from = 0) const {
        const std::vector<std::string> all = lines();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].find(text) != std::string::npos) return true;
        return false;
    }

private:
    static void observe(platform::LogLevel, std::string_view tag, std::string_view message, void* user) {
        auto* self = static_cast<AllLogLines*>(user);
        std::lock_guard lock(self->mutex_);
        self->lines_.push_back(std::string(tag) + ": " + std::string(message));
    }
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// A listening socket on a free local port that accepts nothing and says nothing:
// connections complete in the kernel's queue and then wait forever.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 16);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A local port nobody listens on (bound, then closed).
inline int refusingPort() {
    SilentServer s;
    return s.port();
}

inline std::filesystem::path scratchDir() {
    static int serial = 0;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pinball-web-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline const scoreserver::Codes& testCodes() {
    static const scoreserver::Codes codes = scoreserver::makeCodes();
    return codes;
}

inline platform::EngineConfig configFor(int port, double timeoutSeconds = 10.0, bool configured = true) {
    platform::EngineConfig c;
    c.dataDir = scratchDir();
    if (configured) {
        std::ofstream(c.dataDir / leaderboards::WebLeaderboardSettings::fileName)
            << "address = http://127.0.0.1:" << port << "\n"
            << "public_code = " << testCodes().publicCode << "\n"
            << "private_code = " << testCodes().privateCode << "\n"
            << "connect_timeout_seconds = " << timeoutSeconds << "\n"
            << "timeout_seconds = " << timeoutSeconds << "\n";
    }
    return c;
}

// A panel of `labels` ranks on one object with both behaviours.
struct WebPanel {
    platform::Engine engine;
    leaderboards::Highscores* highscores = nullptr;
    leaderboards::DisplayHighscores* display = nullptr;
    std::vector<platform::Text*> labels;
    std::vector<nlohmann::json> events;
    platform::SceneObject* object = nullptr;

    explicit WebPanel(platform::EngineConfig config, int labelCount = 5) : engine(std::move(config)) {
        engine.events().setObserver([this](const nlohmann::json& e) { events.push_back(e); });
        platform::World& w = engine.world();
        w.beginCreationBatch();
        object = w.createObject("WebLeaderboard");
        highscores = object->addComponent<leaderboards::Highscores>();
        display = object->addComponent<leaderboards::DisplayHighscores>();
        for (int i = 0; i < labelCount; ++i) {
            auto* t = w.createObject("rank" + std::to_string(i + 1), object)->addComponent<platform::Text>();
            labels.push_back(t);
            display->highscoreFields.push_back(t);
        }
        w.endCreationBatch();
    }
    ~WebPanel() { std::filesystem::remove_all(engine.config().dataDir); }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (auto* t : labels) out.push_back(t->text);
        return out;
    }

    int downloads() const {
        int n = 0;
        for (const auto& e : events)
            if (e["event"] == "web_list") ++n;
        return n;
    }

    // Frames of 1/60 s until `done` or `wallSeconds` of real time; returns whether it came.
    bool runUntil(const std::function<bool()>& done, double wallSeconds = 10.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (std::chrono::steady_clock::now() < end) {
            engine.runFrame(1.0f / 60.0f);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
};

}  // namespace web_fixture
