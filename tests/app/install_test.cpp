// The installed game: `cmake --install` into a scratch prefix puts the program,
// its assets, desktop entry, icon and metadata in their places; the program run
// from elsewhere finds its assets from where it lies (also after the prefix
// moves), keeps its log in the XDG data folder and its settings in the XDG
// config folder; the desktop entry and metadata pass the desktop's own checks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runCommand;

const std::string kAppId = "io.github.pinball_game.Pinball";

bool haveTool(const std::string& name) { return runCommand("command -v " + name + " >/dev/null 2>&1").status == 0; }

class Install : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("pinball-install-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "elsewhere");
    }
    void TearDown() override { fs::remove_all(root); }

    // The installed program run headless from another folder, with a home of its own.
    testing_support::ProgramRun runInstalled(const fs::path& prefix) {
        return runCommand("cd " + (root / "elsewhere").string() + " && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME=" +
                          (root / "home").string() + " PINBALL_LOG=debug " + (prefix / "bin" / "pinball").string() +
                          " --headless --scene 1 --autoplay --frames 120 2>&1");
    }
    fs::path root;
};

TEST_F(Install, TheInstalledGameRunsFromItsPrefixAndItsDesktopFilesValidate) {
    const fs::path build = fs::path(PINBALL_BINARY).parent_path();
    const fs::path prefix = root / "prefix";
    const auto installed = runCommand(std::string(PINBALL_CMAKE) + " --install " + build.string() + " --prefix " +
                                      prefix.string() + " 2>&1");
    ASSERT_EQ(installed.status, 0) << installed.out;

    const fs::path share = prefix / "share";
    const fs::path desktop = share / "applications" / (kAppId + ".desktop");
    const fs::path metainfo = share / "metainfo" / (kAppId + ".metainfo.xml");
    for (const fs::path& p : {prefix / "bin" / "pinball", share / "pinball" / "assets" / "scenes" / "table1.json",
                              share / "pinball" / "assets" / "input.json",
                              share / "pinball" / "generated-assets" / "manifest.json",
                              share / "pinball" / "generated-assets" / "fonts" / "ui_font.json", desktop, metainfo,
                              share / "icons" / "hicolor" / "256x256" / "apps" / (kAppId + ".png")})
        EXPECT_TRUE(fs::is_regular_file(p)) << p;
    std::ifstream entry(desktop);
    std::stringstream text;
    text << entry.rdbuf();
    EXPECT_NE(text.str().find("\nExec=pinball\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\nIcon=" + kAppId + "\n"), std::string::npos) << text.str();

    // No path of the source or build tree is compiled into the program's data. Source file names that
    // a Debug or sanitizer build keeps for its own reports (assert, UBSan) are not places the game looks.
    const fs::path rodata = root / "rodata.bin";
    const auto dump = runCommand("objcopy -O binary --only-section=.rodata " + (prefix / "bin" / "pinball").string() +
                                 " " + rodata.string() + " 2>&1");
    ASSERT_EQ(dump.status, 0) << dump.out;
    const auto paths = runCommand("strings " + rodata.string() + " | grep -F -e '" + std::string(PINBALL_SOURCE_DIR) +
                                  "' -e '" + build.string() + "' | grep -v -E '[.](cpp|h)$'");
    EXPECT_EQ(paths.out, "") << "build-tree paths in the installed program";

    const auto run = runInstalled(prefix);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("assets from " + (share / "pinball" / "assets").string()), std::string::npos) << run.out;
    EXPECT_TRUE(fs::is_regular_file(root / "home" / ".config" / "pinball" / "settings.sqlite"));
    EXPECT_TRUE(fs::is_regular_file(root / "home" / ".local" / "share" / "pinball" / "pinball.log"));
    EXPECT_FALSE(fs::exists(root / "elsewhere" / ".pinball")) << "nothing lands in the working folder";

    // The prefix moves whole: the game still finds what lies beside it.
    const fs::path moved = root / "moved";
    fs::rename(prefix, moved);
    const auto again = runInstalled(moved);
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_NE(again.out.find("assets from " + (moved / "share" / "pinball" / "assets").string()), std::string::npos)
        << again.out;

    if (!haveTool("desktop-file-validate") || !haveTool("appstreamcli"))
        GTEST_SKIP() << "desktop-file-utils and appstream are not installed (scripts/packages.txt lists them)";
    const fs::path movedShare = moved / "share";
    const auto entryCheck =
        runCommand("desktop-file-validate " + (movedShare / "applications" / (kAppId + ".desktop")).string() + " 2>&1");
    EXPECT_EQ(entryCheck.status, 0) << entryCheck.out;
    EXPECT_EQ(entryCheck.out, "") << "no warnings either";
    const auto metaCheck = runCommand("appstreamcli validate --no-net " +
                                      (movedShare / "metainfo" / (kAppId + ".metainfo.xml")).string() + " 2>&1");
    EXPECT_EQ(metaCheck.status, 0) << metaCheck.out;
}

}  // namespace
