/*
 * Runs the Bullet world and keeps it and the scene objects in agreement. A step pushes poses that
 * code changed into Bullet, prepares the joints, simulates, writes the new poses back, then
 * compares the touching collider pairs with those of earlier steps to send begin, stay and end
 * call-backs. A collider either joins the shape of the nearest body above it or gets a static
 * object of its own, and detachCollider and attachCollider move it between the two. The user
 * pointer of a collision object is a Handle that leads back to its component. Bodies, colliders
 * and joints are listed by raw pointer and must leave before they die, while pairs and events hold
 * a Ref and an id, because hooks may destroy things.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigid_body.h"
#include "platform/world.h"

namespace platform {

using physics_detail::fromBt;
using physics_detail::Handle;
using physics_detail::toBt;

namespace {

const Handle* handleOf(const btCollisionObject* o) { return o ? static_cast<const Handle*>(o->getUserPointer()) : nullptr; }

// Pairs Bullet need not even look at: two fixed volumes, or a kinematic body
// against static geometry (neither moves the other).
bool fixedPair(const btCollisionObject* a, const btCollisionObject* b) {
    // A trigger's own object is static too, so triggers report neither static colliders nor each
    // other.
    if (a->isStaticObject() && b->isStaticObject()) return true;
    // The contact response test lets a kinematic body through against a trigger, which has none;
    // two solid volumes that nothing can push are dropped.
    return a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject() && a->hasContactResponse() &&
           b->hasContactResponse();
}

// Once this is installed Bullet asks it instead of comparing group and mask bits. Layers are left
// to Dispatcher::needsCollision, which is asked again at every step, so a change of ignored layers
// also reaches pairs that already overlap.
struct OverlapFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return !fixedPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                          static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

enum class EventKind : uint8_t { Begin, Stay, End };

struct RawPoint {
    Vec3 point;
    Vec3 normal;  // from B into A
    float separation;
};

// What is remembered about two touching colliders from step to step. A is the one with the lower
// id. The ids are kept beside the refs because a collider can leave the world and come back as the
// same object with a new id.
struct Pair {
    Ref<Collider> a, b;
    uint32_t idA = 0, idB = 0;
    bool trigger = false;
    bool fresh = true;      // first seen in the current step
    bool asleep = false;    // both sides asleep: kept, but no stay events
    uint64_t seen = 0;      // step in which it was last touching
    Vec3 relativeVelocity{0.0f};  // B minus A
    std::vector<RawPoint> points;
};

// A copy of what a pair held when the events were gathered, so hooks can change the world without
// altering what is still to be delivered.
struct Event {
    EventKind kind;
    bool trigger;
    Ref<Collider> a, b;
    uint32_t idA, idB;
    Vec3 relativeVelocity;
    std::vector<RawPoint> points;
};

// True while the collider is still in the stay in the world that the id was given for; one that
// left and entered again has another id and fails.
bool sameLife(const Ref<Collider>& r, uint32_t id) {
    Collider* c = r.get();
    return c && c->inWorld() && c->physicsId() == id && c->isActiveAndEnabled();
}

// The energy is per unit of mass, v²/2, so v = sqrt(2 × energy): 0.005 gives 0.1. The same number
// serves as the linear and the angular limit.
float sleepSpeed(float energy) { return std::sqrt(std::max(0.0f, 2.0f * energy)); }

}  // namespace

struct PhysicsWorld::Dispatcher : btCollisionDispatcher {
    explicit Dispatcher(btCollisionConfiguration* config, PhysicsWorld& owner)
        : btCollisionDispatcher(config), owner_(owner) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // With both sides inactive nothing is computed and the old manifold stays as it is;
        // gatherAndDispatch relies on that to keep resting pairs.
        if (!a->isActive() && !b->isActive()) return false;
        if (fixedPair(a, b)) return false;
        if (!owner_.layersCollide(layerOf(a), layerOf(b))) return false;
        // Bullet answers false here for two bodies linked by a constraint that was added with
        // collisions between them disabled, as addConstraint does.
        return a->checkCollideWith(b) && b->checkCollideWith(a);
    }
    PhysicsWorld& owner_;
};

// The order of the members matters: the world is built from the configuration, dispatcher,
// broadphase and solver above it, and is destroyed before them.
struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner)
        : dispatcher(&config, owner), world(&dispatcher, &broadphase, &solver, &config) {}
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    OverlapFilter filter;

    std::vector<RigidBody*> bodies;
    std::vector<Collider*> ownColliders;  // colliders with a collision object of their own
    std::vector<HingeJoint*> joints;
    std::map<uint64_t, Pair> pairs;       // ordered: hooks run in the same order every run
    std::vector<Event> events;
    Contact contact;                      // reused for every call-back
};

// Keeps the closest hit and notes which part of the shape it fell on, so that raycast() can name
// the collider.
struct PhysicsWorld::RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!handleOf(o)) return false;
        if (!triggers_ && !o->hasContactResponse()) return false;
        // The mask has one bit per layer: a mask of 4 accepts layer 2 only.
        return (mask_ >> layerOf(o)) & 1u;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        // For a compound, Bullet puts the index of the child that was hit here, and bodyRebuild
        // adds the children in the order of the body's colliders. For a triangle mesh it is a
        // triangle number, which colliderAt ignores because a static collider has its own handle.
        slot = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        return f;
    }
    uint32_t mask_;
    bool triggers_;
    int slot = 0;
};

// ---- helpers over collision objects

int PhysicsWorld::layerOf(const btCollisionObject* o) {
    const Handle* h = handleOf(o);
    if (!h) return 0;
    // A body has one layer, that of its own object; the layers of child objects whose colliders
    // are part of it are not looked at.
    if (h->collider) return h->collider->object().layer();
    if (h->body) return h->body->object().layer();
    return 0;
}

Collider* PhysicsWorld::colliderAt(const btCollisionObject* o, int slot) {
    const Handle* h = handleOf(o);
    if (!h) return nullptr;
    // An object of the collider's own has just one answer, so the slot counts only for bodies,
    // where it is an index into colliders_. One out of range falls back to the first collider.
    if (h->collider) return h->collider;
    if (!h->body || h->body->colliders_.empty()) return nullptr;
    const auto& cs = h->body->colliders_;
    return (slot >= 0 && slot < static_cast<int>(cs.size())) ? cs[static_cast<size_t>(slot)] : cs.front();
}

RigidBody* PhysicsWorld::bodyOf(const btCollisionObject* o) {
    const Handle* h = handleOf(o);
    return h ? h->body : nullptr;
}

// ---- set-up

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(*this)) {
    impl_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&impl_->filter);
    // Bullet then refreshes the bounds of active objects only, so code that moves a static or
    // sleeping object must call updateSingleAabb itself, as syncBeforeStep does.
    impl_->world.setForceUpdateAllAabbs(false);
    impl_->world.getDispatchInfo().m_useContinuous = true;
    // The defaults go through the setters so that Bullet receives them as well.
    setGravity(gravity_);
    setBounceThreshold(bounceThreshold_);
    setDefaultSolverIterations(solverIterations_);
    // Per-collider materials: which collider of a body each point touches, and
    // the mean of the two materials.
    gContactAddedCallback = [](btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                               const btCollisionObjectWrapper* w1, int, int) -> bool {
        // This call-back is a global of Bullet's and holds no world: it finds everything through
        // the handles. It runs for objects flagged CF_CUSTOM_MATERIAL_CALLBACK. The wrapper's
        // shape is the part that really touched, which bodyRebuild recorded together with its
        // slot.
        auto slotOf = [](const btCollisionObjectWrapper* w) {
            const Handle* h = handleOf(w->getCollisionObject());
            return (h && h->body) ? h->body->slotOfShape(w->getCollisionShape()) : 0;
        };
        // gatherAndDispatch reads these two indices back to tell which colliders met.
        cp.m_index0 = slotOf(w0);
        cp.m_index1 = slotOf(w1);
        const Collider* c0 = colliderAt(w0->getCollisionObject(), cp.m_index0);
        const Collider* c1 = colliderAt(w1->getCollisionObject(), cp.m_index1);
        if (c0 && c1) {
            // Frictions of 0.6 and 0.2 give 0.4, where Bullet by itself would multiply them. The
            // values come straight from the components, so setMaterial has nothing to rebuild.
            cp.m_combinedFriction = 0.5f * (c0->material().friction + c1->material().friction);
            cp.m_combinedRestitution = 0.5f * (c0->material().bounciness + c1->material().bounciness);
        }
        return true;
    };
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    impl_->world.setGravity(toBt(g));
}

void PhysicsWorld::setBounceThreshold(float speed) {
    bounceThreshold_ = std::max(0.0f, speed);
    impl_->world.getSolverInfo().m_restitutionVelocityThreshold = bounceThreshold_;
}

void PhysicsWorld::setSleepThreshold(float energy) {
    sleepThreshold_ = std::max(0.0f, energy);
    const float v = sleepSpeed(sleepThreshold_);
    // Bodies that enter or are rebuilt later get the limit in bodyReadd.
    for (RigidBody* b : impl_->bodies) b->body_->setSleepingThresholds(v, v);
}

void PhysicsWorld::setDefaultContactOffset(float offset) {
    // Zero, negative and NaN values leave the old offset in place. gatherAndDispatch uses it as
    // the widest gap that still counts as touching.
    if (offset > 0.0f) contactOffset_ = offset;
}

void PhysicsWorld::setDefaultSolverIterations(int n) {
    solverIterations_ = std::max(1, n);
    impl_->world.getSolverInfo().m_numIterations = solverIterations_;
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    // There is one bit for each of 32 layers, and a shift by more than 31 would be undefined.
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        // Both halves of the table are written, so a lookup gives the same answer in either order:
        // layers 3 and 5 set bit 5 of entry 3 and bit 3 of entry 5.
        ignored_[a] |= 1u << b;
        ignored_[b] |= 1u << a;
    } else {
        ignored_[a] &= ~(1u << b);
        ignored_[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::layersIgnored(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (ignored_[a] >> b) & 1u;
}

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::collisionObjectCount() const { return impl_->world.getNumCollisionObjects(); }

// ---- colliders

namespace {

RigidBody* nearestBody(const Collider& c) {
    // The search begins at the collider's own object and passes over bodies that are out of the
    // world, so a body further up can take the collider.
    for (SceneObject* o = &c.object(); o; o = o->parent())
        if (auto* b = o->getComponent<RigidBody>(); b && b->inWorld()) return b;
    return nullptr;
}

btTransform colliderWorldTransform(const Collider& c) {
    const SceneObject& o = c.object();
    const Quat r = o.rotation();
    // The centre is scaled, then rotated: a centre of (0, 1, 0) under a scale of 2 lies 2 units
    // along the object's up axis.
    return toBt(o.position() + r * (c.center() * o.lossyScale()), r);
}

}  // namespace

void PhysicsWorld::colliderEntered(Collider& c) {
    // A new id on every entry makes pairs and events from an earlier stay fail sameLife.
    c.id_ = nextColliderId_++;
    c.inWorld_ = true;
    attachCollider(c);
}

void PhysicsWorld::colliderLeft(Collider& c) {
    detachCollider(c);
    c.inWorld_ = false;
    // With the id gone, pairs that include this collider no longer pass sameLife, so they are
    // dropped without an end call-back to either side.
    c.id_ = 0;
}

void PhysicsWorld::colliderRebuilt(Collider& c) {
    if (!c.inWorld_) return;
    // The shape is let go of by Bullet before it is freed, since Bullet holds a plain pointer to
    // it. The id stays the same, so a contact that persists goes on as the same pair.
    detachCollider(c);
    c.shape_.reset();
    attachCollider(c);
}

void PhysicsWorld::attachCollider(Collider& c) {
    // A trigger never joins a body. It keeps its own object, which syncBeforeStep moves along with
    // the scene object.
    RigidBody* body = c.isTrigger_ ? nullptr : nearestBody(c);
    if (body) {
        c.body_ = body;
        // The position in this list is the collider's slot, so bodyRebuild has to follow each
        // change of it.
        body->colliders_.push_back(&c);
        bodyRebuild(*body);
        return;
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape(false));
    obj->setWorldTransform(colliderWorldTransform(c));
    // Without the material flag the contact call-back would not run between two objects that both
    // lack it, and the slots and mean materials would be missing.
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    // Static objects count as inactive, so a sleeping body resting on one makes a sleeping pair.
    obj->setActivationState(ISLAND_SLEEPING);
    obj->setFriction(c.material_.friction);
    obj->setRestitution(c.material_.bounciness);
    // Bullet keeps the address of this handle, which is why it lives in the component and not in a
    // local.
    c.handle_ = Handle{nullptr, &c};
    obj->setUserPointer(&c.handle_);
    impl_->world.addCollisionObject(obj.get(), 1, -1);
    c.own_ = std::move(obj);
    c.watch_.capture(c.object());
    impl_->ownColliders.push_back(&c);
}

void PhysicsWorld::detachCollider(Collider& c) {
    if (RigidBody* b = c.body_) {
        // The collider is unlinked first, so that the rebuilt shape no longer contains it. Later
        // colliders move down a slot, which the rebuild records too.
        c.body_ = nullptr;
        auto& cs = b->colliders_;
        cs.erase(std::remove(cs.begin(), cs.end(), &c), cs.end());
        bodyRebuild(*b);
    }
    if (c.own_) {
        impl_->world.removeCollisionObject(c.own_.get());
        c.own_.reset();
        auto& v = impl_->ownColliders;
        v.erase(std::remove(v.begin(), v.end(), &c), v.end());
    }
}

// ---- bodies

void PhysicsWorld::bodyEntered(RigidBody& b) {
    b.handle_ = Handle{&b, nullptr};
    // Bullet needs some shape when the body is made; bodyRebuild below puts the real one in place.
    b.emptyShape_ = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, b.emptyShape_.get(), btVector3(1, 1, 1));
    b.body_ = std::make_unique<btRigidBody>(info);
    b.body_->setUserPointer(&b.handle_);
    const SceneObject& o = b.object();
    b.body_->setWorldTransform(toBt(o.position(), o.rotation()));
    // Otherwise the previous pose would still be the origin, and a kinematic body would seem to
    // have rushed from there in its first step.
    b.body_->setInterpolationWorldTransform(b.body_->getWorldTransform());
    b.watch_.capture(o);
    // Must be set before the search below, because nearestBody skips bodies that are not in the
    // world.
    b.inWorld_ = true;
    impl_->bodies.push_back(&b);
    // Colliders already in the world that now belong to this body.
    for (Collider* c : o.getComponentsInChildren<Collider>(false)) {
        if (!c->inWorld_ || c->isTrigger_ || c->body_ == &b || nearestBody(*c) != &b) continue;
        // The collider gives up its static object or its place in a body further up. It is linked
        // by hand and not through attachCollider, so this body is rebuilt once at the end and not
        // once per collider.
        detachCollider(*c);
        c->body_ = &b;
        b.colliders_.push_back(c);
    }
    bodyRebuild(b);
}

void PhysicsWorld::bodyLeft(RigidBody& b) {
    if (!b.inWorld_) return;
    // Comes first, as the constraints refer to the Bullet body that is about to go.
    jointsOfBodyLeaving(b);
    if (b.body_->isInWorld()) impl_->world.removeRigidBody(b.body_.get());
    // From here on nearestBody passes over this body, so the orphans attached below cannot come
    // back to it.
    b.inWorld_ = false;
    auto& v = impl_->bodies;
    v.erase(std::remove(v.begin(), v.end(), &b), v.end());
    std::vector<Collider*> orphans;
    orphans.swap(b.colliders_);
    b.leafSlots_.clear();
    for (Collider* c : orphans) {
        c->body_ = nullptr;
        if (c->inWorld_ && c->isActiveAndEnabled()) attachCollider(*c);  // static now, or a parent body's
    }
    // The body goes before the shapes it points to.
    b.body_.reset();
    b.compound_.reset();
    b.emptyShape_.reset();
}

// Builds the body's shape and inertia anew from colliders_ and puts the body back into the world.
// It has to run whenever that list or a shape in it changes.
void PhysicsWorld::bodyRebuild(RigidBody& b) {
    if (!b.inWorld_ || !b.body_) return;
    btRigidBody& rb = *b.body_;
    if (rb.isInWorld()) impl_->world.removeRigidBody(&rb);
    b.leafSlots_.clear();
    const SceneObject& bo = b.object();
    auto addLeaves = [&](btCollisionShape* s, int slot) {
        // Contacts name the innermost shape, so the children of a collider's own compound are
        // recorded under the slot of that collider.
        b.leafSlots_.push_back({s, slot});
        if (s->isCompound()) {
            auto* cs = static_cast<btCompoundShape*>(s);
            for (int i = 0; i < cs->getNumChildShapes(); ++i) b.leafSlots_.push_back({cs->getChildShape(i), slot});
        }
    };
    btCollisionShape* shape = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    Vec3 inertia(0.0f);
    // A sole collider centred on the body's own object needs no offset, so its shape is used
    // directly as slot 0, without a compound around it.
    if (b.colliders_.size() == 1 && &b.colliders_[0]->object() == &bo && b.colliders_[0]->center() == Vec3(0.0f)) {
        shape = b.colliders_[0]->shape(true);
        addLeaves(shape, 0);
        btVector3 in(0, 0, 0);
        shape->calculateLocalInertia(b.mass_, in);
        inertia = fromBt(in);
    } else {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.colliders_.size()));
        const Vec3 bp = bo.position();
        const Quat bqInv = glm::inverse(bo.rotation());
        // Inertia: each child's own, moved to the body's origin (parallel axes),
        // with the mass shared out by bounding volume.
        std::vector<float> volumes;
        float total = 0.0f;
        for (size_t i = 0; i < b.colliders_.size(); ++i) {
            Collider* c = b.colliders_[i];
            btCollisionShape* s = c->shape(true);
            const SceneObject& co = c->object();
            const Quat cr = co.rotation();
            const Vec3 cpos = co.position() + cr * (c->center() * co.lossyScale());
            // The collider's pose in the body's frame. Scale is already in the shape and in the
            // offset, so just rotation and position remain.
            const btTransform local = toBt(bqInv * (cpos - bp), bqInv * cr);
            compound->addChildShape(local, s);
            addLeaves(s, static_cast<int>(i));
            btVector3 mn, mx;
            s->getAabb(btTransform::getIdentity(), mn, mx);
            const btVector3 e = mx - mn;
            // The floor keeps a flat shape from having no weight, and with it the total from being
            // 0 when there are colliders.
            volumes.push_back(std::max(1e-9f, float(e.x() * e.y() * e.z())));
            total += volumes.back();
        }
        glm::mat3 tensor(0.0f);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            // Bounding volumes of 2 and 1 share a mass of 3 as 2 and 1. With no colliders the loop
            // does not run, so there is no division by a total of 0.
            const float m = b.mass_ * volumes[size_t(i)] / total;
            btVector3 in(0, 0, 0);
            compound->getChildShape(i)->calculateLocalInertia(m, in);
            const btTransform& t = compound->getChildTransform(i);
            const glm::mat3 r = glm::mat3_cast(fromBt(t.getRotation()));
            // The child's inertia is diagonal in its own axes; r × I × transpose(r) turns it into
            // the body's axes.
            const glm::mat3 own = r * glm::mat3(glm::vec3(in.x(), 0, 0), glm::vec3(0, in.y(), 0), glm::vec3(0, 0, in.z())) *
                                  glm::transpose(r);
            const Vec3 d = fromBt(t.getOrigin());
            // A mass of 1 at (2, 0, 0) adds 4 about y and z and nothing about x, the axis it lies
            // on.
            tensor += own + m * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
        }
        // Bullet takes the local inertia as three numbers along the body's axes, so the terms off
        // the diagonal are dropped.
        inertia = Vec3(tensor[0][0], tensor[1][1], tensor[2][2]);
        // The sum is 0 when there are no colliders; this gives such a body a finite resistance to
        // turning.
        if (b.colliders_.empty()) inertia = Vec3(0.1f * b.mass_);
        shape = compound.get();
    }
    // The new shape is set before the old compound is released on the next line.
    rb.setCollisionShape(shape);
    b.compound_ = std::move(compound);
    // Bullet reads an inertia of 0 as one that cannot be turned, so every axis is kept above it.
    b.localInertia_ = glm::max(inertia, Vec3(1e-7f));
    b.watch_.capture(bo);
    bodyReadd(b);
}

void PhysicsWorld::bodyReadd(RigidBody& b) {
    if (!b.inWorld_ || !b.body_) return;
    btRigidBody& rb = *b.body_;
    // Bullet sorts a body by its flags and mass when it is added, so a change of either takes
    // effect by removing it and adding it again.
    if (rb.isInWorld()) impl_->world.removeRigidBody(&rb);
    b.applyMassAndFlags();
    const float v = sleepSpeed(sleepThreshold_);
    rb.setSleepingThresholds(v, v);
    impl_->world.addRigidBody(&rb, 1, -1);
    // Bullet stores gravity as a force, mass times acceleration, so this has to follow
    // applyMassAndFlags.
    if (b.useGravity_ && !b.isKinematic_) rb.setGravity(toBt(gravity_));
}

void PhysicsWorld::updateAabb(btCollisionObject* o) {
    // An object without a broadphase handle is not in the world and has no bounds to refresh.
    if (o && o->getBroadphaseHandle()) impl_->world.updateSingleAabb(o);
}

// The second argument stops the two linked bodies from colliding with each other.
void PhysicsWorld::addConstraint(btTypedConstraint* c) { impl_->world.addConstraint(c, true); }
void PhysicsWorld::removeConstraint(btTypedConstraint* c) { impl_->world.removeConstraint(c); }

// ---- joints

void PhysicsWorld::jointEntered(HingeJoint& j) {
    // The constraint is not made here; syncBeforeStep does that at the next step, when the bodies
    // have had time to enter.
    j.live_ = true;
    impl_->joints.push_back(&j);
}

void PhysicsWorld::jointLeft(HingeJoint& j) {
    if (j.constraint_) impl_->world.removeConstraint(j.constraint_.get());
    j.constraint_.reset();
    j.bodyA_ = j.bodyB_ = nullptr;
    j.live_ = false;
    auto& v = impl_->joints;
    v.erase(std::remove(v.begin(), v.end(), &j), v.end());
}

void PhysicsWorld::jointsOfBodyLeaving(RigidBody& b) {
    for (HingeJoint* j : impl_->joints) {
        // The joint stays live and listed after losing its constraint, so syncBeforeStep tries to
        // rebuild it at every step until the bodies are back.
        if (!j->constraint_ || (j->bodyA_ != &b && j->bodyB_ != &b)) continue;
        impl_->world.removeConstraint(j->constraint_.get());
        j->constraint_.reset();
        j->bodyA_ = j->bodyB_ = nullptr;
    }
}

// ---- queries

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           uint32_t layerMask, bool hitTriggers) {
    const float len = glm::length(direction);
    // The direction may have any length but zero. The negated comparison also turns away a NaN
    // distance.
    if (len <= 1e-9f || !(maxDistance > 0.0f)) return false;
    const Vec3 dir = direction / len;
    // An infinite distance would put the end of the ray at infinity, so the reach is capped.
    const float reach = std::min(maxDistance, 1e6f);
    const btVector3 from = toBt(origin), to = toBt(origin + dir * reach);
    RayCallback cb(from, to, layerMask, hitTriggers);
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact on hulls
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    Collider* c = colliderAt(cb.m_collisionObject, cb.slot);
    // The caller's hit is written only after this point; a miss leaves it as it was.
    if (!c) return false;
    hit.collider = c;
    hit.rigidBody = c->attachedRigidBody();
    hit.object = hit.rigidBody ? &hit.rigidBody->object() : &c->object();
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(fromBt(cb.m_hitNormalWorld));
    // The fraction is measured along the capped reach: 0.25 of 40 gives 10.
    hit.distance = cb.m_closestHitFraction * reach;
    return true;
}

bool PhysicsWorld::raycastForTag(const Vec3& origin, const Vec3& direction, float maxDistance, std::string_view tag,
                                 RaycastHit& hit, uint32_t layerMask) {
    // Answers whether the first thing hit is a body with this tag. The cheap box test over the
    // tagged bodies comes first, and the full cast runs only if the ray crosses one of their
    // boxes.
    const float len = glm::length(direction);
    if (len <= 1e-9f || !(maxDistance > 0.0f)) return false;
    const Vec3 to = origin + direction / len * std::min(maxDistance, 1e6f);
    // A ray that reaches a body crosses the box around its shape where Bullet
    // holds it now; the slack covers the cast's tolerance.
    constexpr float kSlack = 0.01f;
    bool near = false;
    for (const RigidBody* b : impl_->bodies) {
        if (!b->object().compareTag(tag) || !b->body_->isInWorld()) continue;
        btVector3 mn, mx;
        b->body_->getCollisionShape()->getAabb(b->body_->getWorldTransform(), mn, mx);
        // The part of the ray, as fractions from 0 to 1, that lies inside all the axis ranges
        // tried so far.
        float t0 = 0.0f, t1 = 1.0f;
        bool crosses = true;
        for (int k = 0; k < 3 && crosses; ++k) {
            const float lo = mn[k] - kSlack, hi = mx[k] + kSlack, o = origin[k], d = to[k] - origin[k];
            // A ray parallel to this pair of faces cannot be divided by d; it is either between
            // them all along or never.
            if (std::fabs(d) < 1e-12f) {
                crosses = o >= lo && o <= hi;
                continue;
            }
            // Slack aside, faces at 4 and 6 seen from 0 with d = 10 give 0.4 to 0.6. A negative d
            // gives them in reverse, hence the swap. The box is missed once the ranges of the axes
            // no longer overlap.
            float a = (lo - o) / d, c = (hi - o) / d;
            if (a > c) std::swap(a, c);
            t0 = std::max(t0, a);
            t1 = std::min(t1, c);
            crosses = t0 <= t1;
        }
        if (crosses) {
            near = true;
            break;
        }
    }
    if (!near || !raycast(origin, direction, maxDistance, hit, layerMask)) return false;
    // Something else may stand in front of the tagged body. The result is then false, although hit
    // has been filled in with that obstacle.
    return hit.rigidBody && hit.rigidBody->object().compareTag(tag);
}

// ---- the step

void PhysicsWorld::step(float dt) {
    if (!(dt > 0.0f)) return;
    // Raised before anything else, as gatherAndDispatch stamps the pairs of this step with it.
    ++steps_;
    syncBeforeStep(dt);
    // With 0 substeps Bullet advances by exactly dt in one go, without saving up or interpolating
    // time.
    impl_->world.stepSimulation(dt, 0, dt);
    // Comes before the call-backs, so hooks see the objects where this step left them.
    writeBack();
    gatherAndDispatch();
}

void PhysicsWorld::syncBeforeStep(float dt) {
    // Static colliders that code moved follow their objects.
    std::vector<Collider*> rescaled;
    for (Collider* c : impl_->ownColliders) {
        const SceneObject& o = c->object();
        if (!c->watch_.changed(o)) continue;
        if (c->watch_.scaleChanged(o)) {
            // Put aside for after the loop, because colliderRebuilt takes the collider out of
            // ownColliders and adds it again.
            rescaled.push_back(c);
            continue;
        }
        c->own_->setWorldTransform(colliderWorldTransform(*c));
        impl_->world.updateSingleAabb(c->own_.get());
        c->watch_.capture(o);
    }
    for (Collider* c : rescaled) colliderRebuilt(*c);
    for (RigidBody* b : impl_->bodies) {
        btRigidBody& rb = *b->body_;
        const SceneObject& o = b->object();
        if (b->watch_.changed(o)) {
            if (b->watch_.scaleChanged(o)) {
                for (Collider* c : b->colliders_) c->shape_.reset();
                bodyRebuild(*b);
            }
            // A pose written by code wins over the simulated one. The velocity is left alone, so a
            // moving body carries on from its new place.
            rb.setWorldTransform(toBt(o.position(), o.rotation()));
            // A kinematic body keeps its previous pose for interpolation, so
            // Bullet gives it the velocity of the move.
            if (!b->isKinematic_) rb.setInterpolationWorldTransform(rb.getWorldTransform());
            impl_->world.updateSingleAabb(&rb);
            rb.activate(true);
            b->watch_.capture(o);
        }
        // Saved before the solver changes it; the call-backs use it to report the speed of the
        // impact.
        b->preStepVelocity_ = fromBt(rb.getLinearVelocity());
        b->preStepAngularVelocity_ = fromBt(rb.getAngularVelocity());
    }
    for (HingeJoint* j : impl_->joints) {
        // Joints come after the bodies, so a new constraint takes its zero angle from the poses
        // just set. One that cannot be made yet is tried again next step.
        if (!j->constraint_) j->rebuild();
        if (j->constraint_) j->beforeStep(dt);
    }
}

void PhysicsWorld::writeBack() {
    for (RigidBody* b : impl_->bodies) {
        btRigidBody& rb = *b->body_;
        // A kinematic body follows its object and not the other way round, and a sleeping one has
        // not moved.
        if (b->isKinematic_ || !rb.isActive()) continue;
        const btVector3 w = rb.getAngularVelocity();
        const float wl = w.length();
        // Shortens the spin and keeps its axis: (0, 30, 40) has length 50, and a limit of 7 scales
        // it by 0.14 to (0, 4.2, 5.6).
        if (wl > b->maxAngularVelocity_) rb.setAngularVelocity(w * (b->maxAngularVelocity_ / wl));
        const btTransform& t = rb.getWorldTransform();
        SceneObject& o = b->object();
        o.setPose(fromBt(t.getOrigin()), glm::normalize(fromBt(t.getRotation())));
        // Without this the next step would take the pose just written for a move made by code, and
        // would wake the body.
        b->watch_.capture(o);
    }
}

void PhysicsWorld::gatherAndDispatch() {
    Impl& im = *impl_;
    const uint64_t stamp = steps_;
    btDispatcher& d = im.dispatcher;
    for (int m = 0; m < d.getNumManifolds(); ++m) {
        const btPersistentManifold* man = d.getManifoldByIndexInternal(m);
        const int n = man->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* oa = man->getBody0();
        const btCollisionObject* ob = man->getBody1();
        if (!handleOf(oa) || !handleOf(ob)) continue;
        // Looked at before needsCollision, which refuses two inactive objects; otherwise resting
        // contacts would seem to end when both sides fall asleep.
        const bool asleep = !oa->isActive() && !ob->isActive();
        if (!asleep && !im.dispatcher.needsCollision(oa, ob)) continue;  // a stale manifold
        const bool trigger = !oa->hasContactResponse() || !ob->hasContactResponse();
        RigidBody* ba = bodyOf(oa);
        RigidBody* bb = bodyOf(ob);
        for (int i = 0; i < n; ++i) {
            const btManifoldPoint& p = man->getContactPoint(i);
            const float dist = p.getDistance();
            // Bullet also keeps points with a small gap. A trigger needs a real overlap, while a
            // solid contact may have a gap up to the offset, or any gap if the solver pushed on
            // the point in this step.
            const bool touching = trigger ? dist < 0.0f : (dist <= contactOffset_ || p.getAppliedImpulse() > 0.0f);
            if (!touching) continue;
            Collider* ca = colliderAt(oa, p.m_index0);
            Collider* cb = colliderAt(ob, p.m_index1);
            if (!ca || !cb || ca == cb) continue;
            const Vec3 at = fromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            Vec3 normal = fromBt(p.m_normalWorldOnB);  // from B into A
            RigidBody* bodyA = ba;
            RigidBody* bodyB = bb;
            // Bullet may list the two objects in either order. Sorting by id gives a pair one key
            // for as long as it lasts, and the normal is turned with it so that it still points
            // from B into A.
            if (ca->physicsId() > cb->physicsId()) {
                std::swap(ca, cb);
                std::swap(bodyA, bodyB);
                normal = -normal;
            }
            // Ids 3 and 7 give 3 in the upper half and 7 in the lower. Points are grouped by
            // colliders and not by manifold, since a body with several colliders can touch with
            // more than one.
            const uint64_t key = (uint64_t(ca->physicsId()) << 32) | cb->physicsId();
            auto [it, created] = im.pairs.try_emplace(key);
            Pair& pair = it->second;
            if (created) {
                pair.a = ca;
                pair.b = cb;
                pair.idA = ca->physicsId();
                pair.idB = cb->physicsId();
                pair.trigger = trigger;
                pair.fresh = true;
            }
            // True at the pair's first point in this step: the points of the last step are cleared
            // once, and the further points are added to the list.
            if (pair.seen != stamp) {
                if (!created) pair.fresh = false;
                pair.seen = stamp;
                pair.asleep = asleep;
                pair.points.clear();
                auto pointVel = [&](RigidBody* body) {
                    if (!body) return Vec3(0.0f);
                    const Vec3 r = at - fromBt(body->body_->getCenterOfMassPosition());
                    // Velocity of the body at the contact point, v + ω × r, so a spinning body
                    // counts even when its centre is still. A side without a body counts as at
                    // rest.
                    return body->preStepVelocity_ + glm::cross(body->preStepAngularVelocity_, r);
                };
                pair.relativeVelocity = pointVel(bodyB) - pointVel(bodyA);
            }
            pair.points.push_back({at, normal, dist});
        }
    }

    im.events.clear();
    for (auto it = im.pairs.begin(); it != im.pairs.end();) {
        Pair& p = it->second;
        if (p.seen == stamp) {
            // A new pair is always announced. A sleeping one stays in the map in silence, so
            // waking up brings neither an end nor a second begin.
            if (p.fresh || !p.asleep)
                im.events.push_back({p.fresh ? EventKind::Begin : EventKind::Stay, p.trigger, p.a, p.b, p.idA, p.idB,
                                     p.relativeVelocity, p.points});
            ++it;
            continue;
        }
        // Not touched in this step. The end event carries the points and velocity of the last step
        // in which the pair touched.
        if (sameLife(p.a, p.idA) && sameLife(p.b, p.idB))
            im.events.push_back({EventKind::End, p.trigger, p.a, p.b, p.idA, p.idB, p.relativeVelocity, p.points});
        it = im.pairs.erase(it);
    }

    // Hooks may destroy, deactivate or move anything: check both sides before
    // every call.
    auto bothLive = [](const Event& e) { return sameLife(e.a, e.idA) && sameLife(e.b, e.idB); };
    // Tells one side: first the behaviours on the collider's object, then those on its body's
    // object if that is another one.
    auto deliver = [&](const Event& e, bool sideA) {
        Collider& self = sideA ? *e.a.get() : *e.b.get();
        Collider& other = sideA ? *e.b.get() : *e.a.get();
        SceneObject* receivers[2] = {&self.object(), nullptr};
        if (RigidBody* sb = self.attachedRigidBody(); sb && &sb->object() != &self.object()) receivers[1] = &sb->object();
        if (!e.trigger) {
            Contact& c = im.contact;
            c.rigidBody = other.attachedRigidBody();
            c.object = c.rigidBody ? &c.rigidBody->object() : &other.object();
            c.collider = &other;
            c.thisCollider = &self;
            // Stored as B minus A, which is other minus this for side A; side B needs the opposite
            // sign, as do the normals below.
            c.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
            c.points.resize(e.points.size());
            for (size_t i = 0; i < e.points.size(); ++i) {
                const RawPoint& r = e.points[i];
                c.points[i] = ContactPoint{r.point, sideA ? r.normal : -r.normal, r.separation, &self, &other};
            }
        }
        for (SceneObject* target : receivers) {
            if (!target) continue;
            const ObjectRef ref(target);
            // The size is read again at every turn, because a hook may add or remove components.
            for (size_t i = 0; i < target->components().size(); ++i) {
                // Leaves the whole side, not just this object, as soon as the target or either
                // collider is gone.
                if (!ref || !target->activeInHierarchy() || target->isPendingDestroy() || !bothLive(e)) return;
                auto* b = dynamic_cast<Behaviour*>(target->components()[i].get());
                if (!b || !b->isActiveAndEnabled()) continue;
                if (e.trigger) {
                    if (e.kind == EventKind::Begin) b->onTriggerEnter(other);
                    else if (e.kind == EventKind::Stay) b->onTriggerStay(other);
                    else b->onTriggerExit(other);
                } else {
                    if (e.kind == EventKind::Begin) b->onContactBegin(im.contact);
                    else if (e.kind == EventKind::Stay) b->onContactStay(im.contact);
                    else b->onContactEnd(im.contact);
                }
            }
        }
    };
    std::vector<Event> events;
    // Taken out of the shared list, so the loop runs over a vector that no hook can reach. The
    // swap at the end returns the storage for reuse, and the next gathering clears it.
    events.swap(im.events);
    for (const Event& e : events) {
        if (!bothLive(e)) continue;
        deliver(e, true);
        if (!bothLive(e)) continue;
        deliver(e, false);
    }
    events.swap(im.events);
}

}  // namespace platform
