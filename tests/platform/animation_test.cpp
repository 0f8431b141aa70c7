// Animation state machines: loading, transitions, full-path names and hashes,
// local-pose tracks, animation events and loops.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/world.h"
#include "support/recording_context.h"
#include "support/vec_near.h"

using namespace platform;

namespace {

using testing_support::expectNear;
using testing_support::RecordingContext;

// Receives the toy fixture's animation events.
class EventCounter : public Behaviour {
    // Sits on the same object as the Animator. OnHalf can also change the state or destroy the
    // object while the animator is still inside advance(), which two tests below rely on.
    PLATFORM_CLASS(EventCounter)
public:
    int half = 0, end = 0, spinStart = 0, spinMid = 0;
    int lastArg = 0;
    std::string redirectOnHalf;  // state the OnHalf handler jumps to
    bool destroyOnHalf = false;

    void OnHalf(int n) {
        ++half;
        lastArg = n;
        if (!redirectOnHalf.empty()) object().getComponent<Animator>()->play(redirectOnHalf);
        if (destroyOnHalf) world().destroy(&object());
    }
    void OnEnd() { ++end; }
    void OnSpinStart() { ++spinStart; }
    void OnSpinMid() { ++spinMid; }
};

// Clip events name their operation as text, and these entries tie each name to its method. A
// handler added to the class needs an entry here as well.
PLATFORM_REGISTER(EventCounter) {
    b.op("OnHalf", &EventCounter::OnHalf);
    b.op("OnEnd", &EventCounter::OnEnd);
    b.op("OnSpinStart", &EventCounter::OnSpinStart);
    b.op("OnSpinMid", &EventCounter::OnSpinMid);
}

const std::string kToyPath = std::string(PINBALL_FIXTURES_DIR) + "/anim_toy.json";

// Each test gets a fresh engine and a small tree with Arm under Toy, and Hand and Flag under Arm.
// The tests drive the animator directly through advance() unless they are about whole engine
// frames, then read back the state, the local poses and the event counters.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        controller = engine.assets().get<AnimatorController>(kToyPath, err);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // null pointers when the fixture file does not load.
        ASSERT_TRUE(controller) << err;
        toy = world.createObject("Toy");
        arm = world.createObject("Arm", toy);
        hand = world.createObject("Hand", arm);
        flag = world.createObject("Flag", arm);
        anim = toy->addComponent<Animator>();
        anim->setController(controller);
        events = toy->addComponent<EventCounter>();
    }

    // Advances in small steps, as frames would.
    void run(float seconds, float step = 0.05f) {
        // The small margin keeps rounding in the summed steps from adding one step too many. Steps
        // are never shortened: run(3.0f, 0.7f) starts steps at 0, 0.7, 1.4, 2.1 and 2.8 and so
        // advances 3.5 s.
        for (float t = 0; t < seconds - 1e-4f; t += step) anim->advance(step);
    }

    std::string state(int layer = 0) const { return anim->currentState(layer).fullPathName; }

    // Must stay declared before world, because members are initialised in this order and the
    // reference is taken from the engine.
    Engine engine;
    World& world = engine.world();
    std::shared_ptr<AnimatorController> controller;
    // Plain pointers to what the world created; the fixture never deletes them.
    SceneObject *toy = nullptr, *arm = nullptr, *hand = nullptr, *flag = nullptr;
    Animator* anim = nullptr;
    EventCounter* events = nullptr;
};

constexpr float kPoseTolerance = 1e-4f;

