// Scene files and templates: what a file creates, and every way a file is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/template.h"
#include "platform/world.h"
#include "scene_probe.h"
#include "support/fixture_config.h"
#include "support/vec_near.h"

using namespace platform;

namespace scene_test {

// The vector is a function-local static, so there is one for the whole process and it outlives
// each fixture. The tests read it to learn which component hooks ran and in what order, which is
// why they must clear it before they compare.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// With no fields to offer, the type is registered just so that it exists for scene data by name;
// templates and overrides can then add it and references can point at it.
PLATFORM_REGISTER(SceneMark) {}

// The strings are the keys a component entry uses in a scene file, and they also appear in the
// error paths. Between them the fields cover plain values, a vector, a list, an object reference
// (target), component references (peer, mark) and a template asset (spawn).
PLATFORM_REGISTER(SceneProbe) {
    b.field("label", &SceneProbe::label);
    b.field("count", &SceneProbe::count);
    b.field("speed", &SceneProbe::speed);
    b.field("flag", &SceneProbe::flag);
    b.field("offset", &SceneProbe::offset);
    b.field("scores", &SceneProbe::scores);
    b.field("target", &SceneProbe::target);
    b.field("peer", &SceneProbe::peer);
    b.field("mark", &SceneProbe::mark);
    b.field("spawn", &SceneProbe::spawn);
}

}  // namespace scene_test

namespace {

using scene_test::journal;
using scene_test::SceneMark;
using scene_test::SceneProbe;
using testing_support::expectNear;
using testing_support::fixtureConfig;

// Turns an error list into one failure message. Each entry ends in a newline, and an empty list
// gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

// A quaternion and its negation describe the same rotation, so the sign of the dot product is
// dropped. Both inputs must be unit length; the limit 0.99999 then allows an angle of about half a
// degree, since 2 * acos(0.99999) is roughly 0.009 radians.
void expectSameRotation(const Quat& a, const Quat& b) {
    EXPECT_GT(std::abs(glm::dot(a, b)), 0.99999f) << "rotations differ";
}

// Every object of the world, inactive ones included, by name.
SceneObject* anyNamed(World& world, std::string_view name) {
    // The first match in world order wins, so a name has to be unique in the scene for the result
    // to be meaningful.
    for (SceneObject* o : world.objects())
        if (o->name() == name) return o;
    return nullptr;
}

class SceneLoaderTest : public ::testing::Test {
protected:
    // The journal still holds the lines of whichever test ran before in this process; without the
    // clear, the exact comparisons below would depend on test order.
    void SetUp() override { journal().clear(); }
    // Must stay declared above world, because members are initialised in declaration order and the
    // reference is taken from this engine. Each test gets a new fixture, hence an empty world.
    Engine engine{fixtureConfig()};
    World& world = engine.world();
};

TEST_F(SceneLoaderTest, FixtureSceneLoadsHierarchyPosesFieldsAndReferences) {
    const auto errors = SceneLoader::load(world, engine.assets(), "scene_basic.json");
    // Stops here on failure, because the lookups below would give null pointers; the joined
    // messages say why the load was refused.
    ASSERT_TRUE(errors.empty()) << joined(errors);

    SceneObject* mgr = world.find("Manager_Game");
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->tag(), "GameController");
    EXPECT_EQ(mgr->layer(), 2);
    // Position, rotation and scale together decide the child's world position checked below: local
    // (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by (1, 2, 3) to (3, 2, 3).
    expectNear(mgr->localPosition(), Vec3(1, 2, 3));
    expectSameRotation(mgr->localRotation(), quatFromEulerDegrees(Vec3(0, 90, 0)));
    expectNear(mgr->localScale(), Vec3(2, 2, 2));
    ASSERT_EQ(mgr->children().size(), 2u);
    SceneObject* left = mgr->children()[0];
    SceneObject* right = mgr->children()[1];
    EXPECT_EQ(left->name(), "Flipper_Left");
    EXPECT_EQ(right->name(), "Flipper_Right");
    // Vector equality also fixes the order: tagged objects come back left before right, as they
    // stand among the children.
    EXPECT_EQ(world.findAllWithTag("Flipper"), (std::vector<SceneObject*>{left, right}));
    // Local (0, 0, 1) under a parent at (1, 2, 3), turned 90 degrees about y, scaled 2.
    expectNear(left->position(), Vec3(3, 2, 3));

