// What every reader of outside data refuses, and how: numbers out of range for
// their type, nesting too deep, asset paths that are no file, values that load
// but make no sense. Each problem is one line with the file and its place;
// nothing throws and nothing reads for ever.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/asset_store.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine.h"
#include "platform/gl/font.h"
#include "platform/input/input.h"
#include "platform/json_text.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/template.h"
#include "platform/ui/sprite.h"
#include "scene_probe.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A scratch assets folder of its own.
class ScratchAssets {
public:
    // The name must be unique to one fixture in this program, because the constructor deletes
    // whatever folder already carries it. With the name "fonts" the folder is
    // pinball-readers-fonts under the system's temporary directory.
    explicit ScratchAssets(const std::string& name) : dir_(fs::temp_directory_path() / ("pinball-readers-" + name)) {
        // Files left by a run that ended before its destructor would otherwise stay visible and
        // could turn an expected failure to open into a different message.
        fs::remove_all(dir_);
        // Creates the root and, inside it, an empty subfolder, which the path test uses as a path
        // that exists but is no file.
        fs::create_directories(dir_ / "folder");
        // Relative asset names resolve against this root, so it is set only once the folder
        // exists.
        store_.setRoot(dir_);
    }
    ~ScratchAssets() {
        // The error_code overload reports a failure without throwing. A destructor is noexcept by
        // default, so an exception here would end the whole test program over a leftover folder.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The temporary stream is flushed and closed at the end of the statement, so the complete text
    // is on disk before a loader opens it. An existing file of that name is replaced, and a failed
    // write is not reported here.
    void write(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }
    // Gives the path as the loaders print it in front of their messages, so a test can build the
    // exact text it expects.
    std::string full(const std::string& name) const { return (dir_ / name).string(); }
    AssetStore& store() { return store_; }

private:
    fs::path dir_;
    AssetStore store_;
};

// Parses text held in memory; "bad.json" serves as the file name that the messages start with. The
// result of parseScene is dropped, because the callers judge by the error list alone: empty for a
// good scene, otherwise exactly the expected lines.
std::vector<std::string> parseSceneText(AssetStore& assets, const std::string& text) {
    std::vector<std::string> errors;
    SceneLoader::parseScene(assets, "bad.json", text, errors);
    return errors;
}

// Wraps one component in the smallest scene around it, so its fields are found at
// /objects/0/components/0/. For example, "RigidBody" with the field text "mass": 0 gives an object
// A whose only component is {"type": "RigidBody", "mass": 0}. The fields are pasted in unescaped
// after a comma, so they must be valid JSON members and must not be empty.
std::string component(const std::string& type, const std::string& fields) {
    return R"({"objects": [{"name": "A", "components": [{"type": ")" + type + "\", " + fields + "}]}]}";
}

// ---------------------------------------------------------------- scene values

