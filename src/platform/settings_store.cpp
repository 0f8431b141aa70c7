#include "platform/settings_store.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <map>
#include <system_error>
#include <variant>

#include "platform/log.h"

namespace platform {
namespace {

// Marks the file as ours ("PBL1") so a foreign SQLite database is never taken for a store.
constexpr int kApplicationId = 0x50424C31;
constexpr int kSchemaVersion = 1;
// Another copy of the game holding the write lock is waited for, not failed on.
constexpr int kBusyTimeoutMs = 2000;

using Value = std::variant<int, std::string>;

// How an open went: usable, not a store (move it aside), or not reachable at all (leave it alone).
enum class Outcome { Ok, Invalid, Unavailable };

struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;
};

Outcome classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return Outcome::Invalid;
        default:
            return Outcome::Unavailable;
    }
}

// Binds text by length; an empty view may carry a null pointer, which SQLite would store as NULL.
void bindText(sqlite3_stmt* st, int index, std::string_view text) {
    sqlite3_bind_text(st, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string quoted(const std::filesystem::path& p) { return "\"" + p.string() + "\""; }

// UTC, so names sort by time whatever the machine's zone.
std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Moves `from` to `to` with its SQLite side files. The side files go first: a stale WAL left
// beside a fresh store would be replayed into it, while a main file left behind by a kill
// is simply found invalid again at the next start.
bool moveAside(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    std::error_code ec;
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path f = from.string() + side;
        if (!std::filesystem::exists(f, ec)) continue;
        std::filesystem::rename(f, to.string() + side, ec);
        if (ec) {
            error = f.string() + ": " + ec.message();
            return false;
        }
    }
    std::filesystem::rename(from, to, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

std::filesystem::path asideName(const std::filesystem::path& path) {
    const std::string base = path.string() + ".corrupt-" + timeStamp();
    std::filesystem::path candidate = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(candidate, ec) || std::filesystem::exists(candidate.string() + "-wal", ec);
         ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

}  // namespace

struct SettingsStore::Impl {
    std::map<std::string, Value, std::less<>> cache;
    sqlite3* db = nullptr;
    sqlite3_stmt* selectAll = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* removeOne = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    bool readOnly = false;
    bool writeFailing = false;  // the last write failed: log again only after a success
    bool everFailed = false;    // some write never reached the file, so memory may be ahead of it
    bool readOnlyCopy = false;  // read from a file that cannot be written; writes stay in memory

    // A change that cannot reach a read-only store: said once, kept in memory.
    void refuseWrite(const std::filesystem::path& path) {
        if (!readOnlyCopy || writeFailing) return;
        log::error("settings", "cannot write settings store " + quoted(path) +
                                   ": it is read-only; the change is kept for this run only");
        writeFailing = true;
    }
    std::filesystem::path movedAside;

    ~Impl() { close(); }

    void close() {
        for (sqlite3_stmt** s : {&selectAll, &upsert, &removeOne, &removeAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        readOnly = false;
    }

    Attempt fail(int rc, const std::string& what) {
        Attempt a{classify(rc), what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
        close();
        return a;
    }

    Attempt invalid(const std::string& reason) {
        close();
        return {Outcome::Invalid, reason};
    }

    // Runs a pragma or statement that returns at most one row; `out` gets its first column as text.
    int query(const char* sql, std::string* out = nullptr) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW && out) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            *out = t ? reinterpret_cast<const char*>(t) : "";
        }
        if (rc == SQLITE_ROW) rc = SQLITE_OK;
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_finalize(st);
        return rc;
    }

    // Statements that do not compile against the table mean the schema is not ours.
    int prepareStatements() {
        int rc = SQLITE_OK;
        const auto prepare = [&](const char* sql, sqlite3_stmt** st) {
            if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, sql, -1, st, nullptr);
        };
        prepare("SELECT key, value FROM settings", &selectAll);
        prepare("INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                &upsert);
        prepare("DELETE FROM settings WHERE key = ?1", &removeOne);
        prepare("DELETE FROM settings", &removeAll);
        return rc;
    }

    Attempt open(const std::filesystem::path& path) {
        return openWith(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false, path);
    }

    // Only reads the values, for a store that cannot be written (a read-only file or folder):
    // first as a plain reader, then, where even that needs a write (WAL side files in a
    // read-only folder), as a file nobody changes. The connection is closed afterwards.
    Attempt openReadOnly(const std::filesystem::path& path) {
        Attempt a;
        for (const char* mode : {"mode=ro", "immutable=1"}) {
            a = openWith(uri(path) + "?" + mode, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, true, path);
            if (a.outcome != Outcome::Unavailable) break;
        }
        close();
        return a;
    }

    static std::string uri(const std::filesystem::path& path) {
        std::string out = "file:";
        for (const char c : std::filesystem::absolute(path).string()) {
            if (c == '%' || c == '?' || c == '#') {
                static const char* hex = "0123456789ABCDEF";
                out += '%';
                out += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
                out += hex[static_cast<unsigned char>(c) & 0xF];
            } else {
                out += c;
            }
        }
        return out;
    }

    // `readOnlyCopy`: read and check only; never set up, create or write anything.
    Attempt openWith(const std::string& name, int flags, bool readOnlyCopy, const std::filesystem::path& path) {
        cache.clear();
        int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            Attempt a{Outcome::Unavailable, sqlite3_errstr(rc)};
            close();
            return a;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        readOnly = sqlite3_db_readonly(db, "main") == 1;

        // Reading the header is the first thing that fails on a file that is not a database.
        std::string text;
        if ((rc = query("PRAGMA quick_check", &text)) != SQLITE_OK) return fail(rc, "reading the file");
        if (text != "ok") return invalid("damaged: " + text);
        std::string appId, version, tables;
        if ((rc = query("PRAGMA application_id", &appId)) != SQLITE_OK) return fail(rc, "reading the header");
        if ((rc = query("PRAGMA user_version", &version)) != SQLITE_OK) return fail(rc, "reading the header");
        if ((rc = query("SELECT count(*) FROM sqlite_schema", &tables)) != SQLITE_OK)
            return fail(rc, "reading the schema");

        const bool blank = appId == "0" && version == "0" && tables == "0";
        if (!blank) {
            if (appId != std::to_string(kApplicationId)) return invalid("not a settings store");
            if (version != std::to_string(kSchemaVersion)) return invalid("unknown store version " + version);
        }
        // A file that is not ours is checked without writing to it: the bytes moved aside stay as found.
        if (!blank && (rc = prepareStatements()) != SQLITE_OK) {
            Attempt a = fail(rc, "wrong schema");
            if ((rc & 0xff) == SQLITE_ERROR) a.outcome = Outcome::Invalid;
            return a;
        }
        if (readOnlyCopy) {
            if (blank) return {};  // nothing stored yet
        } else if (readOnly) {
            if (blank) return fail(SQLITE_READONLY, "the file is read-only");
        } else {
            // WAL + FULL: each commit is on disk when step returns, and a killed writer cannot tear the file.
            if ((rc = query("PRAGMA journal_mode=WAL", &text)) != SQLITE_OK) return fail(rc, "setting WAL mode");
            if (text != "wal") log::warning("settings", "WAL mode unavailable for " + quoted(path) + ", using " + text);
            if ((rc = query("PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, "setting synchronous mode");
            if (blank) {
                rc = sqlite3_exec(db,
                                  "BEGIN IMMEDIATE;"
                                  "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                                  "PRAGMA application_id=1346522161;"
                                  "PRAGMA user_version=1;"
                                  "COMMIT;",
                                  nullptr, nullptr, nullptr);
                static_assert(kApplicationId == 1346522161 && kSchemaVersion == 1);
                if (rc != SQLITE_OK) return fail(rc, "creating the store");
                if ((rc = prepareStatements()) != SQLITE_OK) return fail(rc, "preparing statements");
            }
        }

        while ((rc = sqlite3_step(selectAll)) == SQLITE_ROW) {
            const char* k = reinterpret_cast<const char*>(sqlite3_column_text(selectAll, 0));
            std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(selectAll, 0)));
            switch (sqlite3_column_type(selectAll, 1)) {
                case SQLITE_INTEGER: {
                    sqlite3_int64 v = sqlite3_column_int64(selectAll, 1);
                    cache[key] = static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
                    break;
                }
                case SQLITE_TEXT: {
                    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(selectAll, 1));
                    cache[key] = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(selectAll, 1)));
                    break;
                }
                default: break;  // the game never writes other kinds; such a row reads as absent
            }
        }
        sqlite3_reset(selectAll);
        if (rc != SQLITE_DONE) return fail(rc, "reading the settings");
        if (readOnly && !readOnlyCopy) return fail(SQLITE_READONLY, "the file is read-only");
        return {};
    }

    // True when `key` already holds `value` on disk, so the write can be skipped.
    template <typename T, typename V>
    bool alreadyStored(std::string_view key, const V& value) const {
        if (everFailed) return false;
        auto it = cache.find(key);
        if (it == cache.end()) return false;
        const T* v = std::get_if<T>(&it->second);
        return v && *v == value;
    }

    // Runs one prepared write; returns when it is committed. Failures keep the in-memory value and are logged.
    void write(sqlite3_stmt* st, const std::filesystem::path& path) {
        const int rc = sqlite3_step(st);
        const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc == SQLITE_DONE) {
            writeFailing = false;
            return;
        }
        everFailed = true;
        if (!writeFailing) log::error("settings", "cannot write settings store " + quoted(path) + ": " + error);
        writeFailing = true;
    }
};

