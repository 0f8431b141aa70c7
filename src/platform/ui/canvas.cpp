/*
 * Works out how many screen pixels a canvas unit covers and which canvases head the interface.
 * scaleFor does the arithmetic for a given size; scale and rect pass it the input's current screen
 * size on each call, so nothing is cached and a resize counts at once. EventSystem::raycast
 * depends on the order rootCanvases returns.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace platform {

PLATFORM_REGISTER(Canvas) {
    b.field("scaleWithScreenSize", &Canvas::scaleWithScreenSize);
    b.field("referenceResolution", &Canvas::referenceResolution);
    b.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    b.field("scaleFactor", &Canvas::scaleFactor);
    b.field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFor(int screenWidth, int screenHeight) const {
    if (!scaleWithScreenSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    // Logarithms let opposite ratios cancel. With an 800x600 reference and a 1600x300 screen, lw
    // is 1 and lh is -1, so a match of 0.5 gives 2^0 = 1, where a plain average of 2 and 0.5 would
    // give 1.25.
    const float lw = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float lh = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    const float m = clamp01(matchWidthOrHeight);
    return std::exp2(lw + (lh - lw) * m);
}

float Canvas::scale() const {
    const Input& in = engine().input();
    return scaleFor(in.screenWidth(), in.screenHeight());
}

Rect Canvas::rect() const {
    const Input& in = engine().input();
    const float s = scaleFor(in.screenWidth(), in.screenHeight());
    Rect r;
    r.size = Vec2(static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())) / s;
    return r;
}

std::vector<Canvas*> rootCanvases(World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : world.findComponents<Canvas>()) {
        if (!c->enabled()) continue;
        bool nested = false;
        // The ancestor's enabled flag is not checked, so a canvas under a disabled one still
        // counts as nested.
        for (const SceneObject* o = c->object().parent(); o && !nested; o = o->parent())
            nested = o->getComponent<Canvas>() != nullptr;
        if (!nested) canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

}  // namespace platform
