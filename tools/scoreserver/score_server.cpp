/*
 * Answers the list's two web requests from a SQLite table. The constructor opens the database and
 * registers the routes; start() then listens on a thread of its own, while run() listens on the
 * caller's. Each route checks its code first and then calls add() or list(), which share one
 * connection behind dbMutex because requests can arrive on several threads. The destructor stops
 * the listening before it closes the database.
 */
#include "scoreserver/score_server.h"

#include <httplib.h>
#include <sqlite3.h>

#include <atomic>
#include <charconv>
#include <mutex>
#include <random>
#include <thread>

namespace scoreserver {

namespace {

// Compares without stopping at the first difference, so timing tells nothing of a code.
bool sameCode(const std::string& a, const std::string& b) {
    // The loop indexes b with a's positions, so the lengths must match first.
    if (a.size() != b.size()) return false;
    // Gathers every differing bit: 'a' against 'b' leaves 0x03, and no later match can clear it.
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// The list is written as "name|score" lines, so a bar or a line break in a name would split its
// row. The limit counts bytes, not characters, and the unsigned loop variable keeps UTF-8 bytes
// from 0x80 up from looking like control codes.
bool goodName(const std::string& name) {
    if (name.empty() || name.size() > ScoreServer::maxNameBytes) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '|') return false;
    return true;
}

}  // namespace

Codes makeCodes() {
    std::random_device rd;
    static const char* alnum = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-";
    Codes c;
    // 63 is the length of alnum (26 + 26 + 10 + 1) and must change with it.
    for (int i = 0; i < 44; ++i) c.privateCode += alnum[rd() % 63];
    for (int i = 0; i < 24; ++i) c.publicCode += "0123456789abcdef"[rd() % 16];
    return c;
}

struct ScoreServer::Impl {
    Codes codes;
    sqlite3* db = nullptr;
    std::mutex dbMutex;
    httplib::Server server;
    std::thread thread;
    std::atomic<int> served{0};

    // One statement both inserts and updates: with 500 stored, adding 300 keeps max(500, 300) =
    // 500. That still returns true, as false means a database error.
    bool add(const std::string& name, int score) {
        std::lock_guard lock(dbMutex);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db,
                               "INSERT INTO scores(name, score) VALUES(?1, ?2) "
                               "ON CONFLICT(name) DO UPDATE SET score = max(score, excluded.score)",
                               -1, &st, nullptr) != SQLITE_OK)
            return false;
        sqlite3_bind_text(st, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, score);
        const bool ok = sqlite3_step(st) == SQLITE_DONE;
        // Finalized on success and failure alike, since sqlite3_close() refuses a connection with
        // open statements.
        sqlite3_finalize(st);
        return ok;
    }

    // A failed prepare gives the same empty text as an empty table. Equal scores are ordered by
    // name.
    std::string list() {
        std::lock_guard lock(dbMutex);
        std::string out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name, score FROM scores ORDER BY score DESC, name LIMIT ?1", -1, &st,
                               nullptr) != SQLITE_OK)
            return out;
        sqlite3_bind_int(st, 1, listLimit);
        while (sqlite3_step(st) == SQLITE_ROW) {
            out += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            out += '|';
            out += std::to_string(sqlite3_column_int(st, 1));
            out += '\n';
        }
        sqlite3_finalize(st);
        return out;
    }

    void routes() {
        // The name group is greedy and may hold slashes: add/a/b/12 gives the name "a/b" and the
        // score 12.
        server.Get(R"(/lb/([^/]+)/add/(.+)/(-?[0-9]+)/?)", [this](const httplib::Request& req, httplib::Response& res) {
            // Refused requests count too, but not paths that match neither route.
            ++served;
            if (!sameCode(req.matches[1].str(), codes.privateCode)) {
                res.status = 401;
                res.set_content("unknown code\n", "text/plain");
                return;
            }
            const std::string name = req.matches[2].str();
            const std::string digits = req.matches[3].str();
            int score = 0;
            // from_chars reports overflow instead of throwing, so a score of 3000000000, too big
            // for a 32-bit int, gets a 400.
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), score);
            if (!goodName(name) || ec != std::errc() || end != digits.data() + digits.size()) {
                res.status = 400;
                res.set_content("bad name or score\n", "text/plain");
                return;
            }
            if (!add(name, score)) {
                res.status = 500;
                res.set_content("not stored\n", "text/plain");
                return;
            }
            res.set_content("OK\n", "text/plain");
        });
        server.Get(R"(/lb/([^/]+)/pipe/?)", [this](const httplib::Request& req, httplib::Response& res) {
            ++served;
            if (!sameCode(req.matches[1].str(), codes.publicCode)) {
                res.status = 401;
                res.set_content("unknown code\n", "text/plain");
                return;
            }
            res.set_content(list(), "text/plain; charset=utf-8");
        });
    }
};

ScoreServer::ScoreServer(const std::string& database, Codes codes) : impl_(std::make_unique<Impl>()) {
    impl_->codes = std::move(codes);
    if (sqlite3_open(database.c_str(), &impl_->db) != SQLITE_OK ||
        sqlite3_exec(impl_->db,
                     "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS scores("
                     "name TEXT PRIMARY KEY, score INTEGER NOT NULL)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, so it is closed here; the
        // null then makes ok() false.
        sqlite3_close(impl_->db);
        impl_->db = nullptr;
    }
    impl_->server.set_read_timeout(5, 0);
    impl_->server.set_write_timeout(5, 0);
    impl_->server.set_payload_max_length(4096);
    impl_->routes();
}

ScoreServer::~ScoreServer() {
    // Must come before the close, as handlers may use the database until the listening has ended.
    stop();
    if (impl_->db) sqlite3_close(impl_->db);
}

bool ScoreServer::ok() const { return impl_->db != nullptr; }

int ScoreServer::start(const std::string& host, int port) {
    if (!ok()) return -1;
    // Binding is separate from listening so that the port, or the failure, is known before the
    // thread starts.
    const int bound = port == 0 ? impl_->server.bind_to_any_port(host) : (impl_->server.bind_to_port(host, port) ? port : -1);
    if (bound < 0) return -1;
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    return bound;
}

bool ScoreServer::run(const std::string& host, int port) { return ok() && impl_->server.listen(host, port); }

void ScoreServer::stop() {
    impl_->server.stop();
    // After run(), or on a second stop(), there is no thread to join.
    if (impl_->thread.joinable()) impl_->thread.join();
}

int ScoreServer::requestsServed() const { return impl_->served; }

}  // namespace scoreserver
