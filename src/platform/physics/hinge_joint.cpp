/*
 * Turns a joint's settings into a Bullet hinge constraint and drives it. Enabling the component
 * only enters it in the PhysicsWorld, which calls rebuild() at the start of a step while there is
 * no constraint, then beforeStep() once there is one. Changing the connected body, anchor or axis
 * drops the constraint, so the next step makes a new one; the other setters store a value and call
 * applySettings(), which updates the live constraint and wakes the body. Motor and spring need the
 * step length, so their work is done in beforeStep().
 */
#include "platform/physics/hinge_joint.h"

#include <algorithm>
#include <cmath>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/physics/physics_codecs.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace platform {

using physics_detail::fromBt;
using physics_detail::toBt;

PLATFORM_REGISTER(HingeJoint) {
    b.field("connectedBody", &HingeJoint::connectedBody_);
    b.field("anchor", &HingeJoint::anchor_);
    b.field("axis", &HingeJoint::axis_);
    b.field("useMotor", &HingeJoint::useMotor_);
    b.field("motor", &HingeJoint::motor_);
    b.field("useSpring", &HingeJoint::useSpring_);
    b.field("spring", &HingeJoint::spring_);
    b.field("useLimits", &HingeJoint::useLimits_);
    b.field("limits", &HingeJoint::limits_);
}

HingeJoint::HingeJoint() = default;
HingeJoint::~HingeJoint() = default;

void HingeJoint::onEnable() { engine().physics().jointEntered(*this); }
void HingeJoint::onDisable() { engine().physics().jointLeft(*this); }

RigidBody* HingeJoint::ownBody() const { return object().getComponent<RigidBody>(); }

