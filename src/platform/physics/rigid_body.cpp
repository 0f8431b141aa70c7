/*
 * Keeps a body's settings as plain fields and copies them into a Bullet rigid body whenever body_
 * exists. Damping and sweep settings are written to it directly, while mass, gravity, kinematic
 * state and freeze flags go through the physics world, which rebuilds or re-adds the body. Calls
 * that change motion do nothing without a body or on a kinematic one, and otherwise wake it.
 * Teleports move the object and the Bullet body together, so the two poses agree before the next
 * step.
 */
#include "platform/physics/rigid_body.h"

#include <algorithm>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"

namespace platform {

using physics_detail::fromBt;
using physics_detail::toBt;

PLATFORM_REGISTER(RigidBody) {
    b.field("mass", &RigidBody::mass_, {0.000001, 1000000.0});
    b.field("drag", &RigidBody::drag_, {0.0, 1000000.0});
    b.field("angularDrag", &RigidBody::angularDrag_, {0.0, 1000000.0});
    b.field("useGravity", &RigidBody::useGravity_);
    b.field("isKinematic", &RigidBody::isKinematic_);
    b.field("continuousCollision", &RigidBody::continuousCollision_);
    b.field("constraints", &RigidBody::constraints_);
    b.field("maxAngularVelocity", &RigidBody::maxAngularVelocity_, {0.0, 1000000.0});
    b.op("WakeUp", &RigidBody::wakeUp);
    b.op("Sleep", &RigidBody::sleep);
}

// Defined here because the header only forward-declares the Bullet types, and destroying the
// unique_ptr members needs them complete.
RigidBody::RigidBody() = default;
RigidBody::~RigidBody() = default;

void RigidBody::onEnable() { engine().physics().bodyEntered(*this); }
void RigidBody::onDisable() { engine().physics().bodyLeft(*this); }

// ---- properties

void RigidBody::setMass(float kg) {
    // Bullet reads a mass of zero as "immovable", so setMass(0) stores 1e-6 and the body stays
    // dynamic.
    mass_ = std::max(1e-6f, kg);
    if (inWorld_) engine().physics().bodyRebuild(*this);
}

void RigidBody::setDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    applyDamping();
}

void RigidBody::setAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    applyDamping();
}

void RigidBody::setUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    if (inWorld_) engine().physics().bodyReadd(*this);
}

void RigidBody::setKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (inWorld_) engine().physics().bodyReadd(*this);
}

void RigidBody::setContinuousCollision(bool on) {
    continuousCollision_ = on;
    applyCcd();
}

void RigidBody::setConstraints(int freezeFlags) {
    constraints_ = freezeFlags;
    if (inWorld_) engine().physics().bodyReadd(*this);
}

void RigidBody::setMaxAngularVelocity(float radPerSecond) { maxAngularVelocity_ = std::max(0.0f, radPerSecond); }

// For drag 1, d is 1 - e^-1, about 0.632, so about 0.368 of the velocity is left after one second
// whatever the step length. With drag never negative, d stays within the 0 to 1 that Bullet
// accepts.
void RigidBody::applyDamping() {
    if (!body_) return;
    // Bullet scales velocity by (1 - d)^dt each step; this d gives e^(-drag·dt).
    body_->setDamping(1.0f - std::exp(-drag_), 1.0f - std::exp(-angularDrag_));
}

// Depends on the current collision shape, so it has to run again whenever the shape changes. A
// bounding radius of 0.2 gives a motion threshold of 0.1 and a swept radius of 0.16; at 25 units/s
// a 1/120 s step covers about 0.208, so the sweep takes place.
void RigidBody::applyCcd() {
    if (!body_) return;
    if (!continuousCollision_) {
        // A motion threshold of zero is how Bullet turns the sweep off for a body.
        body_->setCcdMotionThreshold(0.0f);
        body_->setCcdSweptSphereRadius(0.0f);
        return;
    }
    btVector3 centre;
    btScalar radius = 0.0f;
    body_->getCollisionShape()->getBoundingSphere(centre, radius);
    // A zero radius would give a zero threshold and so switch the sweep off.
    if (radius <= 0.0f) radius = 0.1f;
    // Sweep once a step moves the body by more than half its size; the swept
    // sphere stays inside the body so that grazing contacts are left to the
    // ordinary solver.
    body_->setCcdMotionThreshold(radius * 0.5f);
    body_->setCcdSweptSphereRadius(radius * 0.8f);
}

