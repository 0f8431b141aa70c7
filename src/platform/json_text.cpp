#include "platform/json_text.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <set>

namespace platform {

namespace {

// Finds keys given twice in one object while the text is parsed: the JSON
// library would silently keep the last one, and a doubled key in table data is
// always a mistake.
class DuplicateKeyCheck {
public:
    DuplicateKeyCheck(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
        case E::object_start: frames_.push_back({true, {}, {}, 0}); break;
        case E::array_start: frames_.push_back({false, {}, {}, 0}); break;
        case E::key: {
            Frame& top = frames_.back();
            top.key = parsed.get<std::string>();
            if (!top.keys.insert(top.key).second)
                errors_.push_back(file_ + ": " + pointer() + ": duplicate key '" + top.key + "'");
            break;
        }
        case E::object_end:
        case E::array_end:
            frames_.pop_back();
            [[fallthrough]];
        case E::value:
            if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
            break;
        }
        return true;
    }
    bool found() const { return found_ != errors_.size(); }

private:
    struct Frame {
        bool object;
        std::set<std::string> keys;
        std::string key;
        size_t index;
    };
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
    size_t found_ = errors_.size();
};

}  // namespace

bool parseJsonText(const std::string& file, std::string_view text, nlohmann::json& out, std::vector<std::string>& errors) {
    try {
        DuplicateKeyCheck check(file, errors);
        out = nlohmann::json::parse(text.begin(), text.end(), std::ref(check));
        return !check.found();
    } catch (const nlohmann::json::parse_error& e) {
        // what(): "[json.exception.parse_error.101] parse error at line 3, column 5: <reason>"
        const std::string what = e.what();
        const size_t at = what.find("line ");
        const size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
        if (colon == std::string::npos) errors.push_back(file + ": not valid JSON: " + what);
        else errors.push_back(file + ": " + what.substr(at, colon - at) + ": not valid JSON: " + what.substr(colon + 2));
        return false;
    }
}

bool readJsonFile(const std::filesystem::path& file, const std::string& label, nlohmann::json& out,
                  std::vector<std::string>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(label + ": cannot open the file");
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parseJsonText(label, text, out, errors);
}

std::string joinErrors(const std::vector<std::string>& errors) {
    std::string out;
    for (const std::string& e : errors) out += (out.empty() ? "" : "; ") + e;
    return out;
}

}  // namespace platform
