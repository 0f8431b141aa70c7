#include "playfield/ball_look_at_camera.h"

#include <cmath>

#include "platform/class_builder.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace playfield {

using platform::Vec3;

PLATFORM_REGISTER(Ball_LookAtCamera) { b.field("target", &Ball_LookAtCamera::target); }

void Ball_LookAtCamera::onStart() { target = findWithTag("MainCamera"); }

void Ball_LookAtCamera::onUpdate() {
    platform::SceneObject* t = target.get();
    if (!t) return;
    const Vec3 to = t->position() - object().position();
    const float len = glm::length(to);
    if (len < 1e-6f) return;
    const Vec3 dir = to / len;
    // Straight above or below, world up cannot be the up axis; keep the current roll.
    if (std::abs(glm::dot(dir, Vec3(0, 1, 0))) > 0.9999f) return;
    object().setRotation(glm::quatLookAtLH(dir, Vec3(0, 1, 0)));
}

}  // namespace playfield
