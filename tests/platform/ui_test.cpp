// Interface widgets: rich text, layout, group flags, button bindings, the
// event system's pointer, key and scripted input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/gl/png_writer.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"

using namespace platform;

namespace {

// ---------------------------------------------------------------- rich text

const Color kWhite{1.0f};
const TextStyle kBase{kWhite, 14, false, false};

// The defaults repeat the size, weight and slant of kBase, so a case spells out only what its tag
// changes.
TextStyle styled(Color c, int size = 14, bool bold = false, bool italic = false) {
    return TextStyle{c, size, bold, italic};
}

// Each expected run holds its text, its style and its line counted from 0. The line count starts
// at 1 because even an empty string has one line.
struct RichCase {
    const char* input;
    std::vector<TextRun> runs;
    int lines = 1;
};

TEST(RichText, ParsesMarkupIntoStyledRuns) {
    // Colours are written as the tag's byte over 255: the 64 in #FF6400FF is hexadecimal for 100,
    // and the 80 that ends #FF000080 is 128, which becomes halfRed's alpha.
    const Color orange(1.0f, 100.0f / 255.0f, 0.0f, 1.0f);
    const Color green(0.0f, 1.0f, 0.0f, 1.0f);
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);
    const Color halfRed(1.0f, 0.0f, 0.0f, 128.0f / 255.0f);
    const RichCase cases[] = {
        {"", {}},
        {"SCORE 1000", {{"SCORE 1000", kBase, 0}}},
        {"BALL\n3", {{"BALL", kBase, 0}, {"3", kBase, 1}}, 2},
        {"\n", {}, 2},
        {"a\n\nb", {{"a", kBase, 0}, {"b", kBase, 2}}, 3},
        {"<color=#FF6400FF>JACKPOT</color> 500",
         {{"JACKPOT", styled(orange), 0}, {" 500", kBase, 0}}},
        {"<color=#FF000080>x</color>", {{"x", styled(halfRed), 0}}},
        {"<color=#FF0000>x</color>", {{"x", styled(red), 0}}},
        {"<color=red>x</color>", {{"x", styled(red), 0}}},
        {"<COLOR=#FF0000>x</Color>", {{"x", styled(red), 0}}},
        {"<size= 20>Big</size>", {{"Big", styled(kWhite, 20), 0}}},
        {"<size=\"30\">q</size>", {{"q", styled(kWhite, 30), 0}}},
        // nested
        {"<size=20>A<color=#00FF00>B</color>C</size>D",
         {{"A", styled(kWhite, 20), 0}, {"B", styled(green, 20), 0}, {"C", styled(kWhite, 20), 0}, {"D", kBase, 0}}},
        {"<b>B<i>BI</i></b>", {{"B", styled(kWhite, 14, true), 0}, {"BI", styled(kWhite, 14, true, true), 0}}},
        // a style runs across line breaks
        {"<color=#FF0000>a\nb</color>c", {{"a", styled(red), 0}, {"b", styled(red), 1}, {"c", kBase, 1}}, 2},
        // a tag left open runs to the end
        {"<color=#00FF00>go", {{"go", styled(green), 0}}},
        // malformed tags are kept as text
        {"a</color>b", {{"a</color>b", kBase, 0}}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kBase, 0}}},
        {"<color=#FF00>x", {{"<color=#FF00>x", kBase, 0}}},
        {"<size=abc>x</size>", {{"<size=abc>x</size>", kBase, 0}}},
        {"<size=0>x", {{"<size=0>x", kBase, 0}}},
        {"<size>x", {{"<size>x", kBase, 0}}},
        {"<b=1>x", {{"<b=1>x", kBase, 0}}},
        {"<blink>x</blink>", {{"<blink>x</blink>", kBase, 0}}},
        {"1 < 2 > 0", {{"1 < 2 > 0", kBase, 0}}},
        {"a <", {{"a <", kBase, 0}}},
        {"<<b>x", {{"<", kBase, 0}, {"x", styled(kWhite, 14, true), 0}}},
        {"<color=#FF0000\n>x", {{"<color=#FF0000", kBase, 0}, {">x", kBase, 1}}, 2},
        // a closing tag must close the innermost open tag
        {"<b><i>x</b></i>y", {{"x</b>", styled(kWhite, 14, true, true), 0}, {"y", styled(kWhite, 14, true), 0}}},
    };
    for (const RichCase& c : cases) {
        // All cases share the same two checks below, so the trace is what tells which input
        // failed.
        SCOPED_TRACE(c.input);
        const RichText r = parseRichText(c.input, kBase);
        EXPECT_EQ(r.runs, c.runs);
        EXPECT_EQ(r.lineCount, c.lines);
    }
}

