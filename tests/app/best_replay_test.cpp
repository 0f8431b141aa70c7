// The best game of a table: only a higher score takes the kept one's place,
// and a kept file that cannot be read is moved aside, not lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/best_replay.h"

namespace {

namespace fs = std::filesystem;

// Runs app::BestReplay on real files in a temporary directory and checks which game the file holds
// after each offer. The replay texts differ only in the score on their last line, so comparing the
// whole file shows which offer was kept. The directory carries the process id and is cleared
// before and after each test.
std::string replayWithScore(int score) {
    return "0 replay 1\n0 program pinball 0.1\n0 scene scenes/table1.json\n0 table ab\n0 seed 1\n"
           "0.1 frame 0.1\n0.1 end 1 " + std::to_string(score) + "\n";
}

std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class BestReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pinball-best-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        file = app::bestReplayPath(dir, "scenes/table1.json");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, file;
};

TEST_F(BestReplayTest, OnlyAHigherScoreReplacesTheKeptGame) {
    EXPECT_EQ(file, dir / "replays" / "table1.replay");
    std::string error;
    {
        app::BestReplay best(file);
        EXPECT_FALSE(best.hasGame());
        EXPECT_TRUE(best.offer(500, replayWithScore(500), error)) << error;
        // The text says 499 although the offered score is 500, so a tie that wrongly replaced the
        // file would show up in the comparison with the 500 text below.
        EXPECT_FALSE(best.offer(500, replayWithScore(499), error)) << "a tie keeps the first";
        EXPECT_TRUE(error.empty());
    }
    app::BestReplay again(file);  // the next run reads the kept score back
    ASSERT_TRUE(again.hasGame());
    EXPECT_EQ(again.score(), 500);
    EXPECT_FALSE(again.offer(120, replayWithScore(120), error));
    EXPECT_EQ(read(file), replayWithScore(500));
    EXPECT_TRUE(again.offer(900, replayWithScore(900), error));
    EXPECT_EQ(read(file), replayWithScore(900));
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(BestReplayTest, AnUnreadableKeptGameIsMovedAside) {
    fs::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // BestReplay opens the file.
    std::ofstream(file) << "0 replay 9\nnot ours\n";
    app::BestReplay best(file);
    EXPECT_FALSE(best.hasGame());
    std::string error;
    ASSERT_TRUE(best.offer(10, replayWithScore(10), error)) << error;
    // The ending of the new name is not fixed here, so the directory is searched by prefix. The
    // fresh table1.replay lacks that prefix and is not counted.
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with("table1.replay.unreadable-")) {
            ++aside;
            EXPECT_EQ(read(entry.path()), "0 replay 9\nnot ours\n");
        }
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(read(file), replayWithScore(10));
}

}  // namespace
