// Bullet glue shared by the physics sources; not part of the public API.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/math.h"
#include "platform/physics/physics_detail.h"

namespace platform {

namespace physics_detail {

inline btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 fromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(glm::normalize(q)), toBt(p)); }

}  // namespace physics_detail
}  // namespace platform
