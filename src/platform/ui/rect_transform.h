// Layout of an interface element inside its parent's rectangle, in canvas
// units with the origin at the bottom-left corner (as touches are given).
//
// The element's rectangle: the anchors pick a region of the parent's
// rectangle (0..1 on each axis); `sizeDelta` is added to that region's size;
// the `pivot` point of the element (0..1 inside it) sits at `anchoredPosition`
// from the point the pivot picks in the anchor region. Objects on the way to
// the canvas without a RectTransform take their parent's rectangle whole.
// The scene object's own pose plays no part in interface layout.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"

namespace platform {

class Canvas;

struct Rect {
    Vec2 min{0.0f};   // bottom-left corner
    Vec2 size{0.0f};  // width, height

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    // Edges included, so that neighbouring buttons share their border.
    bool contains(const Vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
    PLATFORM_CLASS(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};   // canvas units
    Vec2 anchoredPosition{0.0f};      // canvas units

    // This element's rectangle inside a parent rectangle.
    Rect rectIn(const Rect& parent) const;
    // In the canvas's units; the canvas's own rectangle is the scaled screen.
    Rect canvasRect() const;
    // In screen pixels from the bottom-left corner.
    Rect screenRect() const;
    // The outermost canvas above (or on) this object; nullptr when there is none.
    Canvas* canvas() const;

    // Stretches over the whole parent (anchors 0..1, no size delta).
    void stretch();
};

// The rectangle of any interface object in canvas units (see RectTransform),
// and the canvas it lies on (nullptr: the screen, scale 1).
Rect canvasRectOf(const SceneObject& object, Canvas** canvasOut = nullptr);
// The same in screen pixels.
Rect screenRectOf(const SceneObject& object);

}  // namespace platform
