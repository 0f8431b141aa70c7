// One entry of the web high-score list.
#pragma once

#include <string>

namespace leaderboards {

struct Highscore {
    std::string username;
    int score = 0;
    bool operator==(const Highscore&) const = default;
};

}  // namespace leaderboards