TEST(AnimatorHash, IsFnv1aAndStable) {
    // Stored ids in scene data depend on these values never changing.
    EXPECT_EQ(Animator::stringToHash(""), static_cast<int>(0x811c9dc5u));
    // One round of the hash by hand: the start value 0x811c9dc5 is xored with 0x61 and multiplied
    // by the prime 16777619. The result is above the largest int, so the cast gives the negative
    // number with the same bits.
    EXPECT_EQ(Animator::stringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_EQ(Animator::stringToHash("Base.Move_1"), Animator::stringToHash("Base.Move_1"));
    EXPECT_NE(Animator::stringToHash("Base.Move_1"), Animator::stringToHash("Base.Move_2"));
    // The layer prefix is part of the hashed text, so an id made from the full path cannot be
    // compared with one made from the short name.
    EXPECT_NE(Animator::stringToHash("Base.Move_1"), Animator::stringToHash("Move_1"));
}

TEST_F(AnimationTest, StartsInDefaultStateWithFullPathNames) {
    const AnimatorStateInfo info = anim->currentState(0);
    EXPECT_EQ(info.fullPathName, "Base.Idle");
    EXPECT_EQ(info.fullPathHash, Animator::stringToHash("Base.Idle"));
    EXPECT_EQ(info.shortNameHash, Animator::stringToHash("Idle"));
    // isName takes the full path or the bare state name, but the layer must be right and a mere
    // prefix is not enough.
    EXPECT_TRUE(info.isName("Base.Idle"));
    EXPECT_TRUE(info.isName("Idle"));
    EXPECT_FALSE(info.isName("Overlay.Idle"));
    EXPECT_FALSE(info.isName("Base.Idl"));
    EXPECT_EQ(state(1), "Overlay.Off");
    EXPECT_EQ(anim->layerCount(), 2);
    EXPECT_EQ(anim->currentState(5).fullPathName, "");  // no such layer
}

TEST_F(AnimationTest, ParametersReadDefaultsAndIgnoreUnknownNames) {
    EXPECT_FLOAT_EQ(anim->getFloat("power"), 0.5f);  // before the first update too
    EXPECT_FALSE(anim->getBool("b_Move"));
    anim->setBool("b_Move", true);
    // Names and their hashes reach the same parameter: number is set by hash here and read by name
    // below, and b_Move the other way round.
    anim->setInteger(Animator::stringToHash("number"), 4);
    EXPECT_TRUE(anim->getBool(Animator::stringToHash("b_Move")));
    EXPECT_EQ(anim->getInteger("number"), 4);
    // Writing an unknown name creates nothing, so the read that follows gives 0 and not 3.
    anim->setInteger("nope", 3);
    EXPECT_EQ(anim->getInteger("nope"), 0);
}

// One row: the three parameter values to set and the state expected after a single short step.
struct TransitionCase {
    bool move;
    int number;
    float power;
    const char* expected;
};

TEST_F(AnimationTest, TransitionsFollowBoolIntAndFloatConditions) {
    const TransitionCase cases[] = {
        {false, 0, 0.5f, "Base.Idle"},
        {true, 1, 0.5f, "Base.Move_1"},    // bool equals true and int equals
        {true, 2, 0.5f, "Base.Move_2"},
        {false, 1, 0.5f, "Base.Idle"},     // the bool must hold too
        {false, 3, 0.5f, "Base.Move_3"},   // greater 2, less 9, not equal 4
        {false, 4, 0.5f, "Base.Idle"},     // not-equal fails
        {false, 8, 0.5f, "Base.Move_3"},
        {false, 9, 0.5f, "Base.Idle"},     // less fails
        {false, 2, 0.5f, "Base.Idle"},     // greater is strict
        {false, 0, 0.8f, "Base.Strong"},   // float greater
        {true, 3, 0.5f, "Base.Move_3"},    // "Any" ones are tried first but none matches
    };
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(std::string(c.expected) + " number=" + std::to_string(c.number));
        // Setting the controller again puts the machine back in its default state. Without it, the
        // row after Move_2 would still be in Move_2 and could not show that its own conditions
        // fail.
        anim->setController(controller);
        anim->setBool("b_Move", c.move);
        anim->setInteger("number", c.number);
        anim->setFloat("power", c.power);
        // Conditions are tested on each step however short, while 0.01 s is far from the end of a
        // clip, so no exit-time transition can blur the result.
        anim->advance(0.01f);
        EXPECT_EQ(state(), c.expected);
    }
}

