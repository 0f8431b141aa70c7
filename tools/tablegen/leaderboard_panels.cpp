/*
 * Builds the leaderboard panels as JSON scene objects: name entry, local list, web list and the
 * two games-service screens. Local helpers make rectangles, labels and buttons, the panel
 * functions arrange them, and leaderboardCanvas puts everything on one canvas and adds the
 * components that drive it. Panels and components meet only through id strings: a label made as
 * "lead_name" is referred to as "lead_name" in a component's field, so an id has to change in both
 * places at once.
 */
#include "tablegen/leaderboard_panels.h"

#include <string>
#include <vector>

namespace tablegen {
namespace {

constexpr const char* kPanelColor = "#101822E6";
constexpr const char* kGold = "#FFC040";
constexpr const char* kText = "#F0F0F0";

// Both anchors are the same point, so w and h are the real size and do not stretch with the
// parent. The pivot says which point of the rectangle x and y place: anchor (0.5, 1), pivot (0.5,
// 1) and y = -8 put the top edge 8 units below the parent's top.
json rect(double ax, double ay, double w, double h, double x, double y, double px = 0.5, double py = 0.5) {
    return {{"anchorMin", vec2(ax, ay)}, {"anchorMax", vec2(ax, ay)}, {"pivot", vec2(px, py)},
            {"sizeDelta", vec2(w, h)}, {"anchoredPosition", vec2(x, y)}};
}

Obj label(const std::string& name, const std::string& id, json r, const std::string& text, int size,
          const std::string& color, const std::string& align = "middleCenter") {
    Obj t(name, id);
    t.comp("RectTransform", std::move(r))
        .comp("Text", {{"text", text}, {"fontSize", size}, {"color", color}, {"alignment", align}});
    return t;
}

Obj button(const std::string& name, const std::string& caption, json r, const std::string& target,
           const std::string& operation) {
    Obj b(name);
    b.comp("RectTransform", std::move(r))
        .comp("Image", {{"color", "#2A4058FF"}})
        .comp("Button", {{"onClick", json::array({{{"target", tablegen::ref(target)}, {"operation", operation}}})}});
    // The caption's area stays 110 by 40 whatever size the button gets, so a long caption does not
    // gain room from a wider button.
    b.child(label(name + "_Text", "", rect(0.5, 0.5, 110, 40, 0, 0), caption, 20, kText));
    return b;
}

// The characters of the letter wheel; the empty entry is a space.
std::vector<std::string> wheelCharacters() {
    // The order fixes the indices the wheel works with: A to Z are 0 to 25, the digits 26 to 35,
    // then space 36, "-" 37 and "!" 38, which makes 39 entries. 'A' has to stay first for the
    // start position set in leaderboardCanvas.
    std::vector<std::string> c;
    for (char ch = 'A'; ch <= 'Z'; ++ch) c.push_back(std::string(1, ch));
    for (char ch = '0'; ch <= '9'; ++ch) c.push_back(std::string(1, ch));
    c.push_back("");
    c.push_back("-");
    c.push_back("!");
    return c;
}

// Odd, so that there is a middle cell: 4 on either side of cell 4. Change both constants together.
constexpr int kCells = 9;
constexpr int kSelectedCell = 4;  // the middle one

Obj nameEntry() {
    Obj e("Name_Entry", "lead_entry");
    // Spans x from -500 to 100 about the canvas centre; the list, 380 wide around 300, starts at
    // 110, so widening either panel by much makes them overlap.
    e.comp("RectTransform", rect(0.5, 0.5, 600, 300, -200, -46)).comp("Image", {{"color", kPanelColor}});
    e.child(label("txt_Name_Entry_Title", "", rect(0.5, 1, 560, 36, 0, -8, 0.5, 1), "GAME OVER - ENTER YOUR NAME", 24, kGold));
    e.child(label("txt_Name_Entry_Score", "lead_score", rect(0.5, 1, 560, 36, 0, -44, 0.5, 1), "0", 28, kText));
    // The wheel: the selected cell sits on a lit square in the middle.
    Obj wheel("Letter_Wheel");
    // Each cell is 52 wide and its centre lies at i * 52 + 26. For cell 4 that is 234, half of the
    // wheel's 468, so the selected letter sits in the panel's middle.
    wheel.comp("RectTransform", rect(0.5, 1, kCells * 52, 56, 0, -84, 0.5, 1));
    Obj lit("Letter_Selected");
    lit.comp("RectTransform", rect(0, 0.5, 50, 54, kSelectedCell * 52 + 26, 0)).comp("Image", {{"color", "#C08020FF"}, {"raycastTarget", false}});
    wheel.child(lit);
    // The ids lead_cell_0 to lead_cell_8 made here are the ones leaderboardCanvas lists for the
    // LeaderboardSystem, left to right.
    for (int i = 0; i < kCells; ++i)
        wheel.child(label("Letter_" + std::to_string(i), "lead_cell_" + std::to_string(i),
                          rect(0, 0.5, 50, 54, i * 52 + 26, 0), "", i == kSelectedCell ? 34 : 26,
                          i == kSelectedCell ? "#FFFFFF" : "#8898A8"));
    e.child(wheel);
    e.child(label("txt_PlayerName", "lead_name", rect(0.5, 1, 300, 48, 0, -146, 0.5, 1), "-", 36, kGold));
    // The first four act on the LeaderboardSystem's object, while OK goes to the canvas, which
    // carries the NameEntryPanel.
    const struct {
        const char* name;
        const char* caption;
        const char* target;
        const char* op;
    } buttons[] = {
        {"btn_Lead_Last", "<", "lead_system", "Display_Last_Letter"},
        {"btn_Lead_Next", ">", "lead_system", "Display_Next_Letter"},
        {"btn_Lead_Add", "ADD", "lead_system", "AddLetter"},
        {"btn_Lead_Del", "DEL", "lead_system", "SupprLetter"},
        {"Button_Next_Lead", "OK", "lead_canvas", "F_Validate"},
    };
    // The count and the 2 that centres the row both belong to five buttons: x runs -224, -112, 0,
    // 112, 224, with 12 units between neighbours.
    for (int i = 0; i < 5; ++i)
        e.child(button(buttons[i].name, buttons[i].caption, rect(0.5, 0, 100, 44, (i - 2) * 112, 48, 0.5, 0),
                       buttons[i].target, buttons[i].op));
    e.child(label("txt_Name_Entry_Keys", "", rect(0.5, 0, 580, 28, 0, 10, 0.5, 0),
                  "LEFT/RIGHT letter   UP add   BACKSPACE delete   END ok", 16, "#8898A8"));
    return e;
}

}  // namespace

Obj leaderboardList(const std::string& prefix) {
    Obj l("Leaderboard_List", prefix);
    l.comp("RectTransform", rect(0.5, 0.5, 380, 300, 300, -46)).comp("Image", {{"color", kPanelColor}});
    l.child(label("txt_OnLeaderboard_LCD_Name", prefix + "_title", rect(0.5, 1, 360, 36, 0, -10, 0.5, 1), "", 24, kGold));
    // A column is one tall label holding all its rows, so the columns line up only while they
    // share font size and top edge. They end 50 + 190 = 240 units down the 300-high panel, which
    // leaves the bottom free for the two buttons leaderboardCanvas adds.
    const struct {
        const char* name;
        const char* id;
        double x, w;
        const char* align;
    } columns[] = {
        {"txt_OnLeaderboard_Position", "_pos", 14, 40, "upperRight"},
        {"txt_OnLeaderboard_Name", "_name", 70, 140, "upperLeft"},
        {"txt_OnLeaderboard_Score", "_score", 210, 120, "upperRight"},
        {"txt_OnLeaderboard_Loop", "_loop", 336, 30, "upperLeft"},
    };
    for (const auto& c : columns)
        l.child(label(c.name, prefix + c.id, rect(0, 1, c.w, 190, c.x, -50, 0, 1), "", 20, kText, c.align));
    return l;
}

Obj gamesServiceScreen(const std::string& name, const std::string& id, const std::string& title,
                       const std::string& canvasId) {
    Obj s(name, id);
    s.comp("RectTransform", rect(0.5, 0.5, 560, 220, 0, 40)).comp("Image", {{"color", "#081018FF"}});
    s.child(label(name + "_Title", "", rect(0.5, 1, 520, 36, 0, -10, 0.5, 1), title, 24, kGold));
    // Runs from 54 to 164 units below the top; CLOSE begins at 220 - 12 - 40 = 168, so a taller
    // text would run into it.
    s.child(label(name + "_Text", id + "_text", rect(0.5, 1, 520, 110, 0, -54, 0.5, 1), "", 20, kText, "upperLeft"));
    s.child(button(name + "_Close", "CLOSE", rect(0.5, 0, 120, 40, 0, 12, 0.5, 0), canvasId, "Close"));
    return s;
}

Obj webHighscoresPanel(int ranks) {
    Obj w("Web_Highscores", "web_highscores");
    // Five ranks give a height of 36 + 5 * 22 = 146. Under the list, whose bottom is 196 below the
    // canvas centre, the panel then reaches 350 of the 360 available; a sixth rank would leave the
    // screen.
    w.comp("RectTransform", rect(0.5, 0, 380, 36 + ranks * 22, 0, -8, 0.5, 1)).comp("Image", {{"color", kPanelColor}});
    w.child(label("txt_Web_Title", "", rect(0.5, 1, 360, 26, 0, -4, 0.5, 1), "WORLD LIST", 18, kGold));
    json fields = json::array();
    for (int i = 0; i < ranks; ++i) {
        const std::string id = "web_rank_" + std::to_string(i + 1);
        w.child(label("txt_Web_Rank_" + std::to_string(i + 1), id, rect(0, 1, 360, 22, 14, -30 - i * 22, 0, 1), "", 17,
                      kText, "middleLeft"));
        // Pushed in rank order, so the first field is the label of rank 1. With `ranks` 0 the
        // array stays empty.
        fields.push_back(tablegen::ref(id));
    }
    w.comp("Highscores", json::object()).comp("DisplayHighscores", {{"highscoreFields", fields}});
    return w;
}

json leaderboardCanvas(const std::string& tableName) {
    Obj c("Leaderboard_Canvas", "lead_canvas");
    c.comp("Canvas", {{"scaleWithScreenSize", true}, {"referenceResolution", vec2(1280, 720)}, {"matchWidthOrHeight", 1.0}});
    const std::vector<std::string> chars = wheelCharacters();
    json cells = json::array();
    for (int i = 0; i < kCells; ++i) cells.push_back(tablegen::ref("lead_cell_" + std::to_string(i)));
    Obj system("LeaderboardSystem", "lead_system");
    // StartChara is the character in cell 0, not the selected one. With 39 characters it is 39 - 4
    // = 35, the "9"; the next cells hold space, "-" and "!", and the wheel wraps round to "A" in
    // cell 4. Adding characters keeps this right because the size is computed.
    system.comp("LeaderboardSystem", {{"arrChara", chars},
                                      {"txt_Center", cells},
                                      // "A" starts in the selected cell.
                                      {"StartChara", int(chars.size()) - kSelectedCell},
                                      {"OffsetLetter", kSelectedCell},
                                      {"MaxLetter", 5},
                                      {"txt_PlayerName", tablegen::ref("lead_name")},
                                      {"MaxScoreDisplay", 8},
                                      {"txt_OnLeaderboard_LCD_Name", tablegen::ref("lead_list_title")},
                                      {"txt_OnLeaderboard_Position", tablegen::ref("lead_list_pos")},
                                      {"txt_OnLeaderboard_Name", tablegen::ref("lead_list_name")},
                                      {"txt_OnLeaderboard_Score", tablegen::ref("lead_list_score")},
                                      {"txt_OnLeaderboard_Loop", tablegen::ref("lead_list_loop")},
                                      {"TableName", tableName}});
    c.child(system);
    c.comp("NameEntryPanel", {{"leaderboardSystem", tablegen::ref("lead_system")},
                              {"entry", tablegen::ref("lead_entry")},
                              {"list", tablegen::ref("lead_list")},
                              {"txt_Score", tablegen::ref("lead_score")}});
    c.child(nameEntry());
    // The prefix has to be "lead_list": it is the panel's own id for the NameEntryPanel and the
    // stem of the five label ids given to the LeaderboardSystem above.
    Obj list = leaderboardList("lead_list");
    // The games service's own screens.
    list.child(button("btn_Games_Ranking", "RANKING", rect(0.5, 0, 150, 38, -90, 12, 0.5, 0), "lead_canvas",
                      "ShowLeaderboardsUI"));
    list.child(button("btn_Games_Awards", "AWARDS", rect(0.5, 0, 150, 38, 90, 12, 0.5, 0), "lead_canvas",
                      "ShowAchievementsUI"));
    // A child of the list, so it is placed from the list's bottom edge and shown or hidden along
    // with it.
    list.child(webHighscoresPanel(5));
    c.child(list);
    c.comp("PlayGamesScript", json::object());
    c.comp("GamesServiceScreens", {{"achievementsPanel", tablegen::ref("games_awards")},
                                   {"txt_Achievements", tablegen::ref("games_awards_text")},
                                   {"leaderboardPanel", tablegen::ref("games_ranking")},
                                   {"txt_Leaderboard", tablegen::ref("games_ranking_text")}});
    c.child(gamesServiceScreen("Games_Achievements", "games_awards", "ACHIEVEMENTS", "lead_canvas"));
    c.child(gamesServiceScreen("Games_Leaderboard", "games_ranking", "PIRATE RANKING - ALL TIME", "lead_canvas"));
    // No submit keys and no navigation events: the arrow keys turn the wheel and add letters here,
    // and must not also move the focus or press a button.
    c.child(Obj("EventSystem").comp("EventSystem", {{"submitKeys", json::array()}, {"sendNavigationEvents", false}}));
    return c.j;
}

}  // namespace tablegen
