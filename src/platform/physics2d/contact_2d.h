// What a behaviour is told when two 2D shapes start or stop touching.
// Pointers are valid for the duration of the call-back only.
#pragma once

#include "platform/math.h"

namespace platform {

class Collider2D;
class RigidBody2D;
class SceneObject;

struct Contact2D {
    SceneObject* object = nullptr;       // the other side's object
    Collider2D* collider = nullptr;      // the other side's shape
    RigidBody2D* rigidBody = nullptr;    // the other side's body; nullptr when it only follows its object
    Collider2D* thisCollider = nullptr;  // the receiver's own shape
    Vec2 normal{0.0f};                   // unit, from the other shape into the receiver (zero at an end)
};

}  // namespace platform