// The conditions for Move_1 stay true while it plays, so a transition from any state would match
// again on each step and hold the clip near its start.
TEST_F(AnimationTest, AnyStateTransitionDoesNotRestartItsOwnTarget) {
    anim->setBool("b_Move", true);
    anim->setInteger("number", 1);
    anim->advance(0.01f);
    ASSERT_EQ(state(), "Base.Move_1");
    anim->advance(0.3f);
    // The expected 0.3 leaves out the 0.01 s of the first step: the step that takes the transition
    // does not carry its time into the new state.
    EXPECT_NEAR(anim->currentState().normalizedTime, 0.3f, 1e-5f);
}

TEST_F(AnimationTest, TriggerIsConsumedByItsTransition) {
    anim->setBool("b_Move", true);  // keeps Kicked from returning at once
    anim->setTrigger("kick");
    anim->advance(0.01f);
    EXPECT_EQ(state(), "Base.Kicked");
    // A trigger can be read like a bool, and it is already cleared once its transition has been
    // taken.
    EXPECT_FALSE(anim->getBool("kick"));
    anim->setBool("b_Move", false);
    anim->advance(0.01f);
    EXPECT_EQ(state(), "Base.Idle");
    // With b_Move false, Kicked fell back to Idle. A trigger that was still set would leave Idle
    // again on this step.
    anim->advance(0.01f);
    EXPECT_EQ(state(), "Base.Idle");  // the trigger does not fire twice
}

// The layers share one set of parameters, and a single advance steps both of them.
TEST_F(AnimationTest, EveryLayerRunsItsOwnMachine) {
    anim->setBool("b_Move", true);
    anim->setInteger("number", 2);
    anim->advance(0.01f);
    EXPECT_EQ(state(0), "Base.Move_2");
    EXPECT_EQ(state(1), "Overlay.On");
    EXPECT_TRUE(anim->currentState(1).isName("On"));
}

TEST_F(AnimationTest, ExitTimeReturnsToIdleAtTheEndOfThePass) {
    // Move_1 plays its one-second clip at speed 1, Move_2 the same clip at speed 2.
    anim->play("Base.Move_1");
    // 19 steps of 0.05 s end just before the one-second clip does; the two steps after that carry
    // it past the end, where the exit time applies.
    run(0.95f);
    EXPECT_EQ(state(), "Base.Move_1");
    run(0.1f);
    EXPECT_EQ(state(), "Base.Idle");

    // A short name without a layer argument finds the state in layer 0.
    anim->play("Move_2");
    EXPECT_FLOAT_EQ(anim->currentState().speed, 2.0f);
    // At speed 2 the one-second clip takes 0.5 s, so 0.45 s reaches 0.9 of it and the next 0.1 s
    // goes past its end.
    run(0.45f);
    EXPECT_EQ(state(), "Base.Move_2");
    run(0.1f);
    EXPECT_EQ(state(), "Base.Idle");
}

TEST_F(AnimationTest, PlayByNameOrHashAndIgnoresUnknownStates) {
    anim->play(Animator::stringToHash("Base.Move_3"));
    EXPECT_EQ(state(), "Base.Move_3");
    // An unknown name leaves the current state playing; it is neither stopped nor sent back to the
    // default.
    anim->play("Base.Nope");
    EXPECT_EQ(state(), "Base.Move_3");
    // The third argument is a normalized start time, so 0.5 is the middle of the clip. The arm
    // moves by (2, 4, 0) over the second, which puts it at (1, 2, 0) without any advance.
    anim->play("Move_1", 0, 0.5f);
    EXPECT_EQ(state(), "Base.Move_1");
    EXPECT_NEAR(anim->currentState().normalizedTime, 0.5f, 1e-6f);
    expectNear(arm->localPosition(), Vec3(1, 2, 0), kPoseTolerance);  // the pose is written at once
    // The second argument picks the layer; only the overlay changes.
    anim->play("On", 1);
    EXPECT_EQ(state(1), "Overlay.On");
    // Through the class registry, as a button binding or an event would.
    EXPECT_TRUE(callOperationOn(*anim, "Play", std::string("Base.Idle")));
    EXPECT_EQ(state(), "Base.Idle");
}

