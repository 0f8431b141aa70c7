/*
 * Makes the Box2D shapes of the 2D simulation and registers their scene fields. Enabling a
 * collider hands it to the engine's 2D physics world and disabling takes it out. Shapes come from
 * the current fields and the object's scale; signature() flattens those same inputs, with any
 * body's settings, into floats so that a change can be noticed.
 */
#include "platform/physics2d/collider_2d.h"

#include <box2d/box2d.h>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/physics2d/physics2d_world.h"
#include "platform/physics2d/rigid_body_2d.h"
#include "platform/scene_object.h"

namespace platform {

constexpr FieldRange kSize{0.0001, 10000.0};
constexpr FieldRange kUnit{0.0, 1.0};
constexpr FieldRange kPlace{-10000.0, 10000.0};

PLATFORM_REGISTER(BoxCollider2D) {
    b.field("friction", &BoxCollider2D::friction, {0.0, 100.0});
    b.field("bounciness", &BoxCollider2D::bounciness, kUnit);
    b.field("offset", &BoxCollider2D::offset, kPlace);
    b.field("size", &BoxCollider2D::size, kSize);
}

PLATFORM_REGISTER(CircleCollider2D) {
    b.field("friction", &CircleCollider2D::friction, {0.0, 100.0});
    b.field("bounciness", &CircleCollider2D::bounciness, kUnit);
    b.field("offset", &CircleCollider2D::offset, kPlace);
    b.field("radius", &CircleCollider2D::radius, kSize);
}

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

RigidBody2D* Collider2D::attachedRigidBody() const { return object().getComponent<RigidBody2D>(); }

std::vector<float> Collider2D::signature() const {
    std::vector<float> s{friction, bounciness, offset.x, offset.y};
    // World scale, so rescaling a parent counts as a change too.
    const Vec3 scale = object().lossyScale();
    s.insert(s.end(), {scale.x, scale.y});
    sizes(s);
    // These entries exist only with a body, so gaining or losing one changes the list's length.
    if (const RigidBody2D* rb = attachedRigidBody())
        s.insert(s.end(), {1.0f, float(rb->bodyType), rb->mass, rb->gravityScale, rb->linearDamping, rb->fixedRotation ? 1.0f : 0.0f});
    return s;
}

void Collider2D::onEnable() { engine().physics2d().add(*this); }
void Collider2D::onDisable() { engine().physics2d().remove(*this); }

std::unique_ptr<b2Shape> BoxCollider2D::makeShape(const Vec2& scale) const {
    auto s = std::make_unique<b2PolygonShape>();
    // Box2D takes half extents, kept to at least 0.005: size 0.004 at scale 1 gives 0.002, raised
    // to 0.005.
    const float hx = std::max(size.x * scale.x * 0.5f, 0.005f);
    const float hy = std::max(size.y * scale.y * 0.5f, 0.005f);
    s->SetAsBox(hx, hy, b2Vec2(offset.x * scale.x, offset.y * scale.y), 0.0f);
    return s;
}

std::unique_ptr<b2Shape> CircleCollider2D::makeShape(const Vec2& scale) const {
    auto s = std::make_unique<b2CircleShape>();
    // A circle can't stretch, so the larger scale wins: radius 0.5 at scale (2, 3) becomes 1.5,
    // while the offset still scales per axis.
    s->m_radius = radius * std::max(scale.x, scale.y);
    s->m_p.Set(offset.x * scale.x, offset.y * scale.y);
    return s;
}

}  // namespace platform
