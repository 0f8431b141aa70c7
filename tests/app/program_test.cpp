// Runs the real `pinball` binary headless on fixture scenes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string out;  // stdout and stderr together
};

RunResult run(const std::string& args) {
    const fs::path data = fs::temp_directory_path() / ("pinball-program-test-" + std::to_string(::getpid()));
    const std::string cmd =
        std::string(PINBALL_BINARY) + " --data-dir " + data.string() + " " + args + " 2>&1";
    RunResult r;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(cmd.c_str(), "r"), ::pclose);
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe.get())) > 0) r.out.append(buf.data(), n);
    const int raw = ::pclose(pipe.release());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string fixture(const std::string& name) { return std::string(PINBALL_FIXTURES_DIR) + "/" + name; }

std::vector<nlohmann::json> eventLines(const std::string& out) {
    std::vector<nlohmann::json> events;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() == '{') events.push_back(nlohmann::json::parse(line));
    return events;
}

TEST(Program, HeadlessFixtureRunPrintsEventsAndRepeats) {
    const std::string args = "--headless --scene-file " + fixture("app_probe.json") + " --seconds 5 --events --seed 7";
    const RunResult a = run(args);
    ASSERT_EQ(a.status, 0) << a.out;
    const auto events = eventLines(a.out);
    ASSERT_FALSE(events.empty()) << a.out;

    int probes = 0;
    for (const auto& e : events)
        if (e["event"] == "probe") {
            ++probes;
            EXPECT_EQ(e["position"], nlohmann::json::array({1.0, 2.0, 3.0}));
        }
    EXPECT_EQ(probes, 5);  // at 0, 1, 2, 3 and 4 seconds; the run ends at 5
    const auto& last = events.back();
    EXPECT_EQ(last["event"], "run_end");
    EXPECT_EQ(last["frames"], 300);
    EXPECT_EQ(last["scene"], "AppProbe");

    const RunResult b = run(args);
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(a.out, b.out);
}

TEST(Program, FrameLimitStopsTheRun) {
    const RunResult r = run("--headless --scene-file " + fixture("app_probe.json") + " --frames 12 --events");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(eventLines(r.out).back()["frames"], 12);
}

struct FailCase {
    std::string args;
    std::string fragment;  // the one message names the culprit
};

TEST(Program, BadInvocationsGiveOneMessageAndStatusTwo) {
    const std::vector<FailCase> cases = {
        {"--headless --bogus", "--bogus"},
        {"--headless --scene-file /nonexistent/scene.json", "/nonexistent/scene.json"},
        {"--headless --scene-file " + fixture("app_broken.json"), "/objects/0/components/0/intervall"},
        {"--headless --script /nonexistent/input.txt --scene-file " + fixture("app_probe.json"), "/nonexistent/input.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r = run(c.args + " --frames 1");
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find(c.fragment), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("pinball: "), std::string::npos) << r.out;
    }
}

TEST(Program, HelpListsTheOptions) {
    const RunResult r = run("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--headless", "--scene-file", "--script", "--seed", "--events", "--screenshot"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace
