// A hinge between the body on this object and `connectedBody` (or the world),
// about `axis` through `anchor`, both in this object's local space. The angle
// is 0 where the joint was made and grows for a rotation of this body about
// the axis in the right-hand sense of the engine's quaternions (the sense of
// quatFromEulerDegrees for a positive angle). A flipper: motor on swings the
// bat to its limit and holds it there; motor off lets the spring bring it back.
#pragma once

#include <memory>

#include "platform/class_registry.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"

class btHingeConstraint;

namespace platform {

class RigidBody;

struct JointMotor {
    float targetVelocity = 0.0f;  // degrees per second
    float force = 0.0f;           // largest torque the motor may use
    bool operator==(const JointMotor&) const = default;
};

// Pulls the angle towards targetPosition with a torque of
// spring × error (radians) − damper × angular speed (rad/s). Rests while the motor runs.
struct JointSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;  // degrees
    bool operator==(const JointSpring&) const = default;
};

struct JointLimits {
    float min = 0.0f;  // degrees, -180..180
    float max = 0.0f;
    bool operator==(const JointLimits&) const = default;
};

class HingeJoint : public Component {
    PLATFORM_CLASS(HingeJoint)
public:
    HingeJoint();
    ~HingeJoint() override;

    RigidBody* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(RigidBody* body);  // nullptr: the world
    const Vec3& anchor() const { return anchor_; }
    void setAnchor(const Vec3& a);
    const Vec3& axis() const { return axis_; }
    void setAxis(const Vec3& a);

    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool use);
    const JointMotor& motor() const { return motor_; }
    void setMotor(const JointMotor& m);
    bool useSpring() const { return useSpring_; }
    void setUseSpring(bool use);
    const JointSpring& spring() const { return spring_; }
    void setSpring(const JointSpring& s);
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool use);
    const JointLimits& limits() const { return limits_; }
    void setLimits(const JointLimits& l);

    float angle() const;     // degrees
    float velocity() const;  // degrees per second
    bool isConnected() const { return constraint_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    void applySettings();
    void beforeStep(float dt);
    void rebuild();
    RigidBody* ownBody() const;

    Ref<RigidBody> connectedBody_;
    Vec3 anchor_{0.0f};
    Vec3 axis_{1.0f, 0.0f, 0.0f};
    bool useMotor_ = false;
    JointMotor motor_;
    bool useSpring_ = false;
    JointSpring spring_;
    bool useLimits_ = false;
    JointLimits limits_;

    std::unique_ptr<btHingeConstraint> constraint_;
    RigidBody* bodyA_ = nullptr;
    RigidBody* bodyB_ = nullptr;
    bool live_ = false;
};

}  // namespace platform