// Needs body_ to exist, since it is dereferenced unchecked. Safe to repeat: each flag is set or
// cleared from the fields and not toggled.
void RigidBody::applyMassAndFlags() {
    btRigidBody& rb = *body_;
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (isKinematic_) {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        // Must follow setMassProps, which marks a zero-mass body as static; writing the flags
        // afterwards leaves it kinematic instead.
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.forceActivationState(DISABLE_DEACTIVATION);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        // Bullet derives a kinematic body's velocity from the change between these two transforms,
        // so equal ones keep a stale difference from appearing as motion.
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
    } else {
        rb.setMassProps(mass_, toBt(localInertia_));
        rb.setCollisionFlags(flags);
        // The plain setter refuses to leave DISABLE_DEACTIVATION, so a body that was kinematic
        // needs the forced form to be able to sleep again.
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0.0f);
    }
    // setMassProps changes only the local inverse inertia; this refreshes the world-space tensor
    // that addTorque reads.
    rb.updateInertiaTensor();
    int bodyFlags = rb.getFlags();
    if (useGravity_) bodyFlags &= ~BT_DISABLE_WORLD_GRAVITY;
    else bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    rb.setFlags(bodyFlags);
    // The flag only stops the world from assigning gravity, so a value assigned earlier has to be
    // cleared here.
    if (!useGravity_) rb.setGravity(btVector3(0, 0, 0));
    const int c = constraints_;
    // A factor of 0 blocks an axis. Constraints of 42 (2 + 8 + 32) give linear (1, 0, 1) and
    // angular (0, 1, 0): no vertical travel, and rotation about y only.
    rb.setLinearFactor(btVector3((c & kFreezePositionX) ? 0 : 1, (c & kFreezePositionY) ? 0 : 1, (c & kFreezePositionZ) ? 0 : 1));
    rb.setAngularFactor(btVector3((c & kFreezeRotationX) ? 0 : 1, (c & kFreezeRotationY) ? 0 : 1, (c & kFreezeRotationZ) ? 0 : 1));
    // The body itself holds one friction and one restitution, taken from the first collider; with
    // no colliders the previous values stay.
    if (!colliders_.empty()) {
        rb.setFriction(colliders_.front()->material().friction);
        rb.setRestitution(colliders_.front()->material().bounciness);
    }
    applyDamping();
    applyCcd();
}

int RigidBody::slotOfShape(const btCollisionShape* leaf) const {
    for (const auto& [shape, slot] : leafSlots_)
        if (shape == leaf) return slot;
    // An unknown shape is reported as slot 0, the same answer as for the first collider.
    return 0;
}

// ---- motion

Vec3 RigidBody::velocity() const { return body_ ? fromBt(body_->getLinearVelocity()) : Vec3(0.0f); }

void RigidBody::setVelocity(const Vec3& v) {
    if (!body_ || isKinematic_) return;
    body_->setLinearVelocity(toBt(v));
    body_->activate(true);
}

Vec3 RigidBody::angularVelocity() const { return body_ ? fromBt(body_->getAngularVelocity()) : Vec3(0.0f); }

void RigidBody::setAngularVelocity(const Vec3& w) {
    if (!body_ || isKinematic_) return;
    body_->setAngularVelocity(toBt(w));
    body_->activate(true);
}

// Adds the spin's share, w × r, to the linear velocity. With velocity (1, 0, 0) and spin (0, 0,
// 2), a point 0.5 above the centre is at rest.
Vec3 RigidBody::pointVelocity(const Vec3& worldPoint) const {
    if (!body_) return Vec3(0.0f);
    return fromBt(body_->getVelocityInLocalPoint(toBt(worldPoint) - body_->getCenterOfMassPosition()));
}

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    btRigidBody& rb = *body_;
    const btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force: rb.applyCentralForce(f); break;
        // Bullet divides by mass again, so 3 units/s² on a mass of 2 goes in as a force of 6.
        case ForceMode::Acceleration: rb.applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
        // setLinearVelocity ignores the linear factor, so it is multiplied in here to keep frozen
        // axes still.
        case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor()); break;
    }
    rb.activate(true);
}

void RigidBody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    btRigidBody& rb = *body_;
    const btVector3 rel = toBt(worldPoint) - rb.getCenterOfMassPosition();
    const btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force: rb.applyForce(f, rel); break;
        case ForceMode::Acceleration: rb.applyForce(f * mass_, rel); break;
        case ForceMode::Impulse: rb.applyImpulse(f, rel); break;
        case ForceMode::VelocityChange: rb.applyImpulse(f * mass_, rel); break;
    }
    rb.activate(true);
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    btRigidBody& rb = *body_;
    const btVector3 t = toBt(torque);
    // Multiplying by the world-space inertia cancels the inverse inertia Bullet applies, so the
    // torque acts as an angular acceleration.
    const btMatrix3x3 inertia = rb.getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force: rb.applyTorque(t); break;
        case ForceMode::Acceleration: rb.applyTorque(inertia * t); break;
        case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor()); break;
    }
    rb.activate(true);
}

// ---- pose

Vec3 RigidBody::position() const {
    return body_ ? fromBt(body_->getWorldTransform().getOrigin()) : object().position();
}

Quat RigidBody::rotation() const {
    return body_ ? glm::normalize(fromBt(body_->getWorldTransform().getRotation())) : object().rotation();
}

// Velocity is kept across the teleport. Without a body only the object moves.
void RigidBody::setPosition(const Vec3& p) {
    object().setPosition(p);
    if (!body_) return;
    btTransform t = body_->getWorldTransform();
    t.setOrigin(toBt(p));
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    // Refreshes the broadphase box, so a raycast made before the next step finds the body at its
    // new place.
    engine().physics().updateAabb(body_.get());
    body_->activate(true);
    // Comes after the object has moved, so the captured pose is the new one.
    watch_.capture(object());
}

void RigidBody::setRotation(const Quat& q) {
    object().setRotation(q);
    if (!body_) return;
    btTransform t = body_->getWorldTransform();
    t.setRotation(toBt(glm::normalize(q)));
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    engine().physics().updateAabb(body_.get());
    body_->activate(true);
    watch_.capture(object());
}

// ---- sleep

bool RigidBody::isSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

void RigidBody::sleep() {
    // Forcing a kinematic body to sleep would overwrite its DISABLE_DEACTIVATION state.
    if (!body_ || isKinematic_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->forceActivationState(ISLAND_SLEEPING);
}

void RigidBody::wakeUp() {
    if (body_ && !isKinematic_) body_->activate(true);
}

}  // namespace platform
