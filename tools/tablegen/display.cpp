// The first table's display and its animations.
#include "tablegen/display.h"

#include "assetgen/display_animations.h"

namespace tablegen {
namespace {

// Builds the JSON for the display canvas and for the picture animations that play on it. Each
// entry of assetgen::displayAnimations() gives a template, whose children are the pictures, and a
// controller, whose clip switches those children on and off. Strings tie the two together: the
// template names the controller's path, and the clip's tracks name Frame_0 onwards. A renamed file
// or child therefore has to change on both sides.
constexpr double kFrameSeconds = 0.2;  // one picture of an animation
constexpr int kPasses = 3;             // the pictures run three times, then the animation ends

// The anchors span the parent, so sizeDelta is the difference from the parent's size. An inset of
// 10 gives -20, which leaves 10 units free on each side because the pivot is centred.
Obj stretched(const std::string& name, double inset = 0) {
    Obj o(name);
    o.comp("RectTransform", {{"anchorMin", vec2(0, 0)}, {"anchorMax", vec2(1, 1)}, {"pivot", vec2(0.5, 0.5)},
                             {"sizeDelta", vec2(-2 * inset, -2 * inset)}, {"anchoredPosition", vec2(0, 0)}});
    return o;
}

// One state playing the pictures in turn; the first event puts the copy on the
// display, the last one removes it.
json controller(const std::string& name) {
    const int steps = assetgen::kDisplayFrames * kPasses;
    // One extra frame time follows the last step, so the last picture gets its full turn and a
    // little more before the closing event. Four pictures, for example, would make 12 steps and a
    // length of 2.6 seconds.
    const double length = steps * kFrameSeconds + kFrameSeconds;
    json tracks = json::array();
    for (int f = 0; f < assetgen::kDisplayFrames; ++f) {
        json keys = json::array();
        // Every track has a key at every step, true when the step falls to its own picture, so
        // exactly one picture is on at each step.
        for (int s = 0; s < steps; ++s) keys.push_back({{"time", s * kFrameSeconds}, {"value", s % assetgen::kDisplayFrames == f}});
        tracks.push_back({{"path", "Frame_" + std::to_string(f)}, {"property", "active"}, {"keys", keys}});
    }
    json clip = {{"length", length},
                 {"tracks", tracks},
                 {"events", json::array({{{"time", 0.0}, {"operation", "MissionStartLCDMobile"}},
                                         {{"time", length}, {"operation", "DestoyAnimGameobject"}}})}};
    return {{"parameters", json::array()},
            {"clips", {{name, clip}}},
            {"layers", json::array({{{"name", "Base"},
                                     {"defaultState", "Play"},
                                     {"states", json::array({{{"name", "Play"}, {"clip", name}}})},
                                     {"transitions", json::array()}}})}};
}

json animationTemplate(const std::string& name) {
    Obj o = stretched("LCD_Anim_" + name);
    o.tag("Led_animation")
        .comp("Animator", {{"controller", "animations/dmd_" + name + ".json"}})
        .comp("Anim_On_LCD", json::object());
    for (int f = 0; f < assetgen::kDisplayFrames; ++f) {
        Obj frame = stretched("Frame_" + std::to_string(f));
        // The first picture starts active, which agrees with the clip's keys at time 0.
        frame.active(f == 0).comp("Image", {{"sprite", assetgen::displayFramePath(name, f)}, {"raycastTarget", false}});
        o.child(frame);
    }
    return o.j;
}

}  // namespace

json displayCanvas() {
    Obj o("Display_Canvas");
    o.comp("Canvas", {{"scaleWithScreenSize", true}, {"referenceResolution", vec2(1280, 720)}, {"matchWidthOrHeight", 1.0}});
    // Anchor and pivot are the panel's top left corner, so y is negative going down. A width of
    // 330 at x = 10 leaves 10 units on either side of the 350 wide panel.
    auto line = [](const std::string& name, double y, double h, int size, const std::string& color) {
        Obj t(name);
        t.comp("RectTransform", {{"anchorMin", vec2(0, 1)},
                                 {"anchorMax", vec2(0, 1)},
                                 {"pivot", vec2(0, 1)},
                                 {"sizeDelta", vec2(330, h)},
                                 {"anchoredPosition", vec2(10, y)}})
            .comp("Text", {{"text", ""}, {"fontSize", size}, {"color", color}, {"alignment", "middleCenter"}, {"dotMatrix", true}});
        return t;
    };
    // Its top edge 14 units below the screen's, its left edge 14 units in (at 1280 × 720).
    Obj panel("Display_Panel", "lcd_panel");
    // 0.1477 × 1280 is about 189, less half the width of 350 gives 14; 0.9806 × 720 is about 706,
    // which is 14 below the top.
    panel.comp("RectTransform", {{"anchorMin", vec2(0.1477, 0.9806)}, {"anchorMax", vec2(0.1477, 0.9806)},
                                 {"pivot", vec2(0.5, 1)}, {"sizeDelta", vec2(350, 230)}, {"anchoredPosition", vec2(0, 0)}})
        .comp("Image", {{"sprite", "textures/dmd_panel.png"}, {"color", "#FFFFFFFF"}});
    // The lines stack with gaps of 2: -10 to -120, -122 to -170 and -172 to -220, leaving 10 units
    // at the bottom of the 230 high panel.
    panel.child(line("txt_Score", -10, 110, 28, "#FF8A1E"));
    panel.child(line("txt_Ball", -122, 48, 24, "#FF8A1E"));
    panel.child(line("txt_Timer", -172, 48, 24, "#FFC040"));
    // Display animations play over the lines while they last.
    panel.child(stretched("LCD_Content", 10));
    o.child(panel);
    // These two positions repeat the panel's anchors above; change them together.
    o.child(Obj("LCD_Screen").comp("LCD_Screen", {{"Screen_Position_X", 0.1477},
                                                  {"Screen_Position_Y", 0.9806},
                                                  {"lCD_Screen", ref("lcd_panel")}}));
    return o.j;
}

std::vector<std::pair<std::string, json>> displayAnimationFiles() {
    std::vector<std::pair<std::string, json>> files;
    for (const auto& a : assetgen::displayAnimations()) {
        // The templates/ prefix matters to the caller in main.cpp, which prunes unknown components
        // from the files that have it and writes the controllers as they are.
        files.emplace_back("templates/dmd_" + std::string(a.name) + ".json", animationTemplate(a.name));
        files.emplace_back("animations/dmd_" + std::string(a.name) + ".json", controller(a.name));
    }
    return files;
}

std::vector<std::string> displayAnimationTemplates() {
    std::vector<std::string> paths;
    for (const auto& a : assetgen::displayAnimations()) paths.push_back("templates/dmd_" + std::string(a.name) + ".json");
    return paths;
}

json missionDisplayAnimation(int number) {
    // Won missions show their picture; the timed and multiball parts show
    // theirs when they start.
    struct Shown {
        const char* name;
        bool atPart2, atComplete;
    };
    // The row order is the mission number: mission 4 takes the fourth row, hurry, and plays at
    // part 2. Adding a row also means raising the limit of 9 below.
    static const Shown shown[] = {
        {"drop_targets", false, true}, {"lit_word", false, true},  {"kickback", false, true},
        {"hurry", true, false},        {"multiball", true, false}, {"skillshot", false, true},
        {"spinner", false, true},      {"hole", true, true},       {"bumpers", false, true},
    };
    // -1 stands for no animation; 0 is the index of the single template in the list set below. A
    // number outside 1 to 9 gets these fields alone, without a template list.
    json fields = {{"LCD_AnimNumPart1", -1}, {"LCD_AnimNumPart2", -1}, {"LCD_AnimNumPart3", -1},
                   {"LCD_AnimNumComplete", -1}, {"LCD_AnimNumFail", -1}};
    if (number < 1 || number > 9) return fields;
    const Shown& s = shown[number - 1];
    fields["obj_Anim_On_Led_Display"] = json::array({"templates/dmd_" + std::string(s.name) + ".json"});
    if (s.atPart2) fields["LCD_AnimNumPart2"] = 0;
    if (s.atComplete) fields["LCD_AnimNumComplete"] = 0;
    return fields;
}

}  // namespace tablegen
