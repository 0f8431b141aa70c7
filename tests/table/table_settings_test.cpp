// The table's physics and time settings, and the one object that survives
// scene changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/world.h"
#include "table/global_object.h"
#include "table/project_settings.h"

using namespace platform;
using table::GlobalObject;
using table::Project_Settings;

namespace {

// Compares the engine's live values, not the component's fields alone, with what the settings
// object holds. The label names the case in a failure message, since several cases share these
// checks.
void expectApplied(Engine& engine, const Project_Settings& s, const char* label) {
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, s.init_FixedTimestep) << label;
    EXPECT_FLOAT_EQ(engine.time().maximumDeltaTime, s.init_MaximumAllowedTime) << label;
    EXPECT_FLOAT_EQ(engine.time().timeScale, s.init_TimeScale) << label;
    EXPECT_EQ(engine.physics().gravity(), s.init_Gravity) << label;
    EXPECT_FLOAT_EQ(engine.physics().bounceThreshold(), s.init_BounceTreshold) << label;
    EXPECT_FLOAT_EQ(engine.physics().sleepThreshold(), s.init_SleepThreshold) << label;
    EXPECT_FLOAT_EQ(engine.physics().defaultContactOffset(), s.init_DefaultContactOffset) << label;
    EXPECT_EQ(engine.physics().defaultSolverIterations(), s.init_SolverIterationCount) << label;
}

TEST(ProjectSettings, EveryValueIsAppliedAtCreation) {
    struct Case {
        const char* label;
        void (*sceneValues)(Project_Settings&);
    };
    // The lambdas capture nothing, so they convert to plain function pointers. The last case sets
    // a time scale of 0, which has to reach the engine as a real value and not be taken for
    // "unset".
    const Case cases[] = {
        {"defaults", [](Project_Settings&) {}},
        {"scene values",
         [](Project_Settings& s) {
             s.init_FixedTimestep = 0.01f;
             s.init_MaximumAllowedTime = 0.1f;
             s.init_TimeScale = 0.5f;
             s.init_Gravity = Vec3(0.0f, -4.0f, 2.0f);
             s.init_BounceTreshold = 1.5f;
             s.init_SleepThreshold = 0.2f;
             s.init_DefaultContactOffset = 0.02f;
             s.init_SolverIterationCount = 12;
         }},
        {"frozen time", [](Project_Settings& s) { s.init_TimeScale = 0.0f; }},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, so values applied by the previous one cannot satisfy the
        // checks.
        Engine engine;
        World& w = engine.world();
        // The open batch holds back creation, which leaves room to write the scene's values into
        // the component before they are applied.
        w.beginCreationBatch();
        auto* s = w.createObject("Project_Settings")->addComponent<Project_Settings>();
        c.sceneValues(*s);
        // Still the engine's own step of 0.02 s here; the settings reach the engine only when the
        // batch ends.
        EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f) << "nothing before creation";
        w.endCreationBatch();
        expectApplied(engine, *s, c.label);
    }
}

// What the blink clock and lamp groups do: read the time scale before their first frame.
class TimeScaleReader : public Behaviour {
    PLATFORM_CLASS(TimeScaleReader)
public:
    // Negative start value: if onStart never ran, the test would see -1 and not a plausible time
    // scale.
    float atStart = -1.0f;
    void onStart() override { atStart = time().timeScale; }
};

PLATFORM_REGISTER(TimeScaleReader) {}

TEST(ProjectSettings, BehavioursSeeTheTimeScaleBeforeTheirFirstFrame) {
    Engine engine;
    World& w = engine.world();
    w.beginCreationBatch();
    auto* reader = w.createObject("Blink")->addComponent<TimeScaleReader>();  // created first
    w.createObject("Project_Settings")->addComponent<Project_Settings>()->init_TimeScale = 0.25f;
    w.endCreationBatch();
    // onStart has to run before atStart means anything, and this first frame brings it about.
    engine.runFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(reader->atStart, 0.25f);
}

