// Life-cycle order, lookups, messages by name, timed routines and deferred destroy.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/world.h"

using namespace platform;

namespace {

// One list shared by all recorders, so that the order of calls between different objects can be
// checked. It is static and lives on from test to test; the fixture empties it before each one.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes each life-cycle call to the journal under its label. The label is read at the moment of
// the call, so it has to be set before onCreate runs if that entry is to carry it; the tests use a
// creation batch or an inactive parent for this.
class Recorder : public Behaviour {
    PLATFORM_CLASS(Recorder)
public:
    std::string label = "r";
    int hits = 0;
    float lastFloat = 0;
    bool spawnOnFirstUpdate = false;

    void onCreate() override { journal().push_back(label + ".create"); }
    void onEnable() override { journal().push_back(label + ".enable"); }
    void onStart() override { journal().push_back(label + ".start"); }
    void onUpdate() override {
        journal().push_back(label + ".update");
        if (spawnOnFirstUpdate) {
            // Cleared first, so the object is spawned on one update only.
            spawnOnFirstUpdate = false;
            // The batch holds back the child's onCreate until endCreationBatch(), by which time
            // its label is set. The "spawned" entry is written after the batch closes and so shows
            // that create and enable have run inside that call.
            world().beginCreationBatch();
            SceneObject* o = world().createObject("spawned");
            o->addComponent<Recorder>()->label = "child";
            world().endCreationBatch();
            journal().push_back("spawned");
        }
    }
    void onDisable() override { journal().push_back(label + ".disable"); }
    void onDestroy() override { journal().push_back(label + ".destroy"); }

    void Hit() { ++hits; }
    void HitBy(int n) { hits += n; }
    void SetFloat(float f) { lastFloat = f; }

    // A routine that passes through each kind of wait and leaves an entry after each, so the
    // journal shows where in the frame it was resumed. The part before the first wait runs inside
    // startRoutine itself.
    Routine Waiter() {
        journal().push_back(label + ".wait-begin");
        co_await WaitForSeconds{0.5f};
        // The time is rounded to hundredths of a second: 0.5167 s gives 51.67 + 0.5 = 52.17,
        // written as 52.
        journal().push_back(label + ".after-seconds t=" + std::to_string(static_cast<int>(time().time * 100 + 0.5)));
        co_await NextFrame{};
        journal().push_back(label + ".after-frame");
        co_await WaitForEndOfFrame{};
        journal().push_back(label + ".end-of-frame");
    }
};

// Knows Hit but not HitBy, to show that a message passes over a behaviour that lacks the
// operation.
class Quiet : public Behaviour {
    PLATFORM_CLASS(Quiet)
public:
    int hits = 0;
    void Hit() { ++hits; }
};

// The strings are the names by which sendMessage, startRoutine and invokeRepeating find the
// methods. Renaming one here means renaming it in the tests as well, and a message with an unknown
// name does nothing without a word.
PLATFORM_REGISTER(Recorder) {
    b.field("label", &Recorder::label);
    b.op("Hit", &Recorder::Hit);
    b.op("HitBy", &Recorder::HitBy);
    b.op("SetFloat", &Recorder::SetFloat);
    b.op("Waiter", &Recorder::Waiter);
}

PLATFORM_REGISTER(Quiet) { b.op("Hit", &Quiet::Hit); }

// Starts a one-frame routine by name from the hook it is told, once.
class FrameStarter : public Behaviour {
    PLATFORM_CLASS(FrameStarter)
public:
    enum class Hook { FixedUpdate, Update, LateUpdate };
    Hook startIn = Hook::Update;
    // Frame numbers, where 0 means "not yet". That works because the engine's first frame is
    // number 1.
    uint64_t begunIn = 0, resumedIn = 0;

    void onFixedUpdate() override { startFrom(Hook::FixedUpdate); }
    void onUpdate() override { startFrom(Hook::Update); }
    void onLateUpdate() override { startFrom(Hook::LateUpdate); }

