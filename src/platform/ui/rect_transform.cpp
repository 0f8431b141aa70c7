/*
 * Works out where an interface element lies by carrying a rectangle down the object chain.
 * canvasRectOf climbs from the object to the root, takes the outermost canvas's rectangle as the
 * start and passes it through rectIn at each RectTransform on the way back down. screenRectOf
 * multiplies that result by the canvas scale. Nothing is cached here, so each query walks the
 * chain again.
 */
#include "platform/ui/rect_transform.h"

#include <vector>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/scene_object.h"
#include "platform/ui/canvas.h"

namespace platform {

PLATFORM_REGISTER(RectTransform) {
    b.field("anchorMin", &RectTransform::anchorMin);
    b.field("anchorMax", &RectTransform::anchorMax);
    b.field("pivot", &RectTransform::pivot);
    b.field("sizeDelta", &RectTransform::sizeDelta);
    b.field("anchoredPosition", &RectTransform::anchoredPosition);
}

// With a parent at (0, 0) sized 800x600, default anchors, pivot and size give a0 = a1 = (400,
// 300), a size of 100x100 and a corner at (350, 250). When the anchors differ, a1 - a0 grows with
// the parent and sizeDelta becomes a margin added to it; a negative one shrinks the element.
Rect RectTransform::rectIn(const Rect& parent) const {
    const Vec2 a0 = parent.min + anchorMin * parent.size;
    const Vec2 a1 = parent.min + anchorMax * parent.size;
    Rect r;
    r.size = (a1 - a0) + sizeDelta;
    const Vec2 pivotAt = a0 + (a1 - a0) * pivot + anchoredPosition;
    r.min = pivotAt - pivot * r.size;
    return r;
}

void RectTransform::stretch() {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    sizeDelta = Vec2(0.0f);
    anchoredPosition = Vec2(0.0f);
}

Rect canvasRectOf(const SceneObject& object, Canvas** canvasOut) {
    // The chain up to the outermost canvas; nested canvases are laid out as
    // ordinary elements of it.
    std::vector<const SceneObject*> chain;
    Canvas* canvas = nullptr;
    size_t canvasAt = 0;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        chain.push_back(o);
        if (Canvas* c = o->getComponent<Canvas>()) {
            // Each canvas found higher up replaces the last, so the outermost one wins.
            canvas = c;
            canvasAt = chain.size() - 1;
        }
    }
    if (canvasOut) *canvasOut = canvas;
    Rect r;
    size_t start = chain.size();
    if (canvas) {
        r = canvas->rect();
        start = canvasAt;  // the canvas object is its own rectangle
    } else {
        r.size = Vec2(1280.0f, 720.0f);
        if (!chain.empty()) {
            const Input& in = chain.front()->world().engine().input();
            r.size = Vec2(static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight()));
        }
    }
    // Runs from just below the canvas down to the object itself, since each rectangle needs its
    // parent's first. When the object is the canvas, start is 0 and the canvas rectangle is
    // returned unchanged.
    for (size_t i = start; i-- > 0;)
        if (const RectTransform* t = chain[i]->getComponent<RectTransform>()) r = t->rectIn(r);
    return r;
}

Rect screenRectOf(const SceneObject& object) {
    Canvas* canvas = nullptr;
    Rect r = canvasRectOf(object, &canvas);
    const float s = canvas ? canvas->scale() : 1.0f;
    r.min *= s;
    r.size *= s;
    return r;
}

Rect RectTransform::canvasRect() const { return canvasRectOf(object()); }
Rect RectTransform::screenRect() const { return screenRectOf(object()); }

Canvas* RectTransform::canvas() const {
    Canvas* c = nullptr;
    canvasRectOf(object(), &c);
    return c;
}

}  // namespace platform