TEST(RichText, WithoutMarkupOnlyLinesSplit) {
    const RichText r = parseRichText("<b>x</b>\ny", kBase, false);
    const std::vector<TextRun> want{{"<b>x</b>", kBase, 0}, {"y", kBase, 1}};
    EXPECT_EQ(r.runs, want);
}

TEST(RichText, PlainTextDropsMarkupAndKeepsLines) {
    Text label;
    label.text = "<color=#FF6400FF>MISSION</color>\n<size= 20>COMPLETE</size>\n";
    // The trailing newline survives in the plain text, though the empty line after it adds no run
    // to the two counted below.
    EXPECT_EQ(label.plainText(), "MISSION\nCOMPLETE\n");
    // The label's own size and colour become the base style. The second line's size tag replaces
    // 30 with 20 and leaves the blue alone, so both sources show up in one run.
    label.fontSize = 30;
    label.color = Color(0, 0, 1, 1);
    const RichText r = label.runs();
    // Fatal on purpose: runs[1] is read next and must exist.
    ASSERT_EQ(r.runs.size(), 2u);
    EXPECT_EQ(r.runs[1].style.size, 20);
    EXPECT_EQ(r.runs[1].style.color, Color(0, 0, 1, 1));  // the label's colour outside the tag
}

// ---------------------------------------------------------------- scene helpers

// Calls made by buttons land here.
class Receiver : public Behaviour {
    PLATFORM_CLASS(Receiver)
public:
    // Filled in call order. Tests compare the whole list, so a call that is extra, absent or out
    // of order fails them.
    std::vector<std::string> calls;
    void Hello() { calls.push_back("Hello"); }
    void Take(int n) { calls.push_back("Take " + std::to_string(n)); }
    // Logs ten times the factor cut to a whole number, which keeps float formatting out of the
    // expected text: 2 gives "Scale 20".
    void Scale(float f) { calls.push_back("Scale " + std::to_string(static_cast<int>(f * 10))); }
    void Named(std::string s) { calls.push_back("Named " + s); }
    void Down() { calls.push_back("Down"); }
    void Up() { calls.push_back("Up"); }
};

// Shares the operation name Hello with Receiver, so a test can put both on one object and see
// which of them a binding reaches.
class OtherReceiver : public Behaviour {
    PLATFORM_CLASS(OtherReceiver)
public:
    int hellos = 0;
    void Hello() { ++hellos; }
};

// The strings are the names that bindings use for an operation. A method added to Receiver needs
// its own entry here before a test can bind to it by name.
PLATFORM_REGISTER(Receiver) {
    b.op("Hello", &Receiver::Hello);
    b.op("Take", &Receiver::Take);
    b.op("Scale", &Receiver::Scale);
    b.op("Named", &Receiver::Named);
    b.op("Down", &Receiver::Down);
    b.op("Up", &Receiver::Up);
}

PLATFORM_REGISTER(OtherReceiver) { b.op("Hello", &OtherReceiver::Hello); }

// Resolves {"ref": "name"} against objects by name once reading is done, and
// keeps the JSON path of each error.
class TestContext : public LoadContext {
public:
    // Both are held by reference, so the world and the store must outlive the context.
    TestContext(World& world, AssetStore& store) : world_(world), store_(store) {}
    // Prefixes the path as it stands at the moment of the call, which is why the reader has to
    // push and pop around each nested value.
    void error(std::string_view m) override { errors.push_back(path() + ": " + std::string(m)); }
    void pushPath(std::string s) override { path_.push_back(std::move(s)); }
    void popPath() override { path_.pop_back(); }
    // Only queues the request. The path is copied now because it will have been popped by the time
    // resolve() runs. A ref that isn't a JSON object is queued under an empty name.
    void resolveObject(const nlohmann::json& ref, std::function<std::string(SceneObject*)> assign) override {
        pending_.push_back({ref.is_object() ? ref.value("ref", "") : "", path(), std::move(assign)});
    }
    AssetStore& assets() override { return store_; }

