/*
 * Converts points between world space, viewport space (0 to 1 across the camera's rectangle) and
 * screen pixels, and builds the view and projection matrices. World points pass through the
 * viewport to reach the screen, and the way back runs the same steps in reverse, with z carrying
 * the distance in front of the camera throughout. Results are worked out afresh from the object's
 * pose, the rectangle and the screen size, so no cached value needs refreshing.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/world.h"

namespace platform {

template <>
struct EnumNames<CameraClear> {
    static std::vector<std::pair<const char*, CameraClear>> list() {
        return {{"solidColor", CameraClear::SolidColor}, {"depth", CameraClear::Depth}, {"nothing", CameraClear::Nothing}};
    }
};

namespace {

// Half the view size at one unit of distance (perspective) or in world units
// (orthographic), before the aspect is applied.
float halfHeight(const Camera& c) {
    // A 60 degree field of view gives tan(30°), about 0.577.
    return c.orthographic ? c.orthographicSize : std::tan(c.fieldOfView * 0.5f * kDegToRad);
}

// Keeps a depth of exactly zero (a point in the camera's plane) from dividing by zero.
float safeDepth(float z) {
    constexpr float kTiny = 1e-7f;
    if (z >= 0.0f && z < kTiny) return kTiny;
    if (z < 0.0f && z > -kTiny) return -kTiny;
    return z;
}

}  // namespace

// With several enabled cameras carrying the tag, the first one the world lists wins; with none the
// result is null.
Camera* Camera::main(const World& world) {
    for (Camera* c : world.findComponents<Camera>())
        if (c->enabled() && c->object().compareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras(const World& world) {
    std::vector<Camera*> out;
    for (Camera* c : world.findComponents<Camera>())
        if (c->enabled()) out.push_back(c);
    // Lower depth comes first, and the stable sort keeps cameras of equal depth in the order they
    // were found.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::screenWidth() const { return engine().input().screenWidth(); }
int Camera::screenHeight() const { return engine().input().screenHeight(); }

Vec4 Camera::pixelRect() const {
    const float x0 = clamp01(rect.x), y0 = clamp01(rect.y);
    const float x1 = clamp01(rect.x + rect.z), y1 = clamp01(rect.y + rect.w);
    const float w = static_cast<float>(screenWidth()), h = static_cast<float>(screenHeight());
    return Vec4(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

float Camera::aspect() const {
    const Vec4 r = pixelRect();
    // An empty rectangle reports 1, which avoids a division by zero here and in the projections.
    return r.z > 0.0f && r.w > 0.0f ? r.z / r.w : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    const Mat4 pose = glm::translate(Mat4(1.0f), object().position()) * glm::mat4_cast(object().rotation());
    // Camera space has +z in front, while glm's projections look along -z, so z is mirrored after
    // the inverse pose. The object's scale plays no part.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic) {
        const float h = orthographicSize;
        return glm::ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(fieldOfView * kDegToRad, a, nearClipPlane, farClipPlane);
}

// With a 90 degree field of view and aspect 1, a point at (1, 0, 2) in camera space maps to (0.75,
// 0.5, 2). In perspective, points behind the camera come out mirrored, so check for a negative z
// before using x and y.
Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    const Vec3 local = glm::inverse(object().rotation()) * (world - object().position());
    const float hy = halfHeight(*this);
    const float hx = hy * aspect();
    const float z = orthographic ? 1.0f : safeDepth(local.z);
    return Vec3(0.5f + 0.5f * local.x / (hx * z), 0.5f + 0.5f * local.y / (hy * z), local.z);
}

// Inverse of worldToViewportPoint, with viewport.z as the depth: (0.75, 0.5, 2) from its example
// returns to (1, 0, 2) in camera space. In perspective, depth 0 gives the camera position for any
// x and y.
Vec3 Camera::viewportToWorldPoint(const Vec3& viewport) const {
    const float hy = halfHeight(*this);
    const float hx = hy * aspect();
    const float scale = orthographic ? 1.0f : viewport.z;
    const Vec3 local((viewport.x * 2.0f - 1.0f) * hx * scale, (viewport.y * 2.0f - 1.0f) * hy * scale, viewport.z);
    return object().position() + object().rotation() * local;
}

Vec3 Camera::screenToViewportPoint(const Vec3& screen) const {
    const Vec4 r = pixelRect();
    return Vec3(r.z > 0.0f ? (screen.x - r.x) / r.z : 0.0f, r.w > 0.0f ? (screen.y - r.y) / r.w : 0.0f, screen.z);
}

Vec3 Camera::viewportToScreenPoint(const Vec3& viewport) const {
    const Vec4 r = pixelRect();
    return Vec3(r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

Ray Camera::viewportPointToRay(const Vec2& viewport) const {
    Ray ray;
    // The ray starts on the near plane, so anything nearer to the camera is not reached.
    ray.origin = viewportToWorldPoint(Vec3(viewport, nearClipPlane));
    if (orthographic) {
        ray.direction = object().forward();
    } else {
        const Vec3 d = ray.origin - object().position();
        const float len = glm::length(d);
        // A near distance of zero puts the origin at the camera itself and leaves no direction to
        // normalise, hence the fallback to forward.
        ray.direction = len > 0.0f ? d / len : object().forward();
    }
    return ray;
}

Ray Camera::screenPointToRay(const Vec2& screen) const {
    // The zero depth is discarded with z; viewportPointToRay supplies the near plane distance
    // itself.
    return viewportPointToRay(Vec2(screenToViewportPoint(Vec3(screen, 0.0f))));
}

PLATFORM_REGISTER(Camera) {
    b.field("orthographic", &Camera::orthographic);
    b.field("fieldOfView", &Camera::fieldOfView);
    b.field("orthographicSize", &Camera::orthographicSize);
    b.field("nearClipPlane", &Camera::nearClipPlane);
    b.field("farClipPlane", &Camera::farClipPlane);
    b.field("rect", &Camera::rect);
    b.field("backgroundColor", &Camera::backgroundColor);
    b.field("clearFlags", &Camera::clearFlags);
    b.field("depth", &Camera::depth);
    b.field("cullingMask", &Camera::cullingMask);
}

}  // namespace platform
