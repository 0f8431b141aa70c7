// Shapes of the 2D simulation. A shape on an object with a RigidBody2D moves
// with that body; any other shape follows its object (and its parents) when
// code moves or turns them, pushing what it meets on the way. Shapes take the
// object's x and y scale. Fields (its own and its body's) may change at any
// time: the shape is made again before the next step.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

class b2Body;
class b2Shape;

namespace platform {

class Physics2DWorld;
class RigidBody2D;

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    float friction = 0.4f;
    float bounciness = 0.0f;  // restitution, 0 .. 1
    Vec2 offset{0.0f};        // of the shape's centre, in the object's own plane

    bool inSimulation() const { return body_ != nullptr; }
    RigidBody2D* attachedRigidBody() const;

    void onEnable() override;
    void onDisable() override;

protected:
    // The shape for this scale of the object, centred on `offset`.
    virtual std::unique_ptr<b2Shape> makeShape(const Vec2& scale) const = 0;
    // The shape's own sizes, to notice a change.
    virtual void sizes(std::vector<float>& out) const = 0;

private:
    friend class Physics2DWorld;
    friend class RigidBody2D;
    // Everything the simulation's copy was made from.
    std::vector<float> signature() const;
    b2Body* body_ = nullptr;
    std::vector<float> built_;
    uint32_t id_ = 0;          // changes each time the shape enters the simulation
    // what the follower last aimed for, and how long its move still takes
    Vec2 target_{0.0f};
    float targetAngle_ = 0.0f;
    float moveLeft_ = 0.0f;
    // where a dynamic body last put its object, to notice code moving it
    Vec3 written_{0.0f};
    Quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float frozenX_ = 0.0f;
};

class BoxCollider2D : public Collider2D {
    PLATFORM_CLASS(BoxCollider2D)
public:
    Vec2 size{1.0f};

protected:
    std::unique_ptr<b2Shape> makeShape(const Vec2& scale) const override;
    void sizes(std::vector<float>& out) const override { out.insert(out.end(), {size.x, size.y}); }
};

class CircleCollider2D : public Collider2D {
    PLATFORM_CLASS(CircleCollider2D)
public:
    float radius = 0.5f;

protected:
    std::unique_ptr<b2Shape> makeShape(const Vec2& scale) const override;
    void sizes(std::vector<float>& out) const override { out.push_back(radius); }
};

}  // namespace platform
