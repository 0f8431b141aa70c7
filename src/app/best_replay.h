// The best game of each table, kept as a replay of its own in the data folder
// ("replays/<table>.replay"): a game that ends with a higher score than the
// kept one's takes its place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

// Where the best game of the scene at `scenePath` ("scenes/table1.json") is kept.
std::filesystem::path bestReplayPath(const std::filesystem::path& dataDir, const std::string& scenePath);

// Writes `text` to `path` whole or not at all (a temporary file beside it, then a rename).
bool writeFileWhole(const std::filesystem::path& path, const std::string& text, std::string& error);

class BestReplay {
public:
    // Reads the score of the game kept at `path`, if any.
    explicit BestReplay(std::filesystem::path path);

    // Keeps `text` when `score` beats the kept game. A kept file that cannot be
    // read is moved aside ("<name>.unreadable-YYYYMMDDTHHMMSSZ"), never lost.
    // True when kept; false (with `error` when the writing failed) otherwise.
    bool offer(int64_t score, const std::string& text, std::string& error);

    const std::filesystem::path& path() const { return path_; }
    bool hasGame() const { return hasGame_; }
    int64_t score() const { return score_; }

private:
    std::filesystem::path path_;
    bool hasGame_ = false;
    bool unreadable_ = false;
    int64_t score_ = 0;
};

}  // namespace app
