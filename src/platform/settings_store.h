// The persistent settings store: ints and strings by key, on SQLite.
// Reads come from memory; every write is durable once the call returns.
//
// A key holds one value, an int or a string, as it was last written: setInt on a
// string key replaces the string. getInt on a string key and getString on an int
// key return the default, as if the key were absent (hasKey still says true).
//
// The file is one SQLite table in WAL mode with synchronous=FULL, one statement
// per write, so a killed process loses no acknowledged write. A file that is not
// a valid store is moved aside to "<name>.corrupt-YYYYMMDDTHHMMSSZ" (UTC) and a
// fresh store starts; a valid store that cannot be written (a read-only file or
// folder) is read, and its changes stay in memory for the run with one log line; a
// file that cannot be opened at all leaves the store empty in memory for the run.
// In both, persistent() is false and the file is untouched.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SettingsStore {
public:
    // Opens (or creates) the store at `path`; an empty path keeps it in memory.
    explicit SettingsStore(const std::filesystem::path& path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The int under `key`; `defaultValue` when absent or holding a string.
    int getInt(std::string_view key, int defaultValue = 0) const;
    // The string under `key`; `defaultValue` when absent or holding an int.
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    // True when the key holds a value of either kind.
    bool hasKey(std::string_view key) const;
    // True when the key holds an int (false for strings and absent keys).
    bool isInt(std::string_view key) const;
    // Every key, in order.
    std::vector<std::string> keys() const;

    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();
    // Writes are already durable; kept for callers that save explicitly.
    void save();

    const std::filesystem::path& path() const { return path_; }
    // True when writes reach the file; false for in-memory stores and fallbacks.
    bool persistent() const;
    // Where an invalid file was moved at open; empty when nothing was moved.
    const std::filesystem::path& movedAsidePath() const;

private:
    struct Impl;
    std::filesystem::path path_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
