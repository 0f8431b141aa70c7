// The web high-score list: adds a score with one request, reads the list with
// another, and hands each list read to the panel on the same scene object.
// Where the list lives and its access codes come from the player's settings
// file (WebLeaderboardSettings); without an address the list is not configured.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "leaderboards/highscore.h"
#include "leaderboards/web_leaderboard_settings.h"
#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace leaderboards {

class DisplayHighscores;

class Highscores : public platform::Behaviour {
    PLATFORM_CLASS(Highscores)
public:
    platform::Ref<DisplayHighscores> highscoreDisplay;
    std::vector<Highscore> highscoresList;
    // The last created list, the one AddNewHighscore uses.
    static Highscores* instance;

    void onCreate() override;
    void onDestroy() override;

    static void AddNewHighscore(std::string username, int score);
    void DownloadHighscores();
    void FormatHighscores(std::string text);

    platform::Routine UploadNewHighscore(std::string username, int score);
    platform::Routine DownloadHighscoresFromDatabase();

    // Reads a list response: one entry per non-empty line, name before the first
    // "|", the score in the second field. A line whose score is missing or not a
    // decimal integer is skipped.
    static std::vector<Highscore> parseList(std::string_view text);

    const WebLeaderboardSettings& webSettings() const { return settings_; }
    void configure(WebLeaderboardSettings settings) { settings_ = std::move(settings); }
    std::string addAddress(std::string_view username, int score) const;
    std::string listAddress() const;

private:
    WebLeaderboardSettings settings_;
};

}  // namespace leaderboards