    // Call it after reading and before using the loaded bindings. Requests run in the order they
    // were queued, so their errors come after every error from the reading itself.
    void resolve() {
        for (auto& p : pending_) {
            SceneObject* o = nullptr;
            // There is no early exit, so with duplicate names the last object in the world's list
            // wins. Without a match the pointer stays null and is still passed to assign.
            for (SceneObject* c : world_.objects())
                if (c->name() == p.name) o = c;
            // assign hands back its complaint as text; an empty string means the target was
            // accepted.
            const std::string e = p.assign(o);
            if (!e.empty()) errors.push_back(p.path + ": " + e);
        }
        // Emptied so that a second resolve() doesn't assign the same targets again.
        pending_.clear();
    }
    std::vector<std::string> errors;

private:
    // Pieces are joined without a separator, so each must bring its own punctuation, as in
    // "[2].operation".
    std::string path() const {
        std::string s;
        for (const auto& p : path_) s += p;
        return s;
    }
    struct Pending {
        std::string name, path;
        std::function<std::string(SceneObject*)> assign;
    };
    World& world_;
    AssetStore& store_;
    std::vector<std::string> path_;
    std::vector<Pending> pending_;
};

// Feeds one frame's input from the test.
class ScriptBackend : public InputBackend {
public:
    // Holds for a single poll. frame() sets it just before running the engine.
    std::function<void(Input&)> next;
    // Touches are wiped before the script runs, so a finger held over several frames has to be
    // supplied again in each one. Keys are not wiped here, which is why pressKey() sends its own
    // release.
    void poll(Input& in, const Time&) override {
        in.setTouches({});
        if (next) next(in);
        next = nullptr;
    }
};

// Gives each test a fresh engine with one canvas, one event system and a "Manager" object whose
// Receiver logs calls. Tests place buttons, drive input through frame(), tap() or pressKey(), then
// compare the log.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto b = std::make_unique<ScriptBackend>();
        // The raw pointer has to be taken before the move, which leaves b empty. Ownership passes
        // to the engine's input and the fixture only borrows the backend.
        backend = b.get();
        engine.input().setBackend(std::move(b));
        // tap() multiplies by the factor of 2 that follows from this size, so changing the screen
        // here means changing the tap helpers too.
        engine.input().setScreenSize(1600, 1200);
        canvasObj = world.createObject("Canvas");
        canvas = canvasObj->addComponent<Canvas>();  // 800 x 600 reference: 2 pixels per unit
        esObj = world.createObject("EventSystem");
        events = esObj->addComponent<EventSystem>();
        // The name matters: the JSON in the binding tests refers to this object as "Manager".
        target = world.createObject("Manager");
        receiver = target->addComponent<Receiver>();
    }

    // A button of 100 x 50 units centred at `center` (canvas units from the bottom-left).
    Button* addButton(const std::string& name, Vec2 center, SceneObject* parent = nullptr) {
        SceneObject* o = world.createObject(name, parent ? parent : canvasObj);
        auto* rt = o->addComponent<RectTransform>();
        // With both anchors at the bottom-left corner, anchoredPosition reads directly as canvas
        // coordinates. A centre of (400, 300) covers x from 350 to 450 and y from 275 to 325.
        rt->anchorMin = rt->anchorMax = Vec2(0.0f);
        rt->sizeDelta = Vec2(100.0f, 50.0f);
        rt->anchoredPosition = center;
        o->addComponent<Image>();
        auto* b = o->addComponent<Button>();
        // Each click logs the button's own name, so a test can tell which button was pressed. The
        // empty component leaves the binding to find the operation on the target by itself.
        b->onClick.push_back(UiBinding{target, "", "Named", std::string(name)});
        return b;
    }

    // Hands the script to the backend and runs one step of a 60th of a second. Called without a
    // script, it gives a frame with no touches.
    void frame(std::function<void(Input&)> in = nullptr) {
        backend->next = std::move(in);
        engine.runFrame(1.0f / 60.0f);
    }
    // Takes two frames, one with the key down and one with it up, so that pressing the same key
    // again later counts as a new press.
    void pressKey(const std::string& key) {
        frame([key](Input& in) { in.setKey(key, true); });
        frame([key](Input& in) { in.setKey(key, false); });
    }
    // A tap in canvas units (2 pixels each): down in one frame, up in the next.
    void tap(Vec2 at, Vec2 releaseAt) {
        // Both frames use touch id 1, which ties the release to the press. Units become pixels
        // here: (420, 310) is sent as (840, 620).
        frame([=](Input& in) { in.setTouches({Touch{1, at * 2.0f, Vec2(0.0f), TouchPhase::Began}}); });
        frame([=](Input& in) { in.setTouches({Touch{1, releaseAt * 2.0f, Vec2(0.0f), TouchPhase::Ended}}); });
    }
    void tap(Vec2 at) { tap(at, at); }

    // Must stay above world, whose initializer calls into the engine; members are initialized in
    // the order they are declared.
    Engine engine;
    World& world = engine.world();
    ScriptBackend* backend = nullptr;
    SceneObject* canvasObj = nullptr;
    Canvas* canvas = nullptr;
    SceneObject* esObj = nullptr;
    EventSystem* events = nullptr;
    SceneObject* target = nullptr;
    Receiver* receiver = nullptr;
    using Calls = std::vector<std::string>;
};

