// Application services: which addresses are opened and how, reachability, the log file, the data folder.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/application.h"
#include "platform/log.h"
#include "support/files.h"
#include "support/log_capture.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

using testing_support::LogCapture;
using testing_support::readFile;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable for the scope, so a test can ask for "not set" as well as
    // for a text. The name is kept as a bare pointer and must outlive the object; the callers here
    // pass string literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old text is copied before anything changes, because setenv and unsetenv may
        // invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // A variable that was unset before is unset again, not left as an empty string.
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    // Empty means the variable did not exist, which differs from existing with an empty value.
    std::optional<std::string> old_;
};

struct TempDir : testing_support::TempDir {
    TempDir() : testing_support::TempDir("app-test") {}
};

// An address that a shell would take apart: it must reach the browser as one argument.
const std::string kHostileUrl = "https://example.com/a b?x=1;exit 3&y=$(id)|`id`'\"<>*~\\";

TEST(ApplicationUrl, OnlyHttpAndHttpsAddressesWithoutControlCharactersAreOpenable) {
    struct Case {
        // A std::string rather than a char pointer, so that one case can carry a NUL byte: 20
        // characters of address, the NUL and ".txt" make the 25 passed as its length.
        std::string url;
        bool openable;
    };
    const Case cases[] = {
        {"http://example.com", true},
        {"https://example.com/path?q=1&r=2#top", true},
        {"HTTPS://Example.COM", true},
        {"https://[2001:db8::1]:8443/", true},
        {"https://example.com/\xc5\xbc\xc3\xb3\xc5\x82w", true},  // UTF-8 is not a control character
        {kHostileUrl, true},
        {"", false},
        {"example.com", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"http:example.com", false},
        {"http://", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"https://?q", false},
        {" https://example.com", false},
        {"-https://example.com", false},
        {"xhttps://example.com", false},
        {"https://example.com/\n[error] forged log line", false},
        {"https://example.com/\r", false},
        {"https://exa\tmple.com", false},
        {"https://example.com/\x7f", false},
        {"https://example.com/\x1b[2J", false},
        {std::string("https://example.com/\0.txt", 25), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::isOpenableUrl(c.url), c.openable) << '"' << c.url << '"';
}

TEST(ApplicationUrl, BrowserGetsTheAddressAsOneArgument) {
    Application app{fs::path()};
    app.setLaunchBrowser(true);
    std::vector<std::vector<std::string>> launched;
    // The recording launcher replaces the real one, so no process starts. Returning true tells
    // openUrl that the launch worked.
    app.setLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    EXPECT_TRUE(app.openUrl(kHostileUrl));
    EXPECT_TRUE(app.openUrl("http://example.com"));
    // Fatal on a mismatch, because the next lines index both entries.
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", kHostileUrl}));
    EXPECT_EQ(launched[1], (std::vector<std::string>{"xdg-open", "http://example.com"}));
    EXPECT_EQ(app.lastOpenedUrl(), "http://example.com");
}

TEST(ApplicationUrl, RefusedAddressesLaunchNothing) {
    Application app{fs::path()};
    app.setLaunchBrowser(true);
    int launches = 0;
    // The comma expression counts the call and still yields true, so a false from openUrl cannot
    // be blamed on the launcher.
    app.setLauncher([&](const std::vector<std::string>&) { return ++launches, true; });
    LogCapture logs;
    for (const char* url : {"file:///etc/passwd", "https://example.com/\n[error] forged", "javascript:alert(1)"}) {
        EXPECT_FALSE(app.openUrl(url)) << url;
        // A refused address is recorded too, so lastOpenedUrl tells what was asked for, not what
        // was opened.
        EXPECT_EQ(app.lastOpenedUrl(), url);
    }
    EXPECT_EQ(launches, 0);
    // One log line per refusal: three addresses, three lines.
    ASSERT_EQ(logs.lines().size(), 3u);
    // The second address contains a newline. Written raw, it would put its tail on a line of its
    // own that looks like a genuine error entry.
    for (const std::string& line : logs.lines()) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

TEST(ApplicationUrl, HeadlessRunsOnlyRecordTheAddress) {
    Application app{fs::path()};
    int launches = 0;
    app.setLauncher([&](const std::vector<std::string>&) { return ++launches, true; });
    // setLaunchBrowser is not called here, so the address is stored and the call succeeds without
    // reaching the launcher.
    EXPECT_TRUE(app.openUrl("https://example.com/store"));
    EXPECT_EQ(app.lastOpenedUrl(), "https://example.com/store");
    EXPECT_EQ(launches, 0);
}

TEST(ApplicationUrl, FailedLaunchIsReported) {
    Application app{fs::path()};
    app.setLaunchBrowser(true);
    app.setLauncher([](const std::vector<std::string>&) { return false; });
    // The address itself is fine, so the false can only come from the launcher's result being
    // passed on.
    EXPECT_FALSE(app.openUrl("https://example.com"));
}

// The real launcher, with a stand-in "xdg-open" first on PATH that writes down what it was given.
TEST(ApplicationUrl, SpawnedBrowserReceivesTheExactAddress) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const fs::path script = dir.path() / "xdg-open";
    const fs::path out = dir.path() / "args";
    {
        // The inner block closes the stream, so the script is complete on disk before anything
        // tries to run it.
        std::ofstream s(script);
        // The script writes the argument count and a newline, then the first argument with no
        // newline after it. It works in a temporary file and renames that at the end, so the wait
        // loop below cannot find a half-written result.
        s << "#!/bin/sh\n"
             "printf '%s\\n' \"$#\" > \"$0.tmp\"\n"
             "printf '%s' \"$1\" >> \"$0.tmp\"\n"
             "mv \"$0.tmp\" \""
          << out.string() << "\"\n";
    }
    // Without the execute bit the PATH search would not run this file.
    fs::permissions(script, fs::perms::owner_all);
    const std::string path = dir.path().string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    ScopedEnv env("PATH", path.c_str());

    Application app{fs::path()};
    app.setLaunchBrowser(true);
    ASSERT_TRUE(app.openUrl(kHostileUrl));
    // openUrl does not wait for the program it starts, so the result is polled for up to 20
    // seconds. The steady clock keeps the limit right if the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(out) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(out)) << "the stand-in browser never ran";
    // The leading "1" proves the address was not split at its space or semicolon; the rest proves
    // that nothing in it was expanded or escaped.
    EXPECT_EQ(readFile(out), "1\n" + kHostileUrl);
}

TEST(ApplicationUrl, MissingProgramIsAnErrorNotACrash) {
    LogCapture logs;
    EXPECT_FALSE(spawnDetached({"pinball-no-such-program-here"}));
    EXPECT_FALSE(spawnDetached({}));
    // Two calls fail but one line is logged: the missing program is reported by name, the empty
    // argument list is refused silently.
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("pinball-no-such-program-here"), std::string::npos);
}

