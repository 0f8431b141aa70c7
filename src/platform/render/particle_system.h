// A particle effect simulated on the CPU every frame. Particles live in world
// space once emitted; random draws come from the engine's seeded generator, so
// a headless run with the same seed makes the same particles.
//
// A cycle lasts `duration` seconds: `burstCount` particles at its start and
// `rateOverTime` per second through it. Looping systems start a new cycle at
// the end of each; others stop emitting, and stop playing once the last
// particle has died.
#pragma once

#include <vector>

#include "platform/render/renderer.h"

namespace platform {

enum class ParticleShape : uint8_t {
    Cone,    // along the object's forward axis, within shapeAngle of it
    Sphere,  // in every direction
};

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;       // seconds
    float lifetime = 1.0f;  // seconds it lives
    float size = 1.0f;      // world units, before fading
    Color color{1.0f};      // current colour (faded by age when fadeOut is set)
};

class ParticleSystem : public Renderer {
    PLATFORM_CLASS(ParticleSystem)
public:
    // ---- scene data
    float duration = 1.0f;       // seconds per cycle
    bool looping = false;
    bool playOnAwake = true;     // start playing when the object becomes active
    bool emissionEnabled = true; // the emission switch: off, a playing system makes no new particles
    int burstCount = 10;         // particles at the start of each cycle
    float rateOverTime = 0.0f;   // particles per second through the cycle
    float startLifetime = 1.0f;  // seconds
    float startSpeed = 5.0f;     // world units per second
    float startSize = 0.1f;      // world units
    Color startColor{1.0f};
    bool fadeOut = true;         // alpha falls to 0 over each particle's life
    float gravityModifier = 0.0f;  // times the physics gravity
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;    // cone half-angle in degrees
    float shapeRadius = 0.0f;    // particles start up to this far from the object
    int maxParticles = 1000;

    // ---- control
    // Starts (or restarts) a cycle; resumes a paused system without restarting it.
    void play();
    // Stops emitting; live particles go on and the system stops playing when they are gone.
    // With `clear`, they are removed and it stops at once.
    void stop(bool clear = false);
    // Freezes the simulation (particles stay where they are) until play().
    void pause();
    // Emits `count` particles at once, playing or not.
    void emit(int count);
    void clear() { particles_.clear(); }

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && emitting_ && !paused_; }
    bool isAlive() const { return !particles_.empty(); }
    // Seconds into the current cycle.
    float cycleTime() const { return cycleTime_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Moves the simulation on by `dt` seconds; the frame hook calls it.
    void simulate(float dt);

    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

private:
    void spawn(int count);

    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f;  // fraction of a particle owed by the continuous rate
    std::vector<Particle> particles_;
};

}  // namespace platform
