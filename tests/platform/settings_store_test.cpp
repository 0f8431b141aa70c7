// The settings store: values across reopen, kinds, durability under a killed writer,
// invalid files moved aside and unusable locations falling back to memory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/settings_store.h"
#include "support/files.h"
#include "support/log_capture.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

using testing_support::LogCapture;
using testing_support::readFile;

// Replaces whatever is at the path. Binary mode keeps the bytes exact, and the stream closes on
// return, so a store opened next sees the complete file.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on a file directly, as some other program would.
void rawSql(const fs::path& p, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // The message is copied before SQLite's buffer is freed, and the assertion waits until the
    // database is closed, so a failure leaves no open handle holding a lock.
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Returns "ok" for a sound database and otherwise the problems run together, or the reason why the
// check could not run.
std::string integrityCheck(const fs::path& p) {
    sqlite3* db = nullptr;
    // Read-only, so a missing file is reported instead of being created empty and then passing the
    // check.
    if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        return "cannot open";
    }
    std::string result;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) result += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    } else {
        result = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

// Lists the files the store has moved aside, recognised by the marker in their names. Directory
// order is unspecified, hence the sort.
std::vector<fs::path> asideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Every test works in its own temporary folder. The members depend on each other in declaration
// order: folder, its path, then the file in it.
class SettingsStoreTest : public ::testing::Test {
protected:
    // With an empty folder path, file_ would be a bare file name in the working directory.
    void SetUp() override { ASSERT_FALSE(dir_.empty()); }
    testing_support::TempDir tempDir_{"settings-test"};
    const fs::path dir_ = tempDir_.path();
    const fs::path file_ = dir_ / "settings.sqlite";
};

TEST_F(SettingsStoreTest, ValuesSurviveReopen) {
    // Serves as both key and value. Quotes, an SQL comment and multi-byte characters come back
    // intact only if the text is never spliced into a statement.
    const std::string tricky = "it's; DROP TABLE settings; -- \"quoted\" \xc5\xbc\xc3\xb3\xc5\x82w";
    // The explicit length keeps the zero byte; without it the string would end after "a".
    const std::string withNul("a\0b", 3);
    {
        SettingsStore s(file_);
        ASSERT_TRUE(s.persistent());
        s.setInt("Coins", 1250);
        s.setInt("Min", INT_MIN);
        s.setInt("Max", INT_MAX);
        s.setInt("Zero", 0);
        s.setString("Table1_Lock", "Unlocked");
        s.setString("Empty", "");
        s.setString(tricky, tricky);
        s.setString("Nul", withNul);
        s.setInt("Gone", 7);
        s.setString("Replaced", "was a string");
        // Changes the kind of an existing key; the integer has to replace the string, not sit
        // beside it.
        s.setInt("Replaced", 3);
        s.setInt("Coins", 1300);
        s.deleteKey("Gone");
        // Deleting a key that was never set is allowed and has no effect.
        s.deleteKey("NeverThere");
    }
    SettingsStore s(file_);
    EXPECT_TRUE(s.movedAsidePath().empty());
    EXPECT_EQ(s.getInt("Coins"), 1300);
    EXPECT_EQ(s.getInt("Min"), INT_MIN);
    EXPECT_EQ(s.getInt("Max"), INT_MAX);
    EXPECT_EQ(s.getInt("Zero", 5), 0) << "a stored 0 is not the default";
    EXPECT_EQ(s.getString("Table1_Lock"), "Unlocked");
    EXPECT_TRUE(s.hasKey("Empty"));
    EXPECT_EQ(s.getString("Empty", "dflt"), "");
    EXPECT_EQ(s.getString(tricky), tricky);
    EXPECT_EQ(s.getString("Nul"), withNul);
    EXPECT_FALSE(s.hasKey("Gone"));
    EXPECT_EQ(s.getInt("Gone"), 0);
    EXPECT_EQ(s.getInt("Gone", 42), 42);
    EXPECT_TRUE(s.isInt("Replaced"));
    EXPECT_EQ(s.getInt("Replaced"), 3);
    EXPECT_EQ(s.getString("Absent", "fallback"), "fallback");

    s.deleteAll();
    EXPECT_FALSE(s.hasKey("Coins"));
    s.setInt("AfterClear", 1);
    // Opened while s is still open, so this also shows that changes reach the file without waiting
    // for a close.
    SettingsStore again(file_);
    EXPECT_FALSE(again.hasKey("Coins"));
    EXPECT_FALSE(again.hasKey(tricky));
    EXPECT_EQ(again.getInt("AfterClear"), 1);
}

TEST_F(SettingsStoreTest, KindMismatchReadsTheDefault) {
    SettingsStore s(file_);
    s.setInt("AnInt", 12);
    s.setString("AString", "12");
    struct Case {
        const char* key;
        bool isInt;
        int intRead;
        std::string stringRead;
    };
    const Case cases[] = {
        {"AnInt", true, 12, "dflt"},    // an int read as a string gives the default
        {"AString", false, -1, "12"},  // a string read as an int gives the default, even if it looks numeric
    };
    // Holds what was read from the file, while s holds what it was given; both have to answer
    // alike.
    const SettingsStore reopened(file_);
    // The cast gives both list elements the same pointer type, which the loop needs in order to
    // deduce one.
    for (const SettingsStore* store : {static_cast<const SettingsStore*>(&s), &reopened}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_TRUE(store->hasKey(c.key));
            EXPECT_EQ(store->isInt(c.key), c.isInt);
            EXPECT_EQ(store->getInt(c.key, -1), c.intRead);
            EXPECT_EQ(store->getString(c.key, "dflt"), c.stringRead);
        }
    }
}

