// Tagged log lines to stderr and, once a data directory is known, to a log file.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class LogLevel : int { Debug = 0, Info = 1, Warning = 2, Error = 3 };

namespace log {

// Writes one line "[level] tag: message". Thread-safe.
void write(LogLevel level, std::string_view tag, std::string_view message);

inline void debug(std::string_view tag, std::string_view m) { write(LogLevel::Debug, tag, m); }
inline void info(std::string_view tag, std::string_view m) { write(LogLevel::Info, tag, m); }
inline void warning(std::string_view tag, std::string_view m) { write(LogLevel::Warning, tag, m); }
inline void error(std::string_view tag, std::string_view m) { write(LogLevel::Error, tag, m); }

// Lines below this level are dropped (default Info).
void setLevel(LogLevel level);
LogLevel level();
// Sets the level named by the environment variable ("debug", "info", "warning"
// or "error"); false, leaving the level, when it is unset or names none.
bool setLevelFromEnvironment(const char* variable);

// Also append every line, with its UTC time, to this file; an empty path closes it.
// False, with one line on stderr naming the file, when it cannot be opened.
bool setFile(const std::string& path);

// Mute stderr (tests that expect errors keep their output readable).
void setStderr(bool enabled);

// Every line is also handed to this observer (tests capture log lines with it).
using Observer = void (*)(LogLevel, std::string_view tag, std::string_view message, void* user);
void setObserver(Observer observer, void* user);

}  // namespace log
}  // namespace platform