TEST_F(AnimationTest, TracksInterpolateTheLocalPose) {
    anim->play("Move_1");
    anim->advance(0.25f);
    expectNear(arm->localPosition(), Vec3(0.5f, 1.0f, 0.0f), kPoseTolerance);
    // Rotation is compared in local space, so the movement of the parent arm does not enter into
    // it. A quarter of the clip gives 22.5 degrees.
    expectNear(hand->localEulerAngles(), Vec3(0.0f, 22.5f, 0.0f), kPoseTolerance);
    expectNear(toy->localScale(), Vec3(2.0f), kPoseTolerance);  // keys 1 at 0 and 3 at 0.5
    EXPECT_FALSE(flag->activeSelf());           // the active track steps at 0.5

    // Steps add up: 0.25 + 0.5 = 0.75, so the arm stands at 0.75 x (2, 4, 0) = (1.5, 3, 0).
    anim->advance(0.5f);  // 0.75
    expectNear(arm->localPosition(), Vec3(1.5f, 3.0f, 0.0f), kPoseTolerance);
    expectNear(toy->localScale(), Vec3(3.0f), kPoseTolerance);  // held after the last key
    EXPECT_TRUE(flag->activeSelf());
}

// The animator's own speed multiplies the time passed to advance(), for whatever state is playing.
TEST_F(AnimationTest, SpeedScalesAndZeroFreezes) {
    anim->play("Move_1");
    anim->speed = 0.0f;
    anim->advance(0.5f);
    EXPECT_FLOAT_EQ(anim->currentState().normalizedTime, 0.0f);
    // The pose is still that of time 0, although half a second was passed in.
    expectNear(arm->localPosition(), Vec3(0.0f), kPoseTolerance);
    anim->speed = 2.0f;
    // 0.2 s at speed 2 moves the clip by 0.4, and the arm to 0.4 x (2, 4, 0) = (0.8, 1.6, 0).
    anim->advance(0.2f);
    EXPECT_NEAR(anim->currentState().normalizedTime, 0.4f, 1e-5f);
    expectNear(arm->localPosition(), Vec3(0.8f, 1.6f, 0.0f), kPoseTolerance);
}

// One way of cutting the same clip into frames; step is the frame length handed to run().
struct EventCase {
    const char* name;
    float speed;
    float step;
};

// The counts must not depend on the frame length: an event is due when the step passes over its
// time, even if no frame lands on it.
TEST_F(AnimationTest, EventsFireOncePerPass) {
    const EventCase cases[] = {
        {"small frames", 1.0f, 0.05f},
        {"speed 2", 2.0f, 0.05f},
        {"frames that jump over events", 1.0f, 0.7f},
        {"one frame past the whole clip", 1.0f, 1.5f},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters live on a component shared by all rows, so they are cleared before each
        // one.
        events->half = events->end = 0;
        anim->speed = c.speed;
        anim->play("Move_1");
        // Three seconds are well beyond the clip's end. The state leaves for Idle there, so an
        // event that fired twice, or again later, would show in the counts.
        run(3.0f, c.step);
        EXPECT_EQ(events->half, 1);
        EXPECT_EQ(events->lastArg, 7);
        EXPECT_EQ(events->end, 1);
        EXPECT_EQ(state(), "Base.Idle");
    }
}

// An event at time 0 has no earlier moment to be passed from, so entering the state and each wrap
// of the loop have to fire it.
TEST_F(AnimationTest, EventAtTheStartFiresOnEntryAndEveryLoop) {
    anim->play("Spin");  // 0.4 s loop, events at 0 and 0.2
    run(0.9f, 0.1f);
    EXPECT_EQ(events->spinStart, 3);  // 0, 0.4, 0.8
    EXPECT_EQ(events->spinMid, 2);    // 0.2, 0.6
    // Normalized time goes on counting passes instead of wrapping: 0.9 s of a 0.4 s loop is 2.25.
    EXPECT_GT(anim->currentState().normalizedTime, 2.0f);

    events->spinStart = events->spinMid = 0;
    // Playing the current state again restarts it at 0. Had it run on from 0.9 s to 1.8 s, the
    // start event would be due only at 1.2 and 1.6, twice instead of three times.
    anim->play("Spin");
    anim->advance(0.9f);  // one long frame over two whole passes
    EXPECT_EQ(events->spinStart, 3);
    EXPECT_EQ(events->spinMid, 2);
}