// A file written by some other program may hold integers wider than an int.
TEST_F(SettingsStoreTest, IntegersBeyondTheIntRangeReadAsTheNearestInt) {
    { SettingsStore(file_).setInt("Seed", 1); }
    // setInt takes an int and so cannot produce these rows. LowBitsFive is 2^32 + 5 and
    // LowBitsZero is -2^32: plain truncation to 32 bits would give a believable 5 and 0 instead of
    // the nearest limit.
    rawSql(file_,
           "INSERT INTO settings VALUES('JustAbove', 2147483648), ('LowBitsFive', 4294967301),"
           "('JustBelow', -2147483649), ('LowBitsZero', -4294967296), ('Widest', 9223372036854775807),"
           "('Narrowest', -9223372036854775808)");
    struct Case {
        const char* key;
        int expected;
    };
    const Case cases[] = {
        {"JustAbove", INT_MAX}, {"LowBitsFive", INT_MAX}, {"Widest", INT_MAX},
        {"JustBelow", INT_MIN}, {"LowBitsZero", INT_MIN}, {"Narrowest", INT_MIN},
    };
    const SettingsStore s(file_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A value that is too wide still counts as an integer; only the reading is clamped.
        EXPECT_TRUE(s.isInt(c.key));
        EXPECT_EQ(s.getInt(c.key), c.expected);
    }
}

TEST_F(SettingsStoreTest, EmptyPathKeepsValuesInMemoryOnly) {
    LogCapture logs;
    {
        // The braces matter: with round brackets this line would declare a function.
        SettingsStore s{fs::path()};
        EXPECT_FALSE(s.persistent());
        s.setInt("Coins", 5);
        s.setString("SoundIs", "Muted");
        EXPECT_EQ(s.getInt("Coins"), 5);
        EXPECT_EQ(s.getString("SoundIs"), "Muted");
        s.deleteKey("Coins");
        EXPECT_FALSE(s.hasKey("Coins"));
    }
    // A second store without a path starts empty, so the first one's values were not kept in any
    // shared place.
    SettingsStore fresh{fs::path()};
    EXPECT_FALSE(fresh.hasKey("SoundIs"));
    EXPECT_TRUE(logs.lines().empty()) << "memory-only is a choice, not an error";
}