TEST(SceneValueLimits, NumbersAndExtremesAreRefusedWithTheirPlace) {
    // One scene with one mistake: a label for the failure output, the scene text, and the single
    // message it has to produce.
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    const std::string field = "bad.json: /objects/0/components/0/";
    // The first rows separate the stages that can refuse a number. 1e400 does not fit a double
    // (about 1.8e308), so its message quotes the number as written. 1e39 fits a double but not a
    // float (about 3.4e38), so it is caught when the field is narrowed. 18446744073709551615 is
    // 2^64 - 1, which would turn into -1 if cast to a signed 64-bit integer, and 4294967296 is
    // 2^32, which would turn into 0 in 32 bits. The later rows hold numbers that fit their type
    // but lie outside the field's own range.
    const std::vector<Case> cases{
        {"a number beyond double", R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})",
         "bad.json: /objects/0/position/1: number out of range: '1e400'"},
        {"a number beyond double at the top", "1e400", "bad.json: /: number out of range: '1e400'"},
        {"an int beyond int", component("SceneProbe", R"("count": 99999999999)"), field + "count: integer out of range"},
        {"an int beyond int64", component("SceneProbe", R"("count": 18446744073709551615)"),
         field + "count: integer out of range"},
        {"a float beyond float", component("SceneProbe", R"("speed": 1e39)"),
         field + "speed: number out of range for a float"},
        {"a vector element beyond float", component("SceneProbe", R"("offset": [0, -1e39, 0])"),
         field + "offset/1: number out of range for a float"},
        {"an int list element beyond int", component("SceneProbe", R"("scores": [1, 4294967296])"),
         field + "scores/1: integer out of range"},
        {"a position beyond any table", R"({"objects": [{"name": "A", "position": [0, 0, 20000]}]})",
         "bad.json: /objects/0/position/2: out of range: 20000 (expected -10000 to 10000)"},
        {"a scale of 0", R"({"objects": [{"name": "A", "scale": [1, 0, 1]}]})",
         "bad.json: /objects/0/scale: a scale below 0.0001 (or 0) flattens the object and what hangs below it"},
        {"a zero radius", component("SphereCollider", R"("radius": 0)"),
         field + "radius: out of range: 0 (expected 0.0001 to 10000)"},
        {"a negative capsule radius", component("CapsuleCollider", R"("radius": -0.5)"),
         field + "radius: out of range: -0.5 (expected 0.0001 to 10000)"},
        {"a negative box size", component("BoxCollider", R"("size": [1, -1, 1])"),
         field + "size/1: out of range: -1 (expected 0 to 10000)"},
        {"a zero mass", component("RigidBody", R"("mass": 0)"),
         field + "mass: out of range: 0 (expected 1e-06 to 1000000)"},
        {"a negative drag", component("RigidBody", R"("drag": -1)"),
         field + "drag: out of range: -1 (expected 0 to 1000000)"},
        {"a physics step of 1e-7 s", component("Project_Settings", R"("init_FixedTimestep": 1e-7)"),
         field + "init_FixedTimestep: out of range: 1e-07 (expected 0.0005 to 0.1)"},
        {"solver iterations at the int maximum", component("Project_Settings", R"("init_SolverIterationCount": 2147483647)"),
         field + "init_SolverIterationCount: out of range: 2147483647 (expected 1 to 255)"},
        {"a catch-up of a minute", component("Project_Settings", R"("init_MaximumAllowedTime": 60)"),
         field + "init_MaximumAllowedTime: out of range: 60 (expected 0.001 to 0.25)"},
        {"gravity beyond float", component("Project_Settings", R"("init_Gravity": [0, -1e39, 0])"),
         field + "init_Gravity/1: number out of range for a float"},
        // A post or door at a negative speed runs away for ever; at 0 it never arrives.
        {"a post raised at a negative speed", component("Target", R"("MoveSpeed": -5)"),
         field + "MoveSpeed: out of range: -5 (expected 0.001 to 1000)"},
        {"a door closing at speed 0", component("movingObject", R"("speed_Close": 0)"),
         field + "speed_Close: out of range: 0 (expected 0.001 to 1000)"},
        {"a door opening at a negative speed", component("movingObject", R"("speed_Open": -1)"),
         field + "speed_Open: out of range: -1 (expected 0.001 to 1000)"},
        // A kick below 0 drives the ball back into what kicks it.
        {"a hole kicking backwards", component("Hole", R"("Explosion_force": -5)"),
         field + "Explosion_force: out of range: -5 (expected 0 to 100)"},
        {"a hole's random kick below 0", component("Hole", R"("randomForce": -1)"),
         field + "randomForce: out of range: -1 (expected 0 to 100)"},
        {"a launcher launching backwards", component("MultiBall", R"("Slingshot_force": -4)"),
         field + "Slingshot_force: out of range: -4 (expected 0 to 100)"},
        {"a toy figure pulling the ball in", component("Character", R"("bumperForce": -9)"),
         field + "bumperForce: out of range: -9 (expected 0 to 100)"},
        {"a bumper pulling the ball in", component("Bumper_js", R"("bumperForce": -0.6)"),
         field + "bumperForce: out of range: -0.6 (expected 0 to 100)"},
        {"a slingshot kicking at 1000 units a second", component("Slingshot", R"("Slingshot_force": 1000)"),
         field + "Slingshot_force: out of range: 1000 (expected 0 to 100)"},
    };
    // One engine serves the whole table, so a refused scene must also leave its asset store fit to
    // parse the next one.
    Engine engine;
    for (const Case& c : cases) {
        // The label is added to a failure inside this pass of the loop; without it the output
        // would not say which row failed.
        SCOPED_TRACE(c.what);
        // Comparing whole lists checks the count as well as the text: a second message about the
        // same mistake fails the test just as a missing one does.
        EXPECT_EQ(parseSceneText(engine.assets(), c.text), std::vector<std::string>{c.expected});
    }
}

