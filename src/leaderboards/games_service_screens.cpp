/*
 * Mirrors the screen the games service asks for onto two panels. On each update the service's
 * current screen is compared with the last one handled; only a change switches the panels, fills
 * the text of the one shown and emits an event. Close does not touch the panels: it tells the
 * service to close its screen, and the next update that sees the change hides them.
 */
#include "leaderboards/games_service_screens.h"

#include "leaderboards/play_games_script.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/games/games_services.h"
#include "platform/ui/text.h"

namespace leaderboards {

PLATFORM_REGISTER(GamesServiceScreens) {
    b.field("achievementsPanel", &GamesServiceScreens::achievementsPanel);
    b.field("txt_Achievements", &GamesServiceScreens::txt_Achievements);
    b.field("leaderboardPanel", &GamesServiceScreens::leaderboardPanel);
    b.field("txt_Leaderboard", &GamesServiceScreens::txt_Leaderboard);
    b.op("Close", &GamesServiceScreens::Close);
}

using Screen = platform::GamesServices::Screen;

void GamesServiceScreens::onStart() {
    if (achievementsPanel) achievementsPanel->setActive(false);
    if (leaderboardPanel) leaderboardPanel->setActive(false);
}

std::string GamesServiceScreens::achievementsText() const {
    const platform::GamesServices& g = engine().games();
    auto line = [&](const char* id, const char* what) {
        return std::string(g.isUnlocked(id) ? "<color=#40FF70FF>UNLOCKED</color>  " : "<color=#8898A8FF>locked</color>  ") +
               what + "\n";
    };
    return line(GPGSIds::achievement_ritch_man, "Rich man: a wallet of 100 coins") +
           line(GPGSIds::achievement_real_treasure, "Real treasure: a wallet of 500 coins");
}

std::string GamesServiceScreens::leaderboardText() const {
    const platform::GamesServices& g = engine().games();
    // An empty id from the service falls back to the pirate ranking. onUpdate makes the same
    // choice for its event, so change both together.
    const std::string id = g.screenLeaderboard().empty() ? GPGSIds::leaderboard_pirate_ranking : g.screenLeaderboard();
    const auto best = g.bestScore(id);
    if (!best) return "No score yet\n";
    // The list holds just the local user's best score, so the rank is a literal 1 and not a place
    // among other players.
    return "1. " + g.userName() + "  " + std::to_string(*best) + "\n";
}

void GamesServiceScreens::onUpdate() {
    const Screen wanted = engine().games().screen();
    // Text is built only past this point, so a score reported while a screen is open shows up when
    // it is next opened.
    if (static_cast<int>(wanted) == shown_) return;
    shown_ = static_cast<int>(wanted);
    if (achievementsPanel) achievementsPanel->setActive(wanted == Screen::Achievements);
    if (leaderboardPanel) leaderboardPanel->setActive(wanted == Screen::Leaderboard);
    if (wanted == Screen::Achievements && txt_Achievements) txt_Achievements->text = achievementsText();
    if (wanted == Screen::Leaderboard && txt_Leaderboard) txt_Leaderboard->text = leaderboardText();
    platform::EventLog& events = engine().events();
    if (!events.wanted() || wanted == Screen::None) return;
    nlohmann::json fields = {{"screen", wanted == Screen::Achievements ? "achievements" : "leaderboard"}};
    if (wanted == Screen::Leaderboard) {
        const platform::GamesServices& g = engine().games();
        const auto best = g.bestScore(g.screenLeaderboard().empty() ? GPGSIds::leaderboard_pirate_ranking : g.screenLeaderboard());
        // With no score yet the field is still sent, as a JSON null.
        fields["best"] = best ? nlohmann::json(*best) : nlohmann::json();
    }
    events.emit("games_screen", fields);
}

void GamesServiceScreens::Close() {
    engine().games().closeScreen();
}

}  // namespace leaderboards