TEST_F(SettingsStoreTest, CreatesMissingFolders) {
    const fs::path nested = dir_ / "a" / "b" / "settings.sqlite";
    { SettingsStore(nested).setInt("x", 1); }
    EXPECT_TRUE(fs::exists(nested));
    EXPECT_EQ(SettingsStore(nested).getInt("x"), 1);
}

// A writer killed at random moments never loses a write it acknowledged, and never leaves a file
// that fails to open or check.
TEST_F(SettingsStoreTest, KilledWriterLosesNoAcknowledgedWrite) {
    // The fixed seed repeats the same delays in every run, though where a kill lands still depends
    // on scheduling.
    std::mt19937 rng(20240611);
    std::vector<int> acknowledged;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The child writes and the parent kills it. The pipe carries the acknowledgements, and
        // what is already in it survives the child's death.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SettingsStore s(file_);
            // The child leaves only through _exit, so it never runs the test framework's cleanup,
            // which could delete the folder the parent is still using.
            if (!s.persistent()) _exit(3);
            // Each round has its own number range, for example from 2000000 in round 2, so a key
            // left by an earlier round can't pass for a new one.
            for (int i = round * 1000000;; ++i) {
                s.setInt("n" + std::to_string(i), i);
                s.setString("last", std::to_string(i));
                // The number is sent only after both setters have returned, which is what makes it
                // an acknowledgement. So small a pipe write is atomic, so the parent never reads
                // half a number.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
            }
        }
        // The parent must give up its own writing end, or the draining loop below would never see
        // the end of the pipe.
        close(fds[1]);
        // Wait for the first acknowledgement so every round kills a busy writer, then a random while.
        int first = 0;
        ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        acknowledged.push_back(first);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Makes sure that the kill ended the writer; an exit with 3 or 4 means that it had stopped
        // on its own.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited early with " << WEXITSTATUS(status);
        int i = 0;
        while (read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i)) acknowledged.push_back(i);
        close(fds[0]);

        LogCapture logs;
        // Opens what the killed writer left behind. This has to work without moving the file aside
        // and without a log line.
        SettingsStore s(file_);
        ASSERT_TRUE(s.persistent());
        EXPECT_TRUE(s.movedAsidePath().empty());
        EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
        // The list grows over all rounds, so every reopening also checks the writes of earlier
        // ones.
        int missing = 0;
        for (int a : acknowledged)
            if (s.getInt("n" + std::to_string(a), -1) != a) ++missing;
        EXPECT_EQ(missing, 0) << "of " << acknowledged.size() << " acknowledged writes";
        // Greater is fine: the writer may have stored "last" and died before acknowledging it, so
        // with 1000041 acknowledged the file may say 1000042.
        EXPECT_GE(std::stoi(s.getString("last", "-1")), acknowledged.back())
            << "the string written just before the last acknowledgement is there too";
    }
    EXPECT_EQ(integrityCheck(file_), "ok");
    EXPECT_TRUE(asideFiles(dir_).empty());
}

// Each entry plants one kind of bad file at the given path. Lambdas without captures convert to
// the plain function pointer.
struct InvalidFileCase {
    const char* name;
    void (*make)(const fs::path&);
};

const InvalidFileCase kInvalidFiles[] = {
    {"garbage", [](const fs::path& p) {
         // A fixed pattern instead of random bytes, so each run sees the same file.
         std::string bytes;
         for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 37 + 11) & 0xff);
         writeBytes(p, bytes);
     }},
    {"short text", [](const fs::path& p) { writeBytes(p, "Coins=100\n"); }},
    {"another program's database",
     [](const fs::path& p) { rawSql(p, "CREATE TABLE scores(name TEXT, score INT); INSERT INTO scores VALUES('A', 5);"); }},
    {"a store from a later version", [](const fs::path& p) {
         // The table has the right shape and holds Coins, but the version is 7. The test then
         // expects Coins to be absent, so such a file must not be read in part.
         rawSql(p, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                   "INSERT INTO settings VALUES('Coins', 9); PRAGMA application_id=1346522161; PRAGMA user_version=7;");
     }},
    {"our header with a foreign table", [](const fs::path& p) {
         // The reverse case: the header numbers fit but the settings table is missing, so checking
         // the numbers alone is not enough.
         rawSql(p, "CREATE TABLE other(x); PRAGMA application_id=1346522161; PRAGMA user_version=1;");
     }},
    {"a store cut short", [](const fs::path& p) {
         {
             // The inner block closes the store before the file is read, so the 400 values of 200
             // bytes are all in the main file.
             SettingsStore s(p);
             for (int i = 0; i < 400; ++i) s.setString("key" + std::to_string(i), std::string(200, 'x'));
         }
         const std::string full = readFile(p);
         // Half of such a file still begins with a complete header, so the damage does not show in
         // the first bytes.
         ASSERT_GT(full.size(), 8192u);
         writeBytes(p, full.substr(0, full.size() / 2));
     }},
};

