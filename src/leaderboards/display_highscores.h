// The web high-score panel: one label per rank, a placeholder until the first
// list arrives, and a fresh list every 30 seconds while the panel is there.
#pragma once

#include <vector>

#include "leaderboards/highscore.h"
#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class Text;
}

namespace leaderboards {

class Highscores;

class DisplayHighscores : public platform::Behaviour {
    PLATFORM_CLASS(DisplayHighscores)
public:
    std::vector<platform::Ref<platform::Text>> highscoreFields;
    platform::Ref<Highscores> highscoresManager;
    float refreshSeconds = 30.0f;

    static constexpr const char* notConfiguredText = "Web high-score list not configured";

    void onStart() override;
    void OnHighscoresDownloaded(const std::vector<Highscore>& list);
    platform::Routine RefreshHighscores();
};

}  // namespace leaderboards
