// The web high-score list through the engine's web requests, against servers on
// this machine: the score server on a free port, a refusing port and a listener
// that never answers.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/web_requests.h"
#include "web_fixture.h"

namespace {

using leaderboards::Highscore;
using leaderboards::Highscores;
using leaderboards::WebLeaderboardSettings;
using web_fixture::AllLogLines;
using web_fixture::configFor;
using web_fixture::testCodes;
using web_fixture::WebPanel;

// Gives each test its own score server on a free port and records the log from start to end.
// TearDown then searches that log for the private code, so a leak anywhere in a test fails it.
// Panels are locals of the test bodies, so they are gone before the server stops.
class WebLeaderboard : public ::testing::Test {
protected:
    void SetUp() override {
        // The scores are held in memory, so no test sees the entries of another.
        server = std::make_unique<scoreserver::ScoreServer>(":memory:", testCodes());
        port = server->start();
        // A fatal failure here makes gtest skip the test body.
        ASSERT_GT(port, 0);
    }
    void TearDown() override {
        // The secret never reaches a log line or an event line.
        for (const std::string& l : logs.lines()) EXPECT_EQ(l.find(testCodes().privateCode), std::string::npos) << l;
        server->stop();
    }
    // Puts a score on the server through its add address without involving a panel. It has its own
    // WebRequests, which must be polled by hand for the result to appear; 500 rounds of 5 ms allow
    // about 2.5 seconds. A failed ASSERT leaves only this helper, not the calling test.
    void addDirect(const std::string& name, int score) {
        platform::WebRequests web;
        platform::WebRequest r = web.get("http://127.0.0.1:" + std::to_string(port) + "/lb/" + testCodes().privateCode +
                                         "/add/" + platform::WebRequests::escape(name) + "/" + std::to_string(score));
        for (int i = 0; i < 500 && !r.isDone(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            web.poll();
        }
        ASSERT_TRUE(r.isDone());
        ASSERT_EQ(r.error(), "");
    }
    // Covers what the log check in TearDown does not: the event lines and the label texts of a
    // panel.
    static void expectNoSecretIn(const WebPanel& panel) {
        for (const auto& e : panel.events) EXPECT_EQ(e.dump().find(testCodes().privateCode), std::string::npos);
        for (const std::string& t : panel.texts()) EXPECT_EQ(t.find(testCodes().privateCode), std::string::npos);
    }

    // Declared before the server, so it is destroyed after it and can still take its last log
    // lines.
    AllLogLines logs;
    std::unique_ptr<scoreserver::ScoreServer> server;
    int port = 0;
};

TEST_F(WebLeaderboard, PanelShowsPlaceholdersThenTheList) {
    addDirect("ANNA", 120);
    addDirect("BOB", 80);
    WebPanel panel(configFor(port));
    // One frame starts the download and fills the labels with their placeholders.
    panel.engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(panel.texts(), (std::vector<std::string>{"1. Pobieram...", "2. Pobieram...", "3. Pobieram...",
                                                      "4. Pobieram...", "5. Pobieram..."}));
    ASSERT_TRUE(panel.runUntil([&] { return panel.downloads() == 1; }));
    // Labels beyond the end of the list keep their rank number but lose the placeholder.
    EXPECT_EQ(panel.texts(), (std::vector<std::string>{"1. ANNA - 120", "2. BOB - 80", "3. ", "4. ", "5. "}));
    EXPECT_TRUE(logs.contains("web: ANNA: 120"));
    expectNoSecretIn(panel);
}

TEST_F(WebLeaderboard, NamesFromTheServerShowAsSentNotAsMarkup) {
    addDirect("<color=#FF0000FF>RED</color>", 90);
    WebPanel panel(configFor(port));
    ASSERT_TRUE(panel.runUntil([&] { return panel.downloads() == 1; }));
    EXPECT_EQ(panel.texts()[0], "1. <color=#FF0000FF>RED</color> - 90");
    // plainText() gives the characters left once markup has been read. The tags are still in it,
    // so they were treated as letters of the name.
    EXPECT_EQ(panel.labels[0]->runs().plainText(), "1. <color=#FF0000FF>RED</color> - 90");
}

TEST_F(WebLeaderboard, UploadIsFollowedAtOnceByADownload) {
    WebPanel panel(configFor(port));
    ASSERT_TRUE(panel.runUntil([&] { return panel.downloads() == 1; }));
    // The first list is empty, so what shows later can only come from the upload.
    EXPECT_EQ(panel.texts()[0], "1. ");
    const double uploadedAt = panel.engine.time().time;
    // A name with spaces and "/" travels escaped and comes back whole.
    Highscores::AddNewHighscore("JO B/2", 350);
    ASSERT_TRUE(panel.runUntil([&] { return panel.downloads() == 2; }));
    EXPECT_TRUE(logs.contains("web: Upload Successful"));
    EXPECT_EQ(panel.texts()[0], "1. JO B/2 - 350");
    // Long before the 30-second refresh.
    EXPECT_LT(panel.engine.time().time - uploadedAt, 5.0);
    // The list held by the component matches the label, with the name back in its unescaped form.
    EXPECT_EQ(panel.highscores->highscoresList, (std::vector<Highscore>{{"JO B/2", 350}}));
    expectNoSecretIn(panel);
}

TEST_F(WebLeaderboard, AddAddressEscapesTheName) {
    WebPanel panel(configFor(port));
    const std::string a = panel.highscores->addAddress("A B/C", 7);
    // The space becomes %20 and the slash %2F. A bare slash would split the name into two parts of
    // the path and move the score out of its place.
    EXPECT_NE(a.find("/add/A%20B%2FC/7"), std::string::npos) << "escaped name";
    EXPECT_EQ(panel.highscores->listAddress(),
              "http://127.0.0.1:" + std::to_string(port) + "/lb/" + testCodes().publicCode + "/pipe/");
}

// Eight scores from 10 to 80 meet three labels. The labels show the best three, while the
// component keeps the full list.
TEST_F(WebLeaderboard, ListLongerThanThePanelShowsOnlyItsLabels) {
    for (int i = 1; i <= 8; ++i) addDirect("P" + std::to_string(i), i * 10);
    WebPanel panel(configFor(port), 3);
    ASSERT_TRUE(panel.runUntil([&] { return panel.downloads() == 1; }));
    EXPECT_EQ(panel.texts(), (std::vector<std::string>{"1. P8 - 80", "2. P7 - 70", "3. P6 - 60"}));
    EXPECT_EQ(panel.highscores->highscoresList.size(), 8u);
}

TEST_F(WebLeaderboard, RefreshesEveryThirtySeconds) {
    WebPanel panel(configFor(port));
    ASSERT_TRUE(panel.runUntil([&] { return panel.downloads() == 1; }));
    // Added after the first download, so it can appear only through a second one.
    addDirect("LATE", 5);
    // Up to 29 s of game time: still the first list.
    while (panel.engine.time().time < 29.0) panel.engine.runFrame(1.0f / 60.0f);
    // The loop above runs frames without sleeping, so 29 seconds of game time pass much faster
    // than on the clock. The refresh follows game time.
    EXPECT_EQ(panel.downloads(), 1);
    EXPECT_EQ(panel.texts()[0], "1. ");
    ASSERT_TRUE(panel.runUntil([&] { return panel.downloads() == 2; }));
    const double t = panel.events.back()["t"];
    EXPECT_GE(t, 30.0);
    // The two seconds above 30 leave room for the answer to arrive, since game time goes on while
    // the request is under way.
    EXPECT_LT(t, 32.0);
    EXPECT_EQ(panel.texts()[0], "1. LATE - 5");
}

// A port that refuses the connection and a server that refuses the codes must look the same from
// the panel: an error line for each request, with the placeholders and the empty list left as they
// were.
TEST_F(WebLeaderboard, RefusedRequestsLogTheirErrorAndChangeNothing) {
    struct Case {
        const char* what;
        int port;
        std::string publicCode, privateCode;
    };
    const int refusing = web_fixture::refusingPort();
    std::string wrongPublic = testCodes().publicCode, wrongPrivate = testCodes().privateCode;
    // Only the first character changes, and it always becomes a different one: "a" turns into "b",
    // anything else into "a". The length stays the same, so the settings are still accepted and
    // the refusal comes from the server.
    wrongPublic[0] = wrongPublic[0] == 'a' ? 'b' : 'a';
    wrongPrivate[0] = wrongPrivate[0] == 'a' ? 'b' : 'a';
    const Case cases[] = {{"nobody listens", refusing, testCodes().publicCode, testCodes().privateCode},
                          {"the server refuses the codes", port, wrongPublic, wrongPrivate}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::EngineConfig config = configFor(c.port);
        // Opening the stream empties the file configFor wrote, so these codes replace the good
        // ones. This has to happen before the panel is built.
        std::ofstream(config.dataDir / WebLeaderboardSettings::fileName)
            << "address = http://127.0.0.1:" << c.port << "\npublic_code = " << c.publicCode
            << "\nprivate_code = " << c.privateCode << "\n";
        WebPanel panel(config);
        // The log runs on across both cases. Without this mark the second case would be satisfied
        // by the error lines of the first.
        const size_t before = logs.lines().size();
        ASSERT_TRUE(panel.runUntil([&] { return logs.contains("web: Error Downloading: ", before); }));
        Highscores::AddNewHighscore("NEW", 1);
        ASSERT_TRUE(panel.runUntil([&] { return logs.contains("web: Error uploading: ", before); }));
        EXPECT_FALSE(logs.contains("Upload Successful", before));
        EXPECT_EQ(panel.texts()[0], "1. Pobieram...");
        EXPECT_TRUE(panel.highscores->highscoresList.empty());
        EXPECT_EQ(panel.downloads(), 0);
        // Needed besides the check in TearDown, which looks for the real private code and would
        // miss the altered one.
        for (size_t i = before; i < logs.lines().size(); ++i)
            EXPECT_EQ(logs.lines()[i].find(c.privateCode), std::string::npos) << logs.lines()[i];
        expectNoSecretIn(panel);
    }
}

TEST_F(WebLeaderboard, ServerThatNeverAnswersTimesOutWhileFramesKeepTheirPace) {
    // Declared before the panel, so the socket stays open until the panel and its requests are
    // gone.
    web_fixture::SilentServer silent;
    WebPanel panel(configFor(silent.port(), 1.0));
    // With the panel's own download, this makes two requests waiting on the same silent port.
    Highscores::AddNewHighscore("WAIT", 9);
    double slowest = 0;
    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    bool timedOut = false;
    // Eight seconds of real time is the limit for both one-second time-outs to be reported.
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(8)) {
        const auto f0 = std::chrono::steady_clock::now();
        panel.engine.runFrame(1.0f / 60.0f);
        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - f0).count());
        ++frames;
        if (logs.contains("web: Error Downloading: ") && logs.contains("web: Error uploading: ")) {
            timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(timedOut);
    // No frame waited on the network: a frame that did would last the whole one-second
    // time-out, and the time-out passed over many frames instead.
    EXPECT_LT(slowest, 1.0);
    // With a 5 ms sleep after each frame, one second holds at most about 200 frames, so 20 leaves
    // a wide margin on a slow machine.
    EXPECT_GT(frames, 20);
    bool timeoutText = false;
    // An error line alone could come from another failure; this one has to name the time-out.
    for (const std::string& l : logs.lines())
        if (l.rfind("web: Error Downloading: ", 0) == 0 && l.find("timed out") != std::string::npos) timeoutText = true;
    EXPECT_TRUE(timeoutText);
    EXPECT_EQ(panel.texts()[0], "1. Pobieram...");
    EXPECT_TRUE(panel.highscores->highscoresList.empty());
    EXPECT_FALSE(logs.contains("Upload Successful"));
    expectNoSecretIn(panel);
}

TEST_F(WebLeaderboard, PanelGoingAwayCancelsItsRequests) {
    web_fixture::SilentServer silent;
    // The 30-second time-out is far longer than the test, so the requests cannot end by timing out
    // while it runs.
    WebPanel panel(configFor(silent.port(), 30.0));
    Highscores::AddNewHighscore("GONE", 3);
    for (int i = 0; i < 10; ++i) panel.engine.runFrame(1.0f / 60.0f);
    // The panel's download and the upload of "GONE".
    EXPECT_EQ(panel.engine.web().inFlight(), 2u);
    panel.engine.world().destroy(panel.object);
    panel.engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(Highscores::instance, nullptr);
    // Waits about one second at most for the cancelled requests to leave, running frames so that
    // the engine can clear them.
    for (int i = 0; i < 200 && panel.engine.web().inFlight() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        panel.engine.runFrame(1.0f / 60.0f);
    }
    EXPECT_EQ(panel.engine.web().inFlight(), 0u);
    // Nothing is left to call back; an upload without a list does nothing.
    Highscores::AddNewHighscore("AFTER", 4);
    panel.engine.runFrame(1.0f / 60.0f);
}

TEST_F(WebLeaderboard, WithoutAnAddressThePanelSaysSo) {
    // The last argument leaves out the settings file, so the panel starts with no address although
    // the server is running.
    WebPanel panel(configFor(port, 10.0, false));
    // The condition is never met, so this simply runs frames for 0.2 seconds, time enough for a
    // stray request to show.
    panel.runUntil([] { return false; }, 0.2);
    EXPECT_EQ(panel.texts()[0], std::string("1. ") + leaderboards::DisplayHighscores::notConfiguredText);
    EXPECT_EQ(panel.texts()[1], "2. ");
    // Being unconfigured must mean that no request is sent, not that one is sent and fails.
    EXPECT_EQ(server->requestsServed(), 0);
    Highscores::AddNewHighscore("X", 1);
    panel.engine.runFrame(1.0f / 60.0f);
    EXPECT_TRUE(logs.contains("Error uploading: the web high-score list is not configured"));
}

TEST_F(WebLeaderboard, ResponsesAreBoundedInSize) {
    // Forty names of at least seven letters come to 280 bytes or more, well over the limit of 100
    // set below.
    for (int i = 0; i < 40; ++i) addDirect("PLAYER" + std::to_string(i), i);
    platform::WebRequests web;
    platform::WebRequestOptions o;
    o.maxResponseBytes = 100;
    platform::WebRequest r =
        web.get("http://127.0.0.1:" + std::to_string(port) + "/lb/" + testCodes().publicCode + "/pipe/", o);
    for (int i = 0; i < 500 && !r.isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        web.poll();
    }
    ASSERT_TRUE(r.isDone());
    EXPECT_EQ(r.error(), "response larger than 100 bytes");
    // A response that is too large is dropped whole; no cut-off beginning is handed on.
    EXPECT_EQ(r.text(), "");
}

TEST(WebLeaderboardParsing, LinesAreReadAndMalformedOnesSkipped) {
    struct Case {
        const char* text;
        std::vector<Highscore> list;
    };
    // Only the first two fields of a line matter, and a carriage return at its end is ignored. The
    // score must be a whole int, so "12x", an empty score and 99999999999 drop their lines while
    // "OK|7" after them is still read. Negative scores and empty names are valid.
    const Case cases[] = {
        {"", {}},
        {"\n\n", {}},
        {"ANNA|120|0|0|date|1\nBOB|80\n", {{"ANNA", 120}, {"BOB", 80}}},
        {"A B|5\r\n\r\nC/D|-3\n", {{"A B", 5}, {"C/D", -3}}},
        {"NOSCORE\nBAD|x1\nHALF|12x\nEMPTY|\nBIG|99999999999\nOK|7", {{"OK", 7}}},
        {"|4\n", {{"", 4}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Highscores::parseList(c.text), c.list) << c.text;
}

TEST(WebLeaderboardSettingsFile, ReadsAndRefusesWithTheLineAndNeverTheCode) {
    const std::string priv(44, 'Q');
    const std::string pub = "0123456789abcdef01234567";
    struct Case {
        std::string text;
        bool configured;
        std::string problem;
    };
    const Case cases[] = {
        {"", false, ""},
        {"# none yet\n", false, ""},
        {"address = http://h:1/\npublic_code = " + pub + "\nprivate_code = " + priv + "\n", true, ""},
        {"address = ftp://h\npublic_code = " + pub + "\nprivate_code = " + priv + "\n", false, "f:1: address"},
        {"address = http://h/lb\n", false, "f:1: address"},
        {"address = http://h\npublic_code = " + pub + "\nprivate_code = " + priv + "X\n", false, "f:3: private_code"},
        {"address = http://h\npublic_code = ABC\nprivate_code = " + priv + "\n", false, "f:2: public_code"},
        {"address = http://h\n", false, "f: address needs both"},
        {"colour = red\n", false, "f:1: unknown key"},
        {"timeout_seconds = 0\n", false, "f:1: timeout_seconds"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const WebLeaderboardSettings s = WebLeaderboardSettings::parse(c.text, "f", problems);
        EXPECT_EQ(s.configured(), c.configured) << c.text;
        if (c.problem.empty()) EXPECT_TRUE(problems.empty()) << c.text;
        else {
            // Exactly one problem: a refused address does not also bring a complaint about the
            // codes.
            ASSERT_EQ(problems.size(), 1u) << c.text;
            EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
            // In the case with the extra "X" the refused value contains priv, so the message must
            // not quote it.
            EXPECT_EQ(problems[0].find(priv), std::string::npos);
        }
    }
}

TEST(WebRequestsText, EscapeAndMask) {
    // Letters, digits and - _ . ~ pass through; the other characters here become a percent sign
    // and two hex digits. "%" is escaped too, or it would be read as the start of an escape.
    EXPECT_EQ(platform::WebRequests::escape("A b/c-d_e.f~g%,|"), "A%20b%2Fc-d_e.f~g%25%2C%7C");
    EXPECT_EQ(platform::WebRequests::mask("http://h/lb/SECRET/add/SECRET", {"SECRET"}), "http://h/lb/***/add/***");
    // An empty secret matches at every position, so it has to be skipped for the text to come back
    // unchanged.
    EXPECT_EQ(platform::WebRequests::mask("nothing", {""}), "nothing");
    platform::WebRequests web;
    platform::WebRequestOptions o;
    o.secrets = {"SECRET"};
    // The scheme is refused, yet the error still waits for a poll like other results, and the
    // address quoted in it has its secret masked.
    platform::WebRequest r = web.get("ftp://h/lb/SECRET/add/x/1", o);
    EXPECT_FALSE(r.isDone());  // results show only at a poll
    web.poll();
    ASSERT_TRUE(r.isDone());
    EXPECT_EQ(r.error(), "not an http or https address: ftp://h/lb/***/add/x/1");
}

}  // namespace
