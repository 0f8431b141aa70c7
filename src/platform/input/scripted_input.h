// Scripted input: a backend that plays a text file of timed input events, for
// headless runs and tests.
//
// Format: one event per line, `<seconds> <verb> <args>`. `#` starts a comment
// (whole line or trailing); blank lines are skipped. <seconds> is unscaled
// time since the start of the run; times never go backwards. An event is
// applied in the first frame whose unscaled time reaches it. Names may contain
// spaces (they run to the end of the line).
//
//   0.5  key down left shift        a key goes down (names as listed in input.h)
//   0.9  key up left shift          ... and up
//   1.0  key tap return             down this frame, up the next
//   1.0  button down a              a controller button ("a" or "gamepad a")
//   1.2  button up gamepad a
//   1.3  button tap start
//   1.5  axis leftx -0.8            a controller axis ("leftx" or "gamepad leftx"), -1..1
//   2.0  touch down 0 200 150       finger 0 touches at x=200, y=150 (pixels from the bottom-left)
//   2.1  touch move 0 220 150       ... moves
//   2.2  touch up 0 220 150         ... lifts
//   3.0  click btn_InsertCoin       an interface click on the object of that name
//   0    screen 720 1280            screen size in pixels
//   0    orientation portrait       landscape | landscape right | portrait | portrait upside down
//                                   | face up | face down | unknown
//
// Touches: a finger shows as Began on its first frame, then Stationary until
// it moves (Moved for that frame) or lifts (Ended for one frame, then gone).
// A finger must be down before it moves or lifts, and cannot go down twice.
// Limits: finger ids 0 to 9, 10000 lines at one time, lines of 1024 characters,
// files of 16 MiB.
// One key, controller button or finger changes at most once per frame: a
// second change due in the same frame waits for the next one, so a press and
// a release are both seen.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/input/input.h"

namespace platform {

class ScriptedInput : public InputBackend {
public:
    // Limits of a script; past them it is refused with its file and line.
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;
    static constexpr size_t kMaxLineBytes = 1024;
    static constexpr size_t kMaxEventsPerMoment = 10000;  // lines with one time
    static constexpr int kMaxFingers = 10;                // finger ids 0 to 9

    // Reads a script file, replacing any loaded before; false with `error`
    // naming the file and line ("path:3: unknown verb 'jump'").
    bool load(const std::string& path, std::string& error);
    // The same on text already read; `source` names it in errors.
    bool parse(std::string_view text, const std::string& source, std::string& error);

    void poll(Input& input, const Time& time) override;

    // Every event has been applied.
    bool finished() const { return next_ == events_.size() && heads_.empty(); }
    // Time of the last event (0 for an empty script).
    double endTime() const { return events_.empty() ? 0.0 : events_.back().time; }
    size_t eventCount() const { return events_.size(); }

    enum class Verb : uint8_t { KeyDown, KeyUp, Axis, TouchDown, TouchMove, TouchUp, Click, Screen, Orientation };
    struct Event {
        double time = 0.0;
        int line = 0;
        Verb verb = Verb::KeyDown;
        std::string name;         // raw key or "gamepad ..." name, axis name, object name
        float value = 0.0f;       // axis value
        int fingerId = 0;
        Vec2 position{0.0f};      // touch position
        int width = 0, height = 0;
        DeviceOrientation orientation = DeviceOrientation::Unknown;
    };
    const std::vector<Event>& events() const { return events_; }

private:
    void apply(Input& input, const Event& e);

    std::vector<Event> events_;
    size_t next_ = 0;             // first event not yet due
    // Due, but waiting for a later frame (the same input already changed): per input,
    // its waiting events in order; and each waiting input by its oldest event.
    std::unordered_map<std::string, std::deque<size_t>> waiting_;
    std::map<size_t, std::string> heads_;
    std::vector<Touch> touches_;  // current fingers, in the order they went down
};

// The pieces of a script line, shared with the replay reader.
namespace script_text {
// Words split at spaces and tabs.
std::vector<std::string> splitWords(std::string_view line);
bool parseDouble(const std::string& text, double& out);  // finite only
bool parseInt(const std::string& text, int& out);
bool orientationFromName(const std::string& name, DeviceOrientation& out);
std::string orientationName(DeviceOrientation o);
// Reads the verb and arguments of a line (`words` after its time) into `out`,
// one event per change ("key tap" makes two). Empty, or what is wrong.
std::string parseVerb(const std::vector<std::string>& words, ScriptedInput::Event e,
                      std::vector<ScriptedInput::Event>& out);
}  // namespace script_text

}  // namespace platform
