/*
 * Shows the name entry and the list when a game ends and hides them when one starts. onUpdate
 * follows the b_Game flag of Manager_Game and, while the entry is active, passes key presses to
 * the LeaderboardSystem. F_Validate stores the record, refreshes the list and hides the entry,
 * which also ends key handling until the next Show.
 */
#include "leaderboards/name_entry_panel.h"

#include "leaderboards/leaderboard_system.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "table/manager_game.h"

namespace leaderboards {

PLATFORM_REGISTER(NameEntryPanel) {
    b.field("leaderboardSystem", &NameEntryPanel::leaderboardSystem);
    b.field("entry", &NameEntryPanel::entry);
    b.field("list", &NameEntryPanel::list);
    b.field("txt_Score", &NameEntryPanel::txt_Score);
    b.field("keyNext", &NameEntryPanel::keyNext);
    b.field("keyLast", &NameEntryPanel::keyLast);
    b.field("keyAdd", &NameEntryPanel::keyAdd);
    b.field("keyRemove", &NameEntryPanel::keyRemove);
    b.field("keyValidate", &NameEntryPanel::keyValidate);
    b.op("F_Validate", &NameEntryPanel::F_Validate);
    b.op("Show", &NameEntryPanel::Show);
    b.op("Hide", &NameEntryPanel::Hide);
}

void NameEntryPanel::onStart() {
    if (platform::SceneObject* o = find("Manager_Game")) manager_ = o->getComponent<table::Manager_Game>();
    Hide();
}

void NameEntryPanel::onUpdate() {
    const bool inGame = manager_ && manager_->b_Game;
    if (inGame && shown_) Hide();
    // Opening needs the change from in game to not in game. wasInGame_ starts false, so the panel
    // stays closed before the first game.
    if (wasInGame_ && !inGame) Show();
    wasInGame_ = inGame;
    // shown_ stays true after validation because the list is still up, so the entry's own state
    // decides whether keys count.
    if (!shown_ || !leaderboardSystem || !entry || !entry->activeInHierarchy()) return;
    platform::Input& in = input();
    LeaderboardSystem& lb = *leaderboardSystem;
    if (in.getKeyDown(keyNext)) lb.Display_Next_Letter();
    if (in.getKeyDown(keyLast)) lb.Display_Last_Letter();
    if (in.getKeyDown(keyAdd)) lb.AddLetter();
    if (in.getKeyDown(keyRemove)) lb.SupprLetter();
    if (in.getKeyDown(keyValidate)) F_Validate();
}

void NameEntryPanel::Show() {
    shown_ = true;
    if (entry) entry->setActive(true);
    if (list) list->setActive(true);
    if (leaderboardSystem) {
        if (txt_Score) txt_Score->text = std::to_string(leaderboardSystem->PlayerScore());
        leaderboardSystem->UpdateLeaderboard();
    }
    platform::EventLog& events = engine().events();
    if (events.wanted()) events.emit("name_entry", {{"shown", true}});
}

void NameEntryPanel::Hide() {
    shown_ = false;
    if (entry) entry->setActive(false);
    if (list) list->setActive(false);
}

void NameEntryPanel::F_Validate() {
    // F_Validate is also an op and can be called without onUpdate, so it repeats the test. A
    // second call finds the entry inactive and stores nothing.
    if (!shown_ || !leaderboardSystem || !entry || !entry->activeInHierarchy()) return;
    leaderboardSystem->Validate();
    // The list is read from the settings store, so it is refreshed after Validate has written the
    // record.
    leaderboardSystem->UpdateLeaderboard();
    // One record per game from this panel; the list stays up.
    entry->setActive(false);
}

}  // namespace leaderboards