TEST_F(SettingsStoreTest, InvalidFileIsMovedAsideAndAFreshStoreStarts) {
    // The suffix is a UTC-style stamp: eight digits, T, six digits, Z.
    const std::regex asideName(R"(settings\.sqlite\.corrupt-\d{8}T\d{6}Z)");
    int index = 0;
    for (const InvalidFileCase& c : kInvalidFiles) {
        SCOPED_TRACE(c.name);
        const fs::path dir = dir_ / std::to_string(index++);
        fs::create_directory(dir);
        const fs::path file = dir / "settings.sqlite";
        c.make(file);
        // A failed assertion inside make only leaves that function, so the test has to stop itself
        // here.
        if (HasFatalFailure()) return;
        // Read before the store touches the file, as the reference for the copy moved aside.
        const std::string original = readFile(file);

        LogCapture logs;
        {
            SettingsStore s(file);
            ASSERT_TRUE(s.persistent());
            const fs::path aside = s.movedAsidePath();
            EXPECT_EQ(aside.parent_path(), dir);
            EXPECT_TRUE(std::regex_match(aside.filename().string(), asideName)) << aside;
            // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of raw bytes.
            EXPECT_TRUE(readFile(aside) == original) << "the bytes moved aside are the user's, untouched";
            ASSERT_EQ(logs.lines().size(), 1u);
            const std::string& line = logs.lines()[0];
            EXPECT_NE(line.find('"' + file.string() + '"'), std::string::npos) << line;
            EXPECT_NE(line.find('"' + aside.string() + '"'), std::string::npos) << line;
            // Nothing of the old contents is carried over, not even from the file that held a
            // readable Coins row.
            EXPECT_FALSE(s.hasKey("Coins"));
            s.setInt("Coins", 77);
        }
        SettingsStore reopened(file);
        // The fresh store is recognised as valid the next time; otherwise each start would move it
        // aside and lose the values.
        EXPECT_TRUE(reopened.movedAsidePath().empty());
        EXPECT_EQ(reopened.getInt("Coins"), 77);
        EXPECT_EQ(logs.lines().size(), 1u);
    }
}

TEST_F(SettingsStoreTest, RepeatedInvalidFilesNeverOverwriteEachOther) {
    LogCapture logs;
    std::vector<std::string> originals;
    for (int i = 0; i < 3; ++i) {
        // Each text has its own number, so a file that was overwritten shows up as a missing one
        // at the end.
        originals.push_back("not a store, take " + std::to_string(i) + std::string(600, 'z'));
        // Overwrites the fresh store of the previous round. The rounds can fall within the same
        // second, which the stamp in the aside name cannot tell apart, so the store must find a
        // free name by itself.
        writeBytes(file_, originals.back());
        SettingsStore s(file_);
        EXPECT_TRUE(s.persistent());
        std::error_code ec;
        // Clears side files that could otherwise lie next to the next round's bytes. The error
        // code makes a missing one acceptable.
        fs::remove(file_.string() + "-wal", ec);
        fs::remove(file_.string() + "-shm", ec);
    }
    std::vector<std::string> kept;
    for (const fs::path& p : asideFiles(dir_)) kept.push_back(readFile(p));
    // Both lists are sorted because the order of the aside names need not match the order of the
    // rounds.
    std::sort(kept.begin(), kept.end());
    std::sort(originals.begin(), originals.end());
    EXPECT_TRUE(kept == originals);
}

