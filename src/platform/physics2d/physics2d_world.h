// The 2D simulation (Box2D), separate from the 3D one: an engine subsystem
// stepped with the same fixed step, after the 3D step. Shapes enter on
// onEnable and leave on onDisable. After each step dynamic bodies write their
// poses back, then contact begin and end reach the behaviours of both objects
// (onContactBegin2D / onContactEnd2D), gathered first and delivered after,
// so a hook may hide or destroy what it touches.
#pragma once

#include <memory>
#include <vector>

#include "platform/math.h"

class b2World;

namespace platform {

class Collider2D;

class Physics2DWorld {
public:
    Physics2DWorld();
    ~Physics2DWorld();
    Physics2DWorld(const Physics2DWorld&) = delete;
    Physics2DWorld& operator=(const Physics2DWorld&) = delete;

    Vec2 gravity() const;
    void setGravity(const Vec2& g);
    size_t shapeCount() const { return colliders_.size(); }

    // One step of `dt`; `frameDt` is the frame the step belongs to, over which
    // a moved follower travels to its new pose.
    void step(float dt, float frameDt);

    // ---- used by Collider2D
    void add(Collider2D& c);
    void remove(Collider2D& c);

private:
    struct Listener;
    struct Event {
        Collider2D* a;
        Collider2D* b;
        uint32_t idA, idB;
        bool begin;
        Vec2 normal;  // from a into b
    };
    void follow(Collider2D& c, float frameDt);
    void writeBack(Collider2D& c);
    void deliver(const Event& e);
    bool live(const Collider2D* c, uint32_t id) const;

    std::unique_ptr<Listener> listener_;
    std::unique_ptr<b2World> world_;
    std::vector<Collider2D*> colliders_;
    std::vector<Event> events_;
    uint32_t nextId_ = 1;
};

}  // namespace platform
