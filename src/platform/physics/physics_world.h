// 3D rigid-body physics on Bullet.
#pragma once

#include "platform/math.h"

namespace platform {

class Engine;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine) : engine_(engine) {}
    // One fixed step: simulation, then contact and trigger hooks.
    void step(float dt);

    // ---- global settings (stay in force until set again)
    void setGravity(const Vec3& g) { gravity_ = g; }
    Vec3 gravity() const { return gravity_; }
    void setBounceThreshold(float speed) { bounceThreshold_ = speed; }
    void setSleepThreshold(float energy) { sleepThreshold_ = energy; }
    void setDefaultContactOffset(float offset) { contactOffset_ = offset; }
    void setDefaultSolverIterations(int n) { solverIterations_ = n; }
    float bounceThreshold() const { return bounceThreshold_; }
    float sleepThreshold() const { return sleepThreshold_; }
    float defaultContactOffset() const { return contactOffset_; }
    int defaultSolverIterations() const { return solverIterations_; }

private:
    Engine& engine_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    float bounceThreshold_ = 2.0f;
    float sleepThreshold_ = 0.005f;
    float contactOffset_ = 0.01f;
    int solverIterations_ = 6;
};

}  // namespace platform