    Routine OneFrame() {
        begunIn = time().frameCount;
        co_await NextFrame{};
        resumedIn = time().frameCount;
    }

private:
    void startFrom(Hook hook) {
        // startRoutine runs OneFrame up to its wait, which sets begunIn before the call returns.
        // From then on the check for 0 fails, and later frames start no second routine.
        if (hook == startIn && begunIn == 0) startRoutine("OneFrame");
    }
};

PLATFORM_REGISTER(FrameStarter) { b.op("OneFrame", &FrameStarter::OneFrame); }

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    // Must stay above the world reference, which is initialised from it; members are initialised
    // in the order they are declared.
    Engine engine;
    World& world = engine.world();
    static constexpr float dt = 1.0f / 60.0f;
};

// The phases run across the whole batch: every create comes first, then every enable, and start
// only with the first frame. So onStart may count on all objects of its batch having been created.
TEST_F(LifecycleTest, BatchRunsEveryCreateBeforeAnyStart) {
    world.beginCreationBatch();
    SceneObject* a = world.createObject("a");
    a->addComponent<Recorder>()->label = "a";
    SceneObject* b = world.createObject("b");
    b->addComponent<Recorder>()->label = "b";
    world.endCreationBatch();
    engine.runFrame(dt);
    const std::vector<std::string> expected{"a.create", "b.create", "a.enable", "b.enable",
                                            "a.start",  "b.start",  "a.update", "b.update"};
    EXPECT_EQ(journal(), expected);
}

// The child is created in the middle of a's first update. It is created and enabled at once, but
// gets no update in that frame. Its start comes before any update of the second frame, in which
// both objects are updated in creation order.
TEST_F(LifecycleTest, ObjectCreatedDuringFrameStartsBeforeItsFirstUpdate) {
    world.beginCreationBatch();
    SceneObject* a = world.createObject("a");
    auto* r = a->addComponent<Recorder>();
    r->label = "a";
    r->spawnOnFirstUpdate = true;
    world.endCreationBatch();
    engine.runFrame(dt);
    engine.runFrame(dt);
    const std::vector<std::string> expected{"a.create", "a.enable", "a.start", "a.update", "child.create",
                                            "child.enable", "spawned", "child.start", "a.update", "child.update"};
    EXPECT_EQ(journal(), expected);
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivation) {
    SceneObject* parent = world.createObject("parent");
    // The child is active itself, but an inactive parent keeps it inactive in the hierarchy. None
    // of its hooks run until the parent is switched on, and then all of them follow in the usual
    // order.
    parent->setActive(false);
    SceneObject* child = world.createObject("child", parent);
    child->addComponent<Recorder>()->label = "c";
    engine.runFrame(dt);
    EXPECT_TRUE(journal().empty());
    parent->setActive(true);
    engine.runFrame(dt);
    const std::vector<std::string> expected{"c.create", "c.enable", "c.start", "c.update"};
    EXPECT_EQ(journal(), expected);
}

TEST_F(LifecycleTest, LookupsSeeOnlyActiveObjectsInCreationOrder) {
    SceneObject* first = world.createObject("Twin");
    first->setTag("Ball");
    SceneObject* second = world.createObject("Twin");
    second->setTag("Ball");
    SceneObject* hidden = world.createObject("Hidden");
    hidden->setTag("Ball");
    hidden->setActive(false);
    // Under is never switched off itself. The lookups must pass over it because its parent is
    // inactive.
    SceneObject* under = world.createObject("Under", hidden);

    EXPECT_EQ(world.find("Twin"), first);
    EXPECT_EQ(world.find("Hidden"), nullptr);
    EXPECT_EQ(world.find("Under"), nullptr);
    EXPECT_EQ(world.findAllWithTag("Ball"), (std::vector<SceneObject*>{first, second}));
    first->setActive(false);
    // The same name now gives the second object: a lookup returns the first active match in
    // creation order and skips the inactive one before it.
    EXPECT_EQ(world.find("Twin"), second);
    EXPECT_EQ(world.findWithTag("Ball"), second);

    std::vector<std::string> walked;
    // The last argument includes inactive objects, without which Under would be left out. The walk
    // covers what is below the object and not the object itself.
    hidden->forEachDescendant([&](SceneObject& o) { walked.push_back(o.name()); }, true);
    EXPECT_EQ(walked, std::vector<std::string>{"Under"});
    EXPECT_EQ(under->activeInHierarchy(), false);
}

