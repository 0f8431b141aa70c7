/*
 * Turns lines of timed text into input events and plays them to Input as the run's time reaches
 * them. Parsing checks the whole text into a local list and replaces the loaded script only if no
 * line fails. Each poll ages the current fingers, applies one waiting change per key, button or
 * finger, then takes newly due events, and finally hands over the touches. A change whose input
 * has already changed in that frame is parked by event index in waiting_ and heads_. The
 * script_text helpers hold no state, so another reader can share them.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>
#include <unordered_set>

namespace platform {

namespace {

// Events due up to this much after a frame's time still count as reached, so
// that "1.0" is due on the frame whose summed float steps land a hair short.
constexpr double kTimeSlack = 1e-9;

}  // namespace

// A carriage return counts as a blank, so lines ending in CRLF split like plain ones. A blank line
// gives no words.
std::vector<std::string> script_text::splitWords(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        // Trailing blanks leave j equal to i at the end of the line; the test keeps an empty last
        // word out.
        if (j > i) words.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

namespace {

// Joins the words in [from, to) with single spaces, so a name typed with wider gaps still matches:
// "left   shift" becomes "left shift". An empty range gives an empty string.
std::string joinWords(const std::vector<std::string>& w, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to && i < w.size(); ++i) {
        if (!s.empty()) s += ' ';
        s += w[i];
    }
    return s;
}

}  // namespace

// The number must fill the whole word, so "1.5s" fails, as does a leading '+'. from_chars accepts
// "inf" and "nan", hence the finite test. out may be written even when the result is false.
bool script_text::parseDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// "3.0" and "12px" fail because characters are left over, and a value too big for int fails with a
// range error instead of wrapping.
bool script_text::parseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

namespace {

// "a" and "gamepad a" both become "gamepad a", so the name checks and the once-per-frame rule see
// one spelling.
std::string withControllerPrefix(const std::string& name) {
    return name.starts_with("gamepad ") ? name : "gamepad " + name;
}

// The input an event changes, for the once-per-frame rule; empty for none.
std::string identity(const ScriptedInput::Event& e) {
    using V = ScriptedInput::Verb;
    // Down and up share an id, so a release queues behind its own press. Controller buttons use
    // the key verbs and differ by their "gamepad " name. The "k:" and "t:" prefixes keep names and
    // finger ids apart.
    switch (e.verb) {
        case V::KeyDown:
        case V::KeyUp: return "k:" + e.name;
        case V::TouchDown:
        case V::TouchMove:
        case V::TouchUp: return "t:" + std::to_string(e.fingerId);
        default: return {};
    }
}

// Two spellings may share a value for reading; names are compared whole, so "portrait" does not
// catch "portrait upside down".
constexpr std::pair<const char*, DeviceOrientation> kOrientationNames[] = {
    {"landscape", DeviceOrientation::LandscapeLeft},
    {"landscape left", DeviceOrientation::LandscapeLeft},
    {"landscape right", DeviceOrientation::LandscapeRight},
    {"portrait", DeviceOrientation::Portrait},
    {"portrait upside down", DeviceOrientation::PortraitUpsideDown},
    {"face up", DeviceOrientation::FaceUp},
    {"face down", DeviceOrientation::FaceDown},
    {"unknown", DeviceOrientation::Unknown},
};

}  // namespace

// Leaves out untouched when the name is not in the table.
bool script_text::orientationFromName(const std::string& name, DeviceOrientation& out) {
    for (const auto& [n, o] : kOrientationNames)
        if (name == n) {
            out = o;
            return true;
        }
    return false;
}

// The landscape case is settled before the table, so its written name does not depend on row
// order. Names returned here are read back by orientationFromName.
std::string script_text::orientationName(DeviceOrientation o) {
    if (o == DeviceOrientation::LandscapeLeft) return "landscape";
    for (const auto& [n, value] : kOrientationNames)
        if (value == o) return n;
    return "unknown";
}

// e arrives with its time and line already set, and each event pushed is a copy that keeps them.
// Checks come before the pushes, so a returned message means out is unchanged. w still includes
// the time as w[0], which is not examined here.
std::string script_text::parseVerb(const std::vector<std::string>& w, ScriptedInput::Event e,
                                   std::vector<ScriptedInput::Event>& out) {
    using Verb = ScriptedInput::Verb;
    if (w.size() < 2) return "missing verb after the time";
    const std::string& verb = w[1];
    if (verb == "key" || verb == "button") {
        if (w.size() < 4) return "expected '" + verb + " down|up|tap NAME'";
        const std::string& action = w[2];
        if (action != "down" && action != "up" && action != "tap")
            return "expected down, up or tap after '" + verb + "', got '" + action + "'";
        // Names run to the end of the line: in "0.5 key down left shift" the words from index 3
        // join to "left shift".
        std::string name = joinWords(w, 3, w.size());
        if (verb == "key") {
            if (!isKeyName(name)) return "unknown key name '" + name + "'";
        } else {
            name = withControllerPrefix(name);
            if (!isControllerButtonName(name)) return "unknown controller button '" + name + "'";
        }
        e.name = name;
        // A tap falls on the KeyDown side here and gets its KeyUp as a second event with the same
        // time and line.
        e.verb = action == "up" ? Verb::KeyUp : Verb::KeyDown;
        out.push_back(e);
        if (action == "tap") {  // the release waits a frame (one change per frame)
            e.verb = Verb::KeyUp;
            out.push_back(e);
        }
    } else if (verb == "axis") {
        if (w.size() < 4) return "expected 'axis NAME VALUE'";
        e.verb = Verb::Axis;
        // The last word is the value and those between are the name: "1.5 axis leftx -0.8" gives
        // "gamepad leftx" and -0.8.
        e.name = withControllerPrefix(joinWords(w, 2, w.size() - 1));
        if (!isControllerAxisName(e.name)) return "unknown controller axis '" + e.name + "'";
        double v = 0.0;
        if (!parseDouble(w.back(), v) || v < -1.0 || v > 1.0)
            return "expected an axis value from -1 to 1, got '" + w.back() + "'";
        e.value = static_cast<float>(v);
        out.push_back(e);
    } else if (verb == "touch") {
        if (w.size() != 6) return "expected 'touch down|move|up ID X Y'";
        const std::string& action = w[2];
        if (action == "down") e.verb = Verb::TouchDown;
        else if (action == "move") e.verb = Verb::TouchMove;
        else if (action == "up") e.verb = Verb::TouchUp;
        else return "expected down, move or up after 'touch', got '" + action + "'";
        // Only the lower bound is checked here; ScriptedInput::parse applies its own upper limit,
        // since replays allow larger ids.
        if (!parseInt(w[3], e.fingerId) || e.fingerId < 0)
            return "expected a finger id (0 or more), got '" + w[3] + "'";
        double x = 0.0, y = 0.0;
        if (!parseDouble(w[4], x) || !parseDouble(w[5], y))
            return "expected a position X Y in pixels, got '" + w[4] + " " + w[5] + "'";
        e.position = Vec2(static_cast<float>(x), static_cast<float>(y));
        out.push_back(e);
    } else if (verb == "click") {
        if (w.size() < 3) return "expected 'click OBJECT_NAME'";
        e.verb = Verb::Click;
        e.name = joinWords(w, 2, w.size());
        out.push_back(e);
    } else if (verb == "screen") {
        // The word count is tested first because the later conditions index w[2] and w[3].
        if (w.size() != 4 || !parseInt(w[2], e.width) || !parseInt(w[3], e.height) || e.width <= 0 ||
            e.height <= 0)
            return "expected 'screen WIDTH HEIGHT' in whole pixels above 0";
        e.verb = Verb::Screen;
        out.push_back(e);
    } else if (verb == "orientation") {
        const std::string name = joinWords(w, 2, w.size());
        // With no argument the name is empty, matches no row and is refused like an unknown one.
        if (!orientationFromName(name, e.orientation))
            return "unknown orientation '" + name + "' (landscape, portrait, ...)";
        e.verb = Verb::Orientation;
        out.push_back(e);
    } else {
        return "unknown verb '" + verb + "'";
    }
    return {};
}

bool ScriptedInput::load(const std::string& path, std::string& error) {
    // A folder or a device is no script: one would read as empty, the other for ever.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A missing path or a failed status query passes this test and is left to the open below,
    // which reports it.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = path + ": the input script is not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the input script";
        return false;
    }
    // One byte more than the limit is enough for parse to see that a file is too large, without
    // reading the rest of it.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A shorter file ends the read early, so gcount gives the real length and the zero padding is
    // cut off.
    text.resize(static_cast<size_t>(in.gcount()));
    return parse(text, path, error);
}

// Works on locals until the end, so a refused text leaves the loaded script and its playing
// position as they were.
bool ScriptedInput::parse(std::string_view text, const std::string& source, std::string& error) {
    if (text.size() > kMaxFileBytes) {
        error = source + ": the input script is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
        return false;
    }
    std::vector<Event> events;
    std::set<int> fingersDown;  // fingers down at this point of the file
    double lastTime = 0.0;
    size_t atThisMoment = 0;  // lines so far at lastTime
    int lineNo = 0;
    size_t pos = 0;
    // The test is <= so that a last line without a newline and an empty text both end cleanly: pos
    // becomes size + 1 after the final line. An empty text is a valid script with no events.
    while (pos <= text.size()) {
        const size_t eol = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        // Measured before the comment is cut, so comment text counts towards the limit.
        if (line.size() > kMaxLineBytes) {
            error = source + ":" + std::to_string(lineNo) + ": line longer than " + std::to_string(kMaxLineBytes) +
                    " characters";
            return false;
        }
        // The cut is made at the first '#' anywhere, so a name in a script cannot contain one.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string> w = script_text::splitWords(line);
        if (w.empty()) continue;

        auto fail = [&](const std::string& message) {
            error = source + ":" + std::to_string(lineNo) + ": " + message;
            return false;
        };
        Event e;
        e.line = lineNo;
        if (!script_text::parseDouble(w[0], e.time) || e.time < 0.0)
            return fail("expected a time in seconds (0 or more), got '" + w[0] + "'");
        // poll stops at the first event not yet due and endTime reads the last one; both rely on
        // times in ascending order.
        if (e.time < lastTime) return fail("time " + w[0] + " is earlier than the event before");
        // Counts lines, not events, so a tap adds one. Starting from 0 at time 0, a first line at
        // time 0 counts as 1.
        atThisMoment = e.time == lastTime ? atThisMoment + 1 : 1;
        if (atThisMoment > kMaxEventsPerMoment)
            return fail("more than " + std::to_string(kMaxEventsPerMoment) + " events at " + w[0] + " s");
        lastTime = e.time;
        if (w.size() < 2) return fail("missing verb after the time");
        // Marks where this line's events begin, so the finger checks look at those alone.
        const size_t first = events.size();
        if (std::string message = script_text::parseVerb(w, e, events); !message.empty()) return fail(message);
        // Fingers: within the script's range, down before they move or lift, never down twice.
        for (size_t i = first; i < events.size(); ++i) {
            const Event& t = events[i];
            if (t.verb != Verb::TouchDown && t.verb != Verb::TouchMove && t.verb != Verb::TouchUp) continue;
            if (t.fingerId >= kMaxFingers)
                return fail("finger id " + w[3] + " is past the last finger (0 to " + std::to_string(kMaxFingers - 1) +
                            ")");
            // The set follows file order, not frames, so a lift and a new touch of the same finger
            // at one time are accepted.
            const bool isDown = fingersDown.count(t.fingerId) > 0;
            if (t.verb == Verb::TouchDown) {
                if (isDown) return fail("finger " + w[3] + " is already down");
                fingersDown.insert(t.fingerId);
            } else {
                if (!isDown) return fail("finger " + w[3] + " is not down");
                if (t.verb == Verb::TouchUp) fingersDown.erase(t.fingerId);
            }
        }
    }
    // The queues hold indexes into events_, so they must be emptied together with the swap, and
    // playing restarts from the first event.
    events_ = std::move(events);
    next_ = 0;
    waiting_.clear();
    heads_.clear();
    touches_.clear();
    return true;
}

// Touch verbs change only touches_; Input sees them when poll hands the list over.
void ScriptedInput::apply(Input& input, const Event& e) {
    auto finger = [&](int id) {
        return std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
    };
    switch (e.verb) {
        case Verb::KeyDown: input.setKey(e.name, true); break;
        case Verb::KeyUp: input.setKey(e.name, false); break;
        case Verb::Axis: input.setControllerAxis(e.name, e.value); break;
        case Verb::TouchDown:
            if (finger(e.fingerId) == touches_.end())
                touches_.push_back(Touch{e.fingerId, e.position, Vec2(0.0f), TouchPhase::Began});
            break;
        case Verb::TouchMove:
        case Verb::TouchUp:
            if (auto it = finger(e.fingerId); it != touches_.end()) {
                // Plain assignment is enough, as poll lets a finger change once per frame: from
                // (200, 150) to (220, 150) the delta is (20, 0).
                it->deltaPosition = e.position - it->position;
                it->position = e.position;
                it->phase = e.verb == Verb::TouchUp ? TouchPhase::Ended : TouchPhase::Moved;
            }
            break;
        case Verb::Click: input.addInterfaceClick(e.name); break;
        case Verb::Screen: input.setScreenSize(e.width, e.height); break;
        case Verb::Orientation: input.setDeviceOrientation(e.orientation); break;
    }
}

void ScriptedInput::poll(Input& input, const Time& time) {
    // Last frame's lifted fingers are gone; the rest hold still until told otherwise.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.0f);
    }

    // Each input that has changes waiting takes its oldest one now, in file order.
    // Only the heads are touched, so a long wait costs nothing per frame.
    std::unordered_set<std::string> changed;
    // The heads are moved out first because the loop puts each input's next change into heads_;
    // walking the live map could apply that one in the same frame too.
    std::vector<std::pair<size_t, std::string>> heads(std::make_move_iterator(heads_.begin()),
                                                      std::make_move_iterator(heads_.end()));
    heads_.clear();
    for (auto& [index, id] : heads) {
        // An id is in waiting_ exactly when it has one entry in heads_, keyed by the front of its
        // queue, so this lookup succeeds. Keep both in step.
        auto it = waiting_.find(id);
        apply(input, events_[index]);
        it->second.pop_front();
        if (it->second.empty()) waiting_.erase(it);
        else heads_.emplace(it->second.front(), id);
        // Moved last, since the lookups above still need id. Marking it makes newly due changes of
        // this input wait.
        changed.insert(std::move(id));
    }

    // Newly due events: an input that changed this frame, or has changes waiting, queues behind them.
    while (next_ < events_.size() && events_[next_].time <= time.playedTime + kTimeSlack) {
        const size_t index = next_++;
        const Event& e = events_[index];
        std::string id = identity(e);
        // Axis, click, screen and orientation events have no id and apply at once, even while
        // earlier key changes wait.
        if (id.empty()) {
            apply(input, e);
            continue;
        }
        // Two taps of one key at 1.0 show down, up, down, up over four frames: the first event
        // applies, the other three queue and leave one per poll.
        if (auto it = waiting_.find(id); it != waiting_.end()) {
            it->second.push_back(index);
        } else if (changed.count(id)) {
            // heads_ takes a copy of id before the next line moves it away.
            heads_.emplace(index, id);
            waiting_[std::move(id)].push_back(index);
        } else {
            apply(input, e);
            changed.insert(std::move(id));
        }
    }
    // Sent even when no event was due, because the phases and deltas were reset above.
    input.setTouches(touches_);
}

}  // namespace platform
