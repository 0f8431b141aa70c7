// Lookups by name that find nothing: a name no registered class has (or a
// parameter the animator's controller lacks) is a misspelling and is told once
// per object and name; a name only another class answers stays silent.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/world.h"
#include "support/log_capture.h"

using namespace platform;
using testing_support::LogCapture;

namespace {

// Checks that a failed lookup by name is logged once per object and name, and only when no
// registered class knows the name. Kicker and Spinner register their operations, so a name can be
// Kicker's own, another class's or nobody's. The tests pass such names to startRoutine, invoke and
// invokeRepeating, or to the animator's setters and getters, run frames so that delayed calls come
// due, then compare the captured log lines with the full expected list. An unexpected extra line
// therefore fails a test as surely as a lost one.
class Kicker : public Behaviour {
    PLATFORM_CLASS(Kicker)
public:
    int kicks = 0;
    void Kick() { ++kicks; }
    Routine Recoil() { co_await NextFrame{}; }
};

// Answers a name Kicker does not have.
class Spinner : public Behaviour {
    PLATFORM_CLASS(Spinner)
public:
    void Spin() {}
};

PLATFORM_REGISTER(Kicker) {
    b.op("Kick", &Kicker::Kick);
    b.op("Recoil", &Kicker::Recoil);
}

PLATFORM_REGISTER(Spinner) { b.op("Spin", &Spinner::Spin); }

class UnknownNameTest : public ::testing::Test {
protected:
    Kicker* kicker(const std::string& name) { return world.createObject(name)->addComponent<Kicker>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 60.0f);
    }

    // Declared before the engine, so it is built first and destroyed last and covers the engine's
    // whole life. The world reference below needs the engine to exist already, so keep this order.
    LogCapture logs;
    Engine engine;
    World& world = engine.world();
};

TEST(UnknownName, RoutinesAndDelayedCallsByAMisspelledName) {
    struct Case {
        const char* what;
        std::function<void(Kicker&)> act;
        std::vector<std::string> expected;
    };
    // An empty expected list means silence, not success: "Spin" and "Kick" both make startRoutine
    // return false without a log line, because some class does have the operation.
    const Case cases[] = {
        {"routine no class has, twice",
         [](Kicker& k) {
             EXPECT_FALSE(k.startRoutine("Recoill"));
             EXPECT_FALSE(k.startRoutine("Recoill"));
         },
         {"routine: Kicker on 'k': no class has an operation 'Recoill' to start as a routine"}},
        {"delayed and repeated call no class has",
         [](Kicker& k) {
             k.invoke("Kik", 0.1f);
             // Shares its name with the call above, so the two kinds of call together yield one
             // line.
             k.invokeRepeating("Kik", 0.1f, 0.1f);
         },
         {"routine: Kicker on 'k': no class has an operation 'Kik' to invoke"}},
        {"names only another class has",
         [](Kicker& k) {
             EXPECT_FALSE(k.startRoutine("Spin"));
             k.invoke("Spin", 0.0f);
         },
         {}},
        {"its own names",
         [](Kicker& k) {
             EXPECT_TRUE(k.startRoutine("Recoil"));
             k.invoke("Kick", 0.0f);
         },
         {}},
        {"an operation that is not a routine", [](Kicker& k) { EXPECT_FALSE(k.startRoutine("Kick")); }, {}},
    };
    for (const Case& c : cases) {
        Engine fresh;
        LogCapture caught;
        auto* k = fresh.world().createObject("k")->addComponent<Kicker>();
        c.act(*k);
        // Twenty frames of 1/60 s make about 0.33 s, enough for the 0.1 s delay and for repeats
        // after it.
        for (int i = 0; i < 20; ++i) fresh.runFrame(1.0f / 60.0f);
        EXPECT_EQ(caught.lines(), c.expected) << c.what;
    }
}

TEST_F(UnknownNameTest, EachObjectIsToldOnceAndTheGameGoesOn) {
    Kicker* left = kicker("Kicker_L");
    Kicker* right = kicker("Kicker_R");
    // Three rounds repeat the misspelling on both objects but leave one line each. The valid
    // zero-delay call in the same round still runs, so left ends with 3 kicks and right with 0.
    for (int i = 0; i < 3; ++i) {
        left->invoke("Kik", 0.0f);
        right->invoke("Kik", 0.0f);
        left->invoke("Kick", 0.0f);
        frames(1);
    }
    EXPECT_EQ(logs.lines(), (std::vector<std::string>{
                                "routine: Kicker on 'Kicker_L': no class has an operation 'Kik' to invoke",
                                "routine: Kicker on 'Kicker_R': no class has an operation 'Kik' to invoke"}));
    EXPECT_EQ(left->kicks, 3);
    EXPECT_EQ(right->kicks, 0);
}

TEST_F(UnknownNameTest, AnimatorParameterTheControllerLacks) {
    auto controller = std::make_shared<AnimatorController>();
    AnimatorParameter move;
    move.name = "b_Move";
    move.hash = Animator::stringToHash("b_Move");
    controller->parameters.push_back(move);
    AnimatorLayer base;
    base.name = "Base";
    base.states.push_back(AnimatorState{});
    controller->layers.push_back(base);

    auto* anim = world.createObject("Toy")->addComponent<Animator>();
    auto* bare = world.createObject("Bare")->addComponent<Animator>();  // no controller: nothing to look up
    anim->setController(controller);

    anim->setBool("b_Move", true);
    EXPECT_TRUE(anim->getBool("b_Move"));
    EXPECT_TRUE(anim->getBool(Animator::stringToHash("b_Move")));
    // This setter, the getter and the integer setter below all miss on the same name, which makes
    // one line for three lookups. The getter falls back to false.
    anim->setBool("b_Mvoe", true);
    EXPECT_FALSE(anim->getBool("b_Mvoe"));
    anim->setInteger("b_Mvoe", 2);
    // Only the hash is known here, so the message can give just the number. The repeated call adds
    // nothing.
    anim->setTrigger(Animator::stringToHash("hit"));
    anim->setTrigger(Animator::stringToHash("hit"));
    bare->setBool("b_Move", true);
    frames(2);

    EXPECT_TRUE(anim->getBool("b_Move"));
    EXPECT_EQ(logs.lines(),
              (std::vector<std::string>{"animation: Animator on 'Toy': no parameter 'b_Mvoe'",
                                        "animation: Animator on 'Toy': no parameter with id " +
                                            std::to_string(Animator::stringToHash("hit"))}));
}

}  // namespace
