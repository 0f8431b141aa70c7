// Life-cycle order, lookups, messages by name, timed routines and deferred destroy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/world.h"

using namespace platform;

namespace {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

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
            spawnOnFirstUpdate = false;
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

    Routine Waiter() {
        journal().push_back(label + ".wait-begin");
        co_await WaitForSeconds{0.5f};
        journal().push_back(label + ".after-seconds t=" + std::to_string(static_cast<int>(time().time * 100 + 0.5)));
        co_await NextFrame{};
        journal().push_back(label + ".after-frame");
        co_await WaitForEndOfFrame{};
        journal().push_back(label + ".end-of-frame");
    }
};

class Quiet : public Behaviour {
    PLATFORM_CLASS(Quiet)
public:
    int hits = 0;
    void Hit() { ++hits; }
};

PLATFORM_REGISTER(Recorder) {
    b.field("label", &Recorder::label);
    b.op("Hit", &Recorder::Hit);
    b.op("HitBy", &Recorder::HitBy);
    b.op("SetFloat", &Recorder::SetFloat);
    b.op("Waiter", &Recorder::Waiter);
}

PLATFORM_REGISTER(Quiet) { b.op("Hit", &Quiet::Hit); }

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    Engine engine;
    World& world = engine.world();
    static constexpr float dt = 1.0f / 60.0f;
};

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
    SceneObject* under = world.createObject("Under", hidden);

    EXPECT_EQ(world.find("Twin"), first);
    EXPECT_EQ(world.find("Hidden"), nullptr);
    EXPECT_EQ(world.find("Under"), nullptr);
    EXPECT_EQ(world.findAllWithTag("Ball"), (std::vector<SceneObject*>{first, second}));
    first->setActive(false);
    EXPECT_EQ(world.find("Twin"), second);
    EXPECT_EQ(world.findWithTag("Ball"), second);

    std::vector<std::string> walked;
    hidden->forEachDescendant([&](SceneObject& o) { walked.push_back(o.name()); }, true);
    EXPECT_EQ(walked, std::vector<std::string>{"Under"});
    EXPECT_EQ(under->activeInHierarchy(), false);
}

TEST_F(LifecycleTest, MessageReachesEveryBehaviourWithTheOperation) {
    SceneObject* o = world.createObject("target");
    auto* r1 = o->addComponent<Recorder>();
    auto* q = o->addComponent<Quiet>();
    auto* r2 = o->addComponent<Recorder>();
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
        ASSERT_LT(frames, 100);
    }
    EXPECT_GE(engine.time().time - started, 0.5 - 1e-6);
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(journal().back(), "r.after-seconds t=" + std::to_string(static_cast<int>(engine.time().time * 100 + 0.5)));
    journal().clear();
    engine.runFrame(dt);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.update", "r.after-frame", "r.end-of-frame"}));
    EXPECT_FALSE(r->isRoutineRunning(h));
}

TEST_F(LifecycleTest, StoppedRoutineNeverResumes) {
    SceneObject* o = world.createObject("o");
    auto* r = o->addComponent<Recorder>();
    r->startRoutine("Waiter");
    r->stopRoutine("Waiter");
    journal().clear();
    for (int i = 0; i < 60; ++i) engine.runFrame(dt);
    for (const auto& line : journal()) EXPECT_EQ(line.find("after"), std::string::npos) << line;
}

TEST_F(LifecycleTest, DeactivationStopsRoutines) {
    SceneObject* o = world.createObject("o");
    auto* r = o->addComponent<Recorder>();
    RoutineHandle h = r->startRoutine("Waiter");
    o->setActive(false);
    EXPECT_FALSE(r->isRoutineRunning(h));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    SceneObject* o = world.createObject("doomed");
    o->addComponent<Recorder>()->label = "d";
    ObjectRef ref(o);
    engine.runFrame(dt);
    journal().clear();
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
    EXPECT_EQ(r->hits, 5);
    r->cancelInvoke("Hit");
    for (int i = 0; i < 30; ++i) engine.runFrame(dt);
    EXPECT_EQ(r->hits, 5);
}

TEST(MoveTowards, LandsExactlyWithinStep) {
    EXPECT_EQ(moveTowards(0.9f, 1.0f, 0.1f), 1.0f);
    EXPECT_FLOAT_EQ(moveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(moveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    const Vec3 v = moveTowards(Vec3(0), Vec3(3, 4, 0), 1.0f);
    EXPECT_NEAR(glm::length(v), 1.0f, 1e-6);
    EXPECT_EQ(moveTowards(Vec3(0), Vec3(0.3f, 0.4f, 0), 0.5f), Vec3(0.3f, 0.4f, 0));
    EXPECT_TRUE(approximatelyEqual(Vec3(1, 2, 3), Vec3(1, 2, 3.000005f)));
    EXPECT_FALSE(approximatelyEqual(Vec3(1, 2, 3), Vec3(1, 2, 3.0001f)));
}

}  // namespace
