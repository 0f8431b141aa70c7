// The games service's two screens shown as in-game panels.
#include <gtest/gtest.h>

#include "leaderboards/games_service_screens.h"
#include "leaderboards/play_games_script.h"
#include "platform/engine.h"
#include "platform/games/games_services.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace {

using leaderboards::GPGSIds;
using leaderboards::PlayGamesScript;

// Requests go to the games service, and the panels are checked after the next frame, so the test
// covers the whole path from a request to what is on screen.
TEST(GamesServiceScreens, ScreensOpenOnRequestShowTheServiceAndClose) {
    platform::Engine engine;
    platform::World& w = engine.world();
    // The component is added before its panels and labels exist, so its fields are filled in
    // afterwards, inside one batch and ahead of the first frame.
    w.beginCreationBatch();
    platform::SceneObject* root = w.createObject("Screens");
    auto* screens = root->addComponent<leaderboards::GamesServiceScreens>();
    platform::SceneObject* awards = w.createObject("Awards", root);
    platform::SceneObject* ranking = w.createObject("Ranking", root);
    screens->achievementsPanel = awards;
    screens->leaderboardPanel = ranking;
    screens->txt_Achievements = w.createObject("AwardsText", awards)->addComponent<platform::Text>();
    screens->txt_Leaderboard = w.createObject("RankingText", ranking)->addComponent<platform::Text>();
    w.endCreationBatch();
    engine.runFrame(0.01f);
    EXPECT_FALSE(awards->activeSelf());
    EXPECT_FALSE(ranking->activeSelf());

    platform::GamesServices& g = engine.games();
    PlayGamesScript::ShowLeaderboardsUI(g);
    engine.runFrame(0.01f);
    EXPECT_TRUE(ranking->activeSelf());
    EXPECT_FALSE(awards->activeSelf());
    // With no score posted the panel shows a line saying so rather than an empty list.
    EXPECT_EQ(screens->txt_Leaderboard->text, "No score yet\n");

    screens->Close();
    engine.runFrame(0.01f);
    EXPECT_FALSE(ranking->activeSelf());

    // Posted while the panel is closed, so the next opening has to build its text anew.
    PlayGamesScript::AddScoreToLeaderboard(g, GPGSIds::leaderboard_pirate_ranking, 12345);
    PlayGamesScript::ShowLeaderboardsUI(g);
    engine.runFrame(0.01f);
    EXPECT_EQ(screens->txt_Leaderboard->text, "1. " + g.userName() + "  12345\n");

    PlayGamesScript::UnlockAchievement(g, GPGSIds::achievement_ritch_man);
    // The ranking panel is still open here, so opening the awards must also hide it.
    PlayGamesScript::ShowAchievementsUI(g);
    engine.runFrame(0.01f);
    EXPECT_TRUE(awards->activeSelf());
    EXPECT_FALSE(ranking->activeSelf());
    const std::string& text = screens->txt_Achievements->text;
    EXPECT_NE(text.find("UNLOCKED</color>  Rich man"), std::string::npos) << text;
    // The search is case-sensitive, so the "UNLOCKED" of the other row cannot satisfy it.
    EXPECT_NE(text.find("locked</color>  Real treasure"), std::string::npos) << text;
}

}  // namespace
