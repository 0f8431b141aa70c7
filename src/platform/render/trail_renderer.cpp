/*
 * Records where a moving object has been and gives the ribbon's width and colour by age. Each late
 * update calls advance(), which ages the points, drops expired ones and then may add one, so a new
 * point starts at age 0.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/render/renderer_fields.h"
#include "platform/scene_object.h"

namespace platform {

float TrailRenderer::widthAt(float age) const {
    // With time 5 and widths 1 to 0, age 1.25 gives t = 0.25 and width 0.75. A time of zero gives
    // the end width.
    const float t = time > 0.0f ? clamp01(age / time) : 1.0f;
    return startWidth + (endWidth - startWidth) * t;
}

Color TrailRenderer::colorAt(float age) const {
    const float t = time > 0.0f ? clamp01(age / time) : 1.0f;
    return startColor + (endColor - startColor) * t;
}

void TrailRenderer::advance(float dt) {
    for (TrailPoint& p : points_) p.age += dt;
    // Ages only grow, and the oldest point is first.
    const auto alive = std::find_if(points_.begin(), points_.end(), [this](const TrailPoint& p) { return p.age <= time; });
    points_.erase(points_.begin(), alive);
    if (!emitting) return;
    const Vec3 here = object().position();
    if (points_.empty()) {
        points_.push_back({here, 0.0f});
        return;
    }
    // Measured from the last recorded point, so slow movement adds up: at 0.04 a frame and a
    // minimum of 0.1, the third frame records.
    const Vec3 d = here - points_.back().position;
    if (glm::dot(d, d) >= minVertexDistance * minVertexDistance) points_.push_back({here, 0.0f});
}

// A trail switched back on starts where the object is now.
void TrailRenderer::onEnable() { points_.clear(); }

// Qualified because the field `time` hides the inherited function.
void TrailRenderer::onLateUpdate() { advance(Behaviour::time().deltaTime); }

PLATFORM_REGISTER(TrailRenderer) {
    RendererFields::add(b);
    b.field("time", &TrailRenderer::time);
    b.field("startWidth", &TrailRenderer::startWidth);
    b.field("endWidth", &TrailRenderer::endWidth);
    b.field("startColor", &TrailRenderer::startColor);
    b.field("endColor", &TrailRenderer::endColor);
    b.field("minVertexDistance", &TrailRenderer::minVertexDistance);
    b.field("emitting", &TrailRenderer::emitting);
}

}  // namespace platform
