// A small web high-score list speaking the game's two requests:
//   GET /lb/<private code>/add/<escaped name>/<score>   adds a score (a name keeps its best)
//   GET /lb/<public code>/pipe/                          the list, best first, "name|score" per line
// Scores are kept in SQLite; a wrong code is refused with 401, a bad name or
// score with 400. For tests and for players who keep a list of their own.
#pragma once

#include <memory>
#include <string>

namespace scoreserver {

struct Codes {
    std::string privateCode;  // 44 of A-Z a-z 0-9 "-"
    std::string publicCode;   // 24 lower-case hexadecimal digits
};

// Fresh random codes of the right shapes.
Codes makeCodes();

class ScoreServer {
public:
    // `database` is a file path, or ":memory:".
    ScoreServer(const std::string& database, Codes codes);
    ~ScoreServer();
    ScoreServer(const ScoreServer&) = delete;
    ScoreServer& operator=(const ScoreServer&) = delete;

    bool ok() const;  // the database opened
    // Binds `host`:`port` (0: a free port) and serves on a thread of its own;
    // returns the port, or -1 when it cannot bind.
    int start(const std::string& host = "127.0.0.1", int port = 0);
    // Binds and serves on this thread until stop().
    bool run(const std::string& host, int port);
    void stop();
    int requestsServed() const;

    static constexpr int maxNameBytes = 64;
    static constexpr int listLimit = 1000;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace scoreserver