    auto* p = mgr->getComponent<SceneProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->label, "mgr");
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_TRUE(p->flag);
    expectNear(p->offset, Vec3(1, 0, -1));
    EXPECT_EQ(p->scores, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(p->target.get(), left);
    // A component reference resolves to the component itself, so it is compared with the right
    // flipper's probe and not with the object.
    EXPECT_EQ(p->peer.get(), right->getComponent<SceneProbe>());

    SceneObject* lamp = anyNamed(world, "Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->activeSelf());
    // The manager refers to the left flipper and the left flipper refers back, so no creation
    // order could satisfy both by resolving each reference as its owner is made.
    EXPECT_EQ(left->getComponent<SceneProbe>()->peer.get(), p);
    EXPECT_EQ(left->getComponent<SceneProbe>()->target.get(), lamp);  // a later, inactive object
    EXPECT_FALSE(right->getComponent<SceneProbe>()->enabled());
    // A reference that ends up unset tests as false.
    EXPECT_FALSE(world.find("Plunger")->getComponent<SceneProbe>()->target);

    // The start hooks wait for a frame, so one has to run before the journal can hold the complete
    // sequence.
    engine.runFrame(1.0f / 60.0f);
    // Every creation hook of the scene (references already set), then every
    // enable, before any start; the inactive lamp and the disabled flipper wait.
    const std::vector<std::string> expected{
        "mgr.create target=Flipper_Left", "left.create target=Lamp", "right.create", "plunger.create",
        "mgr.enable", "left.enable", "plunger.enable",
        "mgr.start", "left.start", "plunger.start"};
    // Compares the whole list, so an extra hook, a repeated one or a changed order fails. The
    // right flipper contributes its create line alone, because it is disabled.
    EXPECT_EQ(journal(), expected);
}

// Parses `text` as "bad.json" and, when it passes, creates it.
std::vector<std::string> loadText(Engine& engine, const std::string& text) {
    std::vector<std::string> errors;
    // A null scene means the text was refused, and create is then skipped, which keeps the world
    // untouched. Both steps add to the same error list, so the caller sees one result.
    if (auto scene = SceneLoader::parseScene(engine.assets(), "bad.json", text, errors))
        SceneLoader::create(engine.world(), *scene, errors);
    return errors;
}

TEST_F(SceneLoaderTest, EachProblemGivesOneMessageWithFileAndPathAndNothingIsCreated) {
    // The text in what labels a failing case through SCOPED_TRACE. The field expected is the
    // complete list in order, so a follow-up message caused by the same mistake fails the case
    // too.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"unknown top-level key", R"({"objects": [], "colour": 1})", {"bad.json: /colour: unknown key 'colour'"}},
        {"scene not an object", "[]", {"bad.json: /: expected a scene {\"name\": ..., \"objects\": [...]}"}},
        {"unknown object key", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})",
         {"bad.json: /objects/0/positon: unknown key 'positon'"}},
        {"object without a name", R"({"objects": [{"tag": "Ball"}]})", {"bad.json: /objects/0: missing key 'name'"}},
        {"layer out of range", R"({"objects": [{"name": "A", "layer": 32}]})",
         {"bad.json: /objects/0/layer: expected a layer 0..31"}},
        {"bad position", R"({"objects": [{"name": "A", "position": [0, 0]}]})",
         {"bad.json: /objects/0/position: expected [x, y, z]"}},
        {"unknown component type",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Flipperz"}]}]}]})",
         {"bad.json: /objects/0/children/0/components/0/type: unknown component type 'Flipperz'"}},
        {"component without a type", R"({"objects": [{"name": "A", "components": [{"count": 1}]}]})",
         {"bad.json: /objects/0/components/0: missing key 'type'"}},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "speeed": 1}]}]})",
         {"bad.json: /objects/0/components/0/speeed: unknown field 'speeed' of SceneProbe"}},
        {"wrong value type", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "count": "many"}]}]})",
         {"bad.json: /objects/0/components/0/count: expected an integer"}},
        {"wrong list element", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "scores": [1, "x"]}]}]})",
         {"bad.json: /objects/0/components/0/scores/1: expected an integer"}},
        {"reference not an object", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "target": "A"}]}]})",
         {"bad.json: /objects/0/components/0/target: expected {\"ref\": \"id\"} or null"}},
        {"empty reference id",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "target": {"ref": ""}}]}]})",
         {"bad.json: /objects/0/components/0/target: expected {\"ref\": \"id\"} or null"}},
        {"empty component reference id",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "peer": {"ref": ""}}]}]})",
         {"bad.json: /objects/0/components/0/peer: expected {\"ref\": \"id\"} or null"}},
        {"unknown reference id",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "target": {"ref": "nobody"}}]}]})",
         {"bad.json: /objects/0/components/0/target: unknown id 'nobody'"}},
        {"key given twice",
         R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "SceneProbe", "count": 1, "count": 2}]}]})",
         {"bad.json: /objects/1/components/0/count: duplicate key 'count'"}},
        {"duplicate id", R"({"objects": [{"id": "a", "name": "A"}, {"id": "a", "name": "B"}]})",
         {"bad.json: /objects/1/id: duplicate id 'a' (first at /objects/0/id)"}},
        {"reference to an object without the component",
         R"({"objects": [{"id": "a", "name": "A"}, {"name": "B", "components": [{"type": "SceneProbe", "peer": {"ref": "a"}}]}]})",
         {"bad.json: /objects/1/components/0/peer: object 'A' has no SceneProbe"}},
        {"missing template", R"({"objects": [{"template": "templates_nope.json"}]})",
         {"bad.json: /objects/0/template: cannot find template 'templates_nope.json'"}},
        {"template with problems", R"({"objects": [{"template": "templates_broken.json"}]})",
         {"templates_broken.json: /components/0/count: expected an integer",
          "templates_broken.json: /children/0/colour: unknown key 'colour'"}},
        {"template containing itself", R"({"objects": [{"template": "templates_loop.json"}]})",
         {"templates_loop.json: the template contains itself"}},
        {"not JSON", "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
         {"bad.json: line 2, column 16: not valid JSON: syntax error while parsing object key - unexpected '}'; "
          "expected string literal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once per test, not per case, so the journal has to be emptied here as well.
        journal().clear();
        EXPECT_EQ(loadText(engine, c.text), c.expected);
        // Pending destroys are carried out first, so the next check sees what really remains. The
        // journal check then covers the other possibility, a probe that was created and removed
        // again: its create line would still be there.
        world.flushDestroys();
        EXPECT_TRUE(world.objects().empty());
        EXPECT_TRUE(journal().empty());
    }
}

