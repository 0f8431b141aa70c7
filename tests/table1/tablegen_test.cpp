// The table generator: the committed table files are exactly what it writes
// today, and nothing the table asks for is missing from the game.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/files.h"

#ifdef PINBALL_TABLEGEN

namespace {

namespace fs = std::filesystem;

using testing_support::readFile;

TEST(TableGen, CommittedFilesAreWhatTheGeneratorWrites) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder, and `remove_all` clears anything an earlier process with the same id left
    // there.
    const fs::path out = fs::temp_directory_path() / ("pinball-tablegen-test-" + std::to_string(::getpid()));
    fs::remove_all(out);
    // `2>&1` folds the error stream into the pipe, so `log` holds both streams and can explain a
    // failed run.
    const std::string cmd = std::string(PINBALL_TABLEGEN) + " " + out.string() + " 2>&1";
    std::string log;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(cmd.c_str(), "r"), ::pclose);
    ASSERT_TRUE(pipe);
    std::array<char, 4096> buf{};
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), pipe.get())) > 0;) log.append(buf.data(), n);
    // `release()` takes the pipe from the `unique_ptr`, which would otherwise close it a second
    // time. The exit status comes from this `pclose`, after the loop has read to the end of the
    // output.
    const int raw = ::pclose(pipe.release());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << log;
    EXPECT_EQ(log.find("left out"), std::string::npos) << log;
    std::vector<std::string> files = {"scenes/table1.json", "scenes/frontend.json", "templates/ball.json",
                                      "textures/table1_playfield.png"};
    for (const char* folder : {"templates", "animations"})
        for (const auto& entry : fs::directory_iterator(out / folder))
            if (entry.path().filename().string().rfind("dmd_", 0) == 0)
                files.push_back(std::string(folder) + "/" + entry.path().filename().string());
    EXPECT_GE(files.size(), 3u + 2 * 6);  // every display animation: its template and its state machine
    for (const std::string& file : files) {
        const std::string fresh = readFile(out / file);
        EXPECT_FALSE(fresh.empty()) << file;
        // Compared with `==` inside `EXPECT_TRUE`, so a mismatch prints the file name and not two
        // whole files, one of which is a PNG.
        EXPECT_TRUE(fresh == readFile(fs::path(PINBALL_ASSETS_DIR) / file))
            << file << " differs from the generator's output: run build/tablegen and commit";
    }
    fs::remove_all(out);
}

}  // namespace

#endif