// Here make prepares an obstacle inside the folder and returns the path that the store should try
// to open.
struct UnusableCase {
    const char* name;
    fs::path (*make)(const fs::path& dir);
};

// Both obstacles are things a user might own, so the test also checks afterwards that neither was
// changed.
const UnusableCase kUnusable[] = {
    {"folder in place of the file",
     [](const fs::path& dir) {
         fs::create_directory(dir / "settings.sqlite");
         return dir / "settings.sqlite";
     }},
    {"parent is a plain file",
     [](const fs::path& dir) {
         writeBytes(dir / "plain", "keep me");
         return dir / "plain" / "settings.sqlite";
     }},
};

TEST_F(SettingsStoreTest, UnusableLocationFallsBackToMemory) {
    for (const UnusableCase& c : kUnusable) {
        SCOPED_TRACE(c.name);
        const fs::path target = c.make(dir_);
        LogCapture logs;
        SettingsStore s(target);
        EXPECT_FALSE(s.persistent());
        EXPECT_TRUE(s.movedAsidePath().empty());
        // Exactly one line, from opening; unlike an empty path, a location that can't be used is
        // reported.
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_NE(logs.lines()[0].find('"' + target.string() + '"'), std::string::npos) << logs.lines()[0];
        s.setInt("Coins", 3);
        s.setString("SoundIs", "Enabled");
        EXPECT_EQ(s.getInt("Coins"), 3);
        EXPECT_EQ(s.getString("SoundIs"), "Enabled");
        EXPECT_EQ(logs.lines().size(), 1u) << "writes in memory are not errors";
    }
    EXPECT_EQ(readFile(dir_ / "plain"), "keep me");
    EXPECT_TRUE(fs::is_directory(dir_ / "settings.sqlite"));
    EXPECT_TRUE(asideFiles(dir_).empty()) << "an unreachable file is not moved aside";
}

// Writes of a value the store already holds are skipped; a change of kind or a value
// brought back after a delete must still reach the file.
TEST_F(SettingsStoreTest, SkippedRewritesNeverHideAChange) {
    {
        SettingsStore s(file_);
        s.setInt("Level2", 2);
        // Clearing must also forget which values count as stored. If it did not, the next line
        // would look like a rewrite of 2 and be skipped, and the key would be missing after
        // reopening.
        s.deleteAll();
        s.setInt("Level2", 2);
        s.setInt("Coins", 10);
        s.setInt("Coins", 10);
        s.setString("Coins", "10");  // same text, other kind
        s.setString("SoundIs", "Muted");
        // The same trap for a single key: the value that comes back equals the one just deleted.
        s.deleteKey("SoundIs");
        s.setString("SoundIs", "Muted");
    }
    // Only a second store shows what reached the file; s itself would answer correctly from
    // memory.
    SettingsStore reopened(file_);
    EXPECT_FALSE(reopened.isInt("Coins"));
    EXPECT_EQ(reopened.getString("Coins"), "10");
    EXPECT_EQ(reopened.getString("SoundIs"), "Muted");
    EXPECT_EQ(reopened.getInt("Level2"), 2);
}

