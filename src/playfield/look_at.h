// Turning a playfield object to face a point, shared by the toys that watch the ball.
#pragma once

#include "platform/math.h"

namespace platform {
class SceneObject;
}

namespace playfield {

// The world rotation whose forward axis points along `direction` with `up` as
// up; false when the direction is empty or along `up`.
bool lookRotation(const platform::Vec3& direction, const platform::Vec3& up, platform::Quat& out);

// Turns `self` to face `target` with the world's up, as a whole rotation; nothing when it cannot.
void lookAt(platform::SceneObject& self, const platform::SceneObject& target);

}  // namespace playfield
