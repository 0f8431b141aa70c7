// The input model: key edges, named buttons and axes through the configuration,
// the configuration file and its errors, screen size and orientation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>

#include "platform/input/input.h"
#include "platform/sdl/sdl_key_names.h"

using namespace platform;

namespace {

// One frame as the engine runs it: last frame's edges cleared, then new raw state.
struct Frames {
    // A new Input starts with the built-in configuration, so the tests that use named buttons and
    // axes here need no setConfig call.
    Input input;
    // Clears the edges but not what is held. Call it before the new frame's setKey calls; called
    // after them, it would wipe the edges the checks look for.
    void next() { input.endFrame(); }
};

TEST(InputKeys, DownHeldUpEachOnTheirFrame) {
    Frames f;
    f.input.setKey("left shift", true);
    EXPECT_TRUE(f.input.getKeyDown("left shift"));
    EXPECT_TRUE(f.input.getKey("left shift"));
    EXPECT_FALSE(f.input.getKeyUp("left shift"));
    EXPECT_TRUE(f.input.anyKeyDown());
    f.next();
    EXPECT_FALSE(f.input.getKeyDown("left shift"));
    EXPECT_TRUE(f.input.getKey("left shift"));
    EXPECT_FALSE(f.input.anyKeyDown());
    // The edge comes from a change of state, not from the call, so key repeat from a backend
    // cannot fire an action again.
    f.input.setKey("left shift", true);  // a repeat of a held key is no new press
    EXPECT_FALSE(f.input.getKeyDown("left shift"));
    f.next();
    f.input.setKey("left shift", false);
    EXPECT_TRUE(f.input.getKeyUp("left shift"));
    EXPECT_FALSE(f.input.getKey("left shift"));
    f.next();
    EXPECT_FALSE(f.input.getKeyUp("left shift"));
    EXPECT_FALSE(f.input.getKey("right shift"));
}

TEST(InputKeys, PressAndReleaseInOneFrameShowBothEdges) {
    Frames f;
    f.input.setKey("return", true);
    f.input.setKey("return", false);
    // The release must not erase the press made earlier in the same frame, or a quick tap would be
    // lost. The edges are therefore kept apart from the held state, which is already false.
    EXPECT_TRUE(f.input.getKeyDown("return"));
    EXPECT_TRUE(f.input.getKeyUp("return"));
    EXPECT_FALSE(f.input.getKey("return"));
}

TEST(InputKeys, NamesAgreeWithTheLiveBackend) {
    // Sets make order and repeats irrelevant. The iterators come from two calls of keyNames(),
    // which is valid because both refer to one and the same container; returning a new container
    // by value would break this.
    const std::set<std::string> model(keyNames().begin(), keyNames().end());
    const std::set<std::string> live(sdl::allKeyNames().begin(), sdl::allKeyNames().end());
    // A name in just one of the lists would be a key that scripts and configuration can name but a
    // player cannot press, or the reverse.
    EXPECT_EQ(model, live);
    for (const char* name : {"left shift", "right shift", "return", "escape", "space", "up", "down", "left", "right",
                             "a", "z", "0", "9", "e", "c", "r", "t", "f"})
        EXPECT_TRUE(isKeyName(name)) << name;
    // Names match exactly: capitals, a trailing blank and the empty string are refused, and a
    // controller button is not a key even though setKey takes both.
    for (const char* name : {"Left Shift", "lshift", "enter ", "", "gamepad a"}) EXPECT_FALSE(isKeyName(name)) << name;
    // The "gamepad " prefix belongs to the name, and buttons and axes are separate lists, so
    // "gamepad leftx" is no button and "gamepad a" no axis.
    EXPECT_TRUE(isControllerButtonName("gamepad start"));
    EXPECT_FALSE(isControllerButtonName("start"));
    EXPECT_FALSE(isControllerButtonName("gamepad leftx"));
    EXPECT_TRUE(isControllerAxisName("gamepad righttrigger"));
    EXPECT_FALSE(isControllerAxisName("gamepad a"));
}

// Buttons take the shipped configuration: Plunger = return, space, gamepad a.
TEST(InputButtons, HeldWhileAnyBoundInputIsHeld) {
    Frames f;
    f.input.setKey("space", true);
    EXPECT_TRUE(f.input.getButtonDown("Plunger"));
    EXPECT_TRUE(f.input.getButton("Plunger"));
    f.next();
    // A button's edge is that of its inputs taken together: it goes down when the first is pressed
    // and up when the last is released.
    f.input.setKey("gamepad a", true);  // a second input of a held button: no new press
    EXPECT_FALSE(f.input.getButtonDown("Plunger"));
    f.next();
    f.input.setKey("space", false);  // one still holds it
    EXPECT_TRUE(f.input.getButton("Plunger"));
    EXPECT_FALSE(f.input.getButtonUp("Plunger"));
    f.next();
    f.input.setKey("gamepad a", false);  // the last lets go
    EXPECT_TRUE(f.input.getButtonUp("Plunger"));
    EXPECT_FALSE(f.input.getButton("Plunger"));
    f.next();
    EXPECT_FALSE(f.input.getButtonUp("Plunger"));
}

TEST(InputButtons, TapWithinOneFrameIsDownAndUp) {
    Frames f;
    f.input.setKey("gamepad start", true);
    f.input.setKey("gamepad start", false);
    // At the end of the frame the button is as it was at the start, so comparing held states
    // between frames would miss this tap; the press and the release must be noted when they
    // happen.
    EXPECT_TRUE(f.input.getButtonDown("Pause_Game"));
    EXPECT_TRUE(f.input.getButtonUp("Pause_Game"));
    EXPECT_FALSE(f.input.getButton("Pause_Game"));
}

TEST(InputButtons, UnknownButtonAndKeyOfTheSameNameAreApart) {
    Frames f;
    // The default configuration binds "e" to Pause_Game, so one press is visible under both names,
    // each through its own kind of query.
    f.input.setKey("e", true);
    EXPECT_FALSE(f.input.getButtonDown("e"));  // "e" is a key, not a button
    EXPECT_TRUE(f.input.getButtonDown("Pause_Game"));
    EXPECT_FALSE(f.input.getKeyDown("Pause_Game"));
    // An unknown name reads as not held rather than as an error, as an unknown axis reads as 0.
    EXPECT_FALSE(f.input.getButton("No_Such_Button"));
}

TEST(InputAxes, KeysGiveWholeSteps) {
    Frames f;
    EXPECT_EQ(f.input.getAxisRaw("Horizontal"), 0.0f);
    f.input.setKey("left", true);
    EXPECT_EQ(f.input.getAxisRaw("Horizontal"), -1.0f);
    // The negative keys count as -1 and the positive ones as +1, and the two are added: -1 + 1 =
    // 0. Neither direction wins by being pressed later.
    f.input.setKey("right", true);
    EXPECT_EQ(f.input.getAxisRaw("Horizontal"), 0.0f);  // both cancel
    f.input.setKey("left", false);
    EXPECT_EQ(f.input.getAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(f.input.getAxis("Horizontal"), 1.0f);
    // "right" is still held from above, so the pad's left brings the sum from 1 back to 0.
    f.input.setKey("gamepad dpleft", true);  // a pad's cross counts as keys
    EXPECT_EQ(f.input.getAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(f.input.getAxisRaw("No_Such_Axis"), 0.0f);
}

TEST(InputAxes, ControllerAxesInsideTheDeadZoneReadZero) {
    struct Case {
        float stick;
        float expected;
    };
    // Horizontal has a dead zone of 0.2 in the shipped configuration.
    const Case cases[] = {{0.0f, 0.0f},   {0.15f, 0.0f},  {0.2f, 0.0f},  {-0.2f, 0.0f}, {0.21f, 0.21f},
                          {-0.5f, -0.5f}, {-1.0f, -1.0f}, {1.0f, 1.0f},  {3.0f, 1.0f},  {-7.0f, -1.0f}};
    // A new Input for each case, so no reading carries over. The zone includes its edge: 0.2 reads
    // 0. Outside it the value passes unscaled, 0.21 staying 0.21, and readings beyond the range
    // are cut to 1 or -1, as 3 and -7 show.
    for (const Case& c : cases) {
        Input input;
        input.setControllerAxis("gamepad leftx", c.stick);
        EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), c.expected) << "stick " << c.stick;
    }
}

TEST(InputAxes, KeysWinOverTheStickAndStrongestStickWins) {
    Input input;
    InputConfig config;
    // Filled by position: negative keys, positive keys, controller axes, dead zone. Swapping the
    // first two would turn the axis round without any compile error.
    config.axes["Steer"] = {{"a"}, {"d"}, {"gamepad leftx", "gamepad rightx"}, 0.1f};
    input.setConfig(config);
    input.setControllerAxis("gamepad leftx", 0.3f);
    input.setControllerAxis("gamepad rightx", -0.6f);
    // Strength is the distance from centre, and the sign is kept: 0.6 beats 0.3, so the result is
    // -0.6. The sticks are not added, which would give -0.3.
    EXPECT_FLOAT_EQ(input.getAxisRaw("Steer"), -0.6f);
    // A held key replaces the stick's value; it is not added to the -0.6 still set on the right
    // stick.
    input.setKey("d", true);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Steer"), 1.0f);
    // Every ordered comparison with NaN is false, so it needs handling of its own before dead zone
    // and strength are compared. With "d" released, the left stick's 0.3 is what remains.
    input.setControllerAxis("gamepad rightx", std::numeric_limits<float>::quiet_NaN());
    input.setKey("d", false);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Steer"), 0.3f);  // a broken reading counts as centred
}

TEST(InputScreen, SizeGivesOrientationUntilTheBackendSetsOne) {
    Input input;
    // Taller than wide means portrait, wider than tall means landscape left; the size cannot tell
    // which way round the device is held.
    input.setScreenSize(720, 1280);
    EXPECT_EQ(input.screenWidth(), 720);
    EXPECT_EQ(input.screenHeight(), 1280);
    EXPECT_EQ(input.deviceOrientation(), DeviceOrientation::Portrait);
    input.setScreenSize(1280, 720);
    EXPECT_EQ(input.deviceOrientation(), DeviceOrientation::LandscapeLeft);
    input.setDeviceOrientation(DeviceOrientation::FaceUp);
    // This size would give Portrait as above, but an orientation once set outranks the one derived
    // from the size.
    input.setScreenSize(720, 1280);
    EXPECT_EQ(input.deviceOrientation(), DeviceOrientation::FaceUp);
}

TEST(InputClicks, LastOneFrame) {
    Input input;
    input.addInterfaceClick("btn_Start");
    ASSERT_EQ(input.interfaceClicks().size(), 1u);
    EXPECT_EQ(input.interfaceClicks()[0], "btn_Start");
    // Clicks are cleared together with the key edges, so a click has to be read in the frame it
    // was added.
    input.endFrame();
    EXPECT_TRUE(input.interfaceClicks().empty());
}

// ---- the configuration file

TEST(InputConfigFile, ShippedFileMatchesTheBuiltInDefaults) {
    Input input;
    std::string error;
    ASSERT_TRUE(input.loadConfig(std::string(PINBALL_ASSETS_DIR) + "/input.json", error)) << error;
    // The file and InputConfig::defaults() hold the same bindings in two places; a change to one
    // needs the same change in the other.
    EXPECT_TRUE(input.config() == InputConfig::defaults());
    // Every table action has a button of its own name, for tables played in button mode.
    for (const char* action : {"Flipper_Left", "Flipper_Right", "Plunger", "Pause_Game", "Change_Camera", "Shake_Left",
                               "Shake_Right", "Shake_Up"})
        EXPECT_TRUE(input.config().buttons.count(action)) << action;
    // Flippers in axis mode read their own axes.
    EXPECT_TRUE(input.config().axes.count("Flipper_Left"));
    // Buttons and axes are separate tables, so Flipper_Left and Flipper_Right may stand in both
    // with different bindings.
    EXPECT_TRUE(input.config().axes.count("Flipper_Right"));
}

TEST(InputConfigFile, ErrorsNameTheFileAndThePlace) {
    struct Case {
        const char* text;
        const char* expected;  // the error, after "cfg.json: "
    };
    const Case cases[] = {
        {"{\n  \"buttons\": {\n    \"A\": [\"a\",]\n  }\n}",
         "line 3, column 15: not valid JSON: syntax error while parsing value - unexpected ']'"},
        {"", "line 1, column 1: not valid JSON: "},
        {R"({"buttons": {"Fire": ["space"], "Fire": ["return"]}, "axes": {}})", "/buttons/Fire: duplicate key 'Fire'"},
        {"[]", "/: expected an object with \"buttons\" and \"axes\""},
        {R"({"buttons": {}, "axis": {}})", "/axis: unknown key"},
        {R"({"buttons": {}})", "/axes: the axis \"Horizontal\" is missing"},
        {R"({"buttons": [], "axes": {"Horizontal": {}}})", "/buttons: expected an object"},
        {R"({"buttons": {"Fire": "space"}, "axes": {"Horizontal": {}}})",
         "/buttons/Fire: expected a list of key or controller-button names"},
        {R"({"buttons": {"Fire": ["space", "Space"]}, "axes": {"Horizontal": {}}})",
         "/buttons/Fire/1: unknown key or controller-button name \"Space\""},
        {R"({"buttons": {"Fire": [3]}, "axes": {"Horizontal": {}}})", "/buttons/Fire/0: expected a key"},
        {R"({"axes": {"Horizontal": {"positive": ["right"], "deadZone": 1.0}}})",
         "/axes/Horizontal/deadZone: expected a number from 0 up to (not including) 1"},
        {R"({"axes": {"Horizontal": {"deadZone": -0.1}}})", "/axes/Horizontal/deadZone: expected a number"},
        {R"({"axes": {"Horizontal": {"controllerAxes": ["leftx"]}}})",
         "/axes/Horizontal/controllerAxes/0: expected a controller-axis name"},
        {R"({"axes": {"Horizontal": {"negative": ["gamepad leftx"]}}})",
         "/axes/Horizontal/negative/0: unknown key or controller-button name \"gamepad leftx\""},
        {R"({"axes": {"Horizontal": {"invert": true}}})", "/axes/Horizontal/invert: unknown key"},
        {R"({"axes": {"Horizontal": 1}})", "/axes/Horizontal: expected an object"},
    };
    for (const Case& c : cases) {
        InputConfig out;
        std::string error;
        EXPECT_FALSE(Input::parseConfig(c.text, "cfg.json", out, error)) << c.text;
        // rfind from position 0 matches at the very start or not at all, so this is a prefix test.
        // It lets an expected text stop early, for instance before the JSON library's own wording.
        EXPECT_EQ(error.rfind(std::string("cfg.json: ") + c.expected, 0), 0u) << c.text << "\n  gave: " << error;
    }
}

TEST(InputConfigFile, AFailedLoadKeepsThePreviousConfiguration) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pinball_input_config_test";
    std::filesystem::create_directories(dir);
    const std::string bad = (dir / "bad.json").string();
    // The unnamed stream is closed, and so flushed, at the end of this statement; a named one
    // could leave the file empty while loadConfig reads it.
    std::ofstream(bad) << R"({"buttons": {"Fire": ["nope"]}, "axes": {"Horizontal": {}}})";
    Input input;
    std::string error;
    EXPECT_FALSE(input.loadConfig(bad, error));
    EXPECT_EQ(error, bad + ": /buttons/Fire/0: unknown key or controller-button name \"nope\"");
    // Nothing of the bad file may have been applied, not even a "Fire" button without inputs.
    EXPECT_TRUE(input.config() == InputConfig::defaults());

    EXPECT_FALSE(input.loadConfig((dir / "missing.json").string(), error));
    // The same string is passed again and holds just the new message: a failed load replaces the
    // earlier text.
    EXPECT_EQ(error, (dir / "missing.json").string() + ": cannot open the input configuration");

    const std::string good = (dir / "good.json").string();
    std::ofstream(good) << R"({"buttons": {"Fire": ["f"]}, "axes": {"Horizontal": {"positive": ["d"]}}})";
    ASSERT_TRUE(input.loadConfig(good, error)) << error;
    input.setKey("f", true);
    EXPECT_TRUE(input.getButtonDown("Fire"));
    // Plunger is in the defaults but not in this file, so after the load it is an unknown button.
    EXPECT_FALSE(input.getButton("Plunger"));  // the file replaces, it does not add
    std::filesystem::remove_all(dir);
}

}  // namespace