TEST_F(AnimationTest, LoopingStateWrapsItsPoseAndStays) {
    anim->play("Idle");
    // 20 steps of 0.25 s over a 2 s clip give 2.5 passes. The parameters keep their defaults, so
    // no transition leads away from Idle.
    run(5.0f, 0.25f);
    EXPECT_EQ(state(), "Base.Idle");
    EXPECT_NEAR(anim->currentState().normalizedTime, 2.5f, 1e-4f);
    EXPECT_TRUE(anim->currentState().loop);
}

// The handler runs in the middle of the step. Once it has changed the state, the old clip's later
// events no longer apply, and neither does its exit to Idle, which would overwrite the jump to
// Move_3.
TEST_F(AnimationTest, EventHandlerThatChangesStateStopsTheRestOfThePass) {
    events->redirectOnHalf = "Move_3";
    anim->play("Move_1");
    anim->advance(1.2f);  // passes both events in one frame
    EXPECT_EQ(events->half, 1);
    EXPECT_EQ(events->end, 0);
    EXPECT_EQ(state(), "Base.Move_3");
}

// The destruction is asked for while advance() is still working on this very animator, so the step
// has to stop after the handler without firing the end event.
TEST_F(AnimationTest, EventHandlerMayDestroyTheObject) {
    events->destroyOnHalf = true;
    anim->play("Move_1");
    anim->advance(1.2f);
    EXPECT_EQ(events->half, 1);
    EXPECT_EQ(events->end, 0);
    // Destroying only marks the object at this point, which is why toy can still be read here.
    EXPECT_TRUE(toy->isPendingDestroy());
}

TEST_F(AnimationTest, FrameUpdateAdvancesInScaledTime) {
    engine.setTimeScale(0.5f);
    // Goes through the engine's frame instead of calling advance(): at time scale 0.5 a 0.2 s
    // frame hands the animator 0.1 s.
    engine.runFrame(0.2f);
    engine.runFrame(0.2f);
    EXPECT_EQ(state(), "Base.Idle");
    EXPECT_NEAR(anim->currentState().normalizedTime, 0.1f, 1e-5f);  // 2 x 0.1 s of a 2 s clip
    engine.setTimeScale(0.0f);
    // At time scale 0 the frame still runs, but the clip must not move.
    engine.runFrame(0.2f);
    EXPECT_NEAR(anim->currentState().normalizedTime, 0.1f, 1e-5f);
}

TEST_F(AnimationTest, ReenabledAnimatorRestartsFromDefaults) {
    anim->setBool("b_Move", true);
    anim->setInteger("number", 1);
    anim->advance(0.1f);
    ASSERT_EQ(state(), "Base.Move_1");
    // Switching the object off and on resets the parameters along with the state, so values set
    // before it was switched off have to be set again afterwards.
    toy->setActive(false);
    toy->setActive(true);
    EXPECT_EQ(state(), "Base.Idle");
    EXPECT_FALSE(anim->getBool("b_Move"));
}

// ---------------------------------------------------------------- loading

TEST_F(AnimationTest, ControllerFieldLoadsTheAssetByPath) {
    // Looks the field up in the class registry and fills it from JSON, so the test covers reading
    // by name and not just the setter.
    const FieldInfo* f = Animator::staticClass().findField("controller");
    ASSERT_NE(f, nullptr);
    SceneObject* other = world.createObject("Other");
    auto* a = other->addComponent<Animator>();
    RecordingContext ctx(engine.assets());
    f->read(*a, nlohmann::json(kToyPath), ctx);
    EXPECT_TRUE(ctx.errors.empty());
    // The context uses the engine's own asset store, so the same path gives the very instance that
    // SetUp loaded, not a second copy.
    EXPECT_EQ(a->controller, controller);  // shared through the store
    a->advance(0.0f);
    EXPECT_EQ(a->currentState().fullPathName, "Base.Idle");

    f->read(*a, nlohmann::json("missing/none.json"), ctx);
    // The list was empty after the first read, so this single error comes from the missing file.
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_NE(ctx.errors[0].find("none.json"), std::string::npos);
}

