// The web high-score list's response and the player's settings file for it.
#include "fuzz_support.h"
#include "leaderboards/highscores.h"
#include "leaderboards/web_leaderboard_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratch();
    const std::string text(fuzz::text(data, size));
    (void)leaderboards::Highscores::parseList(text);
    std::vector<std::string> problems;
    (void)leaderboards::WebLeaderboardSettings::parse(text, "web_leaderboard.conf", problems);
    return 0;
}