// One interface of a fake getifaddrs list.
struct FakeInterface {
    const char* name;
    unsigned flags;
    int family;  // AF_INET, AF_INET6, or 0 for no address
    const char* address;
};

class FakeInterfaceList {
public:
    // Both vectors get their final size before the loop, so the pointers stored between their
    // elements stay valid. They point into this object, so head() may be used only while the list
    // lives.
    explicit FakeInterfaceList(std::vector<FakeInterface> list) : nodes_(list.size()), addrs_(list.size()) {
        for (size_t i = 0; i < list.size(); ++i) {
            ifaddrs& n = nodes_[i];
            // Clearing the node leaves ifa_addr null, and a family of 0 keeps it so. The code
            // under test has to cope with that null.
            n = {};
            n.ifa_name = const_cast<char*>(list[i].name);
            n.ifa_flags = list[i].flags;
            // Three entries link as 0, 1, 2, null; the null ends the walk.
            n.ifa_next = i + 1 < list.size() ? &nodes_[i + 1] : nullptr;
            // sockaddr_storage is big enough and suitably aligned for both address families.
            sockaddr_storage& a = addrs_[i];
            a = {};
            if (list[i].family == AF_INET) {
                auto* in = reinterpret_cast<sockaddr_in*>(&a);
                in->sin_family = AF_INET;
                inet_pton(AF_INET, list[i].address, &in->sin_addr);
                n.ifa_addr = reinterpret_cast<sockaddr*>(&a);
            } else if (list[i].family == AF_INET6) {
                auto* in6 = reinterpret_cast<sockaddr_in6*>(&a);
                in6->sin6_family = AF_INET6;
                inet_pton(AF_INET6, list[i].address, &in6->sin6_addr);
                n.ifa_addr = reinterpret_cast<sockaddr*>(&a);
            }
        }
    }
    // An empty vector's data() need not be null, so the empty list is answered explicitly.
    const ifaddrs* head() const { return nodes_.empty() ? nullptr : nodes_.data(); }

private:
    std::vector<ifaddrs> nodes_;
    std::vector<sockaddr_storage> addrs_;
};

