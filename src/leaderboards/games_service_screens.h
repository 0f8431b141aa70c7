// The games service's two screens as in-game panels: the achievements and the
// main leaderboard. The service asks for a screen; this shows it until Close.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class Text;
}

namespace leaderboards {

class GamesServiceScreens : public platform::Behaviour {
    PLATFORM_CLASS(GamesServiceScreens)
public:
    platform::ObjectRef achievementsPanel;
    platform::Ref<platform::Text> txt_Achievements;
    platform::ObjectRef leaderboardPanel;
    platform::Ref<platform::Text> txt_Leaderboard;

    void onStart() override;
    void onUpdate() override;
    void Close();

    std::string achievementsText() const;
    std::string leaderboardText() const;

private:
    int shown_ = -1;  // the screen shown, as the service numbers them
};

}  // namespace leaderboards
