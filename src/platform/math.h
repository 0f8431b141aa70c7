// Engine math: GLM types under short names, plus the "move towards" helpers.
#pragma once

#define GLM_FORCE_RADIANS
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // w, x, y, z
using Mat4 = glm::mat4;

// RGBA, each channel 0..1.
using Color = glm::vec4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

// Two 3-vectors count as equal when their squared distance is below this.
inline constexpr float kVec3EqualitySq = 1e-10f;

inline bool approximatelyEqual(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return glm::dot(d, d) < kVec3EqualitySq;
}

// Moves `current` towards `target` by at most `maxStep`; lands exactly on the
// target once it is within the step. Timers rely on the exact landing.
inline float moveTowards(float current, float target, float maxStep) {
    const float delta = target - current;
    if (delta <= maxStep && delta >= -maxStep) return target;
    return current + (delta > 0.0f ? maxStep : -maxStep);
}

inline Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxStep) {
    const Vec3 delta = target - current;
    const float distSq = glm::dot(delta, delta);
    if (distSq == 0.0f || (maxStep >= 0.0f && distSq <= maxStep * maxStep)) return target;
    const float dist = std::sqrt(distSq);
    return current + delta / dist * maxStep;
}

// Euler angles in degrees, applied as roll (z), then pitch (x), then yaw (y),
// which is the order scene data uses.
inline Quat quatFromEulerDegrees(const Vec3& deg) {
    const Quat qx = glm::angleAxis(deg.x * kDegToRad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(deg.y * kDegToRad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(deg.z * kDegToRad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

// Inverse of quatFromEulerDegrees, each angle in [-180, 180).
Vec3 eulerDegreesFromQuat(const Quat& q);

// A half-line: origin and unit direction.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

inline float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace platform
