/*
 * Passes sign-in, achievement, score and screen requests on to the engine's games-services client.
 * onStart configures and activates the client, then signs the user in and logs the outcome. The
 * static operations take the client as an argument, so code such as LeaderboardSystem::Validate
 * can post a score without this component; the F_ methods call them with the engine's own client.
 */
#include "leaderboards/play_games_script.h"

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/games/games_services.h"
#include "platform/log.h"

namespace leaderboards {

PLATFORM_REGISTER(PlayGamesScript) {
    // The ops are registered without the F_ prefix, so they are called as "SignIn" and not
    // "F_SignIn".
    b.op("SignIn", &PlayGamesScript::F_SignIn);
    b.op("ShowAchievementsUI", &PlayGamesScript::F_ShowAchievementsUI);
    b.op("ShowLeaderboardsUI", &PlayGamesScript::F_ShowLeaderboardsUI);
}

void PlayGamesScript::onStart() {
    platform::GamesServices& client = engine().games();
    client.initialize(platform::GamesServices::Configuration{});
    client.activate();
    // client refers to the engine's own object and not to a local, so the callback can use it
    // after onStart has returned.
    client.authenticate([&client](bool ok) {
        if (!ok) {
            platform::log::info("games", "Authentication failed");
            return;
        }
        platform::log::info("games", "Authentication successful");
        platform::log::info("games", "Username: " + client.userName() + "\nUser ID: " + client.userId() +
                                         "\nIsUnderage: " + (client.underage() ? "True" : "False"));
    });
}

void PlayGamesScript::SignIn(platform::GamesServices& client) { client.authenticate({}); }

void PlayGamesScript::UnlockAchievement(platform::GamesServices& client, std::string_view id) {
    // Progress is a percentage, so 100.0 completes the achievement in one call.
    client.reportProgress(id, 100.0, {});
}

void PlayGamesScript::IncrementAchievement(platform::GamesServices& client, std::string_view id, int steps) {
    client.incrementAchievement(id, steps, {});
}

void PlayGamesScript::AddScoreToLeaderboard(platform::GamesServices& client, std::string_view id, int64_t score) {
    client.reportScore(score, id, {});
}

void PlayGamesScript::ShowAchievementsUI(platform::GamesServices& client) { client.showAchievementsUI(); }

void PlayGamesScript::ShowLeaderboardsUI(platform::GamesServices& client) {
    client.showLeaderboardUI(GPGSIds::leaderboard_pirate_ranking, platform::GamesServices::TimeSpan::AllTime);
}

void PlayGamesScript::F_SignIn() { SignIn(engine().games()); }
void PlayGamesScript::F_ShowAchievementsUI() { ShowAchievementsUI(engine().games()); }
void PlayGamesScript::F_ShowLeaderboardsUI() { ShowLeaderboardsUI(engine().games()); }

}  // namespace leaderboards