struct LoadErrorCase {
    const char* json;
    const char* expected;  // a part of the message after "file.json: "
};

// Each row is valid JSON with one mistake in its meaning, so the refusal comes from fromJson and
// not from the parser. Indexes in the paths count from 0: "/layers/0/states/1" is the second state
// of the first layer.
TEST(AnimatorControllerLoad, ErrorsNameTheFileAndJsonPath) {
    const LoadErrorCase cases[] = {
        {R"({"layers": [{"name": "Base", "states": [{"name": "A"}], "bogus": 1}]})",
         "/layers/0: unknown key \"bogus\""},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B", "clip": "X"}]}]})",
         "/layers/0/states/1/clip: no clip named \"X\""},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "A"}]}]})",
         "/layers/0/states/1/name: a second state named \"A\""},
        {R"({"layers": [{"name": "Base", "defaultState": "Z", "states": [{"name": "A"}]}]})",
         "/layers/0/defaultState: no state named \"Z\""},
        {R"({"parameters": [{"name": "b", "type": "bool"}],
             "layers": [{"name": "Base", "states": [{"name": "A"}],
                         "transitions": [{"from": "A", "to": "A",
                                          "conditions": [{"parameter": "b", "mode": "greater", "value": true}]}]}]})",
         "/layers/0/transitions/0/conditions/0/mode: a bool is compared"},
        {R"({"parameters": [{"name": "n", "type": "int"}],
             "layers": [{"name": "Base", "states": [{"name": "A"}],
                         "transitions": [{"from": "A", "to": "A",
                                          "conditions": [{"parameter": "n", "value": 1.5}]}]}]})",
         "/layers/0/transitions/0/conditions/0/value: expected an integer"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A"}],
                         "transitions": [{"from": "A", "to": "A",
                                          "conditions": [{"parameter": "q", "value": 1}]}]}]})",
         "/layers/0/transitions/0/conditions/0/parameter: no parameter named \"q\""},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]}]})",
         "/layers/0/transitions/0/to: no state named \"B\""},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})",
         "/layers/0/transitions/0: a transition needs conditions or an \"exitTime\""},
        {R"({"clips": {"C": {"tracks": [{"property": "colour", "keys": []}]}}, "layers": []})",
         "/clips/C/tracks/0/property: expected"},
        {R"({"clips": {"C": {"tracks": [{"property": "position", "keys": [{"time": 0, "value": [1, 2]}]}]}},
             "layers": []})",
         "/clips/C/tracks/0/keys/0/value: expected [x, y, z]"},
        {R"({"parameters": [{"name": "p", "type": "vector"}], "layers": []})", "/parameters/0/type: expected"},
        {R"({"layers": []})", "/: a controller needs \"layers\""},
    };
    for (const LoadErrorCase& c : cases) {
        SCOPED_TRACE(c.json);
        AnimatorController ctl;
        std::string err;
        EXPECT_FALSE(AnimatorController::fromJson(nlohmann::json::parse(c.json), "file.json", ctl, err));
        // rfind with position 0 can only match at the very start, which makes this a test for the
        // prefix.
        EXPECT_EQ(err.rfind("file.json: /", 0), 0u) << err;
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    }
}

