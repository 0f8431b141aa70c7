// What a behaviour is told about a contact or a ray hit.
//
// Direction convention: every `normal` handed to a behaviour points FROM the
// other body INTO the receiving behaviour's own volume. A bumper that sees
// normal n kicks the ball along -n (straight away from itself); the ball, for
// the same touch, sees -n.
//
// Pointers are valid for the duration of the call-back only.
#pragma once

#include <vector>

#include "platform/math.h"

namespace platform {

class Collider;
class RigidBody;
class SceneObject;

struct ContactPoint {
    Vec3 point{0.0f};        // world position, midway between the two surfaces
    Vec3 normal{0.0f};       // unit, from the other body into this one
    float separation = 0.0f; // distance between the surfaces; negative when they overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Contact {
    SceneObject* object = nullptr;    // the other side: its body's object, else its collider's
    Collider* collider = nullptr;     // the other side's collider
    RigidBody* rigidBody = nullptr;   // the other side's body; nullptr for a static collider
    Collider* thisCollider = nullptr; // the receiver's own collider in this contact
    // Velocity of the other side relative to the receiver (other minus this) at
    // the first contact point, as it was before this step resolved the impact,
    // so its length is the impact speed.
    Vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> points;  // at least one

    Vec3 normal() const { return points.empty() ? Vec3(0.0f) : points.front().normal; }
};

struct RaycastHit {
    SceneObject* object = nullptr;   // the hit collider's body object, else the collider's object
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;  // nullptr for a static collider
    Vec3 point{0.0f};                // world position of the hit
    Vec3 normal{0.0f};               // surface normal at the hit, facing the ray's origin
    float distance = 0.0f;           // from the ray's origin
};

}  // namespace platform