SettingsStore::SettingsStore(const std::filesystem::path& path) : path_(path), impl_(std::make_unique<Impl>()) {
    if (path_.empty()) return;
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);

    Attempt a = impl_->open(path_);
    if (a.outcome == Outcome::Invalid) {
        const std::string reason = a.reason;
        const std::filesystem::path aside = asideName(path_);
        std::string error;
        if (!moveAside(path_, aside, error)) {
            a = {Outcome::Unavailable, a.reason + ", and it cannot be moved aside: " + error};
        } else {
            impl_->movedAside = aside;
            a = impl_->open(path_);
            if (a.outcome == Outcome::Ok)
                log::error("settings", quoted(path_) + " is not a valid settings store (" + reason +
                                           "): moved it to " + quoted(aside) + " and started a fresh store");
            else
                a.reason = "moved the invalid file to " + quoted(aside) + ", then " + a.reason;
        }
    }
    if (a.outcome == Outcome::Unavailable && std::filesystem::is_regular_file(path_, ec)) {
        // A store that cannot be written is still the player's: read it, and keep changes for the run.
        impl_->close();
        const Attempt r = impl_->openReadOnly(path_);
        if (r.outcome == Outcome::Ok) {
            impl_->readOnlyCopy = true;
            log::warning("settings", "settings store " + quoted(path_) + " cannot be written (" + a.reason +
                                         "): read its values; changes are kept in memory for this run");
            return;
        }
    }
    if (a.outcome != Outcome::Ok) {
        impl_->close();
        impl_->cache.clear();
        log::error("settings", "cannot open settings store " + quoted(path_) + " (" + a.reason +
                                   "); settings are kept in memory for this run");
    }
}

