/*
 * Records achievements in the settings store. UnlockAchievement can use a temporary client because
 * the unlocked state lives in the store, not in the client.
 */
#include "leaderboards/play_games_script.h"

#include "platform/class_builder.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace leaderboards {

void LocalGamesClient::reportProgress(std::string_view achievementId, double percent) {
    platform::log::info("games", "achievement " + std::string(achievementId) + " progress " + std::to_string(percent));
    // Lower progress is just logged; it does not clear an earlier unlock.
    if (percent >= 100.0) store_.setInt(achievementKey(achievementId), 1);
}

bool LocalGamesClient::isUnlocked(std::string_view achievementId) const {
    return store_.getInt(achievementKey(achievementId)) == 1;
}

PLATFORM_REGISTER(PlayGamesScript) {}

void PlayGamesScript::UnlockAchievement(platform::SettingsStore& store, std::string_view id) {
    LocalGamesClient(store).reportProgress(id, 100.0);
}

}  // namespace leaderboards
