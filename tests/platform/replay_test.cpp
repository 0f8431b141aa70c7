// Replays: the text written by the recorder reads back to the same run, a
// frame's press and release both reach the model on that frame, and a broken
// file is refused with every problem at its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_recorder.h"
#include "platform/input/replay.h"
#include "platform/input/replay_input.h"

using namespace platform;

namespace {

// A backend that plays a fixed list of per-frame actions on the model.
class Scripted : public InputBackend {
public:
    using Step = std::function<void(Input&)>;
    explicit Scripted(std::vector<Step> steps) : steps_(std::move(steps)) {}
    // Runs one step per poll, so a step's position in the list is its frame. Once the list is used
    // up, further polls leave the model as it is.
    void poll(Input& input, const Time&) override {
        if (next_ < steps_.size()) steps_[next_++](input);
    }

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
};

// What a frame left in the model, for comparing two runs.
std::string state(const Input& in) {
    std::string s;
    for (const std::string& k : {std::string("left shift"), std::string("return"), std::string("gamepad a")})
        s += k + ":" + std::to_string(in.getKey(k)) + std::to_string(in.getKeyDown(k)) + std::to_string(in.getKeyUp(k)) + " ";
    s += "axis:" + std::to_string(in.controllerAxis("gamepad leftx")) + " ";
    for (const Touch& t : in.touches())
        s += "touch" + std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)) + "@" +
             std::to_string(t.position.x) + "," + std::to_string(t.position.y) + " ";
    for (const std::string& c : in.interfaceClicks()) s += "click:" + c + " ";
    s += "screen:" + std::to_string(in.screenWidth()) + "x" + std::to_string(in.screenHeight()) + " " +
         std::to_string(static_cast<int>(in.deviceOrientation()));
    return s;
}

// Drives the recorder and the player through the same loop, so their states can be compared one by
// one. The state is taken after poll has filled the model and before endFrame closes the frame.
std::vector<std::string> runFrames(Input& input, InputBackend& backend, const std::vector<float>& dts) {
    Time time;
    std::vector<std::string> states;
    for (float dt : dts) {
        time.unscaledDeltaTime = dt;
        time.unscaledTime += dt;
        ++time.frameCount;
        backend.poll(input, time);
        states.push_back(state(input));
        input.endFrame();
    }
    return states;
}

TEST(Replay, WhatTheRecorderSawPlaysBackFrameForFrame) {
    auto touch = [](int id, float x, float y, TouchPhase p) { return Touch{id, Vec2(x, y), Vec2(0.0f), p}; };
    // One step for each of the seven entries in dts; a step added here needs a frame time there as
    // well.
    std::vector<Scripted::Step> steps = {
        [](Input& in) { in.setScreenSize(720, 1280); },
        // A press and its release within one frame, and a tap the other way round.
        [](Input& in) { in.setKey("left shift", true); in.setKey("left shift", false); in.setKey("return", true); },
        [&](Input& in) {
            in.setKey("return", false);
            in.setKey("return", true);
            in.setControllerAxis("gamepad leftx", -0.33f);
            in.setTouches({touch(17, 10.5f, 20.25f, TouchPhase::Began)});
        },
        [&](Input& in) {
            in.setKey("gamepad a", true);
            in.setTouches({touch(17, 30.0f, 20.25f, TouchPhase::Moved)});
            in.addInterfaceClick("btn_Pause");
        },
        [&](Input& in) { in.setTouches({touch(17, 30.0f, 20.25f, TouchPhase::Stationary)}); },
        [&](Input& in) {
            in.setTouches({touch(17, 31.0f, 21.0f, TouchPhase::Ended)});
            in.setDeviceOrientation(DeviceOrientation::LandscapeRight);
        },
        [&](Input& in) { in.setTouches({}); in.setKey("return", false); },
    };
    // Includes a zero-length frame and values such as 1/3 that have no short decimal form. They
    // are compared exactly after parsing, so the text must keep enough digits to restore the same
    // float.
    const std::vector<float> dts = {1.0f / 60, 0.0213f, 0.0171f, 0.1f, 1.0f / 3, 0.0f, 0.016f};

    Replay header;
    header.program = "game 1.2";
    header.scene = "scenes/a table.json";
    header.tableHash = "00ff12";
    header.seed = 99;
    // The spaces, '#', '%' and tab would break up a line if written raw, so this pair also
    // exercises the escaping within a whole replay.
    header.settings = {{"Coins", true, -5, ""}, {"Name #1", false, 0, "Ann  100%\tok"}};
    // The recorder takes ownership of the scripted backend and stands in for it in the loop. The
    // callback supplies the score, which must come back as 4200.
    InputRecorder recorder(std::make_unique<Scripted>(steps), header.headerText(), [] { return int64_t{4200}; });
    Input live;
    const std::vector<std::string> seen = runFrames(live, recorder, dts);

    const std::string text = recorder.replayText();
    Replay replay;
    std::vector<std::string> errors;
    // Stops the test on failure, as the checks below need a parsed replay. The message is
    // evaluated only then, so errors.front() is not called on an empty list.
    ASSERT_TRUE(Replay::parse(text, "run.replay", replay, errors)) << errors.front() << "\n" << text;
    EXPECT_EQ(replay.program, "game 1.2");
    EXPECT_EQ(replay.scene, "scenes/a table.json");
    EXPECT_EQ(replay.tableHash, "00ff12");
    EXPECT_EQ(replay.seed, 99u);
    EXPECT_EQ(replay.settings, header.settings);
    EXPECT_EQ(replay.score, 4200);
    ASSERT_EQ(replay.frames.size(), dts.size());
    for (size_t i = 0; i < dts.size(); ++i) EXPECT_EQ(replay.frames[i].seconds, dts[i]) << "frame " << i;

    auto shared = std::make_shared<Replay>(replay);
    ReplayInput player(shared);
    Input played;
    std::vector<float> replayed;
    // The player is driven with the frame times read from the text, not with dts.
    for (const auto& f : shared->frames) replayed.push_back(f.seconds);
    EXPECT_EQ(runFrames(played, player, replayed), seen);
    EXPECT_TRUE(player.finished());
}

