/*
 * Parses JSON text with a callback that watches the parser's events, keeps a stack of open objects
 * and arrays, and turns each failure into a line in the caller's error list. The stack gives the
 * JSON pointer used in messages and outlives the parse, so the exception handlers can still ask
 * where reading stopped. Reading a file adds its text to the same path, and a separate guard
 * catches what a reader of the parsed document throws.
 */
#include "platform/json_text.h"

#include <functional>
#include <set>

#include "platform/asset_store.h"

namespace platform {

namespace {

// Thrown from inside the parse to stop it at the first level too deep.
struct TooDeep {
    // Taken at the throw; names the object or array that would have been one level too deep.
    std::string pointer;
};

// Follows the parse to know the JSON pointer of the value being read: finds
// keys given twice in one object (the JSON library would silently keep the
// last one, and a doubled key in table data is always a mistake) and stops
// nesting beyond kMaxJsonDepth.
class DuplicateKeyCheck {
public:
    DuplicateKeyCheck(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    // Called by the parser for each start, key, value and end, in text order.
    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
        case E::object_start:
        case E::array_start:
            // Checked before the push: with 64 open levels the 65th is refused.
            if (static_cast<int>(frames_.size()) >= kMaxJsonDepth) throw TooDeep{where()};
            frames_.push_back({event == E::object_start, {}, {}, 0});
            break;
        case E::key: {
            Frame& top = frames_.back();
            // The key is stored before the duplicate test, so that the pointer in the message ends
            // with it: {"a":1,"a":2} is reported at "/a".
            top.key = parsed.get<std::string>();
            if (!top.keys.insert(top.key).second)
                errors_.push_back(file_ + ": " + pointer() + ": duplicate key '" + top.key + "'");
            break;
        }
        case E::object_end:
        case E::array_end:
            // The closed object or array was itself a value of its parent, so control falls
            // through to count it there. In [[1],2] the inner end moves the outer index from 0 to
            // 1.
            frames_.pop_back();
            [[fallthrough]];
        case E::value:
            // An object needs no counting, since its next key replaces the last. The stack is
            // empty after the top value.
            if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
            break;
        }
        // Returning false would make the library drop the value from the result.
        return true;
    }
    // Compares with the count at construction, so errors already in the shared list do not fail
    // this text.
    bool found() const { return found_ != errors_.size(); }
    // The pointer of the value being read ("/" at the top).
    std::string where() const {
        const std::string p = pointer();
        return p.empty() ? "/" : p;
    }

private:
    struct Frame {
        bool object;
        std::set<std::string> keys;
        std::string key;
        size_t index;
    };
    // One segment per open level: in [5,{"a/b":1}] the value 1 is at "/1/a~1b". Escaping goes
    // character by character, so a '~' it writes is not escaped again.
    std::string pointer() const {
        std::string p;
        for (const Frame& f : frames_) {
            p += '/';
            if (!f.object) {
                p += std::to_string(f.index);
                continue;
            }
            for (char c : f.key) p += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
        }
        return p;
    }

    const std::string& file_;
    std::vector<std::string>& errors_;
    std::vector<Frame> frames_;
    // The number of errors at the start. It must stay declared after errors_, which it reads while
    // the members are initialised in order.
    size_t found_ = errors_.size();
};

}  // namespace

// On an exception `out` becomes null. With duplicate keys alone the parsed document stays in
// `out`, but the result is still false.
bool parseJsonText(const std::string& file, std::string_view text, nlohmann::json& out, std::vector<std::string>& errors) {
    DuplicateKeyCheck check(file, errors);
    try {
        // std::ref makes the parser use this very object; a copy would collect the stack out of
        // reach of the handlers below.
        out = nlohmann::json::parse(text.begin(), text.end(), std::ref(check));
        return !check.found();
    } catch (const TooDeep& e) {
        errors.push_back(file + ": " + e.pointer + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        out = nullptr;
        return false;
    } catch (const nlohmann::json::out_of_range& e) {
        // what(): "[json.exception.out_of_range.406] number overflow parsing '1e400'"
        const std::string what = e.what();
        const size_t quote = what.find('\'');
        // Keeps the text from the first quote on, here '1e400' with its quotes; without a quote
        // the whole message is used.
        const std::string number = quote == std::string::npos ? what : what.substr(quote);
        errors.push_back(file + ": " + check.where() + ": number out of range: " + number);
        out = nullptr;
        return false;
    } catch (const nlohmann::json::parse_error& e) {
        // what(): "[json.exception.parse_error.101] parse error at line 3, column 5: <reason>"
        const std::string what = e.what();
        const size_t at = what.find("line ");
        const size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
        if (colon == std::string::npos) errors.push_back(file + ": not valid JSON: " + what);
        else errors.push_back(file + ": " + what.substr(at, colon - at) + ": not valid JSON: " + what.substr(colon + 2));
        out = nullptr;
        return false;
    } catch (const nlohmann::json::exception& e) {
        errors.push_back(file + ": " + check.where() + ": not valid JSON: " + e.what());
        out = nullptr;
        return false;
    }
}

// When the file cannot be read `out` is not touched.
bool readJsonFile(const std::filesystem::path& file, const std::string& label, nlohmann::json& out,
                  std::vector<std::string>& errors) {
    std::string text, error;
    if (!readAssetFile(file, text, error)) {
        errors.push_back(label + ": " + error);
        return false;
    }
    return parseJsonText(label, text, out, errors);
}

// True means just that nothing was thrown; `read` may still have added errors of its own, and
// those stay in the list after a throw as well.
bool guardFileReader(const std::string& file, std::vector<std::string>& errors, const std::function<void()>& read) {
    try {
        read();
        return true;
    } catch (const std::exception& e) {
        errors.push_back(file + ": cannot be read: " + e.what());
    } catch (...) {
        errors.push_back(file + ": cannot be read");
    }
    return false;
}

std::string joinErrors(const std::vector<std::string>& errors) {
    std::string out;
    for (const std::string& e : errors) out += (out.empty() ? "" : "; ") + e;
    return out;
}

}  // namespace platform
