// Scene switches by build index, name and file; background loading with held activation.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/world.h"
#include "scene_probe.h"
#include "support/fixture_config.h"

using namespace platform;

namespace {

using scene_test::journal;
using testing_support::fixtureConfig;

// A function-local static lets the plain function captureErrors reach the list without user data.
// It lives for the whole process, so lines from one test or case stay until someone clears them.
std::vector<std::string>& errorLines() {
    static std::vector<std::string> lines;
    return lines;
}

// Keeps only Error lines tagged "scene", so other log output can't upset the exact list
// comparisons below. The text is copied because a string_view does not own its characters.
void captureErrors(LogLevel level, std::string_view tag, std::string_view message, void*) {
    if (level == LogLevel::Error && tag == "scene") errorLines().emplace_back(message);
}

// Each test gets its own engine with the front scene already active. Requests go through scenes,
// frame() carries them out, and the results are read back from the manager, the world, the journal
// and the captured error lines.
class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both lists outlive the fixture, so they are emptied before the load below can add to
        // them.
        journal().clear();
        errorLines().clear();
        log::setObserver(captureErrors, nullptr);
        log::setStderr(false);
        // The position in this list is the build index: 0 is FrontEnd, 1 is Table1 and 2 is
        // Table2. Index 3 is therefore the first one out of range.
        scenes.setBuildList({"scene_front.json", "scene_basic.json", "scene_with_template.json"});
        const auto errors = scenes.loadSceneNow("scene_front.json");
        ASSERT_TRUE(errors.empty());
    }
    // Runs before the engine member is destroyed, so nothing logged during its destruction reaches
    // captureErrors.
    void TearDown() override {
        log::setObserver(nullptr, nullptr);
        log::setStderr(true);
    }
    // The step is a fixed 1/60 s whatever the real time, and a requested switch takes effect at
    // the end of such a frame.
    void frame() { engine.runFrame(1.0f / 60.0f); }
    // Checks the manager, the application and the world separately, since a half-done switch could
    // leave them disagreeing. Manager_Game belongs to the table scene, so its absence shows that
    // nothing of that scene got in.
    void expectFrontEnd() {
        EXPECT_EQ(scenes.activeSceneName(), "FrontEnd");
        EXPECT_EQ(scenes.activeSceneBuildIndex(), 0);
        EXPECT_EQ(engine.app().activeSceneName(), "FrontEnd");
        EXPECT_NE(world.find("ScrollMenu_Manager"), nullptr);
        EXPECT_EQ(world.find("Manager_Game"), nullptr);
    }
    // Runs frames until `done` holds (the worker thread needs a moment).
    bool runUntil(const std::function<bool()>& done) {
        // Gives up after 2000 frames, which is at least two seconds of sleeping. The condition is
        // tested before each frame.
        for (int i = 0; i < 2000 && !done(); ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Tests once more so that a condition met by the last frame still counts. A condition with
        // side effects thus runs twice at the end.
        return done();
    }

    // Must stay the first member: the two references below are bound from it in declaration order.
    Engine engine{fixtureConfig()};
    World& world = engine.world();
    SceneManager& scenes = engine.scenes();
};

