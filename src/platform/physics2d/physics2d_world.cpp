/*
 * Gives each registered collider one Box2D body with one fixture and carries poses between those
 * bodies and the scene objects. A step rebuilds shapes whose signature changed, hands object poses
 * to the bodies, advances Box2D, copies dynamic poses back and last delivers contacts. Box2D's
 * callbacks only queue events, since its world is locked while it steps and a hook may remove
 * colliders. Ids given on entry let delivery skip events whose shape has since left or been
 * rebuilt.
 */
#include "platform/physics2d/physics2d_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/behaviour.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/physics2d/contact_2d.h"
#include "platform/physics2d/rigid_body_2d.h"
#include "platform/scene_object.h"

namespace platform {

namespace {

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Turns the x axis by q and measures where it lands in the x-y plane; a quarter turn about z gives
// (0, 1), so π/2.
float turnAboutZ(const Quat& q) {
    const Vec3 r = q * Vec3(1, 0, 0);
    return std::atan2(r.y, r.x);
}

// Brings an angle into about -π to π: 3π/2 becomes 5π/2, then π/2, then -π/2. fmod keeps the sign
// of its input, so a negative remainder needs a full turn added.
float wrapAngle(float a) {
    constexpr float kTwoPi = 6.28318530718f;
    a = std::fmod(a + 3.14159265359f, kTwoPi);
    if (a < 0) a += kTwoPi;
    return a - 3.14159265359f;
}

bool isDynamic(const Collider2D& c) {
    const RigidBody2D* rb = c.attachedRigidBody();
    return rb && rb->bodyType == BodyType2D::Dynamic;
}

}  // namespace

struct Physics2DWorld::Listener : b2ContactListener {
    Physics2DWorld* owner = nullptr;
    void record(b2Contact* contact, bool begin) {
        Collider2D* a = colliderOf(contact->GetFixtureA());
        Collider2D* b = colliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        Vec2 n{0.0f};
        if (begin) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            n = Vec2(wm.normal.x, wm.normal.y);
        }
        owner->events_.push_back(Event{a, b, a->id_, b->id_, begin, n});
    }
    void BeginContact(b2Contact* contact) override { record(contact, true); }
    void EndContact(b2Contact* contact) override { record(contact, false); }
};

Physics2DWorld::Physics2DWorld() : listener_(std::make_unique<Listener>()), world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
    listener_->owner = this;
    world_->SetContactListener(listener_.get());
}

Physics2DWorld::~Physics2DWorld() {
    for (Collider2D* c : colliders_) c->body_ = nullptr;  // the bodies go with the world
    world_->SetContactListener(nullptr);
}

Vec2 Physics2DWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void Physics2DWorld::setGravity(const Vec2& g) { world_->SetGravity(b2Vec2(g.x, g.y)); }

void Physics2DWorld::add(Collider2D& c) {
    if (c.body_) return;
    SceneObject& o = c.object();
    const Vec3 p = o.position();
    const float angle = turnAboutZ(o.rotation());
    RigidBody2D* rb = c.attachedRigidBody();
    b2BodyDef def;
    def.type = rb && rb->bodyType == BodyType2D::Dynamic ? b2_dynamicBody : b2_kinematicBody;
    def.position.Set(p.x, p.y);
    def.angle = angle;
    if (rb) {
        def.gravityScale = rb->gravityScale;
        def.linearDamping = rb->linearDamping;
        def.fixedRotation = rb->fixedRotation;
        def.bullet = def.type == b2_dynamicBody;
    }
    b2Body* body = world_->CreateBody(&def);
    const Vec3 s = o.lossyScale();
    std::unique_ptr<b2Shape> shape = c.makeShape(Vec2(std::fabs(s.x), std::fabs(s.y)));
    b2FixtureDef fd;
    fd.shape = shape.get();
    fd.density = 1.0f;
    fd.friction = c.friction;
    fd.restitution = c.bounciness;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    body->CreateFixture(&fd);
    if (rb && def.type == b2_dynamicBody) {
        // the body's mass is scene data, not the shape's area
        b2MassData md;
        body->GetMassData(&md);
        // Inertia scales with the mass: an area mass of 4 and a set mass of 2 give 0.5, halving
        // both. The floor keeps the mass above zero.
        const float scale = md.mass > 0.0f ? std::max(rb->mass, 1e-4f) / md.mass : 1.0f;
        md.I *= scale;
        md.mass = std::max(rb->mass, 1e-4f);
        body->SetMassData(&md);
    }
    c.body_ = body;
    c.built_ = c.signature();
    // A fresh id on every entry, so events from an earlier stay do not match, even at the same
    // address.
    c.id_ = nextId_++;
    c.target_ = Vec2(p.x, p.y);
    c.targetAngle_ = angle;
    c.moveLeft_ = 0.0f;
    c.written_ = p;
    c.writtenRotation_ = o.rotation();
    c.frozenX_ = p.x;
    colliders_.push_back(&c);
}

void Physics2DWorld::remove(Collider2D& c) {
    if (!c.body_) return;
    b2Body* body = c.body_;
    c.body_ = nullptr;
    // DestroyBody reports EndContact for touching shapes from inside the call, so the id must be
    // zero before it for live() to reject those events.
    c.id_ = 0;  // events already gathered for it are dropped
    world_->DestroyBody(body);
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
}

