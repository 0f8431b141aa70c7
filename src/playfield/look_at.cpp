/*
 * Turns a direction and an up vector into a left-handed look rotation, and applies it to an object
 * only when one exists, so a failed call leaves the old rotation.
 */
#include "playfield/look_at.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene_object.h"

namespace playfield {

using platform::Quat;
using platform::Vec3;

bool lookRotation(const Vec3& direction, const Vec3& up, Quat& out) {
    const float len = glm::length(direction);
    if (len < 1e-6f || glm::length(up) < 1e-6f) return false;
    const Vec3 d = direction / len;
    // Near zero for a direction along up and for one straight against it.
    if (glm::length(glm::cross(d, glm::normalize(up))) < 1e-6f) return false;
    out = glm::quatLookAtLH(d, glm::normalize(up));
    return true;
}

void lookAt(platform::SceneObject& self, const platform::SceneObject& target) {
    Quat q;
    if (lookRotation(target.position() - self.position(), Vec3(0, 1, 0), q)) self.setRotation(q);
}

}  // namespace playfield
