// Scripted input: the text format, its errors, and how events land on frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/class_builder.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/world.h"

using namespace platform;

namespace {

// Frames of 0.1 s: frame n sees unscaled time n / 10.
class ScriptTest : public ::testing::Test {
protected:
    // The assertion is fatal only to this helper: a parse error is recorded with its text, but the
    // calling test then goes on. The name "test.script" is used just as a prefix in error
    // messages.
    void load(const std::string& text) {
        std::string error;
        ASSERT_TRUE(script.parse(text, "test.script", error)) << error;
    }
    // Plays one frame by hand, without an engine. endFrame() must come before poll(): it closes
    // the previous frame, so the down and up edges that poll() sets are still there for the checks
    // that follow. The first call is already at 0.1 s, so an event written for time 0 lands there
    // too.
    void frame() {
        input.endFrame();
        ++frames;
        // Time is worked out from the frame count and not summed up, so rounding errors don't
        // build up over the thousands of frames of the burst test.
        time.unscaledTime = time.playedTime = frames * 0.1;
        script.poll(input, time);
    }
    void framesUntil(double t) {
        while (time.unscaledTime < t - 1e-9) frame();
    }

    Input input;
    Time time;
    ScriptedInput script;
    // Frames played so far. GoogleTest builds a new fixture for each test, so this, the input and
    // the script start afresh every time.
    int frames = 0;
};

// Tells the edges from the level: getKeyDown and getKeyUp hold for the one frame of the change,
// while getKey stays true from the press until the release.
TEST_F(ScriptTest, KeyDownHeldUpOnTheFramesTheyAreDue) {
    load("0.2 key down left shift\n0.5 key up left shift\n");
    frame();  // 0.1
    EXPECT_FALSE(input.getKey("left shift"));
    frame();  // 0.2
    EXPECT_TRUE(input.getKeyDown("left shift"));
    // The frames at 0.3 and 0.4 have nothing due, so the key must stay held without reporting a
    // second press.
    frame();
    frame();
    EXPECT_TRUE(input.getKey("left shift"));
    EXPECT_FALSE(input.getKeyDown("left shift"));
    EXPECT_FALSE(script.finished());
    frame();  // 0.5
    EXPECT_TRUE(input.getKeyUp("left shift"));
    EXPECT_FALSE(input.getKey("left shift"));
    EXPECT_TRUE(script.finished());
    EXPECT_DOUBLE_EQ(script.endTime(), 0.5);
}

// One tap line stands for two changes. The release is carried to the next frame, since a press and
// release in the same frame would leave no frame in which the key is held. Until it has landed,
// finished() must stay false, even though no line of the script is left to come due.
TEST_F(ScriptTest, TapIsDownOneFrameAndUpTheNext) {
    load("0.1 key tap return\n");
    frame();
    EXPECT_TRUE(input.getKeyDown("return"));
    EXPECT_TRUE(input.getKey("return"));
    EXPECT_FALSE(input.getKeyUp("return"));
    EXPECT_FALSE(script.finished());
    frame();
    EXPECT_TRUE(input.getKeyUp("return"));
    EXPECT_FALSE(input.getKey("return"));
    EXPECT_TRUE(script.finished());
}

TEST_F(ScriptTest, ASecondChangeInTheSameFrameWaitsAFrameAndKeepsItsOrder) {
    // Down, up, down of one key all due at once; another key is not held back.
    load("0.1 key down a\n0.1 key up a\n0.1 key down a\n0.1 key down b\n0.2 key up a\n");
    frame();
    EXPECT_TRUE(input.getKeyDown("a"));
    EXPECT_TRUE(input.getKeyDown("b"));
    // This is the frame at 0.2, so the last release is due now, but the two older changes of the
    // same key are still queued. They take this frame and the next, which moves that release to
    // the fourth frame.
    frame();
    EXPECT_TRUE(input.getKeyUp("a"));
    EXPECT_FALSE(input.getKey("a"));
    frame();
    EXPECT_TRUE(input.getKeyDown("a"));
    frame();
    EXPECT_TRUE(input.getKeyUp("a"));  // the 0.2 release, after the carried ones
    EXPECT_TRUE(script.finished());
}

// A burst due at one moment: each input works through its own changes one a
// frame, in file order, while other inputs go on at the same time.
TEST_F(ScriptTest, ABurstAtOneMomentPlaysOutOneChangePerInputPerFrame) {
    std::string text;
    // 3000 taps are 6000 changes of one key. At one change a frame they fill frames 1 to 6000,
    // with presses on the odd frames and releases on the even ones.
    for (int i = 0; i < 3000; ++i) text += "0.1 key tap a\n";
    text += "0.1 key down b\n0.1 touch down 0 1 1\n0.1 touch up 0 1 1\n0.1 touch down 0 5 5\n0.1 key up b\n";
    load(text);
    int aDowns = 0, aUps = 0;
    std::vector<std::string> other;
    // Runs until the script reports its end, and for three frames at least, so the short sequences
    // of the other inputs are seen even if finished() turns true too early.
    for (int f = 1; !script.finished() || f < 4; ++f) {
        frame();
        if (input.getKeyDown("a")) ++aDowns;
        if (input.getKeyUp("a")) ++aUps;
        EXPECT_FALSE(input.getKeyDown("a") && input.getKeyUp("a")) << "frame " << f;
        if (input.getKeyDown("b")) other.push_back(std::to_string(f) + " b down");
        if (input.getKeyUp("b")) other.push_back(std::to_string(f) + " b up");
        // The second touch is never lifted, so it is reported as Stationary for the rest of the
        // run. Skipping that phase keeps only the changes in the list.
        for (const Touch& t : input.touches())
            if (t.phase != TouchPhase::Stationary)
                other.push_back(std::to_string(f) + " touch " + std::to_string(static_cast<int>(t.phase)) + " at " +
                                std::to_string(static_cast<int>(t.position.x)));
        // Bounds the loop: if finished() never turned true, the test would fail here instead of
        // running for ever.
        ASSERT_LT(f, 7000);
    }
    EXPECT_EQ(aDowns, 3000);
    EXPECT_EQ(aUps, 3000);
    EXPECT_EQ(frames, 6000) << "the last release lands on the 6000th frame after the burst";
    // Each entry is the frame, the input and what happened; for a touch the numbers are the phase
    // (0 began, 3 ended) and the x position. The order within one frame comes from the loop above,
    // which asks for b before the touches. The release of b is the last line of the script and
    // still lands on frame 2, because only b's own earlier change holds it back.
    const std::vector<std::string> expected = {"1 b down", "1 touch 0 at 1", "2 b up", "2 touch 3 at 1",
                                               "3 touch 0 at 5"};
    EXPECT_EQ(other, expected);
}

// Neither time falls on a frame: both lie between 0.1 and 0.2, so both come due at 0.2. An event
// may land late, never early, and the press must not be swallowed by the release right behind it.
TEST_F(ScriptTest, EventsBetweenFramesLandOnTheNextFrame) {
    load("0.15 key down x\n0.16 key up x\n");
    frame();
    EXPECT_FALSE(input.getKey("x"));
    frame();  // 0.2: both due, the release waits
    EXPECT_TRUE(input.getKeyDown("x"));
    frame();
    EXPECT_TRUE(input.getKeyUp("x"));
}

// The word "gamepad" may be written or left out in button and axis lines; both spellings reach the
// same control.
TEST_F(ScriptTest, ControllerButtonsAndAxesTakeEitherSpelling) {
    load("0.1 button down a\n0.1 button tap gamepad start\n0.1 axis leftx -0.8\n0.2 axis gamepad leftx 0.1\n");
    frame();
    EXPECT_TRUE(input.getKey("gamepad a"));
    // The named buttons are bound to the controller as well: Plunger follows the a button and
    // Pause_Game the start button.
    EXPECT_TRUE(input.getButtonDown("Plunger"));
    EXPECT_TRUE(input.getButtonDown("Pause_Game"));
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), -0.8f);
    frame();
    EXPECT_TRUE(input.getButtonUp("Pause_Game"));
    // The same stick value read in two ways: controllerAxis gives the 0.1 as scripted, while
    // getAxisRaw applies the dead zone and gives 0.
    EXPECT_FLOAT_EQ(input.controllerAxis("gamepad leftx"), 0.1f);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 0.0f);  // inside the dead zone
}

