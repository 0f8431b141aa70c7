// Which per-frame hooks the world calls: those the behaviour's class overrides,
// however the override is written.
#include <gtest/gtest.h>

#include <string>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/world.h"
#include "support/log_capture.h"

using namespace platform;

namespace {

// Overrides every frame hook and, as a careful subclass would, calls the base.
class Polite : public Behaviour {
    PLATFORM_CLASS(Polite)
public:
    int fixed = 0, updates = 0, late = 0;
    void onFixedUpdate() override {
        Behaviour::onFixedUpdate();
        ++fixed;
    }
    void onUpdate() override {
        Behaviour::onUpdate();
        ++updates;
    }
    void onLateUpdate() override {
        Behaviour::onLateUpdate();
        ++late;
    }
};

class Plain : public Behaviour {
    PLATFORM_CLASS(Plain)
};

PLATFORM_REGISTER(Polite) {}
PLATFORM_REGISTER(Plain) {}

// Adds a frame hook but borrows Plain's registration.
class Unregistered : public Plain {
public:
    int updates = 0;
    void onUpdate() override { ++updates; }
};

constexpr float dt = 1.0f / 60.0f;

TEST(FrameHooks, RegistrationFindsTheOverriddenOnes) {
    EXPECT_EQ(Polite::staticClass().frameHooks(), kFixedUpdateHook | kUpdateHook | kLateUpdateHook);
    EXPECT_EQ(Plain::staticClass().frameHooks(), 0);
}

TEST(FrameHooks, OverrideThatCallsTheBaseHookKeepsGettingIt) {
    Engine engine;
    engine.setFixedDeltaTime(dt);  // one physics step a frame
    auto* p = engine.world().createObject("polite")->addComponent<Polite>();
    for (int i = 0; i < 5; ++i) engine.runFrame(dt);
    EXPECT_EQ(p->fixed, 5);
    EXPECT_EQ(p->updates, 5);
    EXPECT_EQ(p->late, 5);
}

TEST(FrameHooks, SubclassWithoutItsOwnRegistrationIsReported) {
    testing_support::LogCapture logs;
    Engine engine;
    engine.world().createObject("odd")->addComponent<Unregistered>();
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("a subclass of Plain on 'odd' has no PLATFORM_CLASS"), std::string::npos)
        << logs.lines()[0];
}

}  // namespace