// ---------------------------------------------------------------- layout

TEST_F(UiTest, CanvasScalesWithTheScreen) {
    EXPECT_FLOAT_EQ(canvas->scale(), 2.0f);
    EXPECT_EQ(canvas->rect().size, Vec2(800.0f, 600.0f));
    // For a 1600 x 600 screen the width ratio is 1600 / 800 = 2 and the height ratio 600 / 600 =
    // 1, so the two give different answers.
    EXPECT_FLOAT_EQ(canvas->scaleFor(1600, 600), 2.0f);  // width decides
    canvas->matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas->scaleFor(1600, 600), 1.0f);  // height decides
    canvas->matchWidthOrHeight = 0.5f;
    // Halfway blends the ratios by multiplication, not by averaging: the square root of 2 times 1
    // is about 1.414, where the mean would be 1.5.
    EXPECT_NEAR(canvas->scaleFor(1600, 600), std::sqrt(2.0f), 1e-5f);
    // With screen scaling off, the fixed factor is returned whatever the screen size.
    canvas->scaleWithScreenSize = false;
    canvas->scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(canvas->scaleFor(1600, 600), 1.5f);
}

TEST_F(UiTest, RectFollowsAnchorsPivotAndPosition) {
    SceneObject* panel = world.createObject("Panel", canvasObj);
    auto* rt = panel->addComponent<RectTransform>();
    rt->sizeDelta = Vec2(100.0f, 50.0f);
    rt->anchoredPosition = Vec2(10.0f, 20.0f);
    // The default anchors sit at the canvas centre (400, 300). Adding (10, 20) puts the pivot at
    // (410, 320), and taking off half the size, (50, 25), gives the corner (360, 295).
    EXPECT_EQ(rt->canvasRect(), (Rect{Vec2(360.0f, 295.0f), Vec2(100.0f, 50.0f)}));
    EXPECT_EQ(rt->screenRect(), (Rect{Vec2(720.0f, 590.0f), Vec2(200.0f, 100.0f)}));
    EXPECT_EQ(rt->canvas(), canvas);

    // Raising the vertical pivot moves the panel down by the same share of its height.
    rt->pivot.y = 1.0f;
    // The pivot stays at y 320 but is now the top edge, so the bottom is 320 - 50 = 270.
    EXPECT_EQ(rt->canvasRect().min, Vec2(360.0f, 270.0f));

    // Stretched with a margin of 10 inside the parent.
    rt->pivot = Vec2(0.5f);
    // The result below also relies on stretch() dropping the earlier position of (10, 20); if it
    // were kept, the rectangle would start at (20, 30).
    rt->stretch();
    // With stretched anchors the size is added to the parent's: 800 - 20 = 780 and 600 - 20 = 580,
    // leaving 10 on each side.
    rt->sizeDelta = Vec2(-20.0f, -20.0f);
    EXPECT_EQ(rt->canvasRect(), (Rect{Vec2(10.0f, 10.0f), Vec2(780.0f, 580.0f)}));

    // A child anchored to its parent's top-right corner; an object without
    // layout in between takes its parent's rectangle.
    SceneObject* group = world.createObject("Group", panel);
    SceneObject* corner = world.createObject("Corner", group);
    auto* c = corner->addComponent<RectTransform>();
    c->anchorMin = c->anchorMax = Vec2(1.0f);
    c->pivot = Vec2(1.0f);
    c->sizeDelta = Vec2(40.0f, 30.0f);
    // The panel's top-right corner is at (790, 590). With the pivot in its own top-right corner,
    // the child reaches back by its size to (750, 560).
    EXPECT_EQ(c->canvasRect(), (Rect{Vec2(750.0f, 560.0f), Vec2(40.0f, 30.0f)}));
}

