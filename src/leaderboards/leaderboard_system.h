// The table's local leaderboard: an arcade letter wheel to enter a name, the
// record stored with the last game's score in the settings store (key: scene
// name + "_Lead"), the score posted to the games service, and the list shown in
// four columns. A stored text that is not whole records is read as far as its
// whole records go; the first such text is kept aside under "<key>_Damaged"
// before a new record is appended, so nothing stored is lost.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "leaderboards/player_score_compare.h"
#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class Text;
}

namespace leaderboards {

class LeaderboardSystem : public platform::Behaviour {
    PLATFORM_CLASS(LeaderboardSystem)
public:
    std::vector<std::string> arrChara;  // one character each; "" stands for a space
    std::vector<platform::Ref<platform::Text>> txt_Center;
    int cmpt = 0;
    int StartChara = 0;  // negative: the last character
    int OffsetLetter = 4;
    int MaxLetter = 5;
    platform::Ref<platform::Text> txt_PlayerName;
    int MaxScoreDisplay = 50;
    platform::Ref<platform::Text> txt_OnLeaderboard_LCD_Name;
    platform::Ref<platform::Text> txt_OnLeaderboard_Position;
    platform::Ref<platform::Text> txt_OnLeaderboard_Name;
    platform::Ref<platform::Text> txt_OnLeaderboard_Score;
    platform::Ref<platform::Text> txt_OnLeaderboard_Loop;
    platform::ObjectRef ranking;
    // The title shown on a table, where no table list is at hand; empty: the scene's name.
    std::string TableName;
    int score2 = 0;
    static int Counter;

    void onStart() override;

    void Display_Next_Letter();
    void Display_Last_Letter();
    void Display_Letter();
    void AddLetter();
    void SupprLetter();
    void Validate();
    // Shows the leaderboard of the scene this behaviour is in.
    void UpdateLeaderboard();
    // Shows the leaderboard of the table whose scene is `sceneName` (the front end's table list).
    void showLeaderboard(const std::string& sceneName, const std::string& title);

    std::string PlayerName() const;
    int PlayerScore() const;
    std::string selectedCharacter() const;

private:
    std::string name_ = "-";  // kept here too, so a scene without the label still works
    void setName(std::string name);
};

}  // namespace leaderboards
