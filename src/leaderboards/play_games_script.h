// The bridge to the platform games service: one leaderboard of final scores
// and two achievements for the size of the coin wallet. This build talks to a
// local client that keeps unlocked achievements in the settings store
// ("Achievement_<id>" = 1) and logs every report.
#pragma once

#include <string>
#include <string_view>

#include "platform/behaviour.h"

namespace platform {
class SettingsStore;
}

namespace leaderboards {

// Identifiers issued by the games service for this game.
struct GPGSIds {
    static constexpr const char* leaderboard_pirate_ranking = "CgkIlocalpb0EAIQAw";
    static constexpr const char* achievement_ritch_man = "CgkIlocalpb0EAIQAQ";
    static constexpr const char* achievement_real_treasure = "CgkIlocalpb0EAIQAg";
};

// The local games-services client: progress of 100 % or more unlocks.
class LocalGamesClient {
public:
    explicit LocalGamesClient(platform::SettingsStore& store) : store_(store) {}
    static std::string achievementKey(std::string_view id) { return "Achievement_" + std::string(id); }
    void reportProgress(std::string_view achievementId, double percent);
    bool isUnlocked(std::string_view achievementId) const;

private:
    platform::SettingsStore& store_;
};

class PlayGamesScript : public platform::Behaviour {
    PLATFORM_CLASS(PlayGamesScript)
public:
    // Shared: usable without an instance, given the store the client keeps its state in.
    static void UnlockAchievement(platform::SettingsStore& store, std::string_view id);
};

}  // namespace leaderboards
