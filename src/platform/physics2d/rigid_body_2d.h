// A moving body of the 2D simulation, on the object of its Collider2D. The
// simulation works in the world x-y plane: the body writes its x, y and its
// turn about z back to the object after each step (z stays as it was).
#pragma once

#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/field_codec.h"
#include "platform/math.h"

namespace platform {

class Collider2D;

// Dynamic: moved by gravity, impulses and contacts. Kinematic: follows its
// object like a shape without a body.
enum class BodyType2D : uint8_t { Dynamic, Kinematic };

template <>
struct EnumNames<BodyType2D> {
    static std::vector<std::pair<const char*, BodyType2D>> list();
};

class RigidBody2D : public Component {
    PLATFORM_CLASS(RigidBody2D)
public:
    BodyType2D bodyType = BodyType2D::Dynamic;
    float mass = 1.0f;            // kilograms, whatever the shape's size
    float gravityScale = 1.0f;    // times the world's gravity
    float linearDamping = 0.0f;
    bool fixedRotation = false;   // never turns
    bool freezePositionX = false; // keeps the x it had when it entered the simulation

    // ---- motion (nothing happens while the body is out of the simulation)
    void addImpulse(const Vec2& impulse);  // at the centre of mass: velocity += impulse / mass
    void addForce(const Vec2& force);      // over the next step
    Vec2 velocity() const;
    void setVelocity(const Vec2& v);

    Collider2D* collider() const;  // the shape on the same object
};

}  // namespace platform
