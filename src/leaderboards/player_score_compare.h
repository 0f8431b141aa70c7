// One record of a table's local leaderboard, and the stored text they live in:
// four fields per record, each followed by "," (name, score shown, third
// column, score ranked), e.g. "A,5,,5,B,3,,3,".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace leaderboards {

struct PlayerScoreCompare {
    std::string name;
    std::string score;
    std::string _loop;
    int total = 0;

    // The record as stored; commas in the name or columns are dropped so the
    // record cannot spill into the next one.
    std::string stored() const;

    // Every whole record of a stored text, in stored order. A record whose
    // ranking field is not a decimal int is skipped, and so is an unfinished
    // record at the end; nothing else of the text is lost.
    static std::vector<PlayerScoreCompare> parse(std::string_view text);
    // True when the text is whole records only (what appending a record needs).
    static bool wellFormed(std::string_view text);
    // Best first; equal totals keep their stored order.
    static void rank(std::vector<PlayerScoreCompare>& records);
    // The default leaderboard of a table: names and scores in parallel.
    static std::string seed(const std::vector<std::string>& names, const std::vector<int>& scores);
};

}  // namespace leaderboards