// The counterpart of the refusals above: the limits themselves belong to the allowed range.
// Without this test, a check written with the wrong comparison, such as "less than or equal" for
// "less than", would go unnoticed.
TEST(SceneValueLimits, ValuesAtTheEdgesOfTheirRangesLoad) {
    Engine engine;
    // The scale of -1 shows that the 0.0001 limit applies to the size of the number and not its
    // sign, so mirrored objects load. Small limits also test the rounding: 1e-6 stored as a float
    // is slightly less than 1e-6 as a double, so a check that compares the narrowed value with a
    // double limit would refuse this mass.
    const std::string text = R"({"objects": [{"name": "A", "position": [-10000, 0, 10000], "scale": [0.0001, -1, 10000],
        "components": [{"type": "SphereCollider", "radius": 0.0001},
                       {"type": "RigidBody", "mass": 1e-6, "drag": 0},
                       {"type": "Project_Settings", "init_FixedTimestep": 0.0005, "init_SolverIterationCount": 255,
                        "init_MaximumAllowedTime": 0.25},
                       {"type": "Target", "MoveSpeed": 0.001}, {"type": "movingObject", "speed_Open": 1000},
                       {"type": "Hole", "Explosion_force": 0, "randomForce": 100}]}]})";
    EXPECT_EQ(parseSceneText(engine.assets(), text), std::vector<std::string>{});
}

// Nesting is refused while the text is parsed, before any reader recurses into it.
TEST(SceneValueLimits, NestingDeeperThanTheLimitIsRefusedOnce) {
    // Repeats the opening text and then the closing text equally often, so the result is balanced
    // and only its depth can be at fault. nested("[", "]", 3) gives [[[]]]. The object form opens
    // an object and its children list together, so each repeat adds two levels.
    auto nested = [](const std::string& open, const std::string& close, int levels) {
        std::string s;
        for (int i = 0; i < levels; ++i) s += open;
        for (int i = 0; i < levels; ++i) s += close;
        return s;
    };
    // Levels: the scene, "objects", the object, then children lists and objects in turn.
    std::string childrenPlace = "/objects/0";
    // Builds the place of the first object past the limit. Object A is at level 3 and each
    // "/children/0" goes two levels down. With a limit of 64 the loop runs (64 - 2) / 2 = 31 times
    // and ends at level 3 + 62 = 65.
    for (int i = 0; i < (kMaxJsonDepth - 2) / 2; ++i) childrenPlace += "/children/0";
    // Levels: the scene, "objects", the object, "components", the component, "scores", then lists.
    std::string valuePlace = "/objects/0/components/0/scores";
    // Here a step goes down one level. The "scores" list is at level 6, so with a limit of 64 the
    // loop adds 64 - 5 = 59 steps and names the list at level 65, the first one too deep.
    for (int i = 0; i < kMaxJsonDepth - 5; ++i) valuePlace += "/0";
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    // Both texts go thousands of levels past the limit, yet one message is expected, at the place
    // where the limit is first crossed. The places follow kMaxJsonDepth, but the 64 in the
    // messages is written out, so a new limit means editing these strings too.
    const std::vector<Case> cases{
        {"children", R"({"objects": [{"name": "A", "children": [)" +
                         nested(R"({"name": "B", "children": [)", "]}", 5000) + "]}]}",
         "bad.json: " + childrenPlace + ": nested deeper than 64 levels"},
        {"a field's value", component("SceneProbe", R"("scores": )" + nested("[", "]", 5000)),
         "bad.json: " + valuePlace + ": nested deeper than 64 levels"},
    };
    Engine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parseSceneText(engine.assets(), c.text), std::vector<std::string>{c.expected});
    }
    // Objects 25 deep (53 levels) still load.
    std::vector<std::string> errors;
    // The same shape of text as in the refused children case, only shallower, which shows that the
    // refusal comes from the depth and not from the form of the objects.
    const std::string deep = R"({"objects": [)" + nested(R"({"name": "B", "children": [)", "]}", 25) + "]}";
    EXPECT_TRUE(SceneLoader::parseScene(engine.assets(), "ok.json", deep, errors)) << joinErrors(errors);
}