void Physics2DWorld::follow(Collider2D& c, float frameDt) {
    b2Body* body = c.body_;
    const SceneObject& o = c.object();
    const Vec3 p = o.position();
    const float angle = turnAboutZ(o.rotation());
    if (p.x != c.target_.x || p.y != c.target_.y || angle != c.targetAngle_) {
        // a new pose: travel there over this frame, so what lies in the way is pushed, not jumped over
        c.target_ = Vec2(p.x, p.y);
        c.targetAngle_ = angle;
        c.moveLeft_ = frameDt;
        // Measured from where the body is, so an unfinished earlier move is made up too. One unit
        // in a 1/30 s frame gives 30 units per second, covered in two 1/60 s steps.
        const b2Vec2 at = body->GetPosition();
        body->SetLinearVelocity(b2Vec2((p.x - at.x) / frameDt, (p.y - at.y) / frameDt));
        // The short way round: from 170 to -170 degrees is a turn of 20, not -340.
        body->SetAngularVelocity(wrapAngle(angle - body->GetAngle()) / frameDt);
    }
}

void Physics2DWorld::writeBack(Collider2D& c) {
    b2Body* body = c.body_;
    SceneObject& o = c.object();
    const RigidBody2D* rb = c.attachedRigidBody();
    // The solver may have shifted x, so it is put back after the step and the sideways speed
    // dropped; y keeps its motion.
    if (rb && rb->freezePositionX) {
        const b2Vec2 v = body->GetLinearVelocity();
        body->SetTransform(b2Vec2(c.frozenX_, body->GetPosition().y), body->GetAngle());
        body->SetLinearVelocity(b2Vec2(0.0f, v.y));
    }
    const b2Vec2 at = body->GetPosition();
    Vec3 p = o.position();
    p.x = at.x;
    p.y = at.y;
    o.setPosition(p);
    if (!rb || !rb->fixedRotation) o.setRotation(glm::angleAxis(body->GetAngle(), Vec3(0, 0, 1)));
    // Read back from the object, because step() compares exactly and any difference would count as
    // a move made by code.
    c.written_ = o.position();
    c.writtenRotation_ = o.rotation();
}

void Physics2DWorld::step(float dt, float frameDt) {
    if (colliders_.empty() || dt <= 0.0f) return;
    frameDt = std::max(frameDt, dt);
    // shapes whose fields changed since they were made are made again, keeping their motion
    std::vector<Collider2D*> stale;
    // Gathered first because remove() and add() both change colliders_.
    for (Collider2D* c : colliders_)
        if (c->signature() != c->built_) stale.push_back(c);
    for (Collider2D* c : stale) {
        const b2Vec2 v = c->body_->GetLinearVelocity();
        const float w = c->body_->GetAngularVelocity();
        remove(*c);
        add(*c);
        if (isDynamic(*c)) {
            c->body_->SetLinearVelocity(v);
            c->body_->SetAngularVelocity(w);
        }
    }
    for (Collider2D* c : colliders_) {
        if (isDynamic(*c)) {
            // code moved the object: the body goes there
            const SceneObject& o = c->object();
            if (o.position() != c->written_ || o.rotation() != c->writtenRotation_) {
                const Vec3 p = o.position();
                c->body_->SetTransform(b2Vec2(p.x, p.y), turnAboutZ(o.rotation()));
                c->frozenX_ = p.x;
            }
        } else {
            follow(*c, frameDt);
        }
    }
    world_->Step(dt, 8, 3);
    for (Collider2D* c : colliders_) {
        if (isDynamic(*c)) {
            writeBack(*c);
        } else if (c->moveLeft_ > 0.0f) {
            c->moveLeft_ -= dt;
            // The tolerance absorbs rounding from repeated subtraction. Snapping to the target and
            // zeroing the velocity ends the travel; a kinematic body would otherwise glide on.
            if (c->moveLeft_ <= 1e-6f) {
                c->moveLeft_ = 0.0f;
                c->body_->SetTransform(b2Vec2(c->target_.x, c->target_.y), c->targetAngle_);
                c->body_->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
                c->body_->SetAngularVelocity(0.0f);
            }
        }
    }
    // Swapped out first: a hook that removes a collider can make Box2D queue end events, which
    // would grow events_ during the loop.
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events) deliver(e);
}

// The pointer is looked up in colliders_ before it is read, since the collider may already be
// destroyed.
bool Physics2DWorld::live(const Collider2D* c, uint32_t id) const {
    return id != 0 && std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end() && c->id_ == id;
}

void Physics2DWorld::deliver(const Event& e) {
    for (int side = 0; side < 2; ++side) {
        if (!live(e.a, e.idA) || !live(e.b, e.idB)) return;
        Collider2D* self = side == 0 ? e.a : e.b;
        Collider2D* other = side == 0 ? e.b : e.a;
        Contact2D contact;
        contact.object = &other->object();
        contact.collider = other;
        contact.rigidBody = other->attachedRigidBody();
        contact.thisCollider = self;
        // The stored normal runs from a into b. With a floor as a and a crate above it as b it is
        // (0, 1): the crate gets that, the floor (0, -1).
        contact.normal = side == 0 ? -e.normal : e.normal;
        SceneObject& target = self->object();
        const ObjectRef ref(&target);
        // Indexed with the size read anew, as a hook may add or remove components; ref is tested
        // before target is touched in case the object was destroyed.
        for (size_t i = 0; i < target.components().size(); ++i) {
            if (!ref || !target.activeInHierarchy() || target.isPendingDestroy()) break;
            if (!live(e.a, e.idA) || !live(e.b, e.idB)) return;
            auto* b = dynamic_cast<Behaviour*>(target.components()[i].get());
            if (!b || !b->isActiveAndEnabled()) continue;
            if (e.begin) b->onContactBegin2D(contact);
            else b->onContactEnd2D(contact);
        }
    }
}

}  // namespace platform
