// The panel a table shows after a game: the letter wheel of its
// LeaderboardSystem to enter a name, then the table's list. It appears when a
// game ends and goes when the next one starts. Besides its buttons it takes
// keys: left and right turn the wheel, up adds the letter, backspace removes
// one, "end" validates (return stays the plunger and the start of a game).
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace platform {
class Text;
}
namespace table {
class Manager_Game;
}

namespace leaderboards {

class LeaderboardSystem;

class NameEntryPanel : public platform::Behaviour {
    PLATFORM_CLASS(NameEntryPanel)
public:
    platform::Ref<LeaderboardSystem> leaderboardSystem;
    platform::ObjectRef entry;  // the wheel, the name and the buttons
    platform::ObjectRef list;   // the table's list
    platform::Ref<platform::Text> txt_Score;
    std::string keyNext = "right";
    std::string keyLast = "left";
    std::string keyAdd = "up";
    std::string keyRemove = "backspace";
    std::string keyValidate = "end";

    void onStart() override;
    void onUpdate() override;

    void F_Validate();
    void Show();
    void Hide();
    bool shown() const { return shown_; }

private:
    platform::Ref<table::Manager_Game> manager_;
    bool wasInGame_ = false;
    bool shown_ = false;
};

}  // namespace leaderboards
