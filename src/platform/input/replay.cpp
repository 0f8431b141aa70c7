/*
 * Writes and reads the text form of a replay. The line functions and headerText() produce what
 * InputRecorder strings together; parse() hands the text to a ReplayReader, which splits it into
 * lines, checks each against the state built up so far and fills a scratch Replay. Problems are
 * collected instead of stopping at the first, except for a wrong format line, and the caller's
 * Replay is replaced only when there are none. Writer and reader share the same limits and the
 * same escaping, so a change to one side needs the matching change on the other.
 */
#include "platform/input/replay.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <set>

#include "platform/asset_store.h"

namespace platform {

namespace {

using Verb = ScriptedInput::Verb;

// Six decimals, so 1/60 becomes 0.016667. Rounding can make two times equal but cannot reverse
// them, and the reader accepts equal times.
std::string formatTime(double t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", t);
    return buf;
}

// Nine significant digits are enough to tell any two floats apart: 0.1f is written as 0.100000001.
std::string formatFloat(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));  // a float read back exactly
    return buf;
}

// The whole word must be the number: "12x" stops at the x and fails, and so does a value too large
// for T. Leading spaces and a plus sign are refused too. After a failure `out` may already hold
// the part that was read.
template <class T>
bool parseWhole(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// from_chars also accepts "inf" and "nan", which the final check turns away.
bool parseFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// Takes 1 to 64 digits; upper-case letters are refused, so a hash has a single spelling.
bool isHexDigits(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Walks the lines, keeping every problem with its line.
class ReplayReader {
public:
    // Only references are kept, so the source name, the replay and the error list must outlive the
    // reader.
    ReplayReader(const std::string& source, Replay& out, std::vector<std::string>& errors)
        : source_(source), out_(out), errors_(errors) {}

    void read(std::string_view text) {
        int lineNo = 0;
        size_t pos = 0;
        // The bound includes text.size(), so empty text and text ending in a newline give one last
        // empty line, which is skipped as having no words.
        while (pos <= text.size()) {
            const size_t eol = std::min(text.find('\n', pos), text.size());
            std::string_view line = text.substr(pos, eol - pos);
            pos = eol + 1;
            line_ = ++lineNo;
            // The length is measured before the comment is cut off, so a long comment counts too.
            if (line.size() > Replay::kMaxLineBytes) {
                problem("line longer than " + std::to_string(Replay::kMaxLineBytes) + " characters");
                continue;
            }
            if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
            const std::vector<std::string> w = script_text::splitWords(line);
            if (w.empty()) continue;
            readLine(w);
            // After a wrong format line the checks for missing lines are skipped as well, leaving
            // that problem as the final one from read().
            if (stop_) return;
        }
        // What the whole file lacks has no line of its own.
        line_ = 0;
        if (!sawFormat_) return problem("not a replay: no 'replay " + std::to_string(Replay::kFormat) + "' line");
        for (const auto& [seen, name] : {std::pair{sawProgram_, "program"}, std::pair{sawScene_, "scene"},
                                        std::pair{sawTable_, "table"}, std::pair{sawSeed_, "seed"}})
            if (!seen) problem(std::string("the '") + name + "' line is missing");
        if (!sawEnd_) problem("the replay stops before its 'end' line (cut short?)");
    }

    // Call after read(). The summary goes in directly, past the limit in problem(), so the list
    // can be one entry longer than kMaxProblems.
    void finish() {
        if (overflow_ > 0) errors_.push_back(source_ + ": ... and " + std::to_string(overflow_) + " more problems");
    }

private:
    void problem(const std::string& message) {
        if (errors_.size() >= Replay::kMaxProblems) {
            ++overflow_;
            return;
        }
        errors_.push_back(source_ + (line_ > 0 ? ":" + std::to_string(line_) : std::string()) + ": " + message);
    }

    void readLine(const std::vector<std::string>& w) {
        double time = 0.0;
        if (!script_text::parseDouble(w[0], time) || time < 0.0)
            return problem("expected a time in seconds (0 or more), got '" + w[0] + "'");
        if (w.size() < 2) return problem("missing verb after the time");
        const std::string& verb = w[1];
        // stop_ is set first and cleared only once the format matches, so each early return in
        // between ends the reading.
        if (!sawFormat_) {
            // Anything but this format is not read on: its lines would mean something else.
            stop_ = true;
            if (verb != "replay") return problem("not a replay: expected 'replay " + std::to_string(Replay::kFormat) +
                                                 "' first, got '" + verb + "'");
            int format = 0;
            if (w.size() != 3 || !parseWhole(w[2], format))
                return problem("expected 'replay FORMAT', a whole number");
            if (format != Replay::kFormat)
                return problem("made in replay format " + w[2] + "; this program reads format " +
                               std::to_string(Replay::kFormat));
            stop_ = false;
            sawFormat_ = true;
            return;
        }
        // A second "replay" counts as a header line so that readHeader can name it. Header lines
        // stay out of the order check, having their own rule of time 0.
        const bool header = verb == "program" || verb == "scene" || verb == "table" || verb == "seed" ||
                            verb == "setting" || verb == "replay";
        if (!header) {
            if (time < lastTime_) problem("time " + w[0] + " is earlier than the line before");
            // Keeping the maximum means a step back does not lower the bar: with times 1, 5, 3, 4
            // both the 3 and the 4 are reported.
            lastTime_ = std::max(lastTime_, time);
        }
        if (sawEnd_) return problem("nothing may follow the 'end' line");
        if (verb == "frame") return readFrame(w);
        if (verb == "end") return readEnd(w);
        if (header) {
            if (!out_.frames.empty()) return problem("'" + verb + "' belongs before the first frame");
            // No return here: the line is still read, so it is not reported as missing as well.
            if (time != 0.0) problem("'" + verb + "' comes at time 0");
            return readHeader(w);
        }
        // readEvent attaches to the last frame, so this check is what keeps its frames.back()
        // valid.
        if (out_.frames.empty()) return problem("'" + verb + "' comes before the first frame");
        readEvent(w);
    }

    void readHeader(const std::vector<std::string>& w) {
        const std::string& verb = w[1];
        // The line counts as seen even if the rest of it turns out wrong, which avoids a second
        // message saying that it is missing.
        auto once = [&](bool& seen) {
            if (seen) problem("a second '" + verb + "' line");
            seen = true;
        };
        if (verb == "replay") return problem("a second 'replay' line");
        if (verb == "program") {
            once(sawProgram_);
            if (w.size() != 4) return problem("expected 'program NAME VERSION'");
            // The two words are joined by one space, the form headerText() writes back, so
            // `program` has to be exactly a name and a version without spaces inside either.
            out_.program = w[2] + " " + w[3];
        } else if (verb == "scene") {
            once(sawScene_);
            if (w.size() != 3) return problem("expected 'scene PATH' (%-escaped)");
            if (!Replay::unescape(w[2], out_.scene) || out_.scene.empty())
                return problem("the scene path '" + w[2] + "' is empty or badly escaped");
        } else if (verb == "table") {
            once(sawTable_);
            if (w.size() != 3 || !isHexDigits(w[2])) return problem("expected 'table HASH' in lower-case hex digits");
            out_.tableHash = w[2];
        } else if (verb == "seed") {
            once(sawSeed_);
            if (w.size() != 3 || !parseWhole(w[2], out_.seed)) return problem("expected 'seed N', a whole number");
        } else {  // setting
            if (out_.settings.size() >= Replay::kMaxSettings)
                return problem("more than " + std::to_string(Replay::kMaxSettings) + " settings");
            Replay::Setting s;
            if (w.size() != 5 || (w[2] != "int" && w[2] != "text"))
                return problem("expected 'setting int KEY NUMBER' or 'setting text KEY TEXT'");
            if (!Replay::unescape(w[3], s.key) || s.key.empty())
                return problem("the setting key '" + w[3] + "' is empty or badly escaped");
            // Keys are compared after unescaping, so "a" and "%61" are the same key.
            if (!keys_.insert(s.key).second) return problem("the setting '" + w[3] + "' is given twice");
            s.isInt = w[2] == "int";
            if (s.isInt ? !parseWhole(w[4], s.number) : !Replay::unescape(w[4], s.text))
                return problem(s.isInt ? "expected a whole number within int, got '" + w[4] + "'"
                                       : "the text '" + w[4] + "' is badly escaped");
            out_.settings.push_back(std::move(s));
        }
    }

    // Both ends of the range are allowed. Since a bad frame is still stored, the count stays right
    // and the 'end' line does not raise a false mismatch.
    void readFrame(const std::vector<std::string>& w) {
        Replay::Frame f;
        if (w.size() != 3 || !parseFloat(w[2], f.seconds) || f.seconds < 0.0f || f.seconds > Replay::kMaxFrameSeconds)
            problem("expected 'frame SECONDS', from 0 to " + formatFloat(Replay::kMaxFrameSeconds));
        out_.frames.push_back(std::move(f));  // kept even when wrong, so later lines have their frame
    }

    // Marked as seen before its words are checked, so a malformed end line is not also reported as
    // a replay cut short. The count reveals lost lines: "end 120 0" after 119 frame lines is a
    // problem.
    void readEnd(const std::vector<std::string>& w) {
        sawEnd_ = true;
        uint64_t frames = 0;
        if (w.size() != 4 || !parseWhole(w[2], frames) || !parseWhole(w[3], out_.score))
            return problem("expected 'end FRAMES SCORE' in whole numbers");
        if (frames != out_.frames.size())
            problem("'end' counts " + w[2] + " frames, the replay has " + std::to_string(out_.frames.size()));
    }

    // Reads one change into the current frame, using the same verb parser as the input scripts and
    // adding the rules that only a replay has.
    void readEvent(const std::vector<std::string>& w) {
        Replay::Frame& frame = out_.frames.back();
        if (frame.events.size() >= Replay::kMaxEventsPerFrame)
            return problem("more than " + std::to_string(Replay::kMaxEventsPerFrame) + " changes in one frame");
        if (w[1] == "key" || w[1] == "button") {
            if (w.size() >= 3 && w[2] == "tap") return problem("no 'tap' in a replay: a frame's down and up are two lines");
        }
        ScriptedInput::Event e;
        e.line = line_;
        std::vector<ScriptedInput::Event> events;
        if (std::string message = script_text::parseVerb(w, e, events); !message.empty()) return problem(message);
        // Touches must make sense in sequence: down only for a finger that is up, move and up only
        // for one that is down. An up frees the id at once, so up and then down of finger 1 within
        // a frame is valid.
        for (const ScriptedInput::Event& ev : events) {
            if (ev.verb == Verb::TouchDown || ev.verb == Verb::TouchMove || ev.verb == Verb::TouchUp) {
                const bool isDown = fingersDown_.count(ev.fingerId) > 0;
                if (ev.verb == Verb::TouchDown) {
                    if (isDown) return problem("finger " + w[3] + " is already down");
                    if (fingersDown_.size() >= static_cast<size_t>(Replay::kMaxFingersDown))
                        return problem("more than " + std::to_string(Replay::kMaxFingersDown) + " fingers down");
                    fingersDown_.insert(ev.fingerId);
                } else {
                    if (!isDown) return problem("finger " + w[3] + " is not down");
                    if (ev.verb == Verb::TouchUp) fingersDown_.erase(ev.fingerId);
                }
            }
            frame.events.push_back(ev);
        }
    }

    const std::string& source_;
    Replay& out_;
    std::vector<std::string>& errors_;
    // The line being read, from 1; 0 stands for the file as a whole.
    int line_ = 0;
    size_t overflow_ = 0;
    double lastTime_ = 0.0;
    bool stop_ = false;
    bool sawFormat_ = false, sawProgram_ = false, sawScene_ = false, sawTable_ = false, sawSeed_ = false,
         sawEnd_ = false;
    std::set<std::string> keys_;
    // Carried from frame to frame, since a touch may span many. Fingers still down at the end are
    // no problem.
    std::set<int> fingersDown_;
};

}  // namespace

// Whether reading or parsing fails, `errors` says why and `out` keeps its old contents.
bool Replay::load(const std::string& path, Replay& out, std::vector<std::string>& errors) {
    errors.clear();
    std::string text, error;
    // One way in for outside files: a regular file within the size limit, never a folder or a device.
    if (!readAssetFile(path, text, error)) {
        errors.push_back(path + ": " + error);
        return false;
    }
    return parse(text, path, out, errors);
}

bool Replay::parse(std::string_view text, const std::string& source, Replay& out, std::vector<std::string>& errors) {
    errors.clear();
    // Checked here as well because text can come in without load(). The shift by 20 turns bytes
    // into MiB for the message.
    if (text.size() > kMaxFileBytes) {
        errors.push_back(source + ": the replay is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
        return false;
    }
    // The reader fills a scratch replay, so a half-read one with bad lines never reaches the
    // caller.
    Replay replay;
    ReplayReader reader(source, replay, errors);
    reader.read(text);
    reader.finish();
    if (!errors.empty()) return false;
    out = std::move(replay);
    return true;
}

// Makes any text a single word of a line: "a b#" becomes "a%20b%23". Spaces and control bytes
// would split the word or the line, '#' would start a comment, and '%' must be escaped for
// unescape() to be unambiguous.
std::string Replay::escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Without the cast, bytes of 0x80 and up would be negative where char is signed, and so
        // fall under the 0x20 test.
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7f || c == '#' || c == '%') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", b);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

// Undoes escape(), taking hex digits of either case. On failure `out` holds what was decoded up to
// the bad escape.
bool Replay::unescape(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        unsigned value = 0;
        // Two more characters must follow the '%': "%2" has size 2, and 0 + 2 reaches it, so it
        // fails.
        if (i + 2 >= text.size()) return false;
        const auto r = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        // Both digits must be used up; "%2g" stops at the g and is refused.
        if (r.ec != std::errc() || r.ptr != text.data() + i + 3) return false;
        out += static_cast<char>(value);
        i += 2;
    }
    return true;
}