TEST_F(SceneManagerTest, LoadSceneSwitchesAtTheEndOfTheFrameAndKeepsSurvivors) {
    expectFrontEnd();
    SceneObject* global = world.createObject("GlobalObject");
    SceneObject* globalChild = world.createObject("Settings", global);
    // Only the parent is marked; the child is there to show that the whole subtree survives.
    world.dontDestroyOnLoad(global);
    // An ObjectRef tests false once its object is destroyed, which a raw pointer could not tell.
    ObjectRef menu = world.find("ScrollMenu_Manager");
    // Lets outstanding hooks of the front scene run before the journal is cleared, so later
    // entries come from the new scene.
    frame();
    journal().clear();

    scenes.loadScene(1);
    EXPECT_TRUE(menu);  // nothing changes before the end of the frame
    EXPECT_EQ(scenes.activeSceneName(), "FrontEnd");
    frame();
    EXPECT_FALSE(menu);
    EXPECT_EQ(world.find("Canvas_Menu"), nullptr);
    EXPECT_EQ(world.find("Button_Play"), nullptr);
    EXPECT_NE(world.find("Manager_Game"), nullptr);
    // Compares pointers, so an equal object created anew under the same name would fail.
    EXPECT_EQ(world.find("GlobalObject"), global);
    EXPECT_EQ(global->findChild("Settings"), globalChild);
    EXPECT_EQ(scenes.activeSceneName(), "Table1");
    EXPECT_EQ(scenes.activeSceneBuildIndex(), 1);
    EXPECT_EQ(engine.app().activeSceneName(), "Table1");
    // Created at the end of the frame; started in the next one.
    EXPECT_EQ(journal().back(), "plunger.enable");
    frame();
    EXPECT_EQ(journal().back(), "plunger.start");

    scenes.loadScene("scene_front");  // by the file's stem
    frame();
    expectFrontEnd();
    // The mark lasts beyond one switch: the object is still the same one after the second.
    EXPECT_EQ(world.find("GlobalObject"), global);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(SceneManagerTest, FailedLoadLogsEachProblemAndKeepsTheCurrentScene) {
    struct Case {
        const char* what;
        std::function<void(SceneManager&)> request;
        std::vector<std::string> logged;
    };
    // The four lines for scene_errors.json fix two rules: loading goes on after the first problem,
    // and an unknown reference is reported after the pass over all objects. That is why the target
    // of object 0 comes last, behind both problems of object 1.
    const std::vector<Case> cases{
        {"index outside the build list", [](SceneManager& s) { s.loadScene(7); }, {"no scene with build index 7"}},
        {"unknown name", [](SceneManager& s) { s.loadScene("Nowhere"); },
         {"no scene named 'Nowhere' in the build list"}},
        {"missing file", [](SceneManager& s) { s.loadSceneFile("scene_missing.json"); },
         {"scene_missing.json: cannot open the file"}},
        {"file with problems", [](SceneManager& s) { s.loadSceneFile("scene_errors.json"); },
         {"scene_errors.json: /objects/0/components/0/count: expected an integer",
          "scene_errors.json: /objects/1/id: duplicate id 'a' (first at /objects/0/id)",
          "scene_errors.json: /objects/1/components/0/type: unknown component type 'NoSuchBehaviour'",
          "scene_errors.json: /objects/0/components/0/target: unknown id 'nobody'"}},
        {"reference to an object without the component", [](SceneManager& s) { s.loadSceneFile("scene_badref.json"); },
         {"scene_badref.json: /objects/1/components/0/mark: object 'Plain' has no SceneMark"}},
    };
    frame();
    // Taken after a full frame, so it is a settled baseline. An equal count later also catches
    // leftover objects whose names no check looks for.
    const size_t objectCount = world.objects().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errorLines().clear();
        journal().clear();
        c.request(scenes);
        frame();
        EXPECT_EQ(errorLines(), c.logged);
        expectFrontEnd();
        EXPECT_EQ(world.objects().size(), objectCount);
        EXPECT_TRUE(journal().empty());  // no hook of the refused scene ran
    }
    // The immediate variant hands the problems back to the caller, in the same words that the
    // deferred one logs.
    EXPECT_EQ(scenes.loadSceneNow("scene_badref.json"),
              std::vector<std::string>{"scene_badref.json: /objects/1/components/0/mark: object 'Plain' has no SceneMark"});
    expectFrontEnd();
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    scenes.setBackgroundLoadingPriority(LoadPriority::BelowNormal);
    EXPECT_EQ(scenes.backgroundLoadingPriority(), LoadPriority::BelowNormal);
    auto op = scenes.loadSceneAsync(2);
    ASSERT_TRUE(op);
    // Has to be cleared before the first frame, or a quick worker could let the scene activate
    // before the hold is seen.
    op->allowSceneActivation = false;
    op->priority = 1;
    std::vector<float> seen;
    ASSERT_TRUE(runUntil([&] {
        // Samples before every frame. The exact comparison with 0.9f needs the held value to be
        // that very float, not a sum that comes close.
        seen.push_back(op->progress());
        return seen.back() == 0.9f;
    }));
    // Equal neighbours are allowed: the worker may not have advanced between two frames, and
    // runUntil samples the final value twice.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);
    for (float p : seen) EXPECT_LE(p, 0.9f);

    for (int i = 0; i < 3; ++i) frame();  // held: loaded but not active
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    expectFrontEnd();
    EXPECT_EQ(op->priority, 1);

    op->allowSceneActivation = true;
    // One frame is enough because the loading itself had finished during the hold.
    frame();  // activated at the end of this very frame
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(scenes.activeSceneName(), "Table2");
    EXPECT_EQ(scenes.activeSceneBuildIndex(), 2);
    EXPECT_EQ(engine.app().activeSceneName(), "Table2");
    EXPECT_EQ(world.find("ScrollMenu_Manager"), nullptr);
    EXPECT_NE(world.find("Ball_1"), nullptr);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(SceneManagerTest, FailingAsyncLoadIsDoneAndKeepsTheCurrentScene) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<SceneLoadOperation>(SceneManager&)> start;
        std::string firstError;
    };
    // The cases fail at different stages: an index just past the three-entry list, a file whose
    // contents are wrong, and a scene refused only when it is activated.
    const std::vector<Case> cases{
        {"index outside the build list", [](SceneManager& s) { return s.loadSceneAsync(3); },
         "no scene with build index 3"},
        {"file with problems", [](SceneManager& s) { return s.loadSceneAsyncFile("scene_errors.json"); },
         "scene_errors.json: /objects/0/components/0/count: expected an integer"},
        {"refused at activation", [](SceneManager& s) { return s.loadSceneAsyncFile("scene_badref.json"); },
         "scene_badref.json: /objects/1/components/0/mark: object 'Plain' has no SceneMark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errorLines().clear();
        auto op = c.start(scenes);
        ASSERT_TRUE(runUntil([&] { return op->isDone(); }));
        EXPECT_TRUE(op->failed());
        // A failed operation is done without reaching 1.0, so waiting for full progress would
        // never end; isDone() is the condition to wait for.
        EXPECT_LT(op->progress(), 1.0f);
        ASSERT_FALSE(op->errors().empty());
        EXPECT_EQ(op->errors().front(), c.firstError);
        // The operation and the log must carry the same problems in the same order.
        EXPECT_EQ(errorLines(), op->errors());
        expectFrontEnd();
    }
}

TEST_F(SceneManagerTest, PendingAsyncLoadIsSafeWhenTheEngineGoesAway) {
    // A second engine, so it can be destroyed in the middle of the test while the fixture's own
    // stays intact.
    auto engine2 = std::make_unique<Engine>(fixtureConfig());
    auto op = engine2->scenes().loadSceneAsyncFile("scene_with_template.json");
    op->allowSceneActivation = false;
    engine2.reset();  // joins the worker; the operation outlives the engine
    // The shared pointer keeps the operation readable, and destroying the engine does not mark it
    // as done.
    EXPECT_FALSE(op->isDone());
}

}  // namespace