// A file with several mistakes reports them all at once; what refers to a
// broken clip, state or parameter adds no second message for the same mistake.
TEST(AnimatorControllerLoad, EveryMistakeIsReportedOnceInOnePass) {
    // Five mistakes of its own, and several references to the broken parts: state A uses the clip
    // Spin, the default state and a transition name Broken, and a condition uses the parameter
    // speed. None of those references may add a message.
    const char* text = R"({
        "parameters": [{"name": "speed", "type": "vector"}, {"name": "go", "type": "trigger"}],
        "clips": {"Spin": {"length": -1}, "Idle": {"tracks": [{"property": "colour", "keys": []}]}},
        "layers": [{"name": "Base", "defaultState": "Broken",
                    "states": [{"name": "A", "clip": "Spin"}, {"name": "Broken", "speeed": 2}, {"name": "C"}],
                    "transitions": [{"from": "A", "to": "Broken", "exitTime": 1},
                                    {"from": "A", "to": "C", "conditions": [{"parameter": "speed", "value": 1}]},
                                    {"from": "C", "to": "Nowhere", "conditions": [{"parameter": "go"}]}]}]
    })";
    AnimatorController ctl;
    std::string err;
    EXPECT_FALSE(AnimatorController::fromJson(nlohmann::json::parse(text), "file.json", ctl, err));
    const std::vector<std::string> expected = {
        "file.json: /parameters/0/type: expected",
        "file.json: /clips/Spin/length: must not be negative",
        "file.json: /clips/Idle/tracks/0/property: expected",
        "file.json: /layers/0/states/1: unknown key \"speeed\"",
        "file.json: /layers/0/transitions/2/to: no state named \"Nowhere\"",
    };
    size_t messages = 0;
    // Messages are joined by "; ", and each begins with the file name. The loop counts one for the
    // start and one for each join, so five messages with four joins give 5.
    for (size_t at = 0; at != std::string::npos; at = err.find("; file.json: ", at + 1)) ++messages;
    EXPECT_EQ(messages, expected.size()) << err;
    // Only presence is checked here, not the order of the messages; the count above rules out
    // extra ones.
    for (const std::string& e : expected) EXPECT_NE(err.find(e), std::string::npos) << e << "\n  in: " << err;
}

TEST(AnimatorControllerLoad, FileErrorsNameTheFile) {
    // The store is rooted in the fixtures folder, so the names below are relative to it.
    AssetStore store(PINBALL_FIXTURES_DIR);
    std::string err;
    EXPECT_FALSE(store.get<AnimatorController>("anim_missing.json", err));
    EXPECT_NE(err.find("anim_missing.json: cannot open"), std::string::npos) << err;
    // Emptied so that the text checked next comes from the second load alone.
    err.clear();
    EXPECT_FALSE(store.get<AnimatorController>("anim_broken.json", err));
    EXPECT_NE(err.find("anim_broken.json: line 2, column 1: not valid JSON"), std::string::npos) << err;
}

TEST(AnimatorControllerLoad, ClipLengthDefaultsToLastKeyOrEvent) {
    AnimatorController ctl;
    std::string err;
    // The clip gives no length: its last key is at 0.6 and its event at 0.9, so the later of the
    // two counts. The keys are listed out of order on purpose, 0.6 before 0.2.
    ASSERT_TRUE(AnimatorController::fromJson(nlohmann::json::parse(R"({
        "clips": {"C": {"tracks": [{"property": "position", "keys": [{"time": 0.6, "value": [1, 0, 0]},
                                                                      {"time": 0.2, "value": [0, 0, 0]}]}],
                        "events": [{"time": 0.9, "operation": "X", "argument": "s"}]}},
        "layers": [{"name": "Base", "states": [{"name": "A", "clip": "C"}, {"name": "E"}]}]})"),
                                             "f", ctl, err))
        << err;
    EXPECT_FLOAT_EQ(ctl.clips[0].length, 0.9f);
    EXPECT_FLOAT_EQ(ctl.clips[0].tracks[0].keys[0].time, 0.2f);  // keys sorted
    // A state takes over the length of its clip.
    EXPECT_FLOAT_EQ(ctl.layers[0].states[0].length, 0.9f);
    EXPECT_FLOAT_EQ(ctl.layers[0].states[1].length, 1.0f);  // an empty state counts one second
    // The argument keeps the type it has in the JSON. std::get throws if anything other than a
    // string is stored, which fails the test too.
    EXPECT_EQ(std::get<std::string>(ctl.clips[0].events[0].argument), "s");
}

}  // namespace