TEST(Replay, ABrokenFileIsRefusedWithEveryProblemAtItsLine) {
    const std::string head = "0 replay 1\n0 program game 1\n0 scene s.json\n0 table ab\n0 seed 1\n";
    struct Case {
        std::string text;
        std::vector<std::string> errors;
    };
    // Problems with a line come first, in line order; those about something missing from the whole
    // file follow without a number. A wrong first line is reported alone. In the touch case finger
    // 3 is still down at the end, and that is not a problem.
    const Case cases[] = {
        {"", {"r: not a replay: no 'replay 1' line"}},
        {"0 replay 2\n", {"r:1: made in replay format 2; this program reads format 1"}},
        {"0 script 1\n", {"r:1: not a replay: expected 'replay 1' first, got 'script'"}},
        {head + "0.1 frame 0.1\n0.1 key down shift\n0.2 frame 2\n0.15 frame 0.1\n0.3 jump\n0.3 end 3 0\n",
         {"r:7: unknown key name 'shift'", "r:8: expected 'frame SECONDS', from 0 to 1",
          "r:9: time 0.15 is earlier than the line before", "r:10: unknown verb 'jump'"}},
        {head + "0 key down a\n0.1 frame 0.1\n0.1 key tap a\n0.1 end 1 0\n",
         {"r:6: 'key' comes before the first frame", "r:8: no 'tap' in a replay: a frame's down and up are two lines"}},
        {head + "0.1 frame 0.1\n0.1 touch move 3 1 1\n0.1 touch down 3 1 1\n0.1 touch down 3 1 1\n0.1 end 1 0\n",
         {"r:7: finger 3 is not down", "r:9: finger 3 is already down"}},
        {head + "0.1 frame 0.1\n0 seed 2\n0.1 end 2 0\n0.2 frame 0.1\n",
         {"r:7: 'seed' belongs before the first frame", "r:8: 'end' counts 2 frames, the replay has 1",
          "r:9: nothing may follow the 'end' line"}},
        {"0 replay 1\n0 program game\n0 setting int A 1\n0 setting int A 2\n0 setting text B %zz\n0.1 frame 0.1\n",
         {"r:2: expected 'program NAME VERSION'", "r:4: the setting 'A' is given twice",
          "r:5: the text '%zz' is badly escaped", "r: the 'scene' line is missing", "r: the 'table' line is missing",
          "r: the 'seed' line is missing", "r: the replay stops before its 'end' line (cut short?)"}},
        {head + std::string(Replay::kMaxLineBytes + 1, 'x') + "\n0 end 0 0\n",
         {"r:6: line longer than 4096 characters"}},
    };
    for (const Case& c : cases) {
        Replay r;
        // Differs from the seed 1 in head, so a parser that wrote into r before finding a problem
        // would be caught.
        r.seed = 7;
        std::vector<std::string> errors;
        EXPECT_FALSE(Replay::parse(c.text, "r", r, errors)) << c.text;
        EXPECT_EQ(errors, c.errors) << c.text;
        EXPECT_EQ(r.seed, 7u) << "a refused file changes nothing";
    }
}

// The 200 unknown verbs plus the missing program, scene, table, seed and end lines make 205
// problems. Fifty are kept and one closing line counts the other 155.
TEST(Replay, LimitsHoldAgainstHugeFiles) {
    std::string many = "0 replay 1\n";
    for (int i = 0; i < 200; ++i) many += "0 jump\n";
    Replay r;
    std::vector<std::string> errors;
    EXPECT_FALSE(Replay::parse(many, "r", r, errors));
    ASSERT_EQ(errors.size(), Replay::kMaxProblems + 1);
    EXPECT_EQ(errors.back(), "r: ... and 155 more problems");

    // One byte over the limit. The list still holds the problems from above, so the exact
    // comparison also shows that parse starts it afresh.
    const std::string big(Replay::kMaxFileBytes + 1, '#');
    EXPECT_FALSE(Replay::parse(big, "r", r, errors));
    EXPECT_EQ(errors, std::vector<std::string>{"r: the replay is larger than 64 MiB"});

    // This device never reaches an end of file, so load has to give up by itself, with one problem
    // that names the path.
    EXPECT_FALSE(Replay::load("/dev/zero", r, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/dev/zero"), std::string::npos) << errors[0];
}

TEST(Replay, EscapedTextComesBackWhole) {
    for (const std::string text : {"plain", "two  spaces", "#hash", "100%", "tab\there", "new\nline", ""}) {
        const std::string e = Replay::escape(text);
        // Escaped text must stay a single word on its line, so no separator or '#' may survive in
        // it.
        EXPECT_EQ(e.find_first_of(" #\t\n"), std::string::npos) << e;
        std::string back;
        EXPECT_TRUE(Replay::unescape(e, back));
        EXPECT_EQ(back, text);
    }
    std::string out;
    // A '%' needs two hexadecimal digits after it: these have none, one, a letter outside the
    // range, and one at the end of a longer text.
    for (const char* broken : {"%", "%4", "%G1", "a%2"}) EXPECT_FALSE(Replay::unescape(broken, out)) << broken;
}

}  // namespace
