// 3D rigid-body physics on Bullet.
#pragma once

namespace platform {

class Engine;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine) : engine_(engine) {}
    // One fixed step: simulation, then contact and trigger hooks.
    void step(float dt);

private:
    Engine& engine_;
};

}  // namespace platform