// Plays two overlapping fingers through all their phases, one row of the table per frame. A finger
// that is neither moved nor lifted in a frame turns Stationary by itself, and a lifted one is
// listed as Ended for one frame before it disappears.
TEST_F(ScriptTest, TouchPhasesFollowTheFinger) {
    load(
        "0.1 touch down 0 200 150\n"
        "0.3 touch move 0 220 140\n"
        "0.3 touch down 1 900 100\n"
        "0.5 touch up 0 220 140\n"
        "0.5 touch up 1 900 100\n");
    struct Expect {
        std::vector<TouchPhase> phases;  // by finger order
    };
    // Row n is the frame at n / 10 s. In the third row, one finger moves and another begins at the
    // same moment. The last row is an empty list: the frame after both fingers were lifted.
    const std::vector<Expect> byFrame = {
        {{TouchPhase::Began}},
        {{TouchPhase::Stationary}},
        {{TouchPhase::Moved, TouchPhase::Began}},
        {{TouchPhase::Stationary, TouchPhase::Stationary}},
        {{TouchPhase::Ended, TouchPhase::Ended}},
        {{}},
    };
    for (size_t f = 0; f < byFrame.size(); ++f) {
        frame();
        // Fatal on purpose, because the loop below uses the expected count to index the touches.
        ASSERT_EQ(input.touchCount(), static_cast<int>(byFrame[f].phases.size())) << "frame " << f + 1;
        for (size_t i = 0; i < byFrame[f].phases.size(); ++i)
            EXPECT_EQ(input.getTouch(static_cast<int>(i)).phase, byFrame[f].phases[i]) << "frame " << f + 1 << " touch " << i;
        // The index starts at 0, so 2 is the frame at 0.3 s. The delta is the new position minus
        // the old one: 220 - 200 = 20 and 140 - 150 = -10.
        if (f == 2) {
            const Touch& t = input.getTouch(0);
            EXPECT_EQ(t.fingerId, 0);
            EXPECT_FLOAT_EQ(t.position.x, 220.0f);
            EXPECT_FLOAT_EQ(t.position.y, 140.0f);
            EXPECT_FLOAT_EQ(t.deltaPosition.x, 20.0f);
            EXPECT_FLOAT_EQ(t.deltaPosition.y, -10.0f);
            EXPECT_EQ(input.getTouch(1).fingerId, 1);
        }
        // No move was scripted for this frame, so the delta must fall back to 0 and not repeat the
        // 20 of the frame before.
        if (f == 3) {
            EXPECT_FLOAT_EQ(input.getTouch(0).deltaPosition.x, 0.0f);
        }
    }
}