TEST_F(UiTest, GroupsMultiplyAlphaAndCombineFlags) {
    auto* outer = canvasObj->addComponent<CanvasGroup>();
    SceneObject* inner = world.createObject("Inner", canvasObj);
    auto* innerGroup = inner->addComponent<CanvasGroup>();
    SceneObject* leaf = world.createObject("Leaf", inner);
    outer->alpha = 0.5f;
    innerGroup->alpha = 0.5f;
    // The leaf has no group of its own; the value comes from the two above it, 0.5 * 0.5.
    EXPECT_FLOAT_EQ(CanvasGroup::groupAlpha(*leaf), 0.25f);
    outer->interactable = false;
    EXPECT_FALSE(CanvasGroup::groupsAllowInteraction(*leaf));
    // Cuts the chain at the inner group: the outer group's block no longer reaches the leaf, and
    // the alpha is the inner 0.5 alone.
    innerGroup->ignoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::groupsAllowInteraction(*leaf));
    EXPECT_FLOAT_EQ(CanvasGroup::groupAlpha(*leaf), 0.5f);
    // Its ignoreParentGroups goes with it, so the outer group's block applies again.
    innerGroup->setEnabled(false);  // a disabled group counts as absent
    EXPECT_FALSE(CanvasGroup::groupsAllowInteraction(*leaf));
}

// ---------------------------------------------------------------- bindings

TEST_F(UiTest, BindingsLoadFromSceneDataAndCallWithTheirArgument) {
    // The target now carries two components with a Hello operation. The first binding names
    // neither and is expected to reach Receiver; the last asks for OtherReceiver.
    target->addComponent<OtherReceiver>();
    SceneObject* o = world.createObject("btn", canvasObj);
    auto* button = o->addComponent<Button>();
    TestContext ctx(world, engine.assets());
    const FieldInfo* f = Button::staticClass().findField("onClick");
    ASSERT_NE(f, nullptr);
    f->read(*button, nlohmann::json::parse(R"([
        {"target": {"ref": "Manager"}, "operation": "Hello"},
        {"target": {"ref": "Manager"}, "operation": "Take", "argument": 3},
        {"target": {"ref": "Manager"}, "operation": "Scale", "argument": 2},
        {"target": {"ref": "Manager"}, "operation": "Named", "argument": "musicbutton"},
        {"target": {"ref": "Manager"}, "component": "OtherReceiver", "operation": "Hello"}
    ])"), ctx);
    // Targets are only looked up here, so clicking before this call would find the bindings
    // without them.
    ctx.resolve();
    // The message is built only when the check fails, and then the list has a front element to
    // print.
    EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
    EXPECT_TRUE(button->click());
    EXPECT_EQ(receiver->calls, (Calls{"Hello", "Take 3", "Scale 20", "Named musicbutton"}));
    EXPECT_EQ(target->getComponent<OtherReceiver>()->hellos, 1);  // only the binding that names it

    // Through the registry, as another binding or an animation event would.
    receiver->calls.clear();
    EXPECT_TRUE(callOperationOn(*button, "Click"));
    // Four rather than five: the fifth binding raises OtherReceiver's counter and leaves no entry
    // in this log.
    EXPECT_EQ(receiver->calls.size(), 4u);
}

TEST_F(UiTest, BindingErrorsNameThePathAndTheProblem) {
    SceneObject* o = world.createObject("btn", canvasObj);
    auto* button = o->addComponent<Button>();
    TestContext ctx(world, engine.assets());
    // The field's name in scene data is onPointerDown, while the C++ member is onPointerDownCalls.
    Button::staticClass().findField("onPointerDown")->read(*button, nlohmann::json::parse(R"([
        {"target": {"ref": "Manager"}, "operation": "Nope"},
        {"target": {"ref": "Manager"}, "operation": "Take", "argument": "three"},
        {"target": {"ref": "Manager"}},
        {"target": {"ref": "Manager"}, "operation": "Hello", "extra": 1},
        {"target": {"ref": "Manager"}, "component": "OtherReceiver", "operation": "Hello"},
        {"operation": "Hello"}
    ])"), ctx);
    ctx.resolve();
    // Entries 2, 3 and 5 fail while being read and are reported first. Entries 0, 1 and 4 fail
    // only in resolve(), once the target is known. Entry 4 fails because this Manager carries no
    // OtherReceiver.
    const std::vector<std::string> want{
        "[2].operation: expected the name of an operation",
        "[3].extra: unknown key; expected \"target\", \"component\", \"operation\" or \"argument\"",
        "[5]: missing \"target\"",
        "[0].target: object 'Manager' has no operation 'Nope'",
        "[1].target: Receiver.Take takes int, not string",
        "[4].target: object 'Manager' has no OtherReceiver with an operation 'Hello'",
    };
    EXPECT_EQ(ctx.errors, want);
}