TEST_F(SceneLoaderTest, AllProblemsOfAFileComeInOnePass) {
    // The unknown id comes last although it belongs to object 0. An id may be defined further down
    // the file, so references can be judged once all objects have been read, after the other
    // problems are collected.
    const std::vector<std::string> expected{
        "scene_errors.json: /objects/0/components/0/count: expected an integer",
        "scene_errors.json: /objects/1/id: duplicate id 'a' (first at /objects/0/id)",
        "scene_errors.json: /objects/1/components/0/type: unknown component type 'NoSuchBehaviour'",
        "scene_errors.json: /objects/0/components/0/target: unknown id 'nobody'",
    };
    EXPECT_EQ(SceneLoader::load(world, engine.assets(), "scene_errors.json"), expected);
    EXPECT_TRUE(world.objects().empty());
    // A file that cannot be opened is reported through the same list, with the file name but no
    // path inside it.
    EXPECT_EQ(SceneLoader::load(world, engine.assets(), "scene_missing.json"),
              std::vector<std::string>{"scene_missing.json: cannot open the file"});
}

TEST_F(SceneLoaderTest, TemplateInstanceTakesOverridesAndKeepsItsOwnReferences) {
    const auto errors = SceneLoader::load(world, engine.assets(), "scene_with_template.json");
    ASSERT_TRUE(errors.empty()) << joined(errors);

    SceneObject* ball1 = world.find("Ball_1");
    ASSERT_NE(ball1, nullptr);
    EXPECT_EQ(ball1->tag(), "Ball");                          // from the template
    expectNear(ball1->localPosition(), Vec3(5, 0, 0));       // overridden
    auto* probe1 = ball1->getComponent<SceneProbe>();
    // Also guards the pointer above: with exactly one probe present, the reads below are valid.
    ASSERT_EQ(ball1->getComponents<SceneProbe>().size(), 1u);  // merged, not added
    // The template's own count is 1, as the second ball shows, so 9 comes from the override.
    EXPECT_EQ(probe1->count, 9);
    EXPECT_EQ(probe1->label, "ball");
    EXPECT_EQ(ball1->getComponents<SceneMark>().size(), 1u);  // a type the root lacked: added
    ASSERT_EQ(ball1->children().size(), 2u);
    // Template children come first and those added by the scene follow, so Trail stays at index 0
    // and Extra lands at 1.
    SceneObject* trail1 = ball1->children()[0];
    EXPECT_EQ(trail1->name(), "Trail");
    EXPECT_EQ(ball1->children()[1]->name(), "Extra");
    // References written inside the template must resolve within this instance: to its own trail,
    // the trail's mark, and for peer the very probe that holds it.
    EXPECT_EQ(probe1->target.get(), trail1);
    EXPECT_EQ(probe1->mark.get(), trail1->getComponent<SceneMark>());
    EXPECT_EQ(probe1->peer.get(), probe1);

    // This instance keeps the template's name, and its values are the template's defaults, which
    // shows that the overrides of Ball_1 did not leak into the shared template.
    SceneObject* ball2 = world.find("Ball");
    ASSERT_NE(ball2, nullptr);
    expectNear(ball2->localPosition(), Vec3(0, 1, 0));
    auto* probe2 = ball2->getComponent<SceneProbe>();
    EXPECT_EQ(probe2->count, 1);
    EXPECT_EQ(probe2->target.get(), ball2->children()[0]);
    EXPECT_NE(probe2->target.get(), trail1);

    auto* mgr = world.find("Manager_Game")->getComponent<SceneProbe>();
    // An object outside the template can refer to the instance, and gets the instance's root.
    EXPECT_EQ(mgr->target.get(), ball1);
    std::string err;
    // Compares pointers, not contents: the field and a later request must share the same loaded
    // template.
    EXPECT_EQ(mgr->spawn, engine.assets().get<Template>("templates_ball.json", err));  // cached, one copy
}

