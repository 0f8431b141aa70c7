// Runs the real `pinball` binary headless on fixture scenes.
#include <gtest/gtest.h>

#include "support/program_run.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testing_support::fixturePath;
using testing_support::ProgramRun;

ProgramRun run(const std::string& args) { return testing_support::runProgram(args); }
std::string fixture(const std::string& name) { return fixturePath(name); }

TEST(Program, HeadlessFixtureRunPrintsEventsAndRepeats) {
    const std::string args = "--headless --scene-file " + fixture("app_probe.json") + " --seconds 5 --events --seed 7";
    const ProgramRun a = run(args);
    ASSERT_EQ(a.status, 0) << a.out;
    const auto& events = a.events;
    ASSERT_FALSE(events.empty()) << a.out;

    std::vector<nlohmann::json> ball;
    int markers = 0;
    for (const auto& e : events) {
        if (e["event"] != "probe") continue;
        if (e["probe"] == "Marker") {
            ++markers;
            EXPECT_EQ(e["position"], nlohmann::json::array({1.0, 2.0, 3.0}));
        } else if (e["probe"] == "Ball") {
            ball.push_back(e["position"]);
        }
    }
    EXPECT_EQ(markers, 5);  // at 0, 1, 2, 3 and 4 seconds; the run ends at 5
    ASSERT_EQ(ball.size(), 5u);
    // The ball lands on the slope and rolls down it, towards -z.
    EXPECT_LT(ball[1][1].get<double>(), 2.0);
    EXPECT_LT(ball[3][2].get<double>(), ball[1][2].get<double>());
    const auto& last = events.back();
    EXPECT_EQ(last["event"], "run_end");
    EXPECT_EQ(last["frames"], 300);
    EXPECT_EQ(last["scene"], "AppProbe");

    // The closing summary counts the run; only its wall-clock time may differ.
    EXPECT_EQ(a.summary["frames"], 300);
    EXPECT_EQ(a.summary["sim_seconds"], 5.0);
    EXPECT_EQ(a.summary["games"], 0);
    EXPECT_EQ(a.out.substr(a.out.rfind("{\"summary\"")).back(), '\n') << "the summary is the last line";
    const ProgramRun b = run(args);
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(a.repeatable(), b.repeatable());
}

TEST(Program, FrameLimitStopsTheRun) {
    const ProgramRun r = run("--headless --scene-file " + fixture("app_probe.json") + " --frames 12 --events");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.events.back()["frames"], 12);
    EXPECT_EQ(r.summary["frames"], 12);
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
        // Checked before anything is opened: nothing here may throw, hang or run as if empty.
        {"--headless --scene 3", "--scene 3: no scene has that build index (0 to 2)"},
        {"--headless --scene-file /tmp/" + std::string(300, 'n') + ".json", "File name too long"},
        {"--headless --scene-file " + fs::temp_directory_path().string(), "a folder, not a file"},
        {"--headless --scene-file /dev/zero", "--scene-file /dev/zero: cannot read it (not a regular file)"},
        {"--headless --script /dev/zero --scene-file " + fixture("app_probe.json"), "--script /dev/zero"},
        {"--headless --script " + fs::temp_directory_path().string() + " --scene-file " + fixture("app_probe.json"),
         "a folder, not a file"},
        {"--headless --data-dir " + fixture("app_probe.json") + " --scene-file " + fixture("app_probe.json"),
         "--data-dir " + fixture("app_probe.json") + ": cannot use it as the data folder"},
        {"--headless --data-dir /tmp/" + std::string(300, 'd') + " --scene-file " + fixture("app_probe.json"),
         "File name too long"},
        {"--screenshot /nonexistent/dir/shot.png --scene-file " + fixture("app_probe.json"),
         "--screenshot /nonexistent/dir/shot.png: cannot write it"},
        {"--screenshot " + fs::temp_directory_path().string() + " --scene-file " + fixture("app_probe.json"),
         "a folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const ProgramRun r = run(c.args + " --frames 1");
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find(c.fragment), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("pinball: "), std::string::npos) << r.out;
    }
}