TEST_F(UiTest, ImageSpriteLoadsByPathWithItsSize) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pinball_ui_sprite_test";
    std::filesystem::create_directories(dir);
    std::string err;
    // Width and height differ so that swapping them would show. The buffer holds 3 * 2 pixels of 4
    // bytes each.
    ASSERT_TRUE(gl::writePng((dir / "lamp.png").string(), 3, 2, std::vector<uint8_t>(3 * 2 * 4, 255), err)) << err;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // store reads it.
    std::ofstream(dir / "notes.png") << "not a picture";
    // Rooted at the temporary folder, which lets the sprite be named by its bare file name.
    AssetStore store(dir);

    SceneObject* o = world.createObject("img", canvasObj);
    auto* image = o->addComponent<Image>();
    TestContext ctx(world, store);
    const FieldInfo* f = Image::staticClass().findField("sprite");
    f->read(*image, nlohmann::json("lamp.png"), ctx);
    ASSERT_TRUE(image->sprite) << ctx.errors.front();
    EXPECT_EQ(image->sprite->width, 3);
    EXPECT_EQ(image->sprite->height, 2);
    f->read(*image, nlohmann::json("notes.png"), ctx);
    // Exactly one error also proves that the first sprite loaded without any, and it guards the
    // access to errors[0].
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_NE(ctx.errors[0].find("notes.png: not a readable image"), std::string::npos) << ctx.errors[0];
    std::filesystem::remove_all(dir);
}

// ---------------------------------------------------------------- pointers

