/*
 * Builds the options window as scene data: a card of captioned rows on its own canvas, and a
 * second root object that runs it. A row number sets the height of each caption and control, so
 * the layout follows from a few constants. Button clicks call methods on the runner by its id
 * "ui_options", and the runner's component refers back to the canvas and the value texts by their
 * ids. The canvas starts inactive while the runner stays outside it, and the ids written on the
 * controls must match the ones the runner refers to.
 */
#include "tablegen/options_panel.h"

#include <string>
#include <utility>
#include <vector>

#include "tablegen/ui_widgets.h"

namespace tablegen {
namespace {

using namespace tablegen::ui;

constexpr double kRowHeight = 40;
constexpr double kFirstRow = -86;  // from the card's top

// `x` is the middle of the control, measured from the card's middle. Row 3 is centred at -86 - 3 *
// 40 = -206 and, at 34 high, leaves a gap of 6 to its neighbours.
json rowAt(double x, int row, double w) {
    return rect(vec2(0.5, 1), vec2(0.5, 1), vec2(0.5, 0.5), vec2(w, 34), vec2(x, kFirstRow - row * kRowHeight));
}

Obj rowLabel(const std::string& name, const std::string& text, int row) {
    return label(name, text, rect(vec2(0.5, 1), vec2(0.5, 1), vec2(0, 0.5), vec2(170, 34), vec2(-172, kFirstRow - row * kRowHeight)),
                 19, kInk, "middleLeft");
}

// A button whose caption shows a value; the caption's id is `id`.
Obj valueButton(const std::string& name, const std::string& id, json place, json calls) {
    Obj b = button(name, "", std::move(place), std::move(calls), 18);
    // Relies on button() putting the caption first among its children; the runner reaches the
    // value text through this id.
    b.j["children"][0]["id"] = id;
    return b;
}

}  // namespace

json optionsObjects() {
    Obj canvas("Options_Canvas", "options_canvas");
    canvas.active(false).comp("Canvas", {{"scaleWithScreenSize", true}, {"referenceResolution", vec2(1280, 720)},
                                         {"matchWidthOrHeight", 1.0}, {"sortingOrder", 30}});
    canvas.child(shade("Options_Shade"));
    Obj card = panel("Card_Options", at(0.5, 0.5, 390, 640));
    card.child(label("Options_Title", "OPTIONS", rect(vec2(0, 1), vec2(1, 1), vec2(0.5, 1), vec2(-20, 56), vec2(0, -14)), 38,
                     "#7A1A0A"));

    card.child(rowLabel("Lbl_Volume", "VOLUME", 0));
    card.child(button("btn_Volume_Down", "-", rowAt(30, 0, 46), json::array({call("ui_options", "VolumeDown")}), 26));
    Obj volume = label("Txt_Volume", "100%", rowAt(95, 0, 80), 20, kInk);
    volume.j["id"] = "txt_volume";
    card.child(volume);
    card.child(button("btn_Volume_Up", "+", rowAt(160, 0, 46), json::array({call("ui_options", "VolumeUp")}), 26));
    card.child(rowLabel("Lbl_Sound", "SOUND", 1));
    card.child(valueButton("btn_Mute", "txt_sound", rowAt(95, 1, 176), json::array({call("ui_options", "ToggleMute")})));
    card.child(rowLabel("Lbl_Fullscreen", "FULLSCREEN", 2));
    card.child(valueButton("btn_Fullscreen", "txt_fullscreen", rowAt(95, 2, 176),
                           json::array({call("ui_options", "ToggleFullscreen")})));
    card.child(rowLabel("Lbl_Quality", "GRAPHICS", 3));
    card.child(valueButton("btn_Quality", "txt_quality", rowAt(95, 3, 176), json::array({call("ui_options", "NextQuality")})));

    // The first name of each pair is passed to Rebind and ends the row's ids. It matches a field
    // of Manager_Input_Setting in table1.cpp, so rename both together.
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"Flipper_Left", "LEFT FLIPPER"}, {"Flipper_Right", "RIGHT FLIPPER"}, {"Plunger", "PLUNGER"},
        {"Pause_Game", "PAUSE"},          {"Change_Camera", "CAMERA VIEW"},   {"Shake_Left", "NUDGE LEFT"},
        {"Shake_Right", "NUDGE RIGHT"},   {"Shake_Up", "NUDGE UP"},
    };
    json keyLabels = json::array();
    for (size_t i = 0; i < keys.size(); ++i) {
        // Eight keys fill rows 4 to 11. Row 11 ends at -526 - 17 = -543 and the Back button starts
        // at -640 + 66 = -574, so a ninth key, down to -583, would overlap it.
        const int row = 4 + static_cast<int>(i);
        const std::string id = "txt_key_" + keys[i].first;
        card.child(rowLabel("Lbl_Key_" + keys[i].first, keys[i].second, row));
        card.child(valueButton("btn_Key_" + keys[i].first, id, rowAt(95, row, 176),
                               json::array({call("ui_options", "Rebind", keys[i].first)})));
        // Keeps the order of `keys`, so entry n of Txt_Keys belongs to key n.
        keyLabels.push_back(ref(id));
    }
    card.child(button("btn_Options_Back", "BACK", rect(vec2(0.5, 0), vec2(0.5, 0), vec2(0.5, 0), vec2(240, 50), vec2(0, 16)),
                      json::array({call("ui_options", "F_Close")}), 24));
    canvas.child(card);

    Obj runner("Options", "ui_options");
    runner.comp("OptionsPanel", {{"panel", ref("options_canvas")},
                                 {"firstSelected", ref("btn_Options_Back")},
                                 {"Txt_Volume", ref("txt_volume")},
                                 {"Txt_Sound", ref("txt_sound")},
                                 {"Txt_Fullscreen", ref("txt_fullscreen")},
                                 {"Txt_Quality", ref("txt_quality")},
                                 {"Txt_Keys", keyLabels}});
    return json::array({canvas.j, runner.j});
}

}  // namespace tablegen
