/*
 * Each position is split into length and direction; the direction turns along the arc, the length
 * is blended, and the two are multiplied together.
 */
#include "cameras/position_slerp.h"

#include <cmath>

namespace cameras {

using platform::Vec3;

Vec3 slerpPosition(const Vec3& from, const Vec3& to, float t) {
    t = platform::clamp01(t);
    if (t == 0.0f) return from;
    if (t == 1.0f) return to;
    const float la = glm::length(from), lb = glm::length(to);
    constexpr float kTiny = 1e-6f;
    // A length near zero gives no usable direction to divide out.
    if (la < kTiny || lb < kTiny) return glm::mix(from, to, t);
    const Vec3 a = from / la, b = to / lb;
    // Rounding can carry the dot product just past 1, where acos returns NaN.
    const float cosAngle = glm::clamp(glm::dot(a, b), -1.0f, 1.0f);
    // Opposite directions have no one plane to turn in.
    if (cosAngle < -1.0f + 1e-6f) return glm::mix(from, to, t);
    const float angle = std::acos(cosAngle);
    Vec3 dir;
    if (angle < 1e-5f) {
        dir = glm::normalize(glm::mix(a, b, t));
    } else {
        // At a right angle with t = 0.5, both weights are about 0.707, so the direction stays of
        // unit length.
        const float s = std::sin(angle);
        dir = a * (std::sin((1.0f - t) * angle) / s) + b * (std::sin(t * angle) / s);
    }
    return dir * (la + (lb - la) * t);
}

}  // namespace cameras