TEST_F(UiTest, TapClicksTheButtonUnderIt) {
    Button* play = addButton("btn_Play", Vec2(400.0f, 300.0f));
    play->onPointerDownCalls.push_back(UiBinding{target, "", "Down", {}});
    play->onPointerUpCalls.push_back(UiBinding{target, "", "Up", {}});
    frame();
    tap(Vec2(420.0f, 310.0f));
    // The release is reported before the click, and the click comes last.
    EXPECT_EQ(receiver->calls, (Calls{"Down", "Up", "Named btn_Play"}));
    EXPECT_EQ(events->currentSelectedGameObject(), &play->object());

    // Released away from the button: up without a click.
    receiver->calls.clear();
    // (700, 500) lies outside the button's 350 to 450 by 275 to 325, so the press and its release
    // count but the click does not.
    tap(Vec2(400.0f, 300.0f), Vec2(700.0f, 500.0f));
    EXPECT_EQ(receiver->calls, (Calls{"Down", "Up"}));

    // A tap on nothing clears the selection.
    tap(Vec2(50.0f, 50.0f));
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(UiTest, HeldControlGetsUpWhenItsTouchVanishes) {
    Button* flipper = addButton("btn_Flipper", Vec2(100.0f, 100.0f));
    flipper->onPointerDownCalls.push_back(UiBinding{target, "", "Down", {}});
    flipper->onPointerUpCalls.push_back(UiBinding{target, "", "Up", {}});
    // Given in pixels, not units: (200, 200) is the button's centre (100, 100) at scale 2.
    frame([](Input& in) { in.setTouches({Touch{7, Vec2(200.0f, 200.0f), Vec2(0.0f), TouchPhase::Began}}); });
    EXPECT_TRUE(flipper->pressed());
    // The same touch id is sent again because the backend clears touches on every poll. Holding
    // must not log a second "Down".
    frame([](Input& in) { in.setTouches({Touch{7, Vec2(200.0f, 200.0f), Vec2(0.0f), TouchPhase::Stationary}}); });
    EXPECT_EQ(receiver->calls, (Calls{"Down"}));
    frame();  // the touch is gone without an end
    EXPECT_EQ(receiver->calls, (Calls{"Down", "Up"}));
    EXPECT_FALSE(flipper->pressed());
}

TEST_F(UiTest, TopmostElementTakesTheHit) {
    addButton("below", Vec2(400.0f, 300.0f));
    addButton("above", Vec2(420.0f, 300.0f));  // later sibling: drawn on top
    frame();
    // The buttons span x 350 to 450 and 370 to 470, so 410 lies inside both and only the drawing
    // order decides.
    tap(Vec2(410.0f, 300.0f));
    EXPECT_EQ(receiver->calls, (Calls{"Named above"}));

    // A canvas with a higher sorting order lies over the first one.
    SceneObject* top = world.createObject("TopCanvas");
    top->addComponent<Canvas>()->sortingOrder = 1;
    SceneObject* cover = world.createObject("Cover", top);
    // The cover fills its canvas and has no button, so it swallows the tap without making any
    // call.
    cover->addComponent<RectTransform>()->stretch();
    cover->addComponent<Image>();
    receiver->calls.clear();
    tap(Vec2(410.0f, 300.0f));
    EXPECT_TRUE(receiver->calls.empty());

    // A cover whose group lets hits through no longer blocks.
    cover->addComponent<CanvasGroup>()->blocksRaycasts = false;
    tap(Vec2(410.0f, 300.0f));
    EXPECT_EQ(receiver->calls, (Calls{"Named above"}));
}

TEST_F(UiTest, NonInteractableGroupBlocksClicks) {
    SceneObject* panel = world.createObject("Panel", canvasObj);
    auto* group = panel->addComponent<CanvasGroup>();
    Button* resume = addButton("btn_Resume_Game", Vec2(400.0f, 300.0f), panel);
    group->interactable = false;
    frame();
    EXPECT_FALSE(resume->isInteractable());
    // Selected directly so that the confirm key has a target; otherwise the key would do nothing
    // for the wrong reason.
    events->setSelectedGameObject(&resume->object());
    pressKey("return");
    frame([](Input& in) { in.addInterfaceClick("btn_Resume_Game"); });
    tap(Vec2(400.0f, 300.0f));
    EXPECT_FALSE(resume->click());
    // One check covers all four routes tried above: the key, the scripted click, the tap and the
    // direct call.
    EXPECT_TRUE(receiver->calls.empty());

    group->interactable = true;
    tap(Vec2(400.0f, 300.0f));
    EXPECT_EQ(receiver->calls, (Calls{"Named btn_Resume_Game"}));

    resume->interactable = false;  // the button's own flag blocks too
    tap(Vec2(400.0f, 300.0f));
    // Still the single call from the tap made while both flags allowed it.
    EXPECT_EQ(receiver->calls.size(), 1u);
}

// ---------------------------------------------------------------- navigation

TEST_F(UiTest, NavigationPicksTheNearestInDirection) {
    //  E . D
    //  A B C      (A at 100, B at 300, C at 500; D above B, E above A)
    Button* a = addButton("A", Vec2(100.0f, 100.0f));
    Button* b = addButton("B", Vec2(300.0f, 100.0f));
    Button* c = addButton("C", Vec2(500.0f, 100.0f));
    Button* d = addButton("D", Vec2(300.0f, 300.0f));
    Button* e = addButton("E", Vec2(100.0f, 300.0f));
    // A null destination means that no control is expected in that direction.
    struct Step {
        Button* from;
        NavigationDirection dir;
        Button* to;
    };
    const Step steps[] = {
        {a, NavigationDirection::Right, b}, {b, NavigationDirection::Right, c}, {c, NavigationDirection::Left, b},
        {a, NavigationDirection::Up, e},    {b, NavigationDirection::Up, d},    {d, NavigationDirection::Down, b},
        {e, NavigationDirection::Right, d}, {a, NavigationDirection::Left, nullptr},
        {c, NavigationDirection::Right, nullptr}, {a, NavigationDirection::Down, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.from->object().name() + " -> " + (s.to ? s.to->object().name() : "none"));
        EXPECT_EQ(events->findSelectable(*s.from, s.dir), s.to);
    }
    b->interactable = false;  // skipped by navigation
    // D is nearer in a straight line, about 283 units against 400 for C, yet C is expected: lying
    // level with the start counts as well as distance.
    EXPECT_EQ(events->findSelectable(*a, NavigationDirection::Right), c);
}

TEST_F(UiTest, NavigationSkipsControlsLaidOutOffTheScreen) {
    // A panel's other views lie beyond the screen's edges; a control only partly out is still there.
    Button* a = addButton("A", Vec2(100.0f, 100.0f));
    // The canvas covers 0 to 800 by 0 to 600. This button spans y -425 to -375, and the next one x
    // 1650 to 1750, so both are wholly outside.
    addButton("Below", Vec2(100.0f, -400.0f));
    addButton("Beyond", Vec2(1700.0f, 100.0f));
    // Spans y 565 to 615, so 35 of its 50 units are still on the screen.
    Button* edge = addButton("Edge", Vec2(100.0f, 590.0f));  // its top edge past the screen's
    EXPECT_EQ(events->findSelectable(*a, NavigationDirection::Down), nullptr);
    EXPECT_EQ(events->findSelectable(*a, NavigationDirection::Right), nullptr);
    EXPECT_EQ(events->findSelectable(*a, NavigationDirection::Up), edge);
}

TEST_F(UiTest, KeysMoveTheSelectionAndConfirmPressesIt) {
    Button* a = addButton("A", Vec2(100.0f, 100.0f));
    Button* b = addButton("B", Vec2(300.0f, 100.0f));
    addButton("D", Vec2(300.0f, 300.0f));
    // Only a setting until the event system has run, hence the frame before the selection is
    // checked.
    events->firstSelected = &a->object();
    frame();
    EXPECT_EQ(events->currentSelectedGameObject(), &a->object());
    pressKey("right");
    EXPECT_EQ(events->currentSelectedGameObject(), &b->object());
    pressKey("return");
    EXPECT_EQ(receiver->calls, (Calls{"Named B"}));
    pressKey("gamepad dpup");
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "D");
    pressKey("gamepad a");
    EXPECT_EQ(receiver->calls, (Calls{"Named B", "Named D"}));
    pressKey("right");  // nothing that way: the selection stays
    EXPECT_EQ(events->currentSelectedGameObject()->name(), "D");

    // With nothing selected, confirming presses nothing and an arrow key doesn't fall back to
    // firstSelected.
    events->setSelectedGameObject(nullptr);
    pressKey("return");
    pressKey("right");
    EXPECT_EQ(receiver->calls.size(), 2u);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(UiTest, OnlyTheCurrentEventSystemActs) {
    Button* a = addButton("A", Vec2(100.0f, 100.0f));
    SceneObject* second = world.createObject("EventSystem2");
    auto* other = second->addComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(world), events);
    // Both systems select the same button, so if both acted on the key the log would hold two
    // calls.
    events->setSelectedGameObject(&a->object());
    other->setSelectedGameObject(&a->object());
    pressKey("return");
    EXPECT_EQ(receiver->calls.size(), 1u);  // pressed once, not once per event system
    // Switching off the first system's object hands the role to the next one.
    esObj->setActive(false);
    EXPECT_EQ(EventSystem::current(world), other);
}

