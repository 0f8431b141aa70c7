// The texts a mission shows, built from its name and its text slots. A text
// whose slots are missing or empty is not shown: each builder then returns
// nothing. Numbers are written in plain decimal.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace missions {

using TextSlots = std::vector<std::string>;

// The 14 slots a mission gets when its scene data leaves the list empty.
TextSlots defaultMissionTexts();

// Slot `n` when the list has more than `n` entries and it is not empty.
std::optional<std::string> slot(const TextSlots& texts, size_t n);

namespace texts {

// name, then slot 4 (part 1) or 5 (part 3) and the hits still needed.
std::optional<std::string> progress(const std::string& name, const TextSlots& t, size_t slotIndex, int stillNeeded);
// name, then slot 13: the part-2 transition.
std::optional<std::string> start(const std::string& name, const TextSlots& t);
// name, then slot 12 + " : " + points (needs at least 13 slots).
std::optional<std::string> jackpot(const std::string& name, const TextSlots& t, int points);
// name, then slot 1.
std::optional<std::string> failed(const std::string& name, const TextSlots& t);

// The reward a completion shows, the first set flag in this order.
enum class Reward { ExtraBall, BallSaver, Multiplier, KickBack, Points };
// The completion text; `multiplier` and `superBonus` as the manager has them after the reward.
std::optional<std::string> completion(const std::string& name, const TextSlots& t, Reward reward, int points,
                                      int multiplier, int superBonus);
// The random reward's text: draw 1 extra ball, 2 ball saver, 3 multiplier, 4 points.
std::optional<std::string> randomReward(const std::string& name, const TextSlots& t, int draw, int points,
                                        int multiplier);
// The lit word of a lane-change group: letter p of slot 11 bright when lamp p
// is lit, dim otherwise. `lanes` is the number of rollovers of the group.
std::optional<std::string> litWord(const TextSlots& t, const std::vector<bool>& lit, size_t lanes);

}  // namespace texts
}  // namespace missions