// Changes are held back per finger: finger 3's lift waits one frame after its touch, while finger
// 4 begins at once. When finger 3 is gone, finger 4 moves to index 0, so an index is not a lasting
// name for a finger; fingerId is.
TEST_F(ScriptTest, TouchDownAndUpInOneFrameBeginsThenEnds) {
    load("0.1 touch down 3 10 20\n0.1 touch up 3 10 20\n0.1 touch down 4 30 40\n");
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.getTouch(1).phase, TouchPhase::Began);
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.getTouch(1).phase, TouchPhase::Stationary);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).fingerId, 4);
}

// Comment lines and blank lines are not events, which leaves a count of 4. The click's name may
// contain spaces and ends before the trailing comment, without the blanks in front of it.
TEST_F(ScriptTest, ClicksScreenAndOrientation) {
    load(
        "# a phone held upright\n"
        "0 screen 720 1280\n"
        "0.1 click btn_Insert Coin   # names run to the end of the line\n"
        "0.2 orientation portrait upside down\n"
        "\n"
        "0.3 orientation landscape right\n");
    frame();
    EXPECT_EQ(input.screenWidth(), 720);
    EXPECT_EQ(input.screenHeight(), 1280);
    EXPECT_EQ(input.deviceOrientation(), DeviceOrientation::Portrait);
    ASSERT_EQ(input.interfaceClicks().size(), 1u);
    EXPECT_EQ(input.interfaceClicks()[0], "btn_Insert Coin");
    frame();
    // A click is reported in one frame only, like a key edge.
    EXPECT_TRUE(input.interfaceClicks().empty());
    EXPECT_EQ(input.deviceOrientation(), DeviceOrientation::PortraitUpsideDown);
    frame();
    EXPECT_EQ(input.deviceOrientation(), DeviceOrientation::LandscapeRight);
    EXPECT_EQ(script.eventCount(), 4u);
}

