/*
 * Connects the program to the desktop it runs on: opening web addresses, judging network
 * reachability, keeping a log file, holding display settings and finding the user's folders. An
 * address is checked first, then logged, then handed to the injected launcher or to a detached
 * child process. Display settings are only stored here; the installed handler is told of each
 * change and applies it. The folder functions are free functions that read the environment on
 * every call.
 */
#include "platform/application.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/log.h"

namespace platform {
namespace {

// 1,048,576 bytes; compared only when the log is opened, so a long run may grow past it.
constexpr std::uintmax_t kLogRotateBytes = 1u << 20;

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Control characters shown as \xNN, so a hostile address cannot forge log lines.
std::string printable(std::string_view text) {
    // A newline (0x0a) comes out as \x0a: the high four bits pick the first digit, the low four
    // the second. Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        if (isControl(c)) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Only `text` is lowered, so `prefix` must be given in lower case. The folding covers ASCII
// letters and does not depend on the locale.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// An address other machines could answer on: not loopback, not link-local, not unspecified.
bool routable(const sockaddr* addr) {
    if (!addr) return false;
    if (addr->sa_family == AF_INET) {
        const uint32_t a = ntohl(reinterpret_cast<const sockaddr_in*>(addr)->sin_addr.s_addr);
        const bool loopback = (a >> 24) == 127;
        const bool linkLocal = (a >> 16) == 0xa9fe;  // 169.254/16
        return a != 0 && !loopback && !linkLocal;
    }
    if (addr->sa_family == AF_INET6) {
        const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(addr)->sin6_addr;
        return !IN6_IS_ADDR_UNSPECIFIED(&a) && !IN6_IS_ADDR_LOOPBACK(&a) && !IN6_IS_ADDR_LINKLOCAL(&a);
    }
    return false;
}

}  // namespace

Application::Application(std::filesystem::path dataDir, std::string logName)
    : dataDir_(std::move(dataDir)), logName_(std::move(logName)) {}

bool Application::isOpenableUrl(std::string_view url) {
    size_t schemeLength = 0;
    if (startsWithNoCase(url, "http://")) schemeLength = 7;
    else if (startsWithNoCase(url, "https://")) schemeLength = 8;
    else return false;
    // A host must follow the scheme.
    if (url.size() == schemeLength || std::strchr("/?#", url[schemeLength])) return false;
    for (unsigned char c : url)
        if (isControl(c)) return false;
    return true;
}

std::vector<std::string> Application::browserCommand(const std::string& url) { return {"xdg-open", url}; }

bool Application::openUrl(const std::string& url) {
    // Recorded before the check, so a refused address is remembered too.
    lastUrl_ = url;
    if (!isOpenableUrl(url)) {
        log::warning("app", "refused to open \"" + printable(url) + "\": only http and https addresses are opened");
        return false;
    }
    if (!launchBrowser_) {
        log::info("app", "open URL " + url + " (not launched in this run)");
        // Counts as success, so callers take the same path as when a browser starts.
        return true;
    }
    log::info("app", "open URL " + url);
    const std::vector<std::string> argv = browserCommand(url);
    return launcher_ ? launcher_(argv) : spawnDetached(argv);
}

// One interface that is up, running and has a routable address is enough. This is judged from
// local state alone; no host is contacted. A null list gives NotReachable.
Reachability Application::reachabilityOf(const ifaddrs* interfaces) {
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        // The address may be null for some interfaces, which `routable` answers with false.
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) && routable(i->ifa_addr))
            return Reachability::ViaLocalAreaNetwork;
    }
    return Reachability::NotReachable;
}

Reachability Application::internetReachability() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        log::debug("app", std::string("cannot list network interfaces: ") + std::strerror(errno));
        return Reachability::NotReachable;
    }
    const Reachability r = reachabilityOf(list);
    // getifaddrs allocates the list, so it is freed here once the answer has been taken from it.
    freeifaddrs(list);
    return r;
}

std::filesystem::path Application::logFilePath() const {
    return dataDir_.empty() || logName_.empty() ? std::filesystem::path() : dataDir_ / logName_;
}

bool Application::openLogFile() {
    const std::filesystem::path path = logFilePath();
    if (path.empty()) return false;
    std::error_code ec;
    // An error here is not fatal: file_size sets `ec` anew, and opening the log decides the
    // outcome.
    std::filesystem::create_directories(dataDir_, ec);
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A missing file leaves `ec` set and skips the rotation. The rename replaces an earlier ".1",
    // so one old log is kept.
    if (!ec && size > kLogRotateBytes) std::filesystem::rename(path, path.string() + ".1", ec);
    if (!log::setFile(path.string())) return false;
    log::debug("app", "logging to \"" + path.string() + "\"");
    return true;
}

// True means the program was started, not that it succeeded; its exit status is collected and
// dropped.
bool spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // The pointers lead into the strings of `argv`, which must outlive the spawn call. The cast is
    // there because the C interface takes non-const pointers.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads end-of-file instead of sharing the program's terminal input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // Searches PATH for the program and passes each argument as it is, with no shell to interpret
    // an "&" in an address. The error is the return value, not errno, hence strerror(rc) below.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        log::error("app", "cannot start \"" + argv[0] + "\": " + std::strerror(rc));
        return false;
    }
    // The child is reaped when it ends, so no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so it is repeated until the child is reaped or another
        // error occurs.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

std::filesystem::path defaultDataDir(std::string_view name) {
    // A relative XDG_DATA_HOME is invalid by the rules and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::filesystem::path(xdg) / name;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / name;
    return std::filesystem::path("." + std::string(name));
}

void Application::setFullscreen(bool on) {
    // Setting the current value again does not reach the handler.
    if (fullscreen_ == on) return;
    fullscreen_ = on;
    if (displayHandler_) displayHandler_(fullscreen_, quality_);
}

void Application::setGraphicsQuality(GraphicsQuality q) {
    if (quality_ == q) return;
    quality_ = q;
    if (displayHandler_) displayHandler_(fullscreen_, quality_);
}

void Application::setDisplayHandler(DisplayHandler handler) {
    displayHandler_ = std::move(handler);
    // The new handler is called at once, so settings made before it was installed still take
    // effect. An empty handler just removes the old one.
    if (displayHandler_) displayHandler_(fullscreen_, quality_);
}

// Same order as the data folder: an absolute XDG_CONFIG_HOME, then HOME, then a hidden folder in
// the working directory. In that last case "demo" gives ".demo" for both data and configuration.
std::filesystem::path defaultConfigDir(std::string_view name) {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / name;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".config" / name;
    return std::filesystem::path("." + std::string(name));
}

std::filesystem::path executableFolder() {
    std::error_code ec;
    // Linux keeps a link to the running program here, so the result does not depend on the working
    // directory or on how the program was called; "." is used only when the link cannot be read.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec || self.empty() ? std::filesystem::path(".") : self.parent_path();
}

}  // namespace platform