// An answer is kept while lookupVersion stays put, so every change that
// alters an answer must move it, and a frame that changes nothing must not.
TEST_F(LifecycleTest, LookupVersionMovesWithEveryChangeALookupCanSee) {
    SceneObject* holder = world.createObject("holder");
    SceneObject* child = world.createObject("child", holder);
    engine.runFrame(dt);
    struct Step {
        const char* name;
        std::function<void()> change;
        bool moves;
    };
    // The steps build on each other and must keep this order: activation undoes the deactivation
    // before it, and the last frame carries out the delete that destroy asked for. No step may use
    // the child after that.
    const Step steps[] = {
        {"a frame", [&] { engine.runFrame(dt); }, false},
        {"a pose", [&] { child->setPosition(Vec3(1, 2, 3)); }, false},
        {"a component", [&] { child->addComponent<Recorder>(); }, true},
        {"a tag", [&] { child->setTag("Ball"); }, true},
        {"a name", [&] { holder->setName("box"); }, true},
        {"a new object", [&] { world.createObject("second", holder)->setTag("Ball"); }, true},
        {"deactivation", [&] { holder->setActive(false); }, true},
        {"activation", [&] { holder->setActive(true); }, true},
        {"destroy", [&] { world.destroy(child); }, true},
        {"the deferred delete", [&] { engine.runFrame(dt); }, true},
    };
    for (const Step& step : steps) {
        // Read right before the change, so each step is judged on its own and not by what earlier
        // steps did.
        const uint64_t before = world.lookupVersion();
        step.change();
        EXPECT_EQ(world.lookupVersion() != before, step.moves) << step.name;
        // A kept answer is the one a fresh walk gives.
        std::vector<SceneObject*> balls;
        // Collects the answer anew from all objects, without the lookup. The lists are compared in
        // order, so a kept answer with the right objects in the wrong order fails as well.
        for (SceneObject* o : world.objects())
            if (o->activeInHierarchy() && o->compareTag("Ball")) balls.push_back(o);
        EXPECT_EQ(world.findAllWithTag("Ball"), balls) << step.name;
    }
}

TEST_F(LifecycleTest, MessageReachesEveryBehaviourWithTheOperation) {
    SceneObject* o = world.createObject("target");
    auto* r1 = o->addComponent<Recorder>();
    auto* q = o->addComponent<Quiet>();
    auto* r2 = o->addComponent<Recorder>();
    // Messages are delivered before sendMessage returns, so the counts can be checked without
    // running a frame. Both recorders on the object get it, not just the first.
    o->sendMessage("Hit");
    EXPECT_EQ(r1->hits, 1);
    EXPECT_EQ(q->hits, 1);
    EXPECT_EQ(r2->hits, 1);

    o->sendMessage("HitBy", 5);
    EXPECT_EQ(r1->hits, 6);
    EXPECT_EQ(q->hits, 1);  // has no HitBy
    o->sendMessage("SetFloat", 3);  // int converts to float
    EXPECT_FLOAT_EQ(r1->lastFloat, 3.0f);
    o->sendMessage("HitBy", std::string("x"));  // wrong kind: silently nothing
    o->sendMessage("NoSuchOperation");
    EXPECT_EQ(r1->hits, 6);
}

TEST_F(LifecycleTest, RoutineResumesAtDocumentedPoints) {
    SceneObject* o = world.createObject("o");
    auto* r = o->addComponent<Recorder>();
    // Gets create, enable and start out of the way, so that the cleared journal holds only the
    // routine's entries and the updates.
    engine.runFrame(dt);  // frame 1
    journal().clear();
    RoutineHandle h = r->startRoutine("Waiter");
    EXPECT_TRUE(h);
    EXPECT_EQ(journal(), std::vector<std::string>{"r.wait-begin"});
    // 0.5 s after the start, at 1/60 s a frame: the frame whose time reaches 0.5 s past start.
    const double started = engine.time().time;
    int frames = 0;
    auto resumed = [] {
        for (const auto& l : journal())
            if (l.find("after-seconds") != std::string::npos) return true;
        return false;
    };
    while (!resumed()) {
        engine.runFrame(dt);
        ++frames;
        // Stops the test if the routine never resumes. The wait should take 30 frames, well below
        // this.
        ASSERT_LT(frames, 100);
    }
    EXPECT_GE(engine.time().time - started, 0.5 - 1e-6);
    // 0.5 s at 1/60 s a frame is exactly 30 frames: the wait ends on the frame that reaches its
    // time, not on the one after.
    EXPECT_EQ(frames, 30);
    // Being the last entry means the routine was resumed after that frame's onUpdate. One frame
    // ran before the start, so the clock is at 31/60 = 0.517 s and the entry reads t=52.
    EXPECT_EQ(journal().back(), "r.after-seconds t=" + std::to_string(static_cast<int>(engine.time().time * 100 + 0.5)));
    journal().clear();
    engine.runFrame(dt);
    // One frame holds both remaining waits: the update comes first, then the routine from its
    // next-frame wait, then its end-of-frame part. With that the routine is over, and its handle
    // no longer counts as running.
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.update", "r.after-frame", "r.end-of-frame"}));
    EXPECT_FALSE(r->isRoutineRunning(h));
}