// Another copy of the game holds the write lock past the store's wait: the writes fail, the
// values live on in memory, and setting the same values again once the lock is gone stores them.
TEST_F(SettingsStoreTest, AWriteThatFailedIsWrittenWhenTheSameValueIsSetAgain) {
    LogCapture logs;
    {
        SettingsStore s(file_);
        ASSERT_TRUE(s.persistent());
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
        // Takes the write lock at once without changing anything, so other connections can still
        // read but not write.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        s.setInt("Coins", 40);
        s.setString("SoundIs", "Muted");
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // Two setters failed but only the first is reported, so a long lock does not flood the
        // log.
        ASSERT_EQ(logs.lines().size(), 1u) << "one line for a run of failed writes";
        EXPECT_EQ(s.getInt("Coins"), 40);
        // A separate store reads the file itself, while s already answers 40 from memory.
        EXPECT_EQ(SettingsStore(file_).hasKey("Coins"), false) << "the lock kept it from the file";

        // Equal to the value in memory but not to the file. The test for skipping a rewrite has to
        // go by what was really stored, or these values would never be saved.
        s.setInt("Coins", 40);
        s.setString("SoundIs", "Muted");
    }
    SettingsStore reopened(file_);
    EXPECT_EQ(reopened.getInt("Coins"), 40);
    EXPECT_EQ(reopened.getString("SoundIs"), "Muted");
}

// A store in a folder the player cannot write (a read-only share, a full-disk
// remount) is still read: the best score and coins are there for the run; a
// change is refused with one log line, stays in memory, and the file keeps
// every byte. Root ignores permissions, so the reader then runs as nobody.
TEST_F(SettingsStoreTest, ReadOnlyFolderIsReadAndNeverWritten) {
    struct Case {
        const char* name;
        mode_t fileMode;
    };
    // The second case shows that the folder counts and not only the file: SQLite needs to create
    // side files next to the database in order to write.
    for (const Case c : {Case{"read-only file", 0444}, Case{"writable file", 0666}}) {
        SCOPED_TRACE(c.name);
        {
            SettingsStore s(file_);
            ASSERT_TRUE(s.persistent());
            s.setInt("BestScore", 123456);
            s.setInt("Coins", 40);
            s.setString("SoundIs", "Muted");
        }
        // A leftover side file could hold part of the data, and the byte comparison below would
        // then cover only the rest.
        ASSERT_FALSE(fs::exists(file_.string() + "-wal")) << "a clean close leaves one file";
        const std::string before = readFile(file_);
        const bool root = geteuid() == 0;
        ASSERT_EQ(chmod(file_.c_str(), c.fileMode), 0);
        // As root the child becomes another user, for whom 0755 already forbids writing; otherwise
        // the child still owns the folder and needs 0555.
        ASSERT_EQ(chmod(dir_.c_str(), root ? 0755 : 0555), 0);
        // A separate process, because dropping root cannot be undone and must not affect later
        // tests.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group goes first: once the user id has changed, the process no longer has the
            // right to change its group.
            if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
            LogCapture logs;
            SettingsStore s(file_);
            // persistent() is false here although the values were read: it tells whether changes
            // are kept, not whether a file was found.
            if (s.persistent()) _exit(11);
            if (s.getInt("BestScore") != 123456 || s.getInt("Coins") != 40 || s.getString("SoundIs") != "Muted")
                _exit(12);
            // Opening alone already logs one line, before any change is tried.
            if (logs.lines().size() != 1 || logs.lines()[0].find("cannot be written") == std::string::npos) _exit(13);
            s.setInt("Coins", 41);
            s.setInt("BestScore", 200000);
            if (s.getInt("Coins") != 41) _exit(14);
            // Two refused changes add one line together, which makes two in total.
            if (logs.lines().size() != 2 || logs.lines()[1].find("read-only") == std::string::npos) _exit(15);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Restored before the assertions, since a failed one would leave the test with a folder
        // that can't be cleaned up.
        chmod(dir_.c_str(), 0700);
        chmod(file_.c_str(), 0644);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "10 cannot drop root, 11 writable, 12 values not read, 13/15 log lines, "
                                             "14 change not kept for the run";
        EXPECT_EQ(readFile(file_), before) << "nothing written";
        EXPECT_TRUE(asideFiles(dir_).empty()) << "a valid store is never moved aside";
        SettingsStore again(file_);
        // The child's 200000 and 41 lived only in its memory; the file still holds the values from
        // before.
        EXPECT_EQ(again.getInt("BestScore"), 123456);
        EXPECT_EQ(again.getInt("Coins"), 40);
    }
}

}  // namespace