// ---------------------------------------------------------------- other data files

TEST(DataFileLimits, NumbersOutOfRangeAreRefusedWithTheirPlaceInEveryKindOfFile) {
    ScratchAssets assets("numbers");
    // The kind picks the asset type to load, and the file is written into the scratch folder under
    // the given name. The expected text leaves out the file name, because its form depends on the
    // kind.
    struct Case {
        const char* kind;
        const char* file;
        std::string text;
        std::string expected;  // after "<full path>: "
    };
    // A valid layers section for the animation files, so that the number under test is their only
    // mistake and the error holds a single message.
    const std::string layers = R"("layers": [{"name": "Base", "states": [{"name": "A"}]}])";
    // The integers sit just past or well past a type's end: 9223372036854775808 is 2^63, one more
    // than a signed 64-bit integer holds, while 3000000000 would fit an unsigned 32-bit integer
    // but not an int, which ends at 2147483647. The places go through named entries as well as
    // list positions, as in /clips/C/tracks/0/keys/0/time.
    const std::vector<Case> cases{
        {"material", "m1.mat.json", R"({"renderQueue": 1e400})", "/renderQueue: number out of range: '1e400'"},
        {"material", "m2.mat.json", R"({"metallic": 1e39})", "/metallic: number out of range for a float"},
        {"material", "m3.mat.json", R"({"colors": {"_Tint": [1, 1, 1e39, 1]}})",
         "/colors/_Tint/2: number out of range for a float"},
        {"material", "m4.mat.json", R"({"renderQueue": 9223372036854775808})", "/renderQueue: integer out of range"},
        {"animation", "a1.json", R"({"parameters": [{"name": "n", "type": "int", "default": 99999999999}], )" + layers + "}",
         "/parameters/0/default: integer out of range"},
        {"animation", "a2.json",
         R"({"clips": {"C": {"tracks": [{"property": "position", "keys": [{"time": 1e39, "value": [0, 0, 0]}]}]}}, )" +
             layers + "}",
         "/clips/C/tracks/0/keys/0/time: number out of range for a float"},
        {"animation", "a3.json",
         R"({"clips": {"C": {"events": [{"time": 0, "operation": "Hit", "argument": 3000000000}]}}, )" + layers + "}",
         "/clips/C/events/0/argument: integer out of range"},
        {"animation", "a4.json", R"({"clips": {"C": {"length": 1e400}}, )" + layers + "}",
         "/clips/C/length: number out of range: '1e400'"},
        {"template", "t1.json", R"({"name": "T", "position": [1e400, 0, 0]})", "/position/0: number out of range: '1e400'"},
        {"template", "t2.json", R"({"name": "T", "rotation": [0, 1e39, 0]})", "/rotation/1: number out of range for a float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        assets.write(c.file, c.text);
        std::string error;
        bool loaded = true;
        std::string file = assets.full(c.file);
        // The kinds are turned into std::string because comparing two const char pointers with ==
        // would compare addresses and not text. A kind that is neither material nor animation is
        // loaded as a template.
        if (std::string(c.kind) == "material") loaded = assets.store().get<Material>(c.file, error) != nullptr;
        else if (std::string(c.kind) == "animation") loaded = assets.store().get<AnimatorController>(c.file, error) != nullptr;
        else {
            loaded = assets.store().get<Template>(c.file, error) != nullptr;
            file = c.file;  // templates are named as the scene names them
        }
        EXPECT_FALSE(loaded);
        // Exact equality also rules out a second message, since that would lengthen the string.
        EXPECT_EQ(error, file + ": " + c.expected);
    }
}

// The bindings parser takes the text directly, so no file is needed and "cfg.json" only labels the
// messages. 1e400 fails as a number, while 1e39 is a valid double and gets the dead zone's own
// message, whose range includes 0 but not 1.
TEST(DataFileLimits, InputBindingsRefuseNumbersOutOfRange) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"axes": {"Horizontal": {"deadZone": 1e400}}})", "cfg.json: /axes/Horizontal/deadZone: number out of range: '1e400'"},
        {R"({"axes": {"Horizontal": {"deadZone": 1e39}}})",
         "cfg.json: /axes/Horizontal/deadZone: expected a number from 0 up to (not including) 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh outputs for each case, so nothing left by the previous one can affect the
        // comparison.
        InputConfig out;
        std::string error;
        EXPECT_FALSE(Input::parseConfig(c.text, "cfg.json", out, error));
        EXPECT_EQ(error, c.expected);
    }
}

