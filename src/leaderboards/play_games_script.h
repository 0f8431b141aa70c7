// The bridge to the games service: one leaderboard of final scores and two
// achievements for the size of the coin wallet. It signs the local user in
// before its first frame; its shared operations work without an instance, given
// the engine's games-services client. Every result but the sign-in is ignored.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/behaviour.h"

namespace platform {
class GamesServices;
}

namespace leaderboards {

// Identifiers issued by the games service for this game.
struct GPGSIds {
    static constexpr const char* leaderboard_pirate_ranking = "CgkIlocalpb0EAIQAw";
    static constexpr const char* achievement_ritch_man = "CgkIlocalpb0EAIQAQ";
    static constexpr const char* achievement_real_treasure = "CgkIlocalpb0EAIQAg";
};

class PlayGamesScript : public platform::Behaviour {
    PLATFORM_CLASS(PlayGamesScript)
public:
    void onStart() override;

    // Shared operations.
    static void SignIn(platform::GamesServices& client);
    static void UnlockAchievement(platform::GamesServices& client, std::string_view id);
    static void IncrementAchievement(platform::GamesServices& client, std::string_view id, int steps);
    static void AddScoreToLeaderboard(platform::GamesServices& client, std::string_view id, int64_t score);
    static void ShowAchievementsUI(platform::GamesServices& client);
    static void ShowLeaderboardsUI(platform::GamesServices& client);

    // The same for buttons, on this engine's client.
    void F_SignIn();
    void F_ShowAchievementsUI();
    void F_ShowLeaderboardsUI();
};

}  // namespace leaderboards