// A root with two components of one type: an override is the first one's, all of it.
TEST_F(SceneLoaderTest, TemplateOverrideAppliesInFullToTheFirstComponentOfItsType) {
    struct Probe {
        bool enabled;
        std::string label;
        int count;
        float speed;
    };
    struct Case {
        const char* what;
        const char* override;
        Probe first;
    };
    // The second component must keep these values in every case. The first starts as enabled,
    // "first", 1 and 1.5, so each expected row is that with the override's keys replaced; "values
    // only" changes just the count to 8.
    const Probe second{true, "second", 2, 2.5f};
    // The first case matters most: it disables the component and sets values in one entry. If the
    // target were looked up again among enabled components after the flag was applied, the label
    // and count would land on the second one.
    const Case cases[] = {
        {"disabled with new values", R"({"type": "SceneProbe", "enabled": false, "label": "over", "count": 7})",
         {false, "over", 7, 1.5f}},
        {"values only", R"({"type": "SceneProbe", "count": 8})", {true, "first", 8, 1.5f}},
        {"enabled said again", R"({"type": "SceneProbe", "enabled": true, "speed": 9})", {true, "first", 1, 9.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string scene =
            std::string(R"({"objects": [{"template": "templates_pair.json", "components": [)") + c.override + "]}]}";
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the messages.
        ASSERT_EQ(loadText(engine, scene), std::vector<std::string>{});
        SceneObject* pair = world.find("Pair");
        ASSERT_NE(pair, nullptr);
        const auto probes = pair->getComponents<SceneProbe>();
        ASSERT_EQ(probes.size(), 2u) << "merged, not added";
        for (size_t i = 0; i < 2; ++i) {
            const Probe& want = i == 0 ? c.first : second;
            SCOPED_TRACE(want.label);
            EXPECT_EQ(probes[i]->enabled(), want.enabled);
            EXPECT_EQ(probes[i]->label, want.label);
            EXPECT_EQ(probes[i]->count, want.count);
            EXPECT_FLOAT_EQ(probes[i]->speed, want.speed);
        }
        // The cases share one world, so this pair has to be gone before the next round looks up
        // "Pair" by name.
        world.destroy(pair);
        world.flushDestroys();
    }
}

TEST_F(SceneLoaderTest, TemplateInstantiatedTwiceGivesIndependentCopies) {
    std::string err;
    auto ball = engine.assets().get<Template>("templates_ball.json", err);
    ASSERT_TRUE(ball) << err;
    SceneObject* holder = world.createObject("Holder");
    // The offset separates world from parent-relative placement: b is asked for at (-1, 0, 0) and
    // must be found there, whereas a pose taken relative to the holder would put it at (-1, 0,
    // 10).
    holder->setPosition(Vec3(0, 0, 10));

    // Quat takes w first, so (1, 0, 0, 0) is the identity rotation.
    SceneObject* a = ball->instantiate(world, nullptr, Vec3(1, 0, 0), Quat(1, 0, 0, 0));
    SceneObject* b = ball->instantiate(world, holder, Vec3(-1, 0, 0), quatFromEulerDegrees(Vec3(0, 180, 0)));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Each instance finishes its create and enable before the next one begins, and target is
    // already set when create runs. No start lines appear because no frame has run; the holder has
    // no probe and logs nothing.
    EXPECT_EQ(journal(), (std::vector<std::string>{"ball.create target=Trail", "ball.enable",
                                                   "ball.create target=Trail", "ball.enable"}));
    expectNear(a->position(), Vec3(1, 0, 0));
    EXPECT_EQ(b->parent(), holder);
    expectNear(b->position(), Vec3(-1, 0, 0));
    expectNear(b->children()[0]->position(), Vec3(-1, 0, 0.5f));  // the trail turned with its root

    auto* pa = a->getComponent<SceneProbe>();
    auto* pb = b->getComponent<SceneProbe>();
    EXPECT_EQ(pa->target.get(), a->children()[0]);
    EXPECT_EQ(pb->target.get(), b->children()[0]);
    // Changes one copy's field and child name, then checks that the other copy still has the
    // template's values.
    pa->count = 5;
    a->children()[0]->setName("Renamed");
    EXPECT_EQ(pb->count, 1);
    EXPECT_EQ(b->children()[0]->name(), "Trail");

    // Removing one instance must leave the other's references intact, and the template must still
    // be usable: the third copy gets count 1, not the 5 written into the first.
    world.destroy(a);
    world.flushDestroys();
    EXPECT_EQ(pb->target.get(), b->children()[0]);
    SceneObject* c = ball->instantiate(world);
    EXPECT_EQ(c->getComponent<SceneProbe>()->count, 1);
    expectNear(c->position(), Vec3(0, 1, 0));  // the template's own pose
}

TEST_F(SceneLoaderTest, ParsingOnAWorkerThreadThenCreatingOnTheMainThread) {
    std::shared_ptr<const SceneDescription> scene;
    std::vector<std::string> errors;
    // The lambda writes to the locals scene and errors by reference. The join must come before any
    // read of them, both to avoid a data race and to keep them alive while the worker uses them.
    std::thread worker([&] { scene = SceneLoader::parseSceneFile(engine.assets(), "scene_with_template.json", errors); });
    worker.join();
    ASSERT_TRUE(scene) << joined(errors);
    EXPECT_TRUE(world.objects().empty());  // parsing creates nothing
    EXPECT_EQ(scene->name, "Table2");
    // Returns the top-level objects in file order; children such as the balls' trails are not
    // among the three.
    const auto roots = SceneLoader::create(world, *scene, errors);
    EXPECT_TRUE(errors.empty()) << joined(errors);
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->name(), "Ball_1");
}

}  // namespace