// Every problem of an input-bindings file comes in one pass.
TEST(DataFileLimits, InputBindingsReportEveryMistakeAtOnce) {
    InputConfig out;
    std::string error;
    EXPECT_FALSE(Input::parseConfig(R"({"buttons": {"Fire": ["Space", "x"], "Jump": "up"}, "axes": {"Vertical": {}}})",
                                    "cfg.json", out, error));
    // The messages are joined with "; ", each with the file name in front, and the buttons come
    // before the axes. What is absent matters too: the key "x" in the Fire list and the empty
    // Vertical axis draw no message.
    EXPECT_EQ(error,
              "cfg.json: /buttons/Fire/0: unknown key or controller-button name \"Space\"; "
              "cfg.json: /buttons/Jump: expected a list of key or controller-button names; "
              "cfg.json: /axes: the axis \"Horizontal\" is missing");
}

// ---------------------------------------------------------------- asset paths

// An empty path names the assets folder itself; a folder or a device is no
// asset file either, and a device would be read for ever.
TEST(AssetFiles, PathsThatNameNoRegularFileAreRefusedForEveryKind) {
    ScratchAssets assets("paths");
    const std::string huge = assets.full("huge.png");
    // resize_file works only on a file that exists, so an empty one is created and closed first.
    std::ofstream(huge).close();
    // One byte over the limit is the smallest size that must be refused. At the 64 MiB named in
    // the message, that is 67108864 + 1 bytes.
    fs::resize_file(huge, kMaxAssetFileBytes + 1);  // sparse: costs no disk

    // Loads the path as the asset type of that kind and returns only the error text; the asset
    // itself is dropped. If nothing writes an error, or the kind is unknown, the string comes back
    // empty and the check on its ending fails.
    auto load = [&](const std::string& kind, const std::string& path) {
        std::string error;
        AssetStore& s = assets.store();
        if (kind == "texture") s.get<Texture>(path, error);
        else if (kind == "clip") s.get<AudioClip>(path, error);
        else if (kind == "material") s.get<Material>(path, error);
        else if (kind == "animation") s.get<AnimatorController>(path, error);
        else if (kind == "template") s.get<Template>(path, error);
        else if (kind == "font") s.get<gl::BitmapFont>(path, error);
        else if (kind == "dot font") s.get<gl::DotFont>(path, error);
        else if (kind == "sprite") s.get<Sprite>(path, error);
        return error;
    };
    // The reasons are shared by all kinds, so huge.png must be refused for its size even when it
    // is asked for as a material or a font. The /dev/zero row needs a Unix-like system, where that
    // path is a character device.
    const struct {
        const char* path;
        const char* reason;
    } paths[] = {
        {"", "names a folder, not a file"},
        {"folder", "names a folder, not a file"},
        {"/dev/zero", "not a regular file"},
        {"huge.png", "the file is larger than 64 MiB"},
        {"absent.png", "cannot open the file"},
    };
    // Eight kinds times five paths make 40 loads. A new asset kind needs its name here and a
    // branch in load.
    for (const char* kind : {"texture", "clip", "material", "animation", "template", "font", "dot font", "sprite"})
        for (const auto& p : paths) {
            SCOPED_TRACE(std::string(kind) + " '" + p.path + "'");
            const std::string error = load(kind, p.path);
            // Only the ending is compared, because what stands before the reason may differ by
            // kind: a texture error, for instance, puts the word texture and the quoted path in
            // front.
            EXPECT_TRUE(error.ends_with(std::string(": ") + p.reason)) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << "one message: " << error;
        }
}

