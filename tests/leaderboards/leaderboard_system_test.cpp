// The local name-entry leaderboard: the letter wheel, the stored records, the
// list with its colour tags and display limit, and stored texts that are not
// whole records.
#include <gtest/gtest.h>

#include "leaderboards/leaderboard_system.h"
#include "leaderboards/play_games_script.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/games/games_services.h"
#include "platform/settings_store.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "support/log_capture.h"
#include "table/manager_game.h"

namespace {

using leaderboards::LeaderboardSystem;
using leaderboards::PlayerScoreCompare;

// One LeaderboardSystem wired to five wheel cells and its list labels, with a frame already run so
// that it has started. The observer keeps `this`, so a Board must stay where it was built. The raw
// pointers refer to components added through the engine's world.
struct Board {
    platform::Engine engine;
    LeaderboardSystem* lb = nullptr;
    std::vector<platform::Text*> cells;
    platform::Text* name = nullptr;
    platform::Text *title = nullptr, *pos = nullptr, *names = nullptr, *scores = nullptr, *loop = nullptr;
    std::vector<nlohmann::json> events;

    explicit Board(bool withManager = false, int managerScore = 0) {
        // The scene name becomes part of the storage key: "Table1" gives "Table1_Lead", the key
        // the tests read and write.
        engine.app().setActiveSceneName("Table1");
        engine.events().setObserver([this](const nlohmann::json& e) { events.push_back(e); });
        platform::World& w = engine.world();
        w.beginCreationBatch();
        // Without a manager the score comes from the stored "CurrentScore" instead.
        if (withManager) w.createObject("Manager_Game")->addComponent<table::Manager_Game>()->player_Score = managerScore;
        platform::SceneObject* o = w.createObject("LeaderboardSystem");
        lb = o->addComponent<LeaderboardSystem>();
        // Six characters for five cells, so one is out of sight at each position. The empty fourth
        // entry stands for a space.
        lb->arrChara = {"A", "B", "C", "", "-", "Z"};
        auto label = [&](const char* n) { return w.createObject(n, o)->addComponent<platform::Text>(); };
        for (int i = 0; i < 5; ++i) {
            cells.push_back(label("cell"));
            lb->txt_Center.push_back(cells.back());
        }
        // The selected letter is the one at cmpt + OffsetLetter, here the middle cell: with cmpt 0
        // that is index 2, "C".
        lb->OffsetLetter = 2;
        lb->txt_PlayerName = name = label("name");
        lb->txt_OnLeaderboard_LCD_Name = title = label("title");
        lb->txt_OnLeaderboard_Position = pos = label("pos");
        lb->txt_OnLeaderboard_Name = names = label("names");
        lb->txt_OnLeaderboard_Score = scores = label("scores");
        lb->txt_OnLeaderboard_Loop = loop = label("loop");
        lb->TableName = "Skull Cove";
        w.endCreationBatch();
        engine.runFrame(1.0f / 60.0f);
    }
    platform::SettingsStore& store() { return engine.settings(); }
    // The cells joined from left to right, with an empty cell written as "_" so that its place can
    // be seen.
    std::string wheel() const {
        std::string s;
        for (auto* c : cells) s += c->text.empty() ? "_" : c->text;
        return s;
    }
};

// cmpt is the index of the character in the first cell, and the cells after it follow round the
// end of the list. At cmpt 5 they show indexes 5, 0, 1, 2, 3, which reads "ZABC_".
TEST(LeaderboardSystem, LetterWheelTurnsAndWraps) {
    Board b;
    EXPECT_EQ(b.lb->cmpt, 0);
    EXPECT_EQ(b.wheel(), "ABC_-");
    EXPECT_EQ(b.lb->selectedCharacter(), "C");
    b.lb->Display_Last_Letter();  // from 0 to the last character
    EXPECT_EQ(b.lb->cmpt, 5);
    EXPECT_EQ(b.wheel(), "ZABC_");
    // Two steps on from 5: the first wraps to 0, the second reaches 1, where index 1 + 2 = 3 is
    // the empty entry.
    b.lb->Display_Next_Letter();
    b.lb->Display_Next_Letter();
    EXPECT_EQ(b.lb->cmpt, 1);
    EXPECT_EQ(b.lb->selectedCharacter(), " ");  // the empty entry is a space
}

// A start of -1 wraps to index 2 of three characters. No labels are wired here, so starting must
// also work without them, and the name still begins as "-".
TEST(LeaderboardSystem, NegativeStartIsTheLastCharacter) {
    platform::Engine engine;
    auto* lb = engine.world().createObject("lb")->addComponent<LeaderboardSystem>();
    lb->arrChara = {"A", "B", "C"};
    lb->StartChara = -1;
    engine.runFrame(0.01f);
    EXPECT_EQ(lb->cmpt, 2);
    EXPECT_EQ(lb->PlayerName(), "-");
}

TEST(LeaderboardSystem, AddAndRemoveLetters) {
    Board b;
    EXPECT_EQ(b.name->text, "-");
    b.lb->AddLetter();  // "-" is replaced, not appended to
    EXPECT_EQ(b.name->text, "C");
    // Seven presses in all with the one above; the last two are ignored.
    for (int i = 0; i < 6; ++i) b.lb->AddLetter();
    EXPECT_EQ(b.name->text, "CCCCC");  // five letters at most
    b.lb->SupprLetter();
    EXPECT_EQ(b.name->text, "CCCC");
    for (int i = 0; i < 3; ++i) b.lb->SupprLetter();
    EXPECT_EQ(b.name->text, "C");
    // Removing the last letter brings back the "-" placeholder instead of an empty name, and
    // removing once more leaves it alone.
    b.lb->SupprLetter();
    EXPECT_EQ(b.name->text, "-");
    b.lb->SupprLetter();
    EXPECT_EQ(b.name->text, "-");
    b.lb->Display_Next_Letter();  // selects the space
    b.lb->AddLetter();
    EXPECT_EQ(b.name->text, " ");
}

// A stored record is name, score, an empty field and the ranking score, each followed by a comma.
// Validate adds one to the end of the text on each call, without looking for an equal record
// already there.
TEST(LeaderboardSystem, ValidateAppendsEachTimeAndPostsToTheGamesService) {
    Board b(true, 4200);
    b.store().setInt("CurrentScore", 4200);
    b.store().setString("Table1_Lead", "A,5,,5,");
    b.lb->AddLetter();
    b.lb->Validate();
    b.lb->Validate();
    EXPECT_EQ(b.store().getString("Table1_Lead"), "A,5,,5,C,4200,,4200,C,4200,,4200,");
    EXPECT_EQ(b.lb->score2, 4200);
    // Counter is static, so its value outlives this Board and is seen by the next one.
    EXPECT_EQ(LeaderboardSystem::Counter, 4200);
    platform::GamesServices& games = b.engine.games();
    EXPECT_EQ(games.bestScore(leaderboards::GPGSIds::leaderboard_pirate_ranking), 4200);
    // Both calls post, although the second does not raise the best score.
    EXPECT_EQ(games.scoresPosted(), 2);
    ASSERT_FALSE(b.events.empty());
    EXPECT_EQ(b.events.back()["event"], "leaderboard_validated");
    EXPECT_EQ(b.events.back()["name"], "C");
    // The list on screen waits for UpdateLeaderboard.
    EXPECT_EQ(b.names->text, "");
}

TEST(LeaderboardSystem, UntouchedNameIsStoredAsADash) {
    Board b;
    b.store().setInt("CurrentScore", 7);
    b.lb->Validate();
    // The placeholder is not turned into an empty name: the record reads back as a player called
    // "-".
    EXPECT_EQ(b.store().getString("Table1_Lead"), "-,7,,7,");
    EXPECT_EQ(LeaderboardSystem::Counter, 7);  // no game manager: the stored score
}

// Sixty records are stored worst first, with scores 10 to 600. The fifty best are P60 down to P11,
// so P10, in place 51, is the first one left out.
TEST(LeaderboardSystem, ListShowsTheBestFiftyAndKeepsEveryRecord) {
    Board b;
    std::string stored;
    for (int i = 1; i <= 60; ++i) stored += "P" + std::to_string(i) + "," + std::to_string(i * 10) + ",," + std::to_string(i * 10) + ",";
    b.store().setString("Table1_Lead", stored);
    b.lb->UpdateLeaderboard();
    EXPECT_EQ(b.title->text, "Skull Cove");
    // Each listed row opens its own colour tag, so counting the tags counts the rows.
    auto lines = [](const std::string& t) {
        size_t n = 0;
        for (size_t at = t.find("<color=#FFFFFFFF>"); at != std::string::npos; at = t.find("<color=#FFFFFFFF>", at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(lines(b.names->text), 50u);
    // rfind with position 0 tests only the start of the text, so this checks the order of the
    // first two rows.
    EXPECT_EQ(b.names->text.rfind("<color=#FFFFFFFF>P60\n</color><color=#FFFFFFFF>P59\n</color>", 0), 0u);
    EXPECT_NE(b.names->text.find("<color=#FFFFFFFF>P11\n</color>"), std::string::npos);
    EXPECT_EQ(b.names->text.find("P10\n"), std::string::npos);
    EXPECT_EQ(b.pos->text.rfind("<color=#FFFFFFFF>1\n</color><color=#FFFFFFFF>2\n</color>", 0), 0u);
    EXPECT_EQ(b.scores->text.rfind("<color=#FFFFFFFF>600\n</color>", 0), 0u);
    // The third field is empty in these records, but its column still gets a line break per row,
    // which keeps the columns level with each other.
    EXPECT_EQ(b.loop->text.rfind("<color=#FFFFFFFF>\n</color>", 0), 0u);
    // The limit of fifty applies to the display alone; the ten records beyond it stay in the
    // store.
    EXPECT_EQ(b.store().getString("Table1_Lead"), stored);
    EXPECT_EQ(PlayerScoreCompare::parse(stored).size(), 60u);
}

// The old column texts must go even when there is no record to replace them, or a stale list would
// stay on screen.
TEST(LeaderboardSystem, EmptyStoreListsNothingAndClearsTheColumns) {
    Board b;
    b.names->text = "old";
    b.pos->text = "old";
    b.lb->UpdateLeaderboard();
    EXPECT_EQ(b.names->text, "");
    EXPECT_EQ(b.pos->text, "");
    EXPECT_EQ(b.scores->text, "");
}

// Each text is listed first, then a new score is validated on top of it. The list must hold just
// the readable records, and the store must end up well formed.
TEST(LeaderboardSystem, MalformedStoredTextsNeverCrashAndKeepWhatWasThere) {
    struct Case {
        const char* stored;
        std::vector<std::string> listed;  // names, best first
    };
    // The ranking field decides whether a record counts. ",,,1," has a ranking of 1 and is listed
    // with an empty name, while ",,,," has none and is dropped. 99999999999 is above 2147483647,
    // the largest 32-bit int, so that record is dropped and B is still read.
    const Case cases[] = {
        {"A,5,,5,B,3,,3,", {"A", "B"}},
        {"A,5,,5,B,3", {"A"}},                 // an unfinished record at the end
        {"A,5,,x,B,3,,3,", {"B"}},             // a ranking field that is not a number
        {"A,5,,99999999999,B,3,,3,", {"B"}},   // beyond an int
        {",,,,", {}},
        {",,,1,", {""}},
        {"no commas at all", {}},
        {"A,5,,5,,,,,,,,,", {"A"}},
        {"\xff\xfe,1,,1,", {"\xff\xfe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        testing_support::LogCapture quiet;
        Board b;
        b.store().setString("Table1_Lead", c.stored);
        b.lb->UpdateLeaderboard();
        std::vector<std::string> listed;
        // The names are taken from the event, where the first element of each entry is the name,
        // and not from the coloured label text.
        for (const auto& e : b.events)
            if (e["event"] == "leaderboard_shown")
                for (const auto& entry : e["entries"]) listed.push_back(entry[0]);
        EXPECT_EQ(listed, c.listed);
        b.store().setInt("CurrentScore", 1);
        b.lb->Validate();
        const std::string after = b.store().getString("Table1_Lead");
        EXPECT_TRUE(PlayerScoreCompare::wellFormed(after)) << after;
        // parse keeps the stored order, so the new record is the last one. No letter was entered,
        // hence the name "-".
        EXPECT_EQ(PlayerScoreCompare::parse(after).back().name, "-");
        // When the stored text was malformed, the original is kept unchanged under a second key; a
        // well-formed text must not create that key.
        if (!PlayerScoreCompare::wellFormed(c.stored)) EXPECT_EQ(b.store().getString("Table1_Lead_Damaged"), c.stored);
        else EXPECT_FALSE(b.store().hasKey("Table1_Lead_Damaged"));
    }
}

// The text form has to survive a round trip: seed and stored write it, parse reads it, and rank
// sorts what was read.
TEST(PlayerScoreCompare, SeedAndRecordForm) {
    EXPECT_EQ(PlayerScoreCompare::seed({"A", "B"}, {5, 3}), "A,5,,5,B,3,,3,");
    // Lists of different lengths stop at the shorter one: B has no score and gets no record.
    EXPECT_EQ(PlayerScoreCompare::seed({"A", "B"}, {5}), "A,5,,5,");
    // The comma separates fields, so one inside a name is dropped on writing; left in, it would
    // shift the fields after it.
    EXPECT_EQ((PlayerScoreCompare{"X,Y", "1", "", 1}.stored()), "XY,1,,1,");
    std::vector<PlayerScoreCompare> r = PlayerScoreCompare::parse("A,1,,1,B,3,,3,C,1,,1,");
    PlayerScoreCompare::rank(r);
    EXPECT_EQ(r[0].name, "B");
    EXPECT_EQ(r[1].name, "A");  // equal scores keep their stored order
    EXPECT_EQ(r[2].name, "C");
}

// Adding the PlayGamesScript component and running one frame signs the player in. The remaining
// calls are static and take the service as an argument.
TEST(GamesServiceBridge, SignInScoresAchievementsAndScreens) {
    platform::Engine engine;
    testing_support::LogCapture quiet;
    std::vector<std::string> info;
    // Lines are gathered as "tag: message". The order matters below: the success line has to come
    // before the user details.
    platform::log::setObserver(
        [](platform::LogLevel, std::string_view tag, std::string_view m, void* u) {
            static_cast<std::vector<std::string>*>(u)->push_back(std::string(tag) + ": " + std::string(m));
        },
        &info);
    engine.world().createObject("PlayGames")->addComponent<leaderboards::PlayGamesScript>();
    engine.runFrame(0.01f);
    // The observer holds a raw pointer to the local `info`, so it is removed before that vector
    // goes away.
    platform::log::setObserver(nullptr, nullptr);
    platform::GamesServices& g = engine.games();
    EXPECT_TRUE(g.authenticated());
    ASSERT_GE(info.size(), 2u);
    EXPECT_EQ(info[0], "games: Authentication successful");
    EXPECT_EQ(info[1], "games: Username: " + g.userName() + "\nUser ID: " + g.userId() + "\nIsUnderage: False");
    EXPECT_EQ(g.userId().rfind("local-", 0), 0u);

    using leaderboards::GPGSIds;
    using leaderboards::PlayGamesScript;
    PlayGamesScript::AddScoreToLeaderboard(g, GPGSIds::leaderboard_pirate_ranking, 5000000000LL);
    PlayGamesScript::AddScoreToLeaderboard(g, GPGSIds::leaderboard_pirate_ranking, 10);
    EXPECT_EQ(g.bestScore(GPGSIds::leaderboard_pirate_ranking), 5000000000LL);  // 64-bit, the best kept
    PlayGamesScript::IncrementAchievement(g, GPGSIds::achievement_ritch_man, 3);
    PlayGamesScript::IncrementAchievement(g, GPGSIds::achievement_ritch_man, 2);
    // Increments add up, 3 + 2 = 5, and leave the other achievement locked.
    EXPECT_EQ(g.achievementSteps(GPGSIds::achievement_ritch_man), 5);
    EXPECT_FALSE(g.isUnlocked(GPGSIds::achievement_real_treasure));
    PlayGamesScript::UnlockAchievement(g, GPGSIds::achievement_real_treasure);
    EXPECT_TRUE(g.isUnlocked(GPGSIds::achievement_real_treasure));
    PlayGamesScript::ShowLeaderboardsUI(g);
    EXPECT_EQ(g.screen(), platform::GamesServices::Screen::Leaderboard);
    EXPECT_EQ(g.screenLeaderboard(), GPGSIds::leaderboard_pirate_ranking);
    PlayGamesScript::ShowAchievementsUI(g);
    EXPECT_EQ(g.screen(), platform::GamesServices::Screen::Achievements);
    // A damaged stored best reads as none and is replaced by the next score.
    engine.settings().setString(std::string("LeaderboardBest_") + GPGSIds::leaderboard_pirate_ranking, "12x");
    // The leading digits are not rescued as 12: the whole text has to be a number.
    EXPECT_EQ(g.bestScore(GPGSIds::leaderboard_pirate_ranking), std::nullopt);
    PlayGamesScript::AddScoreToLeaderboard(g, GPGSIds::leaderboard_pirate_ranking, 3);
    // 3 wins although 5000000000 was posted earlier, so the best is compared with the stored value
    // and not with a remembered one.
    EXPECT_EQ(g.bestScore(GPGSIds::leaderboard_pirate_ranking), 3);
}

}  // namespace
