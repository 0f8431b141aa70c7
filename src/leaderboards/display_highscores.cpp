/*
 * Fills the rank labels of the web high-score panel. At start each label gets its rank, with a
 * placeholder if the list is configured, and a routine then asks the Highscores component on the
 * same object for a download, again after each wait. The answer arrives later through
 * OnHighscoresDownloaded, which rewrites the labels.
 */
#include "leaderboards/display_highscores.h"

#include "leaderboards/highscores.h"
#include "platform/class_builder.h"
#include "platform/ui/text.h"

namespace leaderboards {

PLATFORM_REGISTER(DisplayHighscores) {
    b.field("highscoreFields", &DisplayHighscores::highscoreFields);
    b.field("refreshSeconds", &DisplayHighscores::refreshSeconds, {0.1, 3600});
    b.op("RefreshHighscores", &DisplayHighscores::RefreshHighscores);
}

void DisplayHighscores::onStart() {
    highscoresManager = object().getComponent<Highscores>();
    // The settings are loaded in Highscores::onCreate, so this has to run after it.
    const bool configured = highscoresManager && highscoresManager->webSettings().configured();
    for (size_t i = 0; i < highscoreFields.size(); ++i) {
        if (!highscoreFields[i]) continue;
        std::string text = std::to_string(i + 1) + ". ";
        if (configured) text += "Pobieram...";
        else if (i == 0) text += notConfiguredText;
        highscoreFields[i]->text = text;
    }
    if (configured) startRoutine("RefreshHighscores");
}

void DisplayHighscores::OnHighscoresDownloaded(const std::vector<Highscore>& list) {
    for (size_t i = 0; i < highscoreFields.size(); ++i) {
        if (!highscoreFields[i]) continue;
        // Names come from whatever server the player set: shown as sent, never read as markup.
        highscoreFields[i]->richText = false;
        std::string text = std::to_string(i + 1) + ". ";
        // Ranks past the end of the list keep only their number: with two entries the third label
        // reads "3. ".
        if (i < list.size()) text += list[i].username + " - " + std::to_string(list[i].score);
        highscoreFields[i]->text = text;
    }
}

platform::Routine DisplayHighscores::RefreshHighscores() {
    for (;;) {
        if (highscoresManager) highscoresManager->DownloadHighscores();
        co_await platform::WaitForSeconds{refreshSeconds};
    }
}

}  // namespace leaderboards
