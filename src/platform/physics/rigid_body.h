// A simulated body. Its shape is made of the colliders on its object and on
// descendants that have no body of their own; its centre of mass is the
// object's origin. After each step the body's pose is written to its object;
// a kinematic body instead follows its object, and code that moves a dynamic
// body's object teleports the body.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/class_registry.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics/physics_detail.h"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace platform {

class Collider;

enum class ForceMode : uint8_t {
    Force,           // newtons, spread over the coming step
    Acceleration,    // units/s², spread over the step, mass ignored
    Impulse,         // instantaneous change of momentum
    VelocityChange,  // instantaneous change of velocity, mass ignored
};

// Freeze flags for RigidBody::constraints (combine with |).
enum RigidBodyFreeze : int {
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezePositionZ = 4,
    kFreezeRotationX = 8,
    kFreezeRotationY = 16,
    kFreezeRotationZ = 32,
    kFreezePosition = 7,
    kFreezeRotation = 56,
};

class RigidBody : public Component {
    PLATFORM_CLASS(RigidBody)
public:
    RigidBody();
    ~RigidBody() override;

    // ---- properties (scene fields of the same names)
    float mass() const { return mass_; }  // kg; at least 1e-6
    void setMass(float kg);
    float drag() const { return drag_; }  // per second: velocity falls by about drag × dt per step
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    // Swept collision for fast bodies (the ball): no passing through thin walls.
    bool continuousCollision() const { return continuousCollision_; }
    void setContinuousCollision(bool on);
    int constraints() const { return constraints_; }  // RigidBodyFreeze flags
    void setConstraints(int freezeFlags);
    float maxAngularVelocity() const { return maxAngularVelocity_; }  // rad/s
    void setMaxAngularVelocity(float radPerSecond);

    // ---- motion
    Vec3 velocity() const;                  // units/s
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;           // rad/s, world axes
    void setAngularVelocity(const Vec3& w);
    Vec3 pointVelocity(const Vec3& worldPoint) const;
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // ---- pose (world); setting one teleports the body and its object
    Vec3 position() const;
    Quat rotation() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);

    // ---- sleep
    bool isSleeping() const;
    void sleep();
    void wakeUp();

    bool inWorld() const { return inWorld_; }
    const std::vector<Collider*>& colliders() const { return colliders_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class HingeJoint;

    void applyMassAndFlags();
    void applyDamping();
    void applyCcd();
    int slotOfShape(const btCollisionShape* leaf) const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool continuousCollision_ = false;
    int constraints_ = 0;
    float maxAngularVelocity_ = 200.0f;  // enough for the ball to roll at top speed

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;   // when the shape is not a single centred collider
    std::unique_ptr<btCollisionShape> emptyShape_;
    std::vector<Collider*> colliders_;            // slot order of contact points
    std::vector<std::pair<const btCollisionShape*, int>> leafSlots_;
    physics_detail::Handle handle_;
    physics_detail::PoseWatch watch_;
    Vec3 preStepVelocity_{0.0f};
    Vec3 preStepAngularVelocity_{0.0f};
    Vec3 localInertia_{1.0f};
    bool inWorld_ = false;
};

}  // namespace platform
