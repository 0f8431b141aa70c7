/*
 * Runs a particle effect on the CPU from one state machine of three flags: playing, emitting and
 * paused. The play, stop, pause and emit calls set the flags, and the late-update hook passes the
 * frame time to simulate(), which emits, moves, fades and removes particles in that order. New
 * particles, whether from a burst, the rate or emit(), go through spawn(), which enforces the
 * particle cap. Enabling may start a cycle, and disabling clears everything.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/random.h"
#include "platform/render/renderer_fields.h"
#include "platform/scene_object.h"

namespace platform {

template <>
struct EnumNames<ParticleShape> {
    static std::vector<std::pair<const char*, ParticleShape>> list() {
        return {{"cone", ParticleShape::Cone}, {"sphere", ParticleShape::Sphere}};
    }
};

// Resuming returns before the resets, so the cycle time and the owed fraction carry on. A restart
// of a running system keeps its live particles and adds a new burst to them.
void ParticleSystem::play() {
    if (paused_) {
        paused_ = false;
        return;
    }
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
    if (emissionEnabled) spawn(burstCount);
}

// With particles left, playing_ stays true and simulate() clears it once the last one dies.
// Dropping the pause lets those particles move again.
void ParticleSystem::stop(bool clearParticles) {
    emitting_ = false;
    paused_ = false;
    if (clearParticles) particles_.clear();
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::emit(int count) {
    spawn(count);
    // emitting_ is left alone, so a stopped system plays only until these particles are gone.
    if (!particles_.empty()) playing_ = true;
}

void ParticleSystem::spawn(int count) {
    if (count <= 0) return;
    Random& rng = engine().random();
    const Vec3 origin = object().position();
    const Quat rot = object().rotation();
    // Particles beyond the cap are dropped, not owed: with 990 live and a cap of 1000, a count of
    // 50 makes 10.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A direction in the local frame: uniform over the cap of the cone (or the sphere).
        const float maxAngle = shape == ParticleShape::Sphere ? kPi : std::clamp(shapeAngle, 0.0f, 180.0f) * kDegToRad;
        // Drawing z evenly between cosMin and 1 spreads directions evenly over the cap's area;
        // drawing the angle evenly would crowd them at the axis. A sphere gives cosMin = -1.
        const float cosMin = std::cos(maxAngle);
        const float z = rng.range(cosMin, 1.0f);
        const float phi = rng.range(0.0f, 2.0f * kPi);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const Vec3 dir = rot * Vec3(r * std::cos(phi), r * std::sin(phi), z);
        Particle p;
        p.position = origin + dir * (shapeRadius > 0.0f ? rng.range(0.0f, shapeRadius) : 0.0f);
        p.velocity = dir * startSpeed;
        p.lifetime = startLifetime;
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (paused_ || dt <= 0.0f) return;
    // Emission for this step, before moving, so new particles age with the step.
    if (playing_ && emitting_) {
        float left = dt;
        // Splits the step at cycle ends. With a looping duration of 1, cycle time 0.9 and dt 0.25,
        // the first pass uses 0.1 and fires the next burst, and the second uses 0.15.
        while (left > 0.0f && emitting_) {
            const float remaining = std::max(0.0f, duration - cycleTime_);
            const float step = std::min(left, remaining);
            if (emissionEnabled && rateOverTime > 0.0f) {
                // At 10 per second and steps of 0.25, the first step reaches 2.5, spawns 2 and
                // keeps 0.5; the second reaches 3.0 and spawns 3.
                rateCarry_ += rateOverTime * step;
                const int n = static_cast<int>(rateCarry_);
                rateCarry_ -= static_cast<float>(n);
                spawn(n);
            }
            // Land exactly on the cycle end so rounding cannot leave a sliver.
            cycleTime_ = step == remaining ? duration : cycleTime_ + step;
            left -= step;
            if (cycleTime_ >= duration) {
                // A zero duration must not loop: step would be 0, so left would never shrink.
                if (looping && duration > 0.0f) {
                    cycleTime_ = 0.0f;
                    if (emissionEnabled) spawn(burstCount);
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    const Vec3 g = engine().physics().gravity() * gravityModifier;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        // Restarting from startColor keeps the fade from compounding, and live particles follow
        // changes to it.
        p.color = startColor;
        if (fadeOut && p.lifetime > 0.0f) p.color.a *= 1.0f - clamp01(p.age / p.lifetime);
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::onEnable() {
    // The playing_ test avoids a second burst when play() has already been called.
    if (playOnAwake && !playing_) play();
}

void ParticleSystem::onDisable() { stop(true); }

void ParticleSystem::onLateUpdate() { simulate(time().deltaTime); }

PLATFORM_REGISTER(ParticleSystem) {
    RendererFields::add(b);
    b.field("duration", &ParticleSystem::duration);
    b.field("looping", &ParticleSystem::looping);
    b.field("playOnAwake", &ParticleSystem::playOnAwake);
    b.field("emissionEnabled", &ParticleSystem::emissionEnabled);
    b.field("burstCount", &ParticleSystem::burstCount);
    b.field("rateOverTime", &ParticleSystem::rateOverTime);
    b.field("startLifetime", &ParticleSystem::startLifetime);
    b.field("startSpeed", &ParticleSystem::startSpeed);
    b.field("startSize", &ParticleSystem::startSize);
    b.field("startColor", &ParticleSystem::startColor);
    b.field("fadeOut", &ParticleSystem::fadeOut);
    b.field("gravityModifier", &ParticleSystem::gravityModifier);
    b.field("shape", &ParticleSystem::shape);
    b.field("shapeAngle", &ParticleSystem::shapeAngle);
    b.field("shapeRadius", &ParticleSystem::shapeRadius);
    b.field("maxParticles", &ParticleSystem::maxParticles);
    b.op("Play", &ParticleSystem::play);
    b.op("Pause", &ParticleSystem::pause);
}

}  // namespace platform