// ---------------------------------------------------------------- scripted clicks

TEST_F(UiTest, ScriptedClickPressesTheNamedButton) {
    Button* insert = addButton("btn_InsertCoin", Vec2(400.0f, 300.0f));
    insert->onPointerDownCalls.push_back(UiBinding{target, "", "Down", {}});
    insert->onPointerUpCalls.push_back(UiBinding{target, "", "Up", {}});
    // An inactive namesake without a click of its own is passed over.
    SceneObject* hidden = world.createObject("btn_Restart_Yes", canvasObj);
    // Bound to Hello so that pressing this hidden button by mistake would leave a visible entry in
    // the log.
    hidden->addComponent<Button>()->onClick.push_back(UiBinding{target, "", "Hello", {}});
    hidden->setActive(false);

    // All three requests arrive in one frame. The unknown name and the inactive button add no call
    // and don't disturb the valid one.
    frame([](Input& in) {
        in.addInterfaceClick("btn_InsertCoin");
        in.addInterfaceClick("btn_Missing");
        in.addInterfaceClick("btn_Restart_Yes");
    });
    // A scripted click runs the full press, release and click sequence, as a tap does.
    EXPECT_EQ(receiver->calls, (Calls{"Down", "Up", "Named btn_InsertCoin"}));
    frame();  // clicks are taken once
    EXPECT_EQ(receiver->calls.size(), 3u);
    // The direct call reports whether a button was pressed: true for the active one, false for the
    // inactive one.
    EXPECT_TRUE(events->clickByName("btn_InsertCoin"));
    EXPECT_FALSE(events->clickByName("btn_Restart_Yes"));
}

}  // namespace
