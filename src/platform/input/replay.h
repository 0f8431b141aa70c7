// A replay: a recorded run, with what it needs to be played again frame for
// frame — the program that made it, the scene and a hash of its data, the
// seed, the settings as the run found them, and each frame's time with the
// input changes of that frame.
//
// The text extends the scripted-input format: lines `<seconds> <verb> <args>`,
// `#` comments and blank lines. Header lines come first, at time 0:
//
//   0 replay 1                      the format (the first line that is not a comment)
//   0 program pinball 0.1           the program and its version
//   0 scene scenes/table1.json      the scene played: a build-list path or a file
//   0 table 9c1f03a2b4d5e6f7        hash of the scene's data
//   0 seed 1                        the random generator's seed
//   0 setting int Coins 120         the settings as the run found them; keys and
//   0 setting text Name Ann%20Lee   texts %-escaped (%XX for spaces, '#', '%', controls)
//
// then the frames, each a `frame` line with the frame's time in seconds, and
// the changes applied on that very frame (not a frame later, as a script
// would): the script's verbs `key`, `button`, `axis`, `touch`, `click`,
// `screen` and `orientation` (no `tap`: a press and release seen in one frame
// are two lines in it). Finger ids are any whole number from 0.
//
//   0.016667 frame 0.0166666675     a frame begins at 0.016667 s and lasts that long
//   0.016667 key down return
//   ...
//   12.500000 end 750 4200          the last line: the number of frames and the score
//
// The time before each verb is the frame's time since the start, for the eye;
// it never goes backwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/scripted_input.h"

namespace platform {

struct Replay {
    static constexpr int kFormat = 1;
    // Limits; past them the file is refused with its place.
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;
    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr size_t kMaxEventsPerFrame = 10000;
    static constexpr size_t kMaxSettings = 10000;
    static constexpr int kMaxFingersDown = 32;
    static constexpr float kMaxFrameSeconds = 1.0f;
    // At most this many problems are listed; the rest are counted.
    static constexpr size_t kMaxProblems = 50;

    struct Setting {
        std::string key;
        bool isInt = true;
        int number = 0;
        std::string text;
        bool operator==(const Setting&) const = default;
    };
    struct Frame {
        float seconds = 0.0f;
        std::vector<ScriptedInput::Event> events;
    };

    std::string program;    // "pinball 0.1"
    std::string scene;      // "scenes/table1.json", or a scene file's path
    std::string tableHash;  // hex digits
    uint64_t seed = 1;
    std::vector<Setting> settings;
    std::vector<Frame> frames;
    int64_t score = 0;      // the table's score at the end

    // Reads a replay file; false with every problem, one line each
    // ("run.replay:12: unknown verb 'jump'"), in `errors`.
    static bool load(const std::string& path, Replay& out, std::vector<std::string>& errors);
    // The same on text already read; `source` names it in errors.
    static bool parse(std::string_view text, const std::string& source, Replay& out, std::vector<std::string>& errors);

    // ---- writing (the recorder)
    // The header lines (format to settings).
    std::string headerText() const;
    // One `frame` line at `time` for a frame of `seconds`.
    static std::string frameLine(double time, float seconds);
    // One change at `time`.
    static std::string eventLine(double time, const ScriptedInput::Event& e);
    static std::string endLine(double time, uint64_t frames, int64_t score);

    // %XX for spaces, '#', '%' and control bytes, so a key or text is one word.
    static std::string escape(std::string_view text);
    // Back again; false for a broken %XX.
    static bool unescape(std::string_view text, std::string& out);
};

}  // namespace platform