TEST(ScriptErrors, NameTheFileAndLine) {
    struct Case {
        std::string text;
        std::string expected;  // the whole error
    };
    const std::vector<Case> cases = {
        {"0.1 jump\n", "s.txt:1: unknown verb 'jump'"},
        {"# fine\n\nabc key down a\n", "s.txt:3: expected a time in seconds (0 or more), got 'abc'"},
        {"-1 key down a\n", "s.txt:1: expected a time in seconds (0 or more), got '-1'"},
        {"1 key down a\n0.5 key up a\n", "s.txt:2: time 0.5 is earlier than the event before"},
        {"1\n", "s.txt:1: missing verb after the time"},
        {"1 key down\n", "s.txt:1: expected 'key down|up|tap NAME'"},
        {"1 key press a\n", "s.txt:1: expected down, up or tap after 'key', got 'press'"},
        {"1 key down Left Shift\n", "s.txt:1: unknown key name 'Left Shift'"},
        {"1 key down gamepad a\n", "s.txt:1: unknown key name 'gamepad a'"},
        {"1 button down z\n", "s.txt:1: unknown controller button 'gamepad z'"},
        {"1 axis leftx\n", "s.txt:1: expected 'axis NAME VALUE'"},
        {"1 axis sideways 0.5\n", "s.txt:1: unknown controller axis 'gamepad sideways'"},
        {"1 axis leftx 1.5\n", "s.txt:1: expected an axis value from -1 to 1, got '1.5'"},
        {"1 touch down 0 10\n", "s.txt:1: expected 'touch down|move|up ID X Y'"},
        {"1 touch tap 0 10 10\n", "s.txt:1: expected down, move or up after 'touch', got 'tap'"},
        {"1 touch down -1 10 10\n", "s.txt:1: expected a finger id (0 or more), got '-1'"},
        {"1 touch down 0 ten 10\n", "s.txt:1: expected a position X Y in pixels, got 'ten 10'"},
        {"1 touch down 0 1 1\n2 touch down 0 1 1\n", "s.txt:2: finger 0 is already down"},
        {"1 touch move 2 1 1\n", "s.txt:1: finger 2 is not down"},
        {"1 touch down 2 1 1\n2 touch up 2 1 1\n3 touch up 2 1 1\n", "s.txt:3: finger 2 is not down"},
        {"1 click\n", "s.txt:1: expected 'click OBJECT_NAME'"},
        {"1 screen 0 100\n", "s.txt:1: expected 'screen WIDTH HEIGHT' in whole pixels above 0"},
        {"1 screen 10.5 100\n", "s.txt:1: expected 'screen WIDTH HEIGHT' in whole pixels above 0"},
        {"1 orientation sideways\n", "s.txt:1: unknown orientation 'sideways' (landscape, portrait, ...)"},
        {"1 key down a\r\n2 nothing\r\n", "s.txt:2: unknown verb 'nothing'"},
    };
    // A new script for each case, so that no finger or time left from one text can affect the
    // next.
    for (const Case& c : cases) {
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.parse(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error, c.expected) << c.text;
    }
}

// The documented limits refuse a script at the line that passes them.
TEST(ScriptErrors, LimitsAreRefusedAtTheirLine) {
    std::string manyAtOnce;
    // The <= writes one tap more than the limit allows.
    for (size_t i = 0; i <= ScriptedInput::kMaxEventsPerMoment; ++i) manyAtOnce += "2 key tap a\n";
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"1 touch down 10 1 1\n", "s.txt:1: finger id 10 is past the last finger (0 to 9)"},
        {"1 touch down 99999999999 1 1\n", "s.txt:1: expected a finger id (0 or more), got '99999999999'"},
        {"1 key down a\n1 click " + std::string(1100, 'x') + "\n", "s.txt:2: line longer than 1024 characters"},
        {"1 key down a\n" + manyAtOnce, "s.txt:10002: more than 10000 events at 2 s"},
        {std::string(ScriptedInput::kMaxFileBytes + 1, '#'), "s.txt: the input script is larger than 16 MiB"},
    };
    for (const Case& c : cases) {
        ScriptedInput script;
        std::string error;
        // Only the start of the text is printed on failure, since one of the cases is over 16 MiB
        // long.
        EXPECT_FALSE(script.parse(c.text, "s.txt", error)) << c.text.substr(0, 40);
        EXPECT_EQ(error, c.expected);
    }
    // Up to the limits is fine.
    ScriptedInput script;
    std::string error;
    // Finger 9 is the last one allowed, and the click line has 8 + 1000 = 1008 characters, which
    // is within the 1024.
    EXPECT_TRUE(script.parse("1 touch down 9 1 1\n1 click " + std::string(1000, 'x') + "\n", "s.txt", error)) << error;
}

// A folder or a device is not a script: refused at once, not read as empty or for ever.
TEST(ScriptFile, FoldersAndDevicesAreRefused) {
    for (const std::string& path : {std::string("/dev/zero"), std::filesystem::temp_directory_path().string()}) {
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.load(path, error)) << path;
        EXPECT_EQ(error, path + ": the input script is not a regular file");
    }
}

TEST(ScriptErrors, AFailedLoadKeepsTheScriptBefore) {
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(script.parse("1 key down a\n", "one", error)) << error;
    EXPECT_FALSE(script.parse("1 key down a\n2 hop\n", "two", error));
    // The second text has a good line before its bad one. A count of 1 shows that this line was
    // not added to the old script and that the old script was not emptied.
    EXPECT_EQ(script.eventCount(), 1u);
    EXPECT_FALSE(script.load("/nonexistent/dir/run.script", error));
    EXPECT_EQ(error, "/nonexistent/dir/run.script: cannot open the input script");
}

TEST(ScriptFile, LoadsFromDiskWithThePathInErrors) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pinball_input_script_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "bad.script").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // load() opens the file. The second write below opens the same path again and replaces the
    // content.
    std::ofstream(path) << "0 key down a\n0.5 key up a\n0.7 key hold a\n";
    ScriptedInput script;
    std::string error;
    EXPECT_FALSE(script.load(path, error));
    EXPECT_EQ(error, path + ":3: expected down, up or tap after 'key', got 'hold'");
    std::ofstream(path) << "0 key down a\n0.5 key up a\n";
    EXPECT_TRUE(script.load(path, error)) << error;
    EXPECT_EQ(script.eventCount(), 2u);
    std::filesystem::remove_all(dir);
}

// Through the engine: a behaviour sees the script's key on the frame it is due.
std::vector<std::string>& seen() {
    // Kept outside the behaviour, so the test can read the entries without a pointer to the
    // component. Being static it outlives the test, which is why the test clears it first.
    static std::vector<std::string> s;
    return s;
}

class KeyWatcher : public Behaviour {
    PLATFORM_CLASS(KeyWatcher)
public:
    void onUpdate() override {
        // Each entry starts with the engine's frame number, so the list shows the exact frame as
        // well as the order.
        const std::string frame = std::to_string(time().frameCount);
        if (input().getKeyDown("space")) seen().push_back(frame + " down");
        if (input().getKeyUp("space")) seen().push_back(frame + " up");
        for (const std::string& c : input().interfaceClicks()) seen().push_back(frame + " click " + c);
    }
};

PLATFORM_REGISTER(KeyWatcher) {}

TEST(ScriptInEngine, BehavioursSeeEventsOnTheirFrame) {
    seen().clear();
    Engine engine;
    auto script = std::make_unique<ScriptedInput>();
    std::string error;
    ASSERT_TRUE(script->parse("0.05 key tap space\n0.1 click btn_Pause\n", "run", error)) << error;
    // Taken before the move, because the engine owns the script afterwards. It is valid only while
    // the engine lives and keeps this backend.
    ScriptedInput* raw = script.get();
    engine.input().setBackend(std::move(script));
    engine.world().createObject("watcher")->addComponent<KeyWatcher>();
    engine.runFor(0.2, 0.025f);
    // At 0.025 s a frame, 0.05 s is frame 2 and 0.1 s is frame 4. The tap's release follows its
    // press by one frame, on frame 3.
    EXPECT_EQ(seen(), (std::vector<std::string>{"2 down", "3 up", "4 click btn_Pause"}));
    EXPECT_TRUE(raw->finished());
}

}  // namespace
