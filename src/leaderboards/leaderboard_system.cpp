/*
 * Runs the name entry and the local leaderboard of a table. The wheel position cmpt decides which
 * characters the labels show and which one AddLetter appends to the name. Validate appends a
 * record with that name to the scene's text in the settings store and posts a score to the games
 * service. showLeaderboard reads the text back from the store, ranks it and rebuilds the columns,
 * so a new record is seen only when it is called after Validate.
 */
#include "leaderboards/leaderboard_system.h"

#include "leaderboards/play_games_script.h"
#include "platform/application.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/games/games_services.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/ui/text.h"
#include "table/manager_game.h"

namespace leaderboards {

int LeaderboardSystem::Counter = 0;

PLATFORM_REGISTER(LeaderboardSystem) {
    b.field("arrChara", &LeaderboardSystem::arrChara);
    b.field("txt_Center", &LeaderboardSystem::txt_Center);
    b.field("cmpt", &LeaderboardSystem::cmpt);
    b.field("StartChara", &LeaderboardSystem::StartChara);
    b.field("OffsetLetter", &LeaderboardSystem::OffsetLetter, {0, 1000});
    b.field("MaxLetter", &LeaderboardSystem::MaxLetter, {1, 100});
    b.field("txt_PlayerName", &LeaderboardSystem::txt_PlayerName);
    b.field("MaxScoreDisplay", &LeaderboardSystem::MaxScoreDisplay, {0, 100000});
    b.field("txt_OnLeaderboard_LCD_Name", &LeaderboardSystem::txt_OnLeaderboard_LCD_Name);
    b.field("txt_OnLeaderboard_Position", &LeaderboardSystem::txt_OnLeaderboard_Position);
    b.field("txt_OnLeaderboard_Name", &LeaderboardSystem::txt_OnLeaderboard_Name);
    b.field("txt_OnLeaderboard_Score", &LeaderboardSystem::txt_OnLeaderboard_Score);
    b.field("txt_OnLeaderboard_Loop", &LeaderboardSystem::txt_OnLeaderboard_Loop);
    b.field("ranking", &LeaderboardSystem::ranking);
    b.field("TableName", &LeaderboardSystem::TableName);
    b.op("Display_Next_Letter", &LeaderboardSystem::Display_Next_Letter);
    b.op("Display_Last_Letter", &LeaderboardSystem::Display_Last_Letter);
    b.op("Display_Letter", &LeaderboardSystem::Display_Letter);
    b.op("AddLetter", &LeaderboardSystem::AddLetter);
    b.op("SupprLetter", &LeaderboardSystem::SupprLetter);
    b.op("Validate", &LeaderboardSystem::Validate);
    b.op("UpdateLeaderboard", &LeaderboardSystem::UpdateLeaderboard);
}

namespace {

// Length in characters of UTF-8 text.
size_t characters(std::string_view s) {
    // Continuation bytes in UTF-8 have the form 10xxxxxx, so counting the other bytes counts
    // characters: "é" is the two bytes C3 A9 and counts as one.
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void emit(platform::Engine& engine, std::string_view type, const nlohmann::json& fields) {
    platform::EventLog& events = engine.events();
    if (events.wanted()) events.emit(type, fields);
}

}  // namespace

void LeaderboardSystem::onStart() {
    if (engine().app().internetReachability() == platform::Reachability::NotReachable && ranking)
        ranking->setActive(false);
    if (!find("EventSystem")) platform::log::info("leaderboard", "Kelvane : Info : An EventSystem is needed");
    const int size = static_cast<int>(arrChara.size());
    // A negative StartChara picks the last character, and the modulo brings a start past the end
    // back onto the wheel: 30 with 26 characters gives 4. The size test avoids a modulo by zero
    // when the wheel is empty.
    cmpt = StartChara < 0 ? size - 1 : StartChara;
    if (size > 0) cmpt %= size;
    Display_Letter();
    // "-" stands for a name not yet entered; AddLetter replaces it and SupprLetter goes back to
    // it.
    setName("-");
}

std::string LeaderboardSystem::selectedCharacter() const {
    if (arrChara.empty()) return {};
    const size_t size = arrChara.size();
    // The selected character lies OffsetLetter places after the first one shown, wrapping at the
    // end: with 26 characters, cmpt 24 and an offset of 4 the index is 28 % 26 = 2.
    const std::string& c = arrChara[(static_cast<size_t>(OffsetLetter) + static_cast<size_t>(cmpt)) % size];
    // A space is stored in the wheel as an empty string; adding that as it is would leave the name
    // unchanged.
    return c.empty() ? std::string(" ") : c;
}

void LeaderboardSystem::Display_Next_Letter() {
    if (arrChara.empty()) return;
    cmpt = (cmpt + 1) % static_cast<int>(arrChara.size());
    Display_Letter();
}

void LeaderboardSystem::Display_Last_Letter() {
    if (arrChara.empty()) return;
    cmpt -= 1;
    // The wrap is done by hand because % keeps the sign in C++: -1 % 26 is -1, not 25.
    if (cmpt < 0) cmpt = static_cast<int>(arrChara.size()) - 1;
    Display_Letter();
}

void LeaderboardSystem::Display_Letter() {
    if (arrChara.empty()) return;
    const size_t size = arrChara.size();
    // Label i shows the character i places after cmpt, so the label at index OffsetLetter shows
    // the character AddLetter will take. selectedCharacter uses the same formula; keep the two in
    // step.
    for (size_t i = 0; i < txt_Center.size(); ++i)
        if (txt_Center[i]) txt_Center[i]->text = arrChara[(i + static_cast<size_t>(cmpt)) % size];
}

void LeaderboardSystem::setName(std::string name) {
    name_ = std::move(name);
    if (txt_PlayerName) txt_PlayerName->text = name_;
}

// Where the label exists its text is the name, and name_ serves only a scene without one. A change
// made directly to the label is therefore edited and stored too.
std::string LeaderboardSystem::PlayerName() const { return txt_PlayerName ? txt_PlayerName->text : name_; }

int LeaderboardSystem::PlayerScore() const { return settings().getInt("CurrentScore", 0); }

void LeaderboardSystem::AddLetter() {
    std::string name = PlayerName();
    // The limit counts characters and not bytes, so an accented letter uses up one place.
    if (characters(name) >= static_cast<size_t>(MaxLetter) || arrChara.empty()) return;
    if (name == "-") name.clear();
    std::string c = selectedCharacter();
    // A comma would split the stored record.
    if (c == ",") c = " ";
    setName(name + c);
}

void LeaderboardSystem::SupprLetter() {
    std::string name = PlayerName();
    // Removing the only character gives the placeholder again instead of an empty name.
    if (characters(name) < 2) {
        setName("-");
        return;
    }
    while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
    // The loop above strips the continuation bytes of the last character and this strips its first
    // byte: "né" loses A9, then C3, and "n" is left.
    if (!name.empty()) name.pop_back();
    setName(name);
}

void LeaderboardSystem::Validate() {
    platform::SettingsStore& store = settings();
    const std::string key = engine().app().activeSceneName() + "_Lead";
    std::string text = store.getString(key);
    // This check must come before the append. Records are found by counting commas, so one added
    // behind a partial record would be read with its fields shifted.
    if (!PlayerScoreCompare::wellFormed(text)) {
        // Keep what was there, then go on from its whole records.
        if (!store.hasKey(key + "_Damaged")) store.setString(key + "_Damaged", text);
        std::string repaired;
        // Writing each record back through stored ends the text on a record boundary, ready for
        // the new one.
        for (const PlayerScoreCompare& r : PlayerScoreCompare::parse(text)) repaired += r.stored();
        text = repaired;
        platform::log::warning("leaderboard", "settings store: " + key + ": not whole records; kept as " + key +
                                                  "_Damaged, the whole records go on");
    }
    const int current = PlayerScore();
    // The score is kept twice, as the text to show and as the number to sort by, with _loop empty:
    // ANN with 1200 is stored as "ANN,1200,,1200,".
    const PlayerScoreCompare record{PlayerName(), std::to_string(current), "", current};
    text += record.stored();
    store.setString(key, text);

    // The record holds CurrentScore from the settings store. The score posted to the service comes
    // from Manager_Game when the scene has one, and otherwise from the same stored value.
    int score = current;
    if (platform::SceneObject* o = find("Manager_Game"))
        if (auto* gm = o->getComponent<table::Manager_Game>()) score = gm->player_Score;
    score2 = score;
    Counter = score;
    PlayGamesScript::AddScoreToLeaderboard(engine().games(), GPGSIds::leaderboard_pirate_ranking,
                                           static_cast<int64_t>(Counter));
    emit(engine(), "leaderboard_validated", {{"name", record.name}, {"score", current}, {"key", key}});
}

void LeaderboardSystem::UpdateLeaderboard() {
    const std::string scene = engine().app().activeSceneName();
    showLeaderboard(scene, TableName.empty() ? scene : TableName);
}

void LeaderboardSystem::showLeaderboard(const std::string& sceneName, const std::string& title) {
    std::vector<PlayerScoreCompare> records = PlayerScoreCompare::parse(settings().getString(sceneName + "_Lead"));
    PlayerScoreCompare::rank(records);
    if (txt_OnLeaderboard_LCD_Name) txt_OnLeaderboard_LCD_Name->text = title;
    platform::Ref<platform::Text>* columns[] = {&txt_OnLeaderboard_Position, &txt_OnLeaderboard_Name,
                                                &txt_OnLeaderboard_Score, &txt_OnLeaderboard_Loop};
    // Rows are appended below, so the columns are emptied first; otherwise a second call would
    // repeat the list under the old one.
    for (auto* c : columns)
        if (*c) (*c)->text.clear();
    // Each value ends its own line, even an empty one, which keeps the rows of the separate
    // columns level.
    auto line = [](const std::string& v) { return "<color=#FFFFFFFF>" + v + "\n</color>"; };
    nlohmann::json shown = nlohmann::json::array();
    // A negative limit is turned into 0 before the conversion, since as a size_t it would become a
    // huge number and show every record.
    const size_t limit = MaxScoreDisplay < 0 ? 0 : static_cast<size_t>(MaxScoreDisplay);
    for (size_t i = 0; i < records.size() && i < limit; ++i) {
        const PlayerScoreCompare& r = records[i];
        if (txt_OnLeaderboard_Position) txt_OnLeaderboard_Position->text += line(std::to_string(i + 1));
        if (txt_OnLeaderboard_Name) txt_OnLeaderboard_Name->text += line(r.name);
        if (txt_OnLeaderboard_Score) txt_OnLeaderboard_Score->text += line(r.score);
        if (txt_OnLeaderboard_Loop) txt_OnLeaderboard_Loop->text += line(r._loop);
        // The event carries total, the number the ranking sorts by, while the score column shows
        // the stored text.
        shown.push_back({r.name, r.total});
    }
    emit(engine(), "leaderboard_shown", {{"key", sceneName + "_Lead"}, {"entries", shown}});
}

}  // namespace leaderboards
