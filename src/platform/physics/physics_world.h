// 3D rigid-body physics on Bullet: one world per engine.
//
// step(dt) runs one fixed step:
//   1. colliders and kinematic bodies take up their objects' poses (and
//      dynamic bodies whose object code moved are teleported)
//   2. joint motors and springs, then the Bullet step
//   3. dynamic bodies write their poses back to their objects
//   4. contact begin/stay/end and trigger enter/stay/exit hooks, to every
//      enabled behaviour on the objects involved (the collider's object, and
//      the body's object when that is another one). Events are collected
//      first; before each call both sides are checked again, so a hook may
//      destroy or deactivate anything. A collider leaving the world ends its
//      contacts silently.
//
// World scale: about 1 unit = 10 cm, ball radius about 0.135, speeds up to 25
// units/s. At a step of 1/120 s and less a 25 units/s ball with continuous
// collision does not pass through walls 0.1 thick.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/math.h"
#include "platform/physics/contact.h"

class btCollisionObject;
class btTypedConstraint;

namespace platform {

class Collider;
class Engine;
class HingeJoint;
class RigidBody;

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: simulation, then contact and trigger hooks.
    void step(float dt);
    uint64_t stepCount() const { return steps_; }

    // ---- global settings (stay in force until set again)
    void setGravity(const Vec3& g);                // units/s²
    Vec3 gravity() const { return gravity_; }
    void setBounceThreshold(float speed);          // units/s of approach below which nothing bounces
    void setSleepThreshold(float energy);          // mass-normalised kinetic energy below which bodies sleep
    void setDefaultContactOffset(float offset);    // shape margin of new colliders, units
    void setDefaultSolverIterations(int n);        // constraint solver iterations per step
    float bounceThreshold() const { return bounceThreshold_; }
    float sleepThreshold() const { return sleepThreshold_; }
    float defaultContactOffset() const { return contactOffset_; }
    int defaultSolverIterations() const { return solverIterations_; }

    // ---- layers 0..31 (an object's layer is SceneObject::layer())
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool layersIgnored(int a, int b) const;
    bool layersCollide(int a, int b) const { return !layersIgnored(a, b); }

    // ---- queries
    // Closest collider hit by the ray from `origin` along `direction` within
    // `maxDistance`, among layers in `layerMask`; triggers count only when
    // `hitTriggers` is set. Shapes that contain the origin are not hit.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = kAllLayers, bool hitTriggers = false);
    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t layerMask = kAllLayers,
                 bool hitTriggers = false) {
        return raycast(ray.origin, ray.direction, maxDistance, hit, layerMask, hitTriggers);
    }

    // As raycast, but true only when the closest hit is on a rigid body whose
    // object carries `tag`. No ray is cast while no such body's bounds lie
    // along it, so watching a lane for the ball costs next to nothing while
    // the ball is elsewhere.
    bool raycastForTag(const Vec3& origin, const Vec3& direction, float maxDistance, std::string_view tag,
                       RaycastHit& hit, uint32_t layerMask = kAllLayers);

    // ---- counts (tests, diagnostics)
    int bodyCount() const;
    int collisionObjectCount() const;

private:
    friend class Collider;
    friend class RigidBody;
    friend class HingeJoint;
    struct Impl;
    struct Dispatcher;
    struct RayCallback;

    static int layerOf(const btCollisionObject* o);
    static Collider* colliderAt(const btCollisionObject* o, int slot);
    static RigidBody* bodyOf(const btCollisionObject* o);

    // Component life cycle.
    void colliderEntered(Collider& c);
    void colliderLeft(Collider& c);
    void colliderRebuilt(Collider& c);  // trigger flag, centre or size changed
    void bodyEntered(RigidBody& b);
    void bodyLeft(RigidBody& b);
    void bodyRebuild(RigidBody& b);     // its set of colliders or their shapes changed
    void bodyReadd(RigidBody& b);       // type or flags changed
    void jointEntered(HingeJoint& j);
    void jointLeft(HingeJoint& j);
    void jointsOfBodyLeaving(RigidBody& b);

    void updateAabb(btCollisionObject* o);
    void addConstraint(btTypedConstraint* c);
    void removeConstraint(btTypedConstraint* c);
    void attachCollider(Collider& c);
    void detachCollider(Collider& c);
    void syncBeforeStep(float dt);
    void writeBack();
    void gatherAndDispatch();

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    uint64_t steps_ = 0;
    uint32_t nextColliderId_ = 1;
    uint32_t ignored_[32] = {};
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    float bounceThreshold_ = 2.0f;
    float sleepThreshold_ = 0.005f;
    float contactOffset_ = 0.0025f;
    int solverIterations_ = 6;
};

}  // namespace platform
