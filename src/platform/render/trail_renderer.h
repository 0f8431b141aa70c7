// A fading ribbon behind a moving object. After every frame's updates it
// records the object's world position (when it has moved at least
// minVertexDistance since the last point) and ages the points it has; points
// older than `time` are dropped. The renderer draws a strip through the points,
// oldest first, with width and colour interpolated by age.
#pragma once

#include <vector>

#include "platform/render/renderer.h"

namespace platform {

struct TrailPoint {
    Vec3 position{0.0f};
    float age = 0.0f;  // seconds since it was recorded
};

class TrailRenderer : public Renderer {
    PLATFORM_CLASS(TrailRenderer)
public:
    float time = 5.0f;  // seconds a point lives
    float startWidth = 1.0f;  // at the head (age 0)
    float endWidth = 0.0f;    // at age `time`
    Color startColor{1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    bool emitting = true;  // false: no new points; the old ones age out

    // Removes every point (after a teleport, so no streak joins the two places).
    void clear() { points_.clear(); }
    // Oldest first; the last point is the newest.
    const std::vector<TrailPoint>& points() const { return points_; }
    // Width and colour at a point of the given age.
    float widthAt(float age) const;
    Color colorAt(float age) const;

    // Ages the points by `dt` and records the current position; the frame hook calls it.
    void advance(float dt);

    void onEnable() override;
    void onLateUpdate() override;

private:
    std::vector<TrailPoint> points_;
};

}  // namespace platform