TEST(ApplicationReachability, NeedsARunningNonLoopbackInterfaceWithARoutableAddress) {
    // Both flags are needed: IFF_UP alone means enabled but without a working link, as in the
    // "cable unplugged" case.
    constexpr unsigned up = IFF_UP | IFF_RUNNING;
    const FakeInterface lo4{"lo", up | IFF_LOOPBACK, AF_INET, "127.0.0.1"};
    const FakeInterface lo6{"lo", up | IFF_LOOPBACK, AF_INET6, "::1"};
    struct Case {
        const char* name;
        std::vector<FakeInterface> list;
        Reachability expected;
    };
    // The refused cases mostly differ from "wired IPv4" in one property, such as a flag or the
    // address range. The last case puts a dead interface before a good one, so the search must not
    // stop at the first non-loopback entry.
    const Case cases[] = {
        {"no interfaces", {}, Reachability::NotReachable},
        {"loopback only", {lo4, lo6}, Reachability::NotReachable},
        {"wired IPv4", {lo4, {"eth0", up, AF_INET, "192.168.1.20"}}, Reachability::ViaLocalAreaNetwork},
        {"global IPv6 only", {lo6, {"wlan0", up, AF_INET6, "2001:db8::5"}}, Reachability::ViaLocalAreaNetwork},
        {"cable unplugged", {lo4, {"eth0", IFF_UP, AF_INET, "192.168.1.20"}}, Reachability::NotReachable},
        {"interface down", {lo4, {"eth0", 0, AF_INET, "10.0.0.2"}}, Reachability::NotReachable},
        {"link-local IPv4", {lo4, {"eth0", up, AF_INET, "169.254.3.4"}}, Reachability::NotReachable},
        {"link-local IPv6", {lo6, {"eth0", up, AF_INET6, "fe80::1"}}, Reachability::NotReachable},
        {"no address (packet entry)", {lo4, {"eth0", up, 0, nullptr}}, Reachability::NotReachable},
        {"loopback flag on a normal address", {{"tun", up | IFF_LOOPBACK, AF_INET, "10.1.1.1"}},
         Reachability::NotReachable},
        {"second interface counts", {lo4, {"eth0", 0, AF_INET, "10.0.0.2"}, {"wlan0", up, AF_INET, "10.0.0.3"}},
         Reachability::ViaLocalAreaNetwork},
    };
    for (const Case& c : cases) {
        FakeInterfaceList list(c.list);
        EXPECT_EQ(Application::reachabilityOf(list.head()), c.expected) << c.name;
    }
}

