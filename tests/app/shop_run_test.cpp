// Coins and adverts played through the `pinball` binary: power-ups bought
// with a stored wallet reach the table, and a finished advert opens a table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/settings_store.h"
#include "support/program_run.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Every test gives the program a private data folder and talks to it in two ways: through the
// settings store, opened here before or after a run, and through the JSON events a run prints.
// Runs on the same DataDir share that store, so coins written between two runs are spent by the
// next one. Each event stream is boiled down to short strings and compared as a whole list, which
// checks order and absence as well as presence.
struct DataDir {
    explicit DataDir(const char* tag)
        : dir(fs::temp_directory_path() / (std::string("pinball-") + tag + "-" + std::to_string(::getpid()))) {
        // The path depends only on the tag and the process id, so a folder left by an earlier
        // process with the same id is emptied first.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    ~DataDir() { fs::remove_all(dir); }
    testing_support::ProgramRun run(const std::string& args) const {
        return testing_support::runCommand(std::string(PINBALL_BINARY) + " --data-dir " + (dir / "data").string() +
                                           " " + args + " 2>&1");
    }
    fs::path store() const { return dir / "data" / "settings.sqlite"; }
    fs::path dir;
};

TEST(ShopRun, PowerUpsBoughtInTheFrontEndStartTheNextGame) {
    DataDir d("shop");
    // A first run makes the store; the wallet is then filled as the tables would.
    ASSERT_EQ(d.run("--headless --frames 2").status, 0);
    { platform::SettingsStore(d.store()).setInt("Coins", 70); }
    const auto r = d.run("--headless --events --seconds 7 --script " + testing_support::fixturePath("shop_tour.script"));
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<std::string> told;
    int balls = -1;
    for (const json& e : r.events) {
        const std::string type = e["event"];
        if (type == "purchase" || type == "purchase_refused")
            told.push_back(type + " " + e["item"].get<std::string>() + " " + std::to_string(e["coins"].get<int>()));
        else if (type == "scene_loaded") told.push_back("scene " + e["scene"].get<std::string>());
        else if (type == "game_start") balls = e["balls"];
    }
    // The number is the wallet after the attempt: 70 - 25 = 45, 45 - 25 = 20, 20 - 20 = 0. The
    // refused item leaves it at 0.
    EXPECT_EQ(told, (std::vector<std::string>{"purchase Extraball 45", "purchase Extraball 20",
                                              "purchase Kickback 0", "purchase_refused Ballsaver 0", "scene Table1"}))
        << r.out;
    // The table's own balls and the two bought; the game takes them when it starts.
    std::ofstream(d.dir / "coin.script") << "0.5 click btn_InsertCoin\n";
    // This run uses the same store, so it also shows that the first game used up the bought balls:
    // any still stored would raise this count too and break the difference of two.
    const auto plain = d.run("--headless --events --scene 1 --seconds 2 --script " + (d.dir / "coin.script").string());
    int plainBalls = -1;
    for (const json& e : plain.events)
        if (e["event"] == "game_start") plainBalls = e["balls"];
    // Needed before the comparison: with no game_start here, plainBalls stays -1 and a first game
    // of 1 ball would match -1 + 2.
    ASSERT_GT(plainBalls, 0) << plain.out;
    EXPECT_EQ(balls, plainBalls + 2) << r.out;
    platform::SettingsStore store(d.store());
    EXPECT_EQ(store.getInt("Coins"), 0);
    EXPECT_EQ(store.getInt("Extraball"), 0);
}

TEST(ShopRun, AFinishedAdvertUnlocksTheSecondTableAndASkippedOneDoesNot) {
    for (const char* result : {"finished", "skipped"}) {
        SCOPED_TRACE(result);
        // Made inside the loop so the table unlocked and the coins earned by the finished advert
        // cannot reach the skipped case.
        DataDir d("advert");
        const auto r = d.run(std::string("--headless --events --seconds 4 --advert-seconds 1 --advert-result ") +
                             result + " --script " + testing_support::fixturePath("advert_unlock.script"));
        ASSERT_EQ(r.status, 0) << r.out;
        std::vector<std::string> told;
        for (const json& e : r.events) {
            const std::string type = e["event"];
            if (type == "carousel")
                told.push_back("carousel " + std::to_string(e["table"].get<int>()) +
                               (e["unlocked"].get<bool>() ? " open" : " locked"));
            else if (type == "advert_shown" || type == "reward") told.push_back(type);
            else if (type == "advert_result") told.push_back("advert " + e["result"].get<std::string>());
        }
        const bool finished = std::string(result) == "finished";
        // The locked table is visited, the advert runs, then the carousel goes to table 0 and back
        // to table 1, whose second entry shows whether the unlock took hold.
        std::vector<std::string> want{"carousel 1 locked", "advert_shown", "advert " + std::string(result)};
        if (finished) want.push_back("reward");
        want.push_back("carousel 0 open");
        want.push_back(finished ? "carousel 1 open" : "carousel 1 locked");
        EXPECT_EQ(told, want) << r.out;
        platform::SettingsStore store(d.store());
        EXPECT_EQ(store.getInt("Coins"), finished ? 25 : 0);
    }
}

}  // namespace
