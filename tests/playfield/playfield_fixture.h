// A small code-built table for the playfield tests: an engine stepping at
// 500 Hz, balls, the manager object, a listener that records the messages
// playfield parts send, and clips of a known length.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/world.h"
#include "table/manager_game.h"
#include "table/manager_input_setting.h"

namespace playfield_test {

using namespace platform;

// Hears what the playfield sends by name: hit reports, the skillshot start,
// lamp, toy and camera requests.
class MessageLog : public Behaviour {
    PLATFORM_CLASS(MessageLog)
public:
    std::vector<std::string> heard;
    void Counter(int index) { heard.push_back("Counter " + std::to_string(index)); }
    void Skillshot_Mission() { heard.push_back("Skillshot_Mission"); }
    void Led_On_With_Timer(float) { heard.push_back("Led_On_With_Timer"); }
    void PlayAnimationNumber(int n) { heard.push_back("PlayAnimationNumber " + std::to_string(n)); }
    void PlayIdle() { heard.push_back("PlayIdle"); }
    void PlayPlunger() { heard.push_back("PlayPlunger"); }
    int count(const std::string& what) const {
        int n = 0;
        for (const std::string& h : heard) n += h == what;
        return n;
    }
};

inline constexpr float kStep = 0.002f;
inline constexpr float kBallRadius = 0.135f;

// The helpers, usable in a test body for a fresh table per case.
struct Rig {
    Rig() {
        engine.setFixedDeltaTime(kStep);
        engine.setMaximumDeltaTime(1.0f / 30.0f);
    }

    SceneObject* ball(const Vec3& pos, bool gravity = false, float mass = 0.08f) {
        SceneObject* o = world.createObject("Ball");
        o->setTag("Ball");
        o->setPosition(pos);
        o->addComponent<SphereCollider>()->setRadius(kBallRadius);
        auto* rb = o->addComponent<RigidBody>();
        rb->setMass(mass);
        rb->setUseGravity(gravity);
        return o;
    }
    static RigidBody* body(SceneObject* o) { return o->getComponent<RigidBody>(); }

    SceneObject* box(const std::string& name, const Vec3& pos, const Vec3& size, bool trigger = false) {
        SceneObject* o = world.createObject(name);
        o->setPosition(pos);
        auto* c = o->addComponent<BoxCollider>();
        c->setSize(size);
        c->setTrigger(trigger);
        return o;
    }

    // "Manager_Game" with the game manager and the input bindings.
    table::Manager_Game* manager() {
        SceneObject* m = world.createObject("Manager_Game");
        m->addComponent<table::Manager_Input_Setting>();
        return m->addComponent<table::Manager_Game>();
    }

    // A mission-like listener object.
    MessageLog* listener(const std::string& name = "Mission") {
        return world.createObject(name)->addComponent<MessageLog>();
    }

    // A clip that sounds for `seconds` on the silent output.
    static std::shared_ptr<AudioClip> clip(float seconds, const std::string& name = "clip") {
        const int frames = static_cast<int>(seconds * 1000.0f);
        return std::make_shared<AudioClip>(name, 1, 1000, std::vector<int16_t>(static_cast<size_t>(frames), 0));
    }
    AudioSource* source(SceneObject* o) {
        auto* s = o->addComponent<AudioSource>();
        s->playOnAwake = false;
        return s;
    }
    // Voices sounding on the silent output: each play or one-shot of a long clip adds one.
    size_t voices() { return static_cast<SilentAudioBackend&>(engine.audio().backend()).voiceCount(); }

    void frame(float dt = 0.01f) { engine.runFrame(dt); }
    void frames(int n, float dt = 0.01f) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }

    // A contact as the physics reports it to a receiver, for the call-back tables.
    static Contact contactWith(SceneObject* other, const Vec3& relativeVelocity, std::vector<Vec3> normals = {Vec3(0, 0, 1)}) {
        Contact c;
        c.object = other;
        c.rigidBody = other->getComponent<RigidBody>();
        c.collider = other->getComponent<Collider>();
        c.relativeVelocity = relativeVelocity;
        for (const Vec3& n : normals) {
            ContactPoint p;
            p.normal = n;
            p.otherCollider = c.collider;
            c.points.push_back(p);
        }
        return c;
    }

    Engine engine;
    World& world = engine.world();
};

class PlayfieldTest : public ::testing::Test, public Rig {};

}  // namespace playfield_test
