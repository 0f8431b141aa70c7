/*
 * Keeps a local player's sign-in, achievements and leaderboard bests in the settings store. The
 * report methods write under keys made of a prefix and the caller's id, and the query methods read
 * the same keys back, so progress outlives this object while the flags, the post counter and the
 * requested screen do not. A Done callback may be empty; otherwise it runs before the method
 * returns.
 */
#include "platform/games/games_services.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/settings_store.h"

namespace platform {

namespace {

std::string key(std::string_view prefix, std::string_view id) { return std::string(prefix) + std::string(id); }

}  // namespace

void GamesServices::authenticate(const Done& done) {
    authenticated_ = initialized_;
    if (authenticated_ && !store_.hasKey("GamesUserId")) {
        // Made from the user's name, so the same user on the same machine gets the same id
        // and runs with the same seed print the same lines.
        uint64_t n = 14695981039346656037ull;
        // 64-bit FNV-1a: xor the byte in, then multiply with unsigned wrap-around. Reading the
        // name as unsigned char keeps bytes above 127 from sign-extending into the upper bits.
        for (unsigned char c : userName()) n = (n ^ c) * 1099511628211ull;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(n));
        store_.setString("GamesUserId", std::string("local-") + hex);
    }
    if (done) done(authenticated_);
}

std::string GamesServices::userName() const {
    const char* user = std::getenv("USER");
    return user && *user ? std::string(user) : std::string("Player");
}

std::string GamesServices::userId() const { return store_.getString("GamesUserId"); }

void GamesServices::reportProgress(std::string_view achievementId, double percent, const Done& done) {
    if (percent >= 100.0) store_.setInt(key("Achievement_", achievementId), 1);
    if (done) done(true);
}

void GamesServices::incrementAchievement(std::string_view achievementId, int steps, const Done& done) {
    const bool ok = steps > 0;
    if (ok) {
        // Summed in 64 bits because the int sum could overflow: 2147483647 held plus 5 is
        // 2147483652 here and is stored as INT32_MAX.
        const long long total = static_cast<long long>(achievementSteps(achievementId)) + steps;
        store_.setInt(key("AchievementSteps_", achievementId), total > INT32_MAX ? INT32_MAX : static_cast<int>(total));
    }
    if (done) done(ok);
}

void GamesServices::reportScore(int64_t score, std::string_view leaderboardId, const Done& done) {
    ++scoresPosted_;
    const std::optional<int64_t> best = bestScore(leaderboardId);
    // A tie or a lower score leaves the stored text alone.
    if (!best || *best < score) store_.setString(key("LeaderboardBest_", leaderboardId), std::to_string(score));
    if (done) done(true);
}

void GamesServices::showAchievementsUI() { screen_ = Screen::Achievements; }

void GamesServices::showLeaderboardUI(std::string_view leaderboardId, TimeSpan) {
    screen_ = Screen::Leaderboard;
    screenLeaderboard_ = std::string(leaderboardId);
}

bool GamesServices::isUnlocked(std::string_view achievementId) const {
    return store_.getInt(key("Achievement_", achievementId)) == 1;
}

int GamesServices::achievementSteps(std::string_view achievementId) const {
    return store_.getInt(key("AchievementSteps_", achievementId));
}

std::optional<int64_t> GamesServices::bestScore(std::string_view leaderboardId) const {
    const std::string text = store_.getString(key("LeaderboardBest_", leaderboardId));
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "12x" counts as no score and the next report
    // replaces it.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace platform
