// Interface pieces in the scene-file format, in the tables' pirate look:
// parchment panels in a gold frame, brass buttons with dark lettering.
#pragma once

#include <string>
#include <vector>

#include "tablegen/scene_json.h"

namespace tablegen::ui {

// Builds scene-file objects for an interface out of small helpers, with shared colours as default
// arguments. Layout helpers return the fields of a RectTransform, and the widget builders move
// those fields into a named Obj beside its Text, Image or Button component. Entries made by call()
// are meant for a button's click list. Nothing is kept between calls: each builder returns a fresh
// Obj for the caller to place in a tree.
inline constexpr const char* kGold = "#FFD27A";
inline constexpr const char* kInk = "#2A1606";
inline constexpr const char* kPanelTint = "#FFFFFF";
inline constexpr const char* kButtonTint = "#FFFFFF";
inline constexpr const char* kShade = "#0A0604B8";

// Every layout goes through here, so the five key names are spelled in one place. Arguments are
// taken by value and moved into the result.
inline json rect(json anchorMin, json anchorMax, json pivot, json size, json pos) {
    return {{"anchorMin", std::move(anchorMin)}, {"anchorMax", std::move(anchorMax)}, {"pivot", std::move(pivot)},
            {"sizeDelta", std::move(size)}, {"anchoredPosition", std::move(pos)}};
}
// Centred on a point of the parent given in 0..1, offset in canvas units.
inline json at(double ax, double ay, double w, double h, double dx = 0, double dy = 0) {
    // Both anchors are the same point, so the rect doesn't stretch with its parent and sizeDelta
    // is simply w by h.
    return rect(vec2(ax, ay), vec2(ax, ay), vec2(0.5, 0.5), vec2(w, h), vec2(dx, dy));
}
// The anchors span the whole parent, so sizeDelta is a difference from the parent's size. An inset
// of 10 gives -20 on each axis, leaving 10 units free on every side.
inline json fill(double inset = 0) { return rect(vec2(0, 0), vec2(1, 1), vec2(0.5, 0.5), vec2(-2 * inset, -2 * inset), vec2(0, 0)); }

inline Obj label(const std::string& name, const std::string& text, json rectFields, int size, const std::string& color = kGold,
                 const std::string& align = "middleCenter") {
    Obj o(name);
    o.comp("RectTransform", std::move(rectFields))
        .comp("Text", {{"text", text}, {"fontSize", size}, {"color", color}, {"alignment", align}});
    return o;
}
// Differs from label() in setting the dotMatrix flag and in fixing the alignment to the centre.
inline Obj dotLabel(const std::string& name, const std::string& text, json rectFields, int size, const std::string& color = "#FFFFFF") {
    Obj o(name);
    o.comp("RectTransform", std::move(rectFields))
        .comp("Text", {{"text", text}, {"fontSize", size}, {"color", color}, {"alignment", "middleCenter"}, {"dotMatrix", true}});
    return o;
}

// Leaves the "argument" key out altogether instead of writing a null.
inline json call(const std::string& target, const std::string& operation) {
    return {{"target", ref(target)}, {"operation", operation}};
}
inline json call(const std::string& target, const std::string& operation, json argument) {
    return {{"target", ref(target)}, {"operation", operation}, {"argument", std::move(argument)}};
}

// A button with its caption; `calls` run in order on a click.
inline Obj button(const std::string& name, const std::string& caption, json rectFields, json calls, int size = 26,
                  const std::string& tint = kButtonTint) {
    Obj o(name, name);
    o.comp("RectTransform", std::move(rectFields))
        .comp("Image", {{"sprite", "textures/ui_brass.png"}, {"color", tint}})
        .comp("Button", {{"onClick", std::move(calls)}});
    // The caption is a child that fills the button, so it follows whatever size rectFields gives.
    o.child(label(name + "_Text", caption, fill(), size, kInk));
    return o;
}

inline Obj panel(const std::string& name, json rectFields, const std::string& tint = kPanelTint) {
    Obj o(name);
    o.comp("RectTransform", std::move(rectFields)).comp("Image", {{"sprite", "textures/ui_parchment.png"}, {"color", tint}, {"raycastTarget", true}});
    return o;
}

// Has no sprite, just a flat colour over the whole parent.
inline Obj shade(const std::string& name, const std::string& color = kShade) {
    Obj o(name);
    o.comp("RectTransform", fill()).comp("Image", {{"color", color}, {"raycastTarget", true}});
    return o;
}

}  // namespace tablegen::ui