// What the settings store says at start-up reaches the log file too: the log
// is open before the store.
TEST(Program, SettingsStoreMessagesAtStartReachTheLogFile) {
    const fs::path dir = fs::temp_directory_path() / ("pinball-logfirst-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    { std::ofstream(dir / "settings.sqlite") << "not a database at all, just some words on a page"; }
    const ProgramRun r = run("--headless --data-dir " + dir.string() + " --scene-file " + fixture("app_probe.json") +
                             " --frames 1");
    EXPECT_EQ(r.status, 0) << r.out;
    std::ifstream in(dir / "pinball.log");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("is not a valid settings store"), std::string::npos) << log;
    fs::remove_all(dir);
}

// A picture the program wrote with --screenshot (RGBA, top row first).
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return rgba.data() + 4 * (y * width + x); }
};

// Runs a fixture in a window and reads its last frame back; empty when that failed.
Picture screenshot(const std::string& scene, int frames, const std::string& size, std::string& output) {
    const fs::path png = fs::temp_directory_path() / ("pinball-shot-" + std::to_string(::getpid()) + ".png");
    const ProgramRun r = run("--scene-file " + fixture(scene) + " --frames " + std::to_string(frames) + " --size " +
                             size + " --screenshot " + png.string());
    output = r.out;
    Picture p;
    int n = 0;
    unsigned char* pixels = r.status == 0 ? stbi_load(png.string().c_str(), &p.width, &p.height, &n, 4) : nullptr;
    if (pixels) p.rgba.assign(pixels, pixels + 4 * p.width * p.height);
    stbi_image_free(pixels);
    fs::remove(png);
    return p;
}

TEST(Program, ScreenshotHoldsTheLastFrameDrawn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    std::string out;
    const Picture p = screenshot("app_probe.json", 30, "320x200", out);
    ASSERT_FALSE(p.rgba.empty()) << out;
    EXPECT_EQ(p.width, 320);
    EXPECT_EQ(p.height, 200);
    // With or without a sound card the sound libraries print nothing of their
    // own: a missing card is our one "playing silently" line.
    EXPECT_EQ(out.find("ALSA lib"), std::string::npos) << out;
    EXPECT_EQ(out.find("AL lib"), std::string::npos) << out;
    // The corner shows the camera's background colour, the middle the blue slope.
    EXPECT_NEAR(p.at(0, 0)[0], 0x10, 8);
    EXPECT_NEAR(p.at(0, 0)[2], 0x30, 8);
    const unsigned char* mid = p.at(160, 150);
    EXPECT_GT(mid[2], mid[0] + 60);
}

// A lit and an unlit lamp, a ball, a dot-matrix display line and a button,
// seen from above by an orthographic camera (83.3 pixels per unit at 800x500).
TEST(Program, ScreenshotShowsLampsDisplayAndButton) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    std::string out;
    const Picture p = screenshot("render_lamps.json", 10, "800x500", out);
    ASSERT_FALSE(p.rgba.empty()) << out;
    ASSERT_EQ(p.width, 800);
    ASSERT_EQ(p.height, 500);
    auto px = [&](int x, int y) { return p.at(x, y); };  // y from the top
    auto meanLuma = [&](int cx, int cy) {
        double sum = 0.0;
        for (int y = cy - 10; y <= cy + 10; ++y)
            for (int x = cx - 10; x <= cx + 10; ++x) sum += 0.3 * px(x, y)[0] + 0.59 * px(x, y)[1] + 0.11 * px(x, y)[2];
        return sum / (21.0 * 21.0);
    };
    auto amberDots = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = px(x, y);
                if (p[0] > 150 && p[0] > p[1] + 30 && p[2] < 110) ++count;
            }
        return count;
    };
    EXPECT_GT(meanLuma(233, 250), 2.0 * meanLuma(567, 250)) << "the lit lamp outshines the unlit one";
    EXPECT_GT(amberDots(220, 25, 580, 65), 300) << "the display line lights its dots";
    EXPECT_EQ(amberDots(220, 120, 580, 200), 0) << "and nothing lights where there is no display";
    const unsigned char* button = px(300, 450);
    EXPECT_GT(button[2], button[0] + 80) << "the button shows its blue image";
    const unsigned char* ball = px(400, 333);
    EXPECT_GT(ball[0], 120) << "the ball is there, lit";
}

TEST(Program, HelpListsTheOptions) {
    const ProgramRun r = run("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--headless", "--scene-file", "--script", "--seed", "--events", "--screenshot"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace
