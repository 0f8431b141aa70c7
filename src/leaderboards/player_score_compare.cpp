/*
 * Converts leaderboard records to one comma-separated text and back. A record is four fields, each
 * closed by a comma: name, score text, _loop and the total as a decimal integer. stored writes
 * this form, parse reads the records it can, wellFormed tells whether the text consists of whole
 * records only, and rank orders them for display.
 */
#include "leaderboards/player_score_compare.h"

#include <algorithm>
#include <charconv>

namespace leaderboards {

namespace {

// The format has no escape for a comma, so one inside a field would shift those after it: "A,B" is
// stored as "AB".
std::string withoutCommas(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ',') out += c;
    return out;
}

bool decimalInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number must fill the piece: "12x" fails, and so does a value outside the range of int.
    return ec == std::errc() && end == s.data() + s.size();
}

// The pieces between commas; the text after the last comma (empty for a
// well-formed text) is not a piece.
std::vector<std::string_view> pieces(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', start)) {
        out.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

}  // namespace

std::string PlayerScoreCompare::stored() const {
    return withoutCommas(name) + "," + withoutCommas(score) + "," + withoutCommas(_loop) + "," + std::to_string(total) + ",";
}

std::vector<PlayerScoreCompare> PlayerScoreCompare::parse(std::string_view text) {
    std::vector<PlayerScoreCompare> records;
    const std::vector<std::string_view> p = pieces(text);
    // Adding to i avoids size() - 3, which would wrap around for fewer than three pieces. With six
    // pieces only the first four are read.
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        PlayerScoreCompare r;
        // A bad total drops its group of four, and reading goes on at the next group.
        if (!decimalInt(p[i + 3], r.total)) continue;
        r.name = std::string(p[i]);
        r.score = std::string(p[i + 1]);
        r._loop = std::string(p[i + 2]);
        records.push_back(std::move(r));
    }
    return records;
}

bool PlayerScoreCompare::wellFormed(std::string_view text) {
    // An empty text is a table without records, not a damaged one.
    if (text.empty()) return true;
    if (text.back() != ',') return false;
    const std::vector<std::string_view> p = pieces(text);
    if (p.size() % 4 != 0) return false;
    int total = 0;
    for (size_t i = 3; i < p.size(); i += 4)
        if (!decimalInt(p[i], total)) return false;
    return true;
}

void PlayerScoreCompare::rank(std::vector<PlayerScoreCompare>& records) {
    // The highest total comes first. The sort is stable, so of two equal totals the one stored
    // earlier ranks higher.
    std::stable_sort(records.begin(), records.end(),
                     [](const PlayerScoreCompare& a, const PlayerScoreCompare& b) { return a.total > b.total; });
}

std::string PlayerScoreCompare::seed(const std::vector<std::string>& names, const std::vector<int>& scores) {
    std::string text;
    // Names and scores are paired by index, and the longer list's surplus is ignored.
    for (size_t j = 0; j < names.size() && j < scores.size(); ++j) {
        const std::string s = std::to_string(scores[j]);
        text += PlayerScoreCompare{names[j], s, "", scores[j]}.stored();
    }
    return text;
}

}  // namespace leaderboards
