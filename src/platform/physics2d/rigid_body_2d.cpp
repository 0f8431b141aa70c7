/*
 * Registers the body's scene fields and turns its motion calls into calls on the Box2D body held
 * by the collider of the same object. No body pointer is kept here: each call looks the collider
 * up again, and does nothing, or reads zero velocity, when there is no collider or it has no body.
 */
#include "platform/physics2d/rigid_body_2d.h"

#include <box2d/box2d.h>

#include "platform/class_builder.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/scene_object.h"

namespace platform {

std::vector<std::pair<const char*, BodyType2D>> EnumNames<BodyType2D>::list() {
    return {{"Dynamic", BodyType2D::Dynamic}, {"Kinematic", BodyType2D::Kinematic}};
}

PLATFORM_REGISTER(RigidBody2D) {
    b.field("bodyType", &RigidBody2D::bodyType);
    b.field("mass", &RigidBody2D::mass, {0.0001, 100000.0});
    b.field("gravityScale", &RigidBody2D::gravityScale, {-1000.0, 1000.0});
    b.field("linearDamping", &RigidBody2D::linearDamping, {0.0, 1000.0});
    b.field("fixedRotation", &RigidBody2D::fixedRotation);
    b.field("freezePositionX", &RigidBody2D::freezePositionX);
}

Collider2D* RigidBody2D::collider() const { return object().getComponent<Collider2D>(); }

void RigidBody2D::addImpulse(const Vec2& impulse) {
    // The true argument wakes a sleeping body, which would otherwise ignore the impulse.
    if (Collider2D* c = collider(); c && c->body_) c->body_->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}

// Box2D sums forces until it steps and then clears them, so a lasting push must be applied again
// for each step.
void RigidBody2D::addForce(const Vec2& force) {
    if (Collider2D* c = collider(); c && c->body_) c->body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

Vec2 RigidBody2D::velocity() const {
    if (Collider2D* c = collider(); c && c->body_) {
        const b2Vec2 v = c->body_->GetLinearVelocity();
        return {v.x, v.y};
    }
    return Vec2(0.0f);
}

void RigidBody2D::setVelocity(const Vec2& v) {
    if (Collider2D* c = collider(); c && c->body_) c->body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

}  // namespace platform
