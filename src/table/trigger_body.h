// The scene object of the body a collider belongs to: the trigger volumes of
// the table test the tag of the body, not of the shape that touched.
#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene_object.h"

namespace table {

inline platform::SceneObject& bodyObject(platform::Collider& collider) {
    if (platform::RigidBody* body = collider.attachedRigidBody()) return body->object();
    return collider.object();
}

}  // namespace table