namespace {

// The example of README.md's "Scene files" section, as printed: the first
// indented block after the heading.
std::string readmeSceneExample() {
    // If the file cannot be opened, the loop never runs and the result is an empty string, which
    // the caller's check for "objects" turns into a clear failure.
    std::ifstream in(std::string(PINBALL_SOURCE_DIR) + "/README.md");
    std::string line, block;
    bool inSection = false;
    while (std::getline(in, line)) {
        // Every second-level heading switches the flag on or off. A "### " line does not start
        // with "## ", so subsections stay part of the section.
        if (line.starts_with("## ")) inSection = line == "## Scene files";
        if (!inSection) continue;
        // Removes the four spaces of the Markdown code block and keeps deeper indentation. The
        // first line without them ends the block, even an empty one, so the printed example must
        // not contain a bare blank line.
        if (line.starts_with("    ")) block += line.substr(4) + "\n";
        else if (!block.empty()) break;
    }
    return block;
}

TEST(SceneFileFormat, TheReadmeExampleLoadsAsPrinted) {
    const std::string text = readmeSceneExample();
    ASSERT_NE(text.find("\"objects\""), std::string::npos) << "no example found in README.md";
    // Uses the engine's default configuration instead of the fixture's, so the template named by
    // the example must be found through the default asset setup.
    Engine engine;
    std::vector<std::string> errors;
    auto scene = SceneLoader::parseScene(engine.assets(), "README.md", text, errors);
    ASSERT_TRUE(scene) << joined(errors);
    const std::vector<SceneObject*> roots = SceneLoader::create(engine.world(), *scene, errors);
    // Guards the indexing below, and prints any errors that create reported.
    ASSERT_EQ(roots.size(), 2u) << joined(errors);
    EXPECT_EQ(scene->name, "Table1");
    EXPECT_EQ(roots[0]->name(), "Manager_Game");
    EXPECT_NE(roots[0]->findChild("Plunger_Spawn"), nullptr);
    EXPECT_EQ(roots[1]->name(), "Ball_1");
    EXPECT_EQ(roots[1]->tag(), "Ball");  // from the template
}

}  // namespace