TEST(ProjectSettings, DefaultsRun500StepsASecondAndCatchUpAtMost17InOneFrame) {
    Engine engine;
    engine.world().createObject("Project_Settings")->addComponent<Project_Settings>();
    // Sixty frames of 1/60 s make one second, which at 0.002 s a step is 500 steps. The tolerance
    // of one allows for a rounding remainder left over at the end.
    for (int i = 0; i < 60; ++i) engine.runFrame(1.0f / 60.0f);
    EXPECT_NEAR(static_cast<double>(engine.physicsStepsTotal()), 500.0, 1.0);
    // Slow frames catch up a thirtieth of a second each: 16 or 17 steps, never more.
    int most = 0;
    // Each 0.5 s frame is cut to 1/30 s, or 16.67 steps of 0.002 s. The fraction carries over:
    // from zero the frames run 16, 17 and 17 steps. Six frames hold about 100 steps, more than 6 x
    // 16 = 96, so at least one must reach 17.
    for (int i = 0; i < 6; ++i) {
        engine.runFrame(0.5f);
        EXPECT_GE(engine.physicsStepsLastFrame(), 16);
        EXPECT_LE(engine.physicsStepsLastFrame(), 17);
        most = std::max(most, engine.physicsStepsLastFrame());
    }
    EXPECT_EQ(most, 17);
}

TEST(ProjectSettings, SettingsOutliveTheScene) {
    Engine engine;
    SceneObject* o = engine.world().createObject("Project_Settings");
    auto* s = o->addComponent<Project_Settings>();
    (void)s;
    engine.world().destroySceneObjects();
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(engine.world().findComponent<Project_Settings>(), nullptr);
    // The component is destroyed by now, so its pointer must not be read. A newly built settings
    // object supplies the same defaults to compare with.
    expectApplied(engine, Project_Settings(), "after the scene is gone");
}

// ---- GlobalObject

class GlobalObjectTest : public ::testing::Test {
protected:
    // Instance is static and outlives each test's engine. A fatal failure here makes googletest
    // skip the test body.
    void SetUp() override { ASSERT_FALSE(GlobalObject::Instance) << "left over from an earlier test"; }

    // A scene: a few objects, one of them carrying a GlobalObject.
    GlobalObject* loadScene(const std::string& label) {
        // Returns with the batch closed but no frame run, so callers can look at the scene before
        // its first frame. The label goes into the floor's name to tell one scene's objects from
        // another's.
        World& w = engine.world();
        w.beginCreationBatch();
        w.createObject(label + " floor");
        SceneObject* g = w.createObject("GlobalObject");
        auto* global = g->addComponent<GlobalObject>();
        w.createObject("child of global", g);
        w.endCreationBatch();
        return global;
    }
    // What a scene switch does: everything not marked goes at the end of the frame.
    void switchScene() {
        engine.world().destroySceneObjects();
        // Destruction is deferred, so without this frame the old objects would still be found.
        engine.runFrame(1.0f / 60.0f);
    }
    int globalCount() { return static_cast<int>(engine.world().findComponents<GlobalObject>().size()); }

    Engine engine;
};

TEST_F(GlobalObjectTest, TheFirstBecomesTheInstanceAndSurvivesSceneChanges) {
    GlobalObject* first = loadScene("table 1");
    EXPECT_EQ(GlobalObject::Instance.get(), first);
    EXPECT_TRUE(first->object().survivesSceneChange());
    switchScene();
    EXPECT_EQ(engine.world().find("table 1 floor"), nullptr);
    ASSERT_EQ(GlobalObject::Instance.get(), first);
    EXPECT_NE(engine.world().find("child of global"), nullptr);  // its children go with it
}

TEST_F(GlobalObjectTest, ALaterSceneKeepsTheFirstOne) {
    GlobalObject* first = loadScene("table 1");
    switchScene();
    GlobalObject* second = loadScene("table 2");
    // Only the address is compared. The next frame removes the second object, so this pointer must
    // not be followed after that.
    EXPECT_NE(second, first);
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(globalCount(), 1);
    EXPECT_EQ(GlobalObject::Instance.get(), first);
    EXPECT_EQ(engine.world().findComponent<GlobalObject>(), first);
    EXPECT_NE(engine.world().find("table 2 floor"), nullptr);  // the rest of the scene loads as usual
    // A second switch shows that the first object is still marked to survive after it has met a
    // duplicate.
    switchScene();
    EXPECT_EQ(globalCount(), 1);
}

TEST_F(GlobalObjectTest, OnceTheInstanceIsGoneTheNextOneTakesOver) {
    GlobalObject* first = loadScene("table 1");
    engine.world().destroy(&first->object());
    engine.runFrame(1.0f / 60.0f);
    // The test never clears Instance itself: the reference turns false once its object is
    // destroyed, which lets the next scene's object claim the place.
    EXPECT_FALSE(GlobalObject::Instance);
    GlobalObject* next = loadScene("table 2");
    EXPECT_EQ(GlobalObject::Instance.get(), next);
    EXPECT_TRUE(next->object().survivesSceneChange());
}

}  // namespace