// The format line has to come before all others and every line carries time 0, as readLine
// demands. Program and table hash are written unescaped, so they must already be in the form
// readHeader accepts.
std::string Replay::headerText() const {
    std::string s = "# A recorded game; play it with --replay FILE.\n";
    s += "0 replay " + std::to_string(kFormat) + "\n";
    s += "0 program " + program + "\n";
    s += "0 scene " + escape(scene) + "\n";
    s += "0 table " + tableHash + "\n";
    s += "0 seed " + std::to_string(seed) + "\n";
    for (const Setting& st : settings)
        s += "0 setting " + std::string(st.isInt ? "int " : "text ") + escape(st.key) + " " +
             (st.isInt ? std::to_string(st.number) : escape(st.text)) + "\n";
    return s;
}

// The seconds are written to full float precision because the reader stores them in the frame; the
// rounded time serves only its order check.
std::string Replay::frameLine(double time, float seconds) {
    return formatTime(time) + " frame " + formatFloat(seconds) + "\n";
}

// Writes one event as a line. "gamepad " is 8 characters long, so "gamepad a" becomes "button down
// a" while "space" becomes "key down space". An axis name is cut without a check and must carry
// that prefix. A click name goes out as it stands, so the caller has to keep out what a line
// cannot hold, as InputRecorder::poll does.
std::string Replay::eventLine(double time, const ScriptedInput::Event& e) {
    const std::string t = formatTime(time) + " ";
    auto button = [&](const char* action) {
        return e.name.starts_with("gamepad ") ? t + "button " + action + " " + e.name.substr(8) + "\n"
                                              : t + "key " + action + " " + e.name + "\n";
    };
    auto touch = [&](const char* action) {
        return t + "touch " + action + " " + std::to_string(e.fingerId) + " " + formatFloat(e.position.x) + " " +
               formatFloat(e.position.y) + "\n";
    };
    switch (e.verb) {
        case Verb::KeyDown: return button("down");
        case Verb::KeyUp: return button("up");
        case Verb::Axis: return t + "axis " + e.name.substr(8) + " " + formatFloat(e.value) + "\n";
        case Verb::TouchDown: return touch("down");
        case Verb::TouchMove: return touch("move");
        case Verb::TouchUp: return touch("up");
        case Verb::Click: return t + "click " + e.name + "\n";
        case Verb::Screen: return t + "screen " + std::to_string(e.width) + " " + std::to_string(e.height) + "\n";
        case Verb::Orientation: return t + "orientation " + script_text::orientationName(e.orientation) + "\n";
    }
    return {};
}

// `frames` must equal the number of frame lines written, since readEnd compares the two.
std::string Replay::endLine(double time, uint64_t frames, int64_t score) {
    return formatTime(time) + " end " + std::to_string(frames) + " " + std::to_string(score) + "\n";
}

}  // namespace platform