// Returns without a constraint while something it needs is not there yet; the world calls it again
// at the next step, so bodies and joint may enter in any order.
void HingeJoint::rebuild() {
    RigidBody* a = ownBody();
    if (!live_ || !a || !a->inWorld()) return;
    RigidBody* b = connectedBody_.get();
    // A connected body that is out of the world, or is this joint's own, gives no constraint at
    // all; the joint does not fall back to hinging on the world.
    if (b && (!b->inWorld() || b == a)) return;
    const Vec3 axisLocal = glm::length(axis_) > 1e-6f ? glm::normalize(axis_) : Vec3(1, 0, 0);
    // Frame in A: origin at the anchor, z along the axis.
    const btVector3 z = toBt(axisLocal);
    btVector3 x, y;
    // btHingeConstraint turns about the z axis of its frames, so x and y may be any two directions
    // perpendicular to the axis; they become the first two columns of the basis.
    btPlaneSpace1(z, x, y);
    btTransform frameA;
    // Bullet's body transform carries no scale, so the anchor is scaled here.
    frameA.setOrigin(toBt(anchor_ * object().lossyScale()));
    frameA.getBasis().setValue(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    if (b) {
        const btTransform world = a->body_->getWorldTransform() * frameA;
        // The same world frame seen from B. As both frames coincide now, the angle starts at 0.
        const btTransform frameB = b->body_->getWorldTransform().inverse() * world;
        constraint_ = std::make_unique<btHingeConstraint>(*a->body_, *b->body_, frameA, frameB, false);
    } else {
        // Against the fixed body, so the angle is 0 at the pose the joint was made in:
        // Bullet's one-body form would measure it from the world axes instead.
        const btTransform world = a->body_->getWorldTransform() * frameA;
        constraint_ = std::make_unique<btHingeConstraint>(*a->body_, btTypedConstraint::getFixedBody(), frameA, world, false);
    }
    // Set before applySettings(), which wakes the body through bodyA_.
    bodyA_ = a;
    bodyB_ = b;
    applySettings();
    engine().physics().addConstraint(constraint_.get());
}

void HingeJoint::applySettings() {
    if (!constraint_) return;
    if (useLimits_) {
        // Limits given in the wrong order are swapped: min 30 and max -10 give -10 to 30 degrees.
        const float lo = std::clamp(std::min(limits_.min, limits_.max), -180.0f, 180.0f) * kDegToRad;
        const float hi = std::clamp(std::max(limits_.min, limits_.max), -180.0f, 180.0f) * kDegToRad;
        constraint_->setLimit(lo, hi, 0.9f, 0.3f, 1.0f);
    } else {
        constraint_->setLimit(1.0f, -1.0f);  // lower above upper: free
    }
    // Only switching off happens here; switching on needs dt and waits for beforeStep().
    if (!useMotor_) constraint_->enableMotor(false);
    if (bodyA_ && bodyA_->body_) bodyA_->body_->activate(true);
}

// Needs a live constraint and a non-null bodyA_, which rebuild() sets together.
void HingeJoint::beforeStep(float dt) {
    btHingeConstraint& c = *constraint_;
    btRigidBody& ra = *bodyA_->body_;
    if (useMotor_) {
        // Bullet wants the largest impulse per step, not a torque: a force of 100 with dt 0.02
        // allows 2.
        c.enableAngularMotor(true, motor_.targetVelocity * kDegToRad, std::max(0.0f, motor_.force) * dt);
        // A motor told to hold still lets the body fall asleep once at rest;
        // a new target wakes it (setMotor).
        if (motor_.targetVelocity != 0.0f) ra.activate(true);
        return;
    }
    c.enableMotor(false);
    if (!useSpring_ || (spring_.spring <= 0.0f && spring_.damper <= 0.0f)) return;
    btRigidBody* rb = bodyB_ ? bodyB_->body_.get() : nullptr;
    const btVector3 axis = ra.getWorldTransform().getBasis() * c.getAFrame().getBasis().getColumn(2);
    // Inverse inertia of the pair about the hinge axis, the two sides added. It is 0 when neither
    // side can be turned, and then a torque would do nothing.
    btScalar invI = axis.dot(ra.getInvInertiaTensorWorld() * axis);
    if (rb) invI += axis.dot(rb->getInvInertiaTensorWorld() * axis);
    if (invI <= 0.0f) return;
    const float inertia = 1.0f / invI;
    // Explicit spring and damper, held below what one step can integrate stably.
    const float k = std::min(spring_.spring, inertia / (16.0f * dt * dt));
    // With inertia 0.02 and dt 0.02, k is held to 0.02 / (16 × 0.0004) = 3.125 and d to 1, at
    // which the damper alone takes away the whole relative spin in one step.
    const float d = std::min(spring_.damper, inertia / dt);
    const float error = spring_.targetPosition * kDegToRad - c.getHingeAngle();
    const float w = (ra.getAngularVelocity() - (rb ? rb->getAngularVelocity() : btVector3(0, 0, 0))).dot(axis);
    const float torque = k * error - d * w;
    // Leaving before activate() lets a body that rests at its target fall asleep.
    if (std::fabs(torque) < 1e-9f) return;
    ra.applyTorque(axis * torque);
    if (rb) rb->applyTorque(-axis * torque);
    ra.activate(true);
}

float HingeJoint::angle() const { return constraint_ ? constraint_->getHingeAngle() * kRadToDeg : 0.0f; }

float HingeJoint::velocity() const {
    if (!constraint_ || !bodyA_) return 0.0f;
    const btRigidBody& ra = *bodyA_->body_;
    const btVector3 axis = ra.getWorldTransform().getBasis() * constraint_->getAFrame().getBasis().getColumn(2);
    btVector3 w = ra.getAngularVelocity();
    if (bodyB_) w -= bodyB_->body_->getAngularVelocity();
    return w.dot(axis) * kRadToDeg;
}

// ---- settings

void HingeJoint::setConnectedBody(RigidBody* body) {
    connectedBody_ = body;
    if (constraint_) {
        engine().physics().removeConstraint(constraint_.get());
        constraint_.reset();
        // Cleared together with the constraint, since the body pointers are meaningful only beside
        // one. The next rebuild() takes the pose of that moment as angle 0, so limits and spring
        // target count from there.
        bodyA_ = bodyB_ = nullptr;
    }
}

void HingeJoint::setAnchor(const Vec3& a) {
    anchor_ = a;
    setConnectedBody(connectedBody_.get());
}

void HingeJoint::setAxis(const Vec3& a) {
    axis_ = a;
    setConnectedBody(connectedBody_.get());
}

void HingeJoint::setUseMotor(bool use) {
    useMotor_ = use;
    applySettings();
}

void HingeJoint::setMotor(const JointMotor& m) {
    motor_ = m;
    applySettings();
}

void HingeJoint::setUseSpring(bool use) {
    useSpring_ = use;
    applySettings();
}

void HingeJoint::setSpring(const JointSpring& s) {
    spring_ = s;
    // beforeStep() reads the spring afresh every step; this call matters because it wakes the
    // body.
    applySettings();
}

void HingeJoint::setUseLimits(bool use) {
    useLimits_ = use;
    applySettings();
}

void HingeJoint::setLimits(const JointLimits& l) {
    limits_ = l;
    applySettings();
}

}  // namespace platform
