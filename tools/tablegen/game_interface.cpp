/*
 * Builds the on-screen interface as a tree of scene objects in JSON and appends it to a table's
 * root list. Small helpers place a view, a card and its buttons; the menu functions combine them,
 * and the last function gathers them on one canvas and tells the manager which pivot number
 * belongs to which view. Buttons hold no code, just the id of an object and the name of an
 * operation, so an id such as "ui_calls" has to be spelled alike where it is called and where its
 * object is made.
 */
#include "tablegen/game_interface.h"

#include <string>
#include <utility>
#include <vector>

#include "tablegen/options_panel.h"
#include "tablegen/ui_widgets.h"

namespace tablegen {
namespace {

using namespace tablegen::ui;

// The interface panel is a strip of screen-high views stacked upwards; the
// manager shows one by moving the strip's vertical pivot to its number.
constexpr double kViewHeight = 720;  // the canvas is 720 units high at any size
// Counted in view heights, so two views with the same number would lie on top of each other. The
// same constant places a view and goes into PosGameUI, which keeps the two in step. No view is
// built at kSpareView.
constexpr int kStartView = 0, kGameOverView = 14, kPauseView = 22, kSpareView = 34;

const char* const kTitle = "#7A1A0A";

// The offset undoes the strip's pivot: with pivot 14 the strip's bottom lies 14 * 720 = 10080
// units below the screen's, and a view placed at 14 starts 10080 above that, exactly on the
// screen. This holds only while view and strip are both kViewHeight high.
Obj view(const std::string& name, int at) {
    Obj o(name);
    o.comp("RectTransform", rect(vec2(0, 0), vec2(1, 0), vec2(0.5, 0), vec2(0, kViewHeight), vec2(0, at * kViewHeight)));
    return o;
}

// A parchment card in the middle of a view with a title and a column of buttons.
Obj card(const std::string& name, const std::string& title, double height) {
    Obj c = panel(name, at(0.5, 0.5, 390, height));
    // The title takes the band from 18 to 78 units below the card's top, so a menu's own content
    // has to start lower.
    c.child(label(name + "_Title", title, rect(vec2(0, 1), vec2(1, 1), vec2(0.5, 1), vec2(-30, 60), vec2(0, -18)), 40, kTitle));
    return c;
}

// Rows are 58 high at a pitch of 70, leaving 12 between them; `top` is the distance from the
// card's top to row 0. In the pause card row 3 starts at 124 + 3 * 70 = 334 and ends at 392 of
// 430, so a fifth row there needs a taller card.
json buttonRect(int row, double top) { return rect(vec2(0.5, 1), vec2(0.5, 1), vec2(0.5, 1), vec2(320, 58), vec2(0, -top - row * 70)); }

json startGame() { return json::array({call("manager", "F_InsertCoin_GameStart"), call("ui_calls", "DeactivateEventSystem")}); }

Obj startMenu() {
    Obj v = view("View_Start_Menu", kStartView);
    Obj c = card("Card_Start", "SKULL COVE", 460);
    c.child(label("Txt_Best_Score_Caption", "BEST SCORE", rect(vec2(0, 1), vec2(1, 1), vec2(0.5, 1), vec2(0, 26), vec2(0, -84)), 20, kInk));
    c.child(dotLabel("Txt_Best_Score_1", "0", rect(vec2(0.5, 1), vec2(0.5, 1), vec2(0.5, 1), vec2(300, 44), vec2(0, -112)), 30));
    c.child(button("btn_InsertCoin", "START GAME", buttonRect(0, 176), startGame(), 28));
    c.child(button("btn_Start_Options", "OPTIONS", buttonRect(1, 176), json::array({call("ui_options", "F_Open")})));
    c.child(button("btn_Start_MainMenu", "MAIN MENU", buttonRect(2, 176), json::array({call("ui_calls", "F_GoToMAinMenu")})));
    v.child(c);
    return v;
}

Obj gameOverView() {
    Obj v = view("View_Game_Over", kGameOverView);
    Obj c = card("Card_Game_Over", "GAME OVER", 420);
    c.child(label("Txt_Game_Score_Caption", "FINAL SCORE", rect(vec2(0, 1), vec2(1, 1), vec2(0.5, 1), vec2(0, 26), vec2(0, -84)), 20, kInk));
    c.child(dotLabel("Txt_Game_Score_1", "0", rect(vec2(0.5, 1), vec2(0.5, 1), vec2(0.5, 1), vec2(300, 44), vec2(0, -112)), 30));
    c.child(button("btn_Restart_Yes", "PLAY AGAIN", buttonRect(0, 176), startGame(), 28));
    // Runs the same operation as the pause menu's YES, so changing that operation affects both
    // menus.
    c.child(button("btn_GameOver_Start_Menu", "START MENU", buttonRect(1, 176), json::array({call("ui_calls", "F_Quit_Yes")})));
    c.child(button("btn_GameOver_MainMenu", "MAIN MENU", buttonRect(2, 176), json::array({call("ui_calls", "F_GoToMAinMenu")})));
    v.child(c);
    return v;
}

// The pause menu is also the quit confirmation: resume is its "no".
Obj pauseMenu() {
    Obj v = view("View_Pause", kPauseView);
    v.child(shade("Pause_Shade", "#0A060480"));
    Obj c = card("Card_Pause", "PAUSED", 430);
    c.child(label("Txt_Quit_Question", "Abandon this game?", rect(vec2(0, 1), vec2(1, 1), vec2(0.5, 1), vec2(0, 30), vec2(0, -82)), 22, kInk));
    c.child(button("btn_Resume_Game", "NO, RESUME", buttonRect(0, 124),
                   json::array({call("ui_calls", "F_Quit_No"), call("ui_calls", "DeactivateEventSystem")}), 28));
    c.child(button("btn_Quit_Yes", "YES, QUIT GAME", buttonRect(1, 124), json::array({call("ui_calls", "F_Quit_Yes")})));
    c.child(button("btn_Pause_Options", "OPTIONS", buttonRect(2, 124), json::array({call("ui_options", "F_Open")})));
    c.child(button("btn_Pause_MainMenu", "MAIN MENU", buttonRect(3, 124), json::array({call("ui_calls", "F_GoToMAinMenu")})));
    v.child(c);
    return v;
}

// The pause button, with the view button beside it; the camera caption is put
// under the pause button by the camera driver, so its place is given in the
// pause button's rectangle (the same as its holder's).
Obj pauseAndView() {
    Obj holder("PauseAndView");
    holder.comp("RectTransform", rect(vec2(1, 1), vec2(1, 1), vec2(1, 1), vec2(78, 78), vec2(-18, -18)));
    Obj pause = button("btn_Mobile_Pause", "II", fill(), json::array({call("manager", "F_Pause_Game")}), 36);
    // VIEW is a child of this button and therefore appears and disappears with it. The caption
    // hangs on the holder instead, with an active state of its own.
    pause.active(false);
    pause.child(button("btn_Mobile_View", "VIEW", rect(vec2(0, 0.5), vec2(0, 0.5), vec2(1, 0.5), vec2(92, 56), vec2(-12, 0)),
                       json::array({call("ui_calls", "Debug_ChangeCam")}), 22));
    holder.child(pause);
    Obj caption = label("Text_Camera", "", rect(vec2(0, 0), vec2(1, 0), vec2(0.5, 1), vec2(40, 26), vec2(0, -4)), 18);
    caption.active(false);
    holder.child(caption);
    return holder;
}

// The debug row (F2 shows and hides it): a grid small enough for a portrait screen.
Obj debugButtons() {
    const std::vector<std::pair<std::string, std::string>> ops = {
        {"CAM", "Debug_ChangeCam"},        {"BALL", "Debug_NewBall"},         {"SAVER ON", "Debug_Ball_Saver_On"},
        {"SAVER OFF", "Debug_Ball_Saver_Off"}, {"EXTRA", "Debug_ExtraBall"},  {"MULTI", "Debug_MultiBall"},
        {"LEDS", "Debug_PlayMultiLeds"},   {"MISSIONS", "Debug_Init_All_Mission"}, {"M.PAUSE", "Debug_Start_Pause_Mode"},
        {"M.RESUME", "Debug_Stop_Pause_Mode"}, {"START", "Debug_InsertCoin_GameStart"}, {"PAUSE", "Debug_Pause_Game"},
    };
    Obj row("Grp_Debug_Buttons", "debug_row");
    // Sized for twelve entries: four columns of 99 and three rows of 40. A thirteenth would land
    // at y = 100 - 3 * 40 = -20, below the row's bottom edge, unless the height and the starting y
    // grow too.
    row.active(false).comp("RectTransform", rect(vec2(0.5, 0), vec2(0.5, 0), vec2(0.5, 0), vec2(396, 3 * 40), vec2(0, 8)));
    for (size_t i = 0; i < ops.size(); ++i) {
        // The division has to stay an integer one to give the row number. MULTI, index 5, gets
        // column 1 and row 1: x = -148.5 + 99 = -49.5, y = 100 - 40 = 60.
        const double x = -148.5 + static_cast<double>(i % 4) * 99, y = 100 - static_cast<double>(i / 4) * 40;
        // Cuts the six characters of "Debug_", so "Debug_NewBall" names its button
        // btn_Debug_NewBall. An operation listed without that prefix would lose part of its own
        // name.
        row.child(button("btn_Debug_" + ops[i].second.substr(6), ops[i].first,
                         rect(vec2(0.5, 0), vec2(0.5, 0), vec2(0.5, 0.5), vec2(95, 34), vec2(x, y)),
                         json::array({call("ui_calls", ops[i].second)}), 14, "#B8C8D8"));
    }
    return row;
}

}  // namespace

// The manager has to be in `objects` already, since it is patched in place; without one the
// interface is still appended and no error is raised. PosGameUI is read by position, in the order
// game over, pause, start, spare, which is not the order of the numbers.
void addGameInterface(json& objects) {
    for (auto& o : objects) {
        if (!o.contains("id") || o["id"] != "manager") continue;
        for (auto& c : o["components"])
            if (c["type"] == "Manager_Game")
                c["PosGameUI"] = json::array({kGameOverView, kPauseView, kStartView, kSpareView});
    }

    Obj canvas("UI_Game_Interface_v2");
    canvas.comp("Canvas", {{"scaleWithScreenSize", true}, {"referenceResolution", vec2(1280, 720)},
                           {"matchWidthOrHeight", 1.0}, {"sortingOrder", 10}});
    // The start menu's banner: shown at the start menu, hidden once a game runs.
    Obj part2("G_UI_Game_Interface_Mobile_Part2");
    part2.comp("RectTransform", rect(vec2(0.5, 1), vec2(0.5, 1), vec2(0.5, 1), vec2(390, 50), vec2(0, -10)))
        .comp("Image", {{"color", "#0A0604C0"}, {"raycastTarget", false}});
    part2.child(label("Txt_Start_Banner", "A PIRATE'S PINBALL", fill(), 26, kGold));
    canvas.child(part2);

    Obj strip("G_UI_Game_Interface_Mobile");
    // The pivot starts at the start menu's number, so that view is on screen before the manager
    // has moved the strip.
    strip.comp("RectTransform", rect(vec2(0, 0), vec2(1, 0), vec2(0.5, kStartView), vec2(0, kViewHeight), vec2(0, 0)));
    strip.child(startMenu()).child(gameOverView()).child(pauseMenu());
    canvas.child(strip);
    canvas.child(pauseAndView());
    canvas.child(debugButtons());
    Obj black("Black_Screen", "black_screen");
    // Takes the pointer while it is shown, so a press does not reach the buttons it covers.
    black.active(false).comp("RectTransform", fill()).comp("Image", {{"color", "#000000FF"}, {"raycastTarget", true}});
    canvas.child(black);
    objects.push_back(canvas.j);

    for (auto& o : optionsObjects()) objects.push_back(o);
    objects.push_back(Obj("EventSystem").comp("EventSystem", {{"firstSelected", ref("btn_InsertCoin")}}).j);
    // The F2 toggle sits on this object and not on the debug row, because the row starts inactive
    // and could not listen for the key that shows it.
    objects.push_back(Obj("UI_Call_A_Function", "ui_calls")
                          .comp("UI_Call_A_Function", {{"BlackScreen", ref("black_screen")}})
                          .comp("KeyToggle", {{"key", "f2"}, {"target", ref("debug_row")}})
                          .j);
}

}  // namespace tablegen
