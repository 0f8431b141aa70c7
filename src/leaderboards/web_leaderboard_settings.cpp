/*
 * Turns "key = value" text into a WebLeaderboardSettings, all or nothing. read checks the file's
 * type and size and hands its text to parse, which trims each line, splits it and passes the value
 * to the checker for its key. A refused line adds a message to the caller's list, and one message
 * is enough to make the result a default, unconfigured object. An absent file gives the same
 * object, so only the messages tell the two cases apart.
 */
#include "leaderboards/web_leaderboard_settings.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace leaderboards {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The number must fill the whole text, so "5s" is refused. The negated range test also refuses
// NaN, for which both comparisons are false. out is written only on success, so a refused value
// leaves the default in place.
bool readSeconds(std::string_view text, double& out) {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !(v >= 0.1 && v <= 600.0)) return false;
    out = v;
    return true;
}

}  // namespace

bool WebLeaderboardSettings::isPublicCode(std::string_view code) {
    if (code.size() != 24) return false;
    for (char c : code)
        if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'a' && c <= 'f')) return false;
    return true;
}

bool WebLeaderboardSettings::isPrivateCode(std::string_view code) {
    if (code.size() != 44) return false;
    for (char c : code)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

bool WebLeaderboardSettings::isAddress(std::string_view a) {
    std::string_view rest;
    // substr stops at the end of the text, so a short input such as "http" just compares unequal.
    if (a.substr(0, 7) == "http://") rest = a.substr(7);
    else if (a.substr(0, 8) == "https://") rest = a.substr(8);
    else return false;
    if (rest.empty()) return false;
    // A host, maybe a port: no path, query, credentials or odd characters.
    for (char c : rest)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']')
            return false;
    return true;
}

WebLeaderboardSettings WebLeaderboardSettings::parse(std::string_view text, std::string_view name,
                                                     std::vector<std::string>& problems) {
    WebLeaderboardSettings s;
    // The caller's list may already hold messages; only those added after this count decide the
    // result.
    const size_t before = problems.size();
    auto problem = [&](int line, const std::string& what) {
        problems.push_back(std::string(name) + ":" + std::to_string(line) + ": " + what);
    };
    std::istringstream in{std::string(text)};
    int lineNo = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Counted before blank and comment lines are skipped, so messages give the line's real
        // place in the file.
        ++lineNo;
        // The trim also removes the "\r" of CRLF line ends. The view points into raw and lasts for
        // this pass only, so accepted values are copied.
        std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        // The first "=" splits the line: "a = b=c" has the value "b=c".
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            problem(lineNo, "expected 'key = value'");
            continue;
        }
        const std::string_view key = trim(line.substr(0, eq));
        std::string_view value = trim(line.substr(eq + 1));
        // Trailing slashes go first because isAddress refuses "/".
        if (key == "address") {
            while (!value.empty() && value.back() == '/') value.remove_suffix(1);
            if (isAddress(value)) s.address = std::string(value);
            else problem(lineNo, "address must be http:// or https:// and a host, with no path");
        } else if (key == "public_code") {
            if (isPublicCode(value)) s.publicCode = std::string(value);
            else problem(lineNo, "public_code must be 24 lower-case hexadecimal digits");
        } else if (key == "private_code") {
            // The value itself is never repeated.
            if (isPrivateCode(value)) s.privateCode = std::string(value);
            else problem(lineNo, "private_code must be 44 letters, digits or '-'");
        } else if (key == "connect_timeout_seconds") {
            if (!readSeconds(value, s.connectTimeoutSeconds)) problem(lineNo, "connect_timeout_seconds must be 0.1 to 600");
        } else if (key == "timeout_seconds") {
            if (!readSeconds(value, s.timeoutSeconds)) problem(lineNo, "timeout_seconds must be 0.1 to 600");
        } else {
            problem(lineNo, "unknown key '" + std::string(key.substr(0, 40)) + "'");
        }
    }
    // Checked only when every line passed, so a refused code is not reported a second time as
    // missing.
    if (problems.size() == before && !s.address.empty() && (s.publicCode.empty() || s.privateCode.empty()))
        problems.push_back(std::string(name) + ": address needs both public_code and private_code");
    if (problems.size() != before) return {};
    return s;
}

WebLeaderboardSettings WebLeaderboardSettings::read(const std::filesystem::path& path,
                                                    std::vector<std::string>& problems) {
    // With an error code these calls report failure by value instead of throwing. A failed
    // file_size gives the largest value, which the size test below refuses.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > 64 * 1024) {
        problems.push_back(path.string() + ": not a regular settings file of at most 64 KiB");
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back(path.string() + ": cannot be read");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path.string(), problems);
}

}  // namespace leaderboards