// The same bad paths as seen from a scene, where the message has to lead back to the field that
// holds the path and not just name the file.
TEST(AssetFiles, ASceneNamingAnEmptyOrDevicePathGetsOneMessageWithThePlace) {
    Engine engine;
    // The wording depends on the field. An empty path in an asset field is refused with the hint
    // that null means none, a template that cannot be loaded is reported as not found without a
    // further reason, and other failures put the loader's own message after "cannot load". In the
    // last row that gives three parts: the place in the scene, the path, and the texture's reason.
    // The rows with /dev/zero and /tmp rely on a Unix-like system.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {component("SceneProbe", R"("spawn": "")"),
         "bad.json: /objects/0/components/0/spawn: an empty asset path names no file (null for none)"},
        {component("SceneProbe", R"("spawn": "/dev/zero")"),
         "bad.json: /objects/0/components/0/spawn: cannot load '/dev/zero': /dev/zero: not a regular file"},
        {R"({"objects": [{"template": ""}]})", "bad.json: /objects/0/template: cannot find template ''"},
        {R"({"objects": [{"template": "/dev/zero"}]})", "bad.json: /objects/0/template: cannot find template '/dev/zero'"},
        {component("MeshRenderer", R"("material": "/dev/zero")"),
         "bad.json: /objects/0/components/0/material: cannot load '/dev/zero': /dev/zero: not a regular file"},
        {component("MeshRenderer", R"("material": {"mainTexture": ""})"),
         "bad.json: /objects/0/components/0/material/mainTexture: an empty asset path names no file (null for none)"},
        {component("MeshRenderer", R"("material": {"mainTexture": "/tmp"})"),
         "bad.json: /objects/0/components/0/material/mainTexture: cannot load '/tmp': texture '/tmp': names a folder, "
         "not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseSceneText(engine.assets(), c.text), std::vector<std::string>{c.expected});
    }
}

}  // namespace

