/*
 * The constructor loads the kept replay for its score; offer() compares a finished game with it
 * and replaces the file through writeFileWhole(). The score in memory changes only after the file
 * was written, so the two stay in step.
 */
#include "app/best_replay.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

#include "platform/input/replay.h"
#include "platform/log.h"

namespace app {

namespace fs = std::filesystem;

fs::path bestReplayPath(const fs::path& dataDir, const std::string& scenePath) {
    return dataDir / "replays" / (fs::path(scenePath).stem().string() + ".replay");
}

bool writeFileWhole(const fs::path& path, const std::string& text, std::string& error) {
    std::error_code ec;
    // The result is not looked at: if the folder is missing, the open below fails and gives the
    // reason.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    const fs::path tmp = path.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    size_t done = 0;
    while (ok && done < text.size()) {
        // write() may take only part of the text, so the loop goes on from `done`; a signal's
        // interruption just repeats the call.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close() may change errno, so the reason of an earlier failure is saved first.
    const int savedErrno = errno;
    if (fd >= 0) ::close(fd);
    if (ok && ::rename(tmp.c_str(), path.c_str()) == 0) return true;
    // `ok` still true here means that the rename failed, and errno is its own.
    error = path.string() + ": cannot write it (" + std::strerror(ok ? errno : savedErrno) + ")";
    ::unlink(tmp.c_str());
    return false;
}

BestReplay::BestReplay(fs::path path) : path_(std::move(path)) {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    platform::Replay kept;
    std::vector<std::string> errors;
    if (platform::Replay::load(path_.string(), kept, errors)) {
        hasGame_ = true;
        score_ = kept.score;
    } else {
        // hasGame_ stays false, so the next offer wins with any score and first moves this file
        // aside.
        unreadable_ = true;
    }
}

bool BestReplay::offer(int64_t score, const std::string& text, std::string& error) {
    // An equal score keeps the older game; `error` stays untouched, which tells the caller that
    // nothing went wrong.
    if (hasGame_ && score <= score_) return false;
    if (unreadable_) {
        char stamp[32];
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
        const fs::path aside = path_.string() + ".unreadable-" + stamp;
        std::error_code ec;
        fs::rename(path_, aside, ec);
        if (ec) {
            error = path_.string() + ": cannot move the unreadable best game aside (" + ec.message() + ")";
            return false;
        }
        platform::log::warning("app", "the best game kept in " + path_.string() + " could not be read; it is now " +
                                          aside.string());
        unreadable_ = false;
    }
    if (!writeFileWhole(path_, text, error)) return false;
    hasGame_ = true;
    score_ = score;
    return true;
}

}  // namespace app
