// The root of an interface: a screen-space overlay drawn over the 3D view.
// With `scaleWithScreenSize`, canvas units follow the screen so that a layout
// authored for `referenceResolution` keeps its proportions: the scale blends
// (in log space) between width and height ratios by `matchWidthOrHeight`
// (0: width decides, 1: height decides). Otherwise `scaleFactor` is fixed.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ui/rect_transform.h"

namespace platform {

class Canvas : public Component {
    PLATFORM_CLASS(Canvas)
public:
    bool scaleWithScreenSize = true;
    Vec2 referenceResolution{800.0f, 600.0f};  // pixels the layout was authored for
    float matchWidthOrHeight = 0.0f;            // 0..1
    float scaleFactor = 1.0f;                   // screen pixels per canvas unit when not scaling with the screen
    int sortingOrder = 0;                       // higher canvases are drawn and hit on top

    // Screen pixels per canvas unit for a screen of this size.
    float scaleFor(int screenWidth, int screenHeight) const;
    // For the engine's current screen size.
    float scale() const;
    // The whole canvas in canvas units: (0, 0) to screen size / scale.
    Rect rect() const;

    Vec2 screenToCanvas(const Vec2& pixels) const { return pixels / scale(); }
    Vec2 canvasToScreen(const Vec2& units) const { return units * scale(); }
};

class World;

// The enabled canvases that are not inside another canvas, in drawing order
// (by sorting order, ties in creation order). Nested canvases are laid out as
// elements of their root.
std::vector<Canvas*> rootCanvases(World& world);

}  // namespace platform