SettingsStore::~SettingsStore() = default;

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool SettingsStore::hasKey(std::string_view key) const { return impl_->cache.find(key) != impl_->cache.end(); }

bool SettingsStore::isInt(std::string_view key) const {
    auto it = impl_->cache.find(key);
    return it != impl_->cache.end() && std::holds_alternative<int>(it->second);
}

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> out;
    for (const auto& entry : impl_->cache) out.push_back(entry.first);
    return out;
}

void SettingsStore::setInt(std::string_view key, int value) {
    if (impl_->alreadyStored<int>(key, value)) return;
    if (impl_->db) {
        bindText(impl_->upsert, 1, key);
        sqlite3_bind_int(impl_->upsert, 2, value);
        impl_->write(impl_->upsert, path_);
    } else {
        impl_->refuseWrite(path_);
    }
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) impl_->cache.emplace(std::string(key), value);
    else it->second = value;
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    if (impl_->alreadyStored<std::string>(key, value)) return;
    if (impl_->db) {
        bindText(impl_->upsert, 1, key);
        bindText(impl_->upsert, 2, value);
        impl_->write(impl_->upsert, path_);
    } else {
        impl_->refuseWrite(path_);
    }
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) impl_->cache.emplace(std::string(key), std::string(value));
    else it->second = std::string(value);
}

void SettingsStore::deleteKey(std::string_view key) {
    auto it = impl_->cache.find(key);
    if (it == impl_->cache.end()) return;
    if (impl_->db) {
        bindText(impl_->removeOne, 1, key);
        impl_->write(impl_->removeOne, path_);
    } else {
        impl_->refuseWrite(path_);
    }
    impl_->cache.erase(it);
}

void SettingsStore::deleteAll() {
    if (impl_->db) impl_->write(impl_->removeAll, path_);
    else impl_->refuseWrite(path_);
    impl_->cache.clear();
}

void SettingsStore::save() {}

bool SettingsStore::persistent() const { return impl_->db != nullptr; }

const std::filesystem::path& SettingsStore::movedAsidePath() const { return impl_->movedAside; }

}  // namespace platform