namespace {

// ---------------------------------------------------------------- fonts

TEST(FontFiles, EveryMistakeIsNamedWithTheFileAndItsPlace) {
    ScratchAssets assets("fonts");
    // The flag chooses the loader: true for a dot font, false for a bitmap font. The expected
    // messages are a list because one file may hold several mistakes, and their order counts.
    struct Case {
        bool dots;
        std::string text;
        std::vector<std::string> expected;  // each after "<full path>: ", in order
    };
    // A valid glyph list with the single code 65, the letter A, for the rows whose mistake lies
    // elsewhere in the file.
    const std::string glyphs = R"("glyphs": [{"code": 65, "x": 0, "y": 0, "w": 4, "h": 4, "advance": 5}])";
    // No a.png is ever written, yet the rows that name it expect no complaint about it: the atlas
    // is read only once the description itself has no mistakes, as in the missing.png row.
    // Mistakes in separate glyphs are collected in one pass. The last row is not JSON at all, so
    // its place is a line and column: in the second line the 2 that stands where a colon should be
    // is the 15th character, counting the leading space.
    const std::vector<Case> cases{
        {false, R"({"lineHeight": "40", "image": "a.png", )" + glyphs + "}", {"/lineHeight: expected an integer"}},
        {false, R"({"lineHeight": 1e400, "image": "a.png", )" + glyphs + "}", {"/lineHeight: number out of range: '1e400'"}},
        {false, R"({"lineHeight": 0, "image": "a.png", )" + glyphs + "}",
         {"/lineHeight: out of range: 0 (expected 1 to 4096)"}},
        {false, R"({"lineHeight": 40, "image": "", )" + glyphs + "}", {"/image: expected the atlas image's asset path"}},
        {false, R"({"lineHeight": 40, "image": 7, "glyphs": {}})",
         {"/image: expected a string", "/glyphs: expected a list of glyphs"}},
        {false, R"({"lineHeight": 40, "image": "a.png", "colour": 1, )" + glyphs + "}", {"/: unknown key \"colour\""}},
        {false, R"({"lineHeight": 40, "image": "a.png"})", {"/: missing \"glyphs\""}},
        {false, R"({"lineHeight": 40, "image": "a.png", "glyphs": [{"code": "A"}, {"code": 300}, {"code": 66, "w": -1}]})",
         {"/glyphs/0/code: expected an integer", "/glyphs/1/code: out of range: 300 (expected 0 to 255)",
          "/glyphs/2/w: out of range: -1 (expected 0 to 16384)"}},
        {false, R"({"lineHeight": 40, "image": "a.png", "glyphs": [{"x": 0}, 5]})",
         {"/glyphs/0: missing \"code\"", "/glyphs/1: expected an object"}},
        {false, R"({"lineHeight": 40, "image": "missing.png", )" + glyphs + "}",
         {"/image: cannot read the font atlas 'missing.png': texture '" + assets.full("missing.png") +
          "': cannot open the file"}},
        {true, R"({"cellWidth": 5, "cellHeight": "8", "glyphs": []})", {"/cellHeight: expected an integer"}},
        {true, R"({"cellWidth": 40, "cellHeight": 8, "glyphs": []})", {"/cellWidth: out of range: 40 (expected 1 to 16)"}},
        {true, R"({"cellWidth": 5, "cellHeight": 8, "lineHeight": true, "glyphs": []})", {"/lineHeight: expected an integer"}},
        {true, R"({"cellWidth": 5, "cellHeight": 2, "glyphs": [{"code": 65, "rows": ["#", "#", "#"]}]})",
         {"/glyphs/0/rows: more rows than cellHeight (2)"}},
        {true, R"({"cellWidth": 2, "cellHeight": 2, "glyphs": [{"code": 65, "rows": ["##", "###"]}]})",
         {"/glyphs/0/rows/1: a row wider than cellWidth (2)"}},
        {true, R"({"cellWidth": 2, "cellHeight": 2, "glyphs": [{"code": 65, "rows": "##"}]})",
         {"/glyphs/0/rows: expected a list"}},
        {true, "{\"cellWidth\": 2,\n \"cellHeight\" 2}", {"line 2, column 15: not valid JSON: syntax error while parsing "
                                                          "object separator - unexpected number literal; expected ':'"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The counter gives each case its own file, starting with font1.json, so no load can pick
        // up the text of an earlier case.
        const std::string name = "font" + std::to_string(++n) + ".json";
        assets.write(name, c.text);
        std::string error;
        // Calls the two loaders directly and not through the store's get; the store is passed
        // along so that the name and the atlas path can be resolved.
        const bool loaded = c.dots ? gl::DotFont::loadAsset(assets.store(), name, error) != nullptr
                                   : gl::BitmapFont::loadAsset(assets.store(), name, error) != nullptr;
        EXPECT_FALSE(loaded);
        // The full path goes in front of each message and not just the first. Joining them with
        // joinErrors keeps the separator out of this test.
        std::vector<std::string> expected;
        for (const std::string& e : c.expected) expected.push_back(assets.full(name) + ": " + e);
        EXPECT_EQ(error, joinErrors(expected));
    }
}

TEST(FontFiles, AGoodDotFontLoadsItsRows) {
    ScratchAssets assets("dotfont");
    // The second row has two characters in a cell three wide: a short row is accepted, while the
    // table above shows a wider one refused. The atlas entry names an image that does not exist in
    // the scratch folder, and the font must load all the same.
    assets.write("dots.json", R"({"name": "tiny", "first": 65, "last": 65, "cellWidth": 3, "cellHeight": 2,
        "atlas": {"image": "x.png"}, "glyphs": [{"code": 65, "char": "A", "inkLeft": 0, "inkWidth": 3,
                                                 "rows": ["#.#", ".#"]}]})");
    std::string error;
    auto font = gl::DotFont::loadAsset(assets.store(), "dots.json", error);
    // ASSERT ends the test here when loading failed; the lines below use the pointer and would
    // crash on null.
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->advance, 4);     // cellWidth + 1 when not given
    EXPECT_EQ(font->lineHeight, 3);  // cellHeight + 1
    // The arguments after the character are the column and then the row, both counted from 0 at
    // the top left. The row "#.#" lights columns 0 and 2 but not 1, and the row ".#" lights column
    // 1.
    EXPECT_TRUE(font->lit('A', 0, 0));
    EXPECT_FALSE(font->lit('A', 1, 0));
    EXPECT_TRUE(font->lit('A', 2, 0));
    EXPECT_TRUE(font->lit('A', 1, 1));
}

}  // namespace
