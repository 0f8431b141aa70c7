// The program tells the engine who it is: its data folder, log file and log
// level variable. A short headless run shows where its files land.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

// Runs the program with `env` before it on the command line ("NAME=value ...").
testing_support::ProgramRun runWith(const std::string& env, const std::string& args) {
    return testing_support::runCommand(env + " " + PINBALL_BINARY + " --headless --frames 2 --scene-file " +
                                       testing_support::fixturePath("app_probe.json") + " " + args + " 2>&1");
}

class ProgramIdentity : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("pinball-identity-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(ProgramIdentity, DataFolderHoldsTheSettingsAndThePinballLog) {
    struct Case {
        std::string env, args;
        fs::path data;
        bool debugLines;  // the level variable asked for them
    };
    const Case cases[] = {
        {"PINBALL_LOG=debug XDG_DATA_HOME=" + root.string(), "", root / "pinball", true},
        {"XDG_DATA_HOME=" + root.string(), "--data-dir " + (root / "d").string(), root / "d", false},
    };
    for (const Case& c : cases) {
        const testing_support::ProgramRun o = runWith(c.env, c.args);
        ASSERT_EQ(o.status, 0) << o.out;
        EXPECT_TRUE(fs::is_regular_file(c.data / "settings.sqlite")) << c.env << " " << c.args;
        EXPECT_TRUE(fs::is_regular_file(c.data / "pinball.log")) << c.env << " " << c.args;
        const std::string logging = "[debug] app: logging to \"" + (c.data / "pinball.log").string() + "\"";
        EXPECT_EQ(o.out.find(logging) != std::string::npos, c.debugLines) << o.out;
    }
}

}  // namespace