TEST_F(LifecycleTest, StoppedRoutineNeverResumes) {
    SceneObject* o = world.createObject("o");
    auto* r = o->addComponent<Recorder>();
    r->startRoutine("Waiter");
    r->stopRoutine("Waiter");
    journal().clear();
    // 60 frames are one second, twice the routine's wait, so a routine that was still alive would
    // have written its "after" entries by now.
    for (int i = 0; i < 60; ++i) engine.runFrame(dt);
    for (const auto& line : journal()) EXPECT_EQ(line.find("after"), std::string::npos) << line;
}

// All three routines have the same name, so the name alone must not decide which one stops; the
// behaviour that asks counts too. The two survivors resume in the order they were started.
TEST_F(LifecycleTest, StoppingARoutineByNameStopsOnlyThatBehavioursRoutines) {
    SceneObject* o = world.createObject("o");
    auto* a = o->addComponent<Recorder>();
    a->label = "a";
    auto* b = o->addComponent<Recorder>();
    b->label = "b";
    auto* c = world.createObject("other")->addComponent<Recorder>();
    c->label = "c";
    const RoutineHandle ha = a->startRoutine("Waiter");
    const RoutineHandle hb = b->startRoutine("Waiter");
    const RoutineHandle hc = c->startRoutine("Waiter");
    a->stopRoutine("Waiter");
    EXPECT_FALSE(a->isRoutineRunning(ha));
    EXPECT_TRUE(b->isRoutineRunning(hb)) << "a twin on the same object";
    EXPECT_TRUE(c->isRoutineRunning(hc)) << "a twin on another object";
    journal().clear();
    for (int i = 0; i < 60; ++i) engine.runFrame(dt);
    std::vector<std::string> resumed;
    for (const auto& line : journal())
        if (line.find("after-frame") != std::string::npos) resumed.push_back(line);
    EXPECT_EQ(resumed, (std::vector<std::string>{"b.after-frame", "c.after-frame"}));
}

