// The games-services client: a local service of our own. The local user is
// signed in on this machine; achievements and leaderboard scores are kept in the
// settings store, and the service's two screens are requests that an in-game
// panel shows. Callbacks run at once, on the calling (main) thread.
//
// Stored keys: "Achievement_<id>" = 1 once unlocked, "AchievementSteps_<id>" the
// steps added so far, "LeaderboardBest_<id>" the best score (decimal text, 64-bit),
// "GamesUserId" the local user's id, made from the name at the first sign-in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SettingsStore;

class GamesServices {
public:
    struct Configuration {};  // every option at its default
    enum class TimeSpan { AllTime };
    enum class Screen { None, Achievements, Leaderboard };
    using Done = std::function<void(bool)>;

    explicit GamesServices(SettingsStore& store) : store_(store) {}

    void initialize(const Configuration&) { initialized_ = true; }
    void activate() { active_ = true; }
    bool initialized() const { return initialized_; }
    bool active() const { return active_; }

    // Signs the local user in (always succeeds once initialised).
    void authenticate(const Done& done);
    bool authenticated() const { return authenticated_; }
    // The local user: $USER (else "Player"), a stored id, never under age.
    std::string userName() const;
    std::string userId() const;
    bool underage() const { return false; }

    // Progress of 100 or more unlocks the achievement.
    void reportProgress(std::string_view achievementId, double percent, const Done& done);
    void incrementAchievement(std::string_view achievementId, int steps, const Done& done);
    // Keeps the best score posted to each leaderboard.
    void reportScore(int64_t score, std::string_view leaderboardId, const Done& done);

    void showAchievementsUI();
    void showLeaderboardUI(std::string_view leaderboardId, TimeSpan span);
    Screen screen() const { return screen_; }
    const std::string& screenLeaderboard() const { return screenLeaderboard_; }
    void closeScreen() { screen_ = Screen::None; }

    // What the service keeps.
    bool isUnlocked(std::string_view achievementId) const;
    int achievementSteps(std::string_view achievementId) const;
    std::optional<int64_t> bestScore(std::string_view leaderboardId) const;
    int scoresPosted() const { return scoresPosted_; }

private:
    SettingsStore& store_;
    bool initialized_ = false;
    bool active_ = false;
    bool authenticated_ = false;
    int scoresPosted_ = 0;
    Screen screen_ = Screen::None;
    std::string screenLeaderboard_;
};

}  // namespace platform
