// The program tells the engine who it is: its data folder, log file and log
// level variable. A short headless run shows where its files land.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/settings_store.h"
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

// Without --data-dir the settings go to the XDG config folder and the log to the
// XDG data folder; --data-dir keeps both in the folder given.
TEST_F(ProgramIdentity, DataFolderHoldsThePinballLogAndTheConfigFolderTheSettings) {
    struct Case {
        std::string env, args;
        fs::path data, settings;
        bool debugLines;  // the level variable asked for them
    };
    const std::string xdg = "XDG_DATA_HOME=" + root.string() + " XDG_CONFIG_HOME=" + (root / "config").string();
    const Case cases[] = {
        {"PINBALL_LOG=debug " + xdg, "", root / "pinball", root / "config" / "pinball", true},
        {xdg, "--data-dir " + (root / "d").string(), root / "d", root / "d", false},
    };
    for (const Case& c : cases) {
        const testing_support::ProgramRun o = runWith(c.env, c.args);
        ASSERT_EQ(o.status, 0) << o.out;
        EXPECT_TRUE(fs::is_regular_file(c.settings / "settings.sqlite")) << c.env << " " << c.args;
        EXPECT_TRUE(fs::is_regular_file(c.data / "pinball.log")) << c.env << " " << c.args;
        const std::string logging = "[debug] app: logging to \"" + (c.data / "pinball.log").string() + "\"";
        EXPECT_EQ(o.out.find(logging) != std::string::npos, c.debugLines) << o.out;
    }
    EXPECT_FALSE(fs::exists(root / "pinball" / "settings.sqlite"));
}

// A store an older version kept in the data folder moves to the config folder with what it holds.
TEST_F(ProgramIdentity, AStoreInTheDataFolderMovesToTheConfigFolder) {
    fs::create_directories(root / "pinball");
    {
        platform::SettingsStore old(root / "pinball" / "settings.sqlite");
        old.setInt("Coins", 77);
    }
    const std::string xdg = "XDG_DATA_HOME=" + root.string() + " XDG_CONFIG_HOME=" + (root / "config").string();
    const testing_support::ProgramRun o = runWith(xdg, "");
    ASSERT_EQ(o.status, 0) << o.out;
    EXPECT_FALSE(fs::exists(root / "pinball" / "settings.sqlite"));
    platform::SettingsStore moved(root / "config" / "pinball" / "settings.sqlite");
    EXPECT_EQ(moved.getInt("Coins"), 77);
}

}  // namespace