// A routine waiting for the next frame resumes on the frame after the one it
// began in, whichever hook started it.
TEST_F(LifecycleTest, NextFrameWaitResumesOnTheFollowingFrame) {
    // With the physics step equal to the frame, onFixedUpdate runs once a frame, so its case can
    // be counted in frames like the other two.
    engine.setFixedDeltaTime(dt);  // one physics step a frame
    struct Case {
        const char* hook;
        FrameStarter::Hook startIn;
    };
    const Case cases[] = {
        {"fixed update", FrameStarter::Hook::FixedUpdate},
        {"update", FrameStarter::Hook::Update},
        {"late update", FrameStarter::Hook::LateUpdate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        // Starters from earlier cases stay in the world, but their begunIn is already set, so they
        // start nothing more.
        auto* s = world.createObject(c.hook)->addComponent<FrameStarter>();
        s->startIn = c.startIn;
        for (int i = 0; i < 3; ++i) engine.runFrame(dt);
        // Checked first, because a routine that never began would leave both numbers at 0 and make
        // the next failure misleading.
        ASSERT_NE(s->begunIn, 0u);
        EXPECT_EQ(s->resumedIn, s->begunIn + 1);
    }
}

TEST_F(LifecycleTest, DeactivationStopsRoutines) {
    SceneObject* o = world.createObject("o");
    auto* r = o->addComponent<Recorder>();
    RoutineHandle h = r->startRoutine("Waiter");
    o->setActive(false);
    // No frame runs in between: the routine has to be stopped by the time setActive returns.
    EXPECT_FALSE(r->isRoutineRunning(h));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    SceneObject* o = world.createObject("doomed");
    o->addComponent<Recorder>()->label = "d";
    // The reference turns false once the object is deleted. The plain pointer would still look
    // valid then, so it must not be used after the second frame.
    ObjectRef ref(o);
    engine.runFrame(dt);
    journal().clear();
    // Only onDisable runs here. onDestroy and the delete wait until the end of the next frame, so
    // code that still holds the object during the frame can go on using it.
    world.destroy(o);
    EXPECT_TRUE(ref);                       // still there during the frame
    EXPECT_EQ(world.find("doomed"), o);     // and still found
    EXPECT_EQ(journal(), std::vector<std::string>{"d.disable"});
    engine.runFrame(dt);
    EXPECT_FALSE(ref);                      // gone after the frame
    EXPECT_EQ(journal(), (std::vector<std::string>{"d.disable", "d.destroy"}));
}

TEST_F(LifecycleTest, InvokeCallsAfterDelayAndRepeats) {
    SceneObject* o = world.createObject("o");
    auto* r = o->addComponent<Recorder>();
    r->invokeRepeating("Hit", 0.1f, 0.1f);
    for (int i = 0; i < 31; ++i) engine.runFrame(dt);  // ~0.517 s
    // Calls are due at 0.1, 0.2, 0.3, 0.4 and 0.5 s, and the sixth only at 0.6 s. The 31st frame
    // lies a little past 0.5 s, so rounding can't cost the fifth call.
    EXPECT_EQ(r->hits, 5);
    r->cancelInvoke("Hit");
    for (int i = 0; i < 30; ++i) engine.runFrame(dt);
    EXPECT_EQ(r->hits, 5);
}

// Each call is due one period after the one before it was due, not after it
// ran: a period of a frame and a half keeps its rate instead of taking two frames.
TEST_F(LifecycleTest, RepeatedCallKeepsItsRateWhenThePeriodIsNotWholeFrames) {
    const float periods[] = {0.025f, 0.04f, 0.07f};  // 1.5, 2.4 and 4.2 frames
    constexpr double seconds = 3.0;
    for (float period : periods) {
        SCOPED_TRACE(period);
        auto* r = world.createObject("repeater")->addComponent<Recorder>();
        r->invokeRepeating("Hit", period, period);
        // Adding 0.5 rounds to the nearest whole number. The quotient can come out just below 180,
        // and plain truncation would then lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) engine.runFrame(dt);
        // About 120, 75 and 43 calls are expected. If each wait were counted from the frame the
        // last call ran in, the periods would grow to 2, 3 and 5 whole frames and give only 90, 60
        // and 36, far outside the tolerance of one.
        EXPECT_NEAR(r->hits, seconds / period, 1.0);
        r->cancelInvoke("Hit");
    }
}

TEST(MoveTowards, LandsExactlyWithinStep) {
    EXPECT_EQ(moveTowards(0.9f, 1.0f, 0.1f), 1.0f);
    EXPECT_FLOAT_EQ(moveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(moveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    // The target is 5 away, so a step of 1 covers a fifth of the way. The step limits the length
    // of the move, not each coordinate by itself.
    const Vec3 v = moveTowards(Vec3(0), Vec3(3, 4, 0), 1.0f);
    EXPECT_NEAR(glm::length(v), 1.0f, 1e-6);
    // The distance is exactly the step, 0.5, and the result must be the target itself, compared
    // without tolerance.
    EXPECT_EQ(moveTowards(Vec3(0), Vec3(0.3f, 0.4f, 0), 0.5f), Vec3(0.3f, 0.4f, 0));
    // The two checks enclose the tolerance: a difference of 0.000005 counts as equal, one of
    // 0.0001 does not.
    EXPECT_TRUE(approximatelyEqual(Vec3(1, 2, 3), Vec3(1, 2, 3.000005f)));
    EXPECT_FALSE(approximatelyEqual(Vec3(1, 2, 3), Vec3(1, 2, 3.0001f)));
}

}  // namespace
