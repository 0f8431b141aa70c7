/*
 * Sends each message to an optional observer, then, if its level is high enough, to stderr and an
 * optional log file. One shared state holds the settings, and its mutex is held for the whole of a
 * write, so lines from several threads do not mix.
 */
#include "platform/log.h"

#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

namespace platform::log {
namespace {

struct State {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    bool toStderr = true;
    std::FILE* file = nullptr;
    Observer observer = nullptr;
    void* observerUser = nullptr;
};

// Built on first use, so logging already works while other static objects are being constructed.
State& state() {
    static State s;
    return s;
}

// These names are printed and are also the values accepted from the environment, so changing one
// changes both.
const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void write(LogLevel lvl, std::string_view tag, std::string_view message) {
    State& s = state();
    // The lock is not recursive and stays held during the observer call: an observer must not log
    // or change a log setting, or it would deadlock.
    std::lock_guard<std::mutex> lock(s.mutex);
    // Stands before the level test, so the observer also gets messages that are too low to be
    // printed.
    if (s.observer) s.observer(lvl, tag, message, s.observerUser);
    if (lvl < s.level) return;
    // A string_view need not end in a zero byte, so the lengths go to "%.*s", which takes them as
    // int.
    const int tl = static_cast<int>(tag.size());
    const int ml = static_cast<int>(message.size());
    if (s.toStderr) std::fprintf(stderr, "[%s] %.*s: %.*s\n", levelName(lvl), tl, tag.data(), ml, message.data());
    if (s.file) {
        // The file outlives the run, so each line says when it was written.
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        gmtime_r(&now, &tm);
        // The stamp takes 20 characters and a zero byte, so 24 is enough.
        char stamp[24];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
        std::fprintf(s.file, "%s [%s] %.*s: %.*s\n", stamp, levelName(lvl), tl, tag.data(), ml, message.data());
        // Flushed line by line, so what was logged is not left in the buffer if the program dies.
        std::fflush(s.file);
    }
}

void setLevel(LogLevel l) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().level = l;
}

LogLevel level() { return state().level; }

// The value must match a name exactly, in lower case. False means unset or unknown, with the level
// unchanged.
bool setLevelFromEnvironment(const char* variable) {
    const char* name = std::getenv(variable);
    if (!name) return false;
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (std::strcmp(name, levelName(l)) == 0) {
            setLevel(l);
            return true;
        }
    }
    return false;
}

// The old file is closed before the new one is opened; an empty path just turns file logging off.
bool setFile(const std::string& path) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    // Appends to what is there, and 'e' keeps the file from being inherited by programs started
    // with exec.
    s.file = std::fopen(path.c_str(), "ae");
    if (!s.file) {
        // Printed directly because write() would wait for the mutex held here.
        std::fprintf(stderr, "[error] log: cannot open log file \"%s\": %s; logging to stderr only\n", path.c_str(),
                     std::strerror(errno));
        return false;
    }
    return true;
}

void setStderr(bool enabled) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().toStderr = enabled;
}

// Both values change under one lock, so a write cannot pair one observer with another's user
// pointer. Once this returns, the old observer is no longer running; a null observer turns the
// calls off.
void setObserver(Observer observer, void* user) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().observer = observer;
    state().observerUser = user;
}

}  // namespace platform::log