TEST(ApplicationReachability, LiveCheckAnswersWithoutErrors) {
    LogCapture logs;
    Application app{fs::path()};
    const Reachability r = app.internetReachability();
    // The answer depends on the machine running the test, so both values pass; what is really
    // checked is that nothing was logged.
    EXPECT_TRUE(r == Reachability::NotReachable || r == Reachability::ViaLocalAreaNetwork);
    EXPECT_TRUE(logs.lines().empty());
}

TEST(ApplicationLog, LinesGoToPinballLogInTheDataFolder) {
    TempDir dir;
    // The "data" folder does not exist yet, so it has to be created by the time the log file is
    // open.
    Application app(dir.path() / "data");
    ASSERT_TRUE(app.openLogFile());
    EXPECT_EQ(app.logFilePath(), dir.path() / "data" / "pinball.log");
    log::setStderr(false);
    log::warning("test", "Ramp SOund Start");
    log::setStderr(true);
    // The log target is shared by the whole process. Letting go of the file here keeps later tests
    // from writing into a folder that is about to be removed.
    log::setFile("");
    const std::string text = readFile(app.logFilePath());
    EXPECT_NE(text.find("[warning] test: Ramp SOund Start\n"), std::string::npos) << text;
    // Each line starts with its UTC time.
    const size_t line = text.find("[warning] test:");
    // Guards the subtraction below: a smaller position would wrap around.
    ASSERT_GE(line, 21u);
    // This fits a stamp of the form YYYY-MM-DDTHH:MM:SSZ, 20 characters, and one space: the Z sits
    // 2 before the tag and the year starts 21 before it.
    EXPECT_EQ(text[line - 2], 'Z');
    EXPECT_EQ(text.substr(line - 21, 2), "20");
}

TEST(ApplicationLog, LargeLogIsKeptAsItsPreviousCopy) {
    TempDir dir;
    const fs::path logFile = dir.path() / "pinball.log";
    const std::string old(3u << 20, 'o');
    // The temporary stream closes at the end of the statement, so all 3,145,728 bytes are in the
    // file before the application opens it.
    std::ofstream(logFile, std::ios::binary) << old;
    Application app(dir.path());
    ASSERT_TRUE(app.openLogFile());
    log::info("test", "after rotation");
    log::setFile("");
    // An equal size shows the old log was moved whole; the small new file shows that writing
    // started afresh.
    EXPECT_EQ(fs::file_size(dir.path() / "pinball.log.1"), old.size());
    EXPECT_LT(fs::file_size(logFile), 1000u);
    EXPECT_NE(readFile(logFile).find("after rotation"), std::string::npos);
}

TEST(ApplicationLog, NoDataFolderOrAnUnopenableFileMeansStderrOnly) {
    EXPECT_FALSE(Application{fs::path()}.openLogFile());
    TempDir dir;
    // A folder with the log's name makes opening fail whatever rights the test runs with.
    fs::create_directory(dir.path() / "pinball.log");
    Application app(dir.path());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(app.openLogFile());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find((dir.path() / "pinball.log").string()), std::string::npos) << err;
    log::setFile("");
}

TEST(ApplicationDataDir, FollowsTheXdgRules) {
    struct Case {
        // Null means the variable is unset for the case, which ScopedEnv does for both variables.
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // Only an absolute XDG_DATA_HOME counts; unset, empty and relative values fall back to HOME.
    // With neither, the result is a folder relative to the working directory.
    const Case cases[] = {
        {"/srv/data", "/home/p", "/srv/data/pinball"},
        {nullptr, "/home/p", "/home/p/.local/share/pinball"},
        {"", "/home/p", "/home/p/.local/share/pinball"},
        {"relative/dir", "/home/p", "/home/p/.local/share/pinball"},
        {nullptr, nullptr, ".pinball"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        // The null checks matter because streaming a null char pointer is undefined.
        EXPECT_EQ(defaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
