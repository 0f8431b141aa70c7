/*
 * Builds the display strings for mission events from a mission name, a list of text slots and the
 * current numbers. The functions keep no state: each checks the slots it needs, then joins them
 * with line breaks and rich-text tags. When a needed slot is absent or empty the result is nullopt
 * rather than a partial string, so callers must handle having no text.
 */
#include "missions/mission_texts.h"

namespace missions {

// Position is the contract, since the builders below pick texts by fixed index; reordering entries
// changes messages. Numbers are appended directly, so the trailing space in "More x " and the
// leading one in " Points" are the only separators.
TextSlots defaultMissionTexts() {
    return {"Mission Complete", "Mission Failed", "Multiplier x", "Super Bonus", "More x ",
            "More x ",          "Random Bonus",   "Extra Ball",   "Ball Saver",  " Points",
            "Kickback open",    "Word",           "Jackpot",      "Mission Start"};
}

std::optional<std::string> slot(const TextSlots& texts, size_t n) {
    if (n >= texts.size() || texts[n].empty()) return std::nullopt;
    return texts[n];
}

namespace texts {

namespace {
// Opens a size tag that every string built with it must close with kSmallEnd.
constexpr const char* kSmall = "\n<size= 20>";
constexpr const char* kSmallEnd = "</size>";

// The slots must exist (at least `count` of them) and each listed one be non-empty.
bool has(const TextSlots& t, size_t count, std::initializer_list<size_t> needed) {
    // The required length can exceed the highest listed index: an extra ball text uses slots 0 and
    // 7 but still needs 11 slots.
    if (t.size() < count) return false;
    for (size_t n : needed)
        if (!slot(t, n)) return false;
    return true;
}
}  // namespace

// With name "A", slot text "More x " and 2 still needed, the result is "A", a line break, then
// "More x 2".
std::optional<std::string> progress(const std::string& name, const TextSlots& t, size_t slotIndex, int stillNeeded) {
    const auto s = slot(t, slotIndex);
    if (!s) return std::nullopt;
    return name + "\n" + *s + std::to_string(stillNeeded);
}

std::optional<std::string> start(const std::string& name, const TextSlots& t) {
    const auto s = slot(t, 13);
    if (!s) return std::nullopt;
    return name + "\n" + *s;
}

std::optional<std::string> jackpot(const std::string& name, const TextSlots& t, int points) {
    if (t.size() < 13) return std::nullopt;
    const auto s = slot(t, 12);
    if (!s) return std::nullopt;
    return name + "\n" + *s + " : " + std::to_string(points);
}

std::optional<std::string> failed(const std::string& name, const TextSlots& t) {
    if (t.size() < 2) return std::nullopt;
    const auto s = slot(t, 1);
    if (!s) return std::nullopt;
    return name + "\n" + *s;
}

std::optional<std::string> completion(const std::string& name, const TextSlots& t, Reward reward, int points,
                                      int multiplier, int superBonus) {
    // Built before any slot check, hence the guard against indexing an empty list.
    const std::string head = name + kSmall + (t.empty() ? std::string() : t[0]) + "\n";
    switch (reward) {
    case Reward::ExtraBall:
        if (!has(t, 11, {0, 7})) return std::nullopt;
        return head + t[7] + kSmallEnd;
    case Reward::BallSaver:
        if (!has(t, 11, {0, 8})) return std::nullopt;
        return head + t[8] + kSmallEnd;
    case Reward::Multiplier:
        // A multiplier of 10 still reads "Multiplier x10" with the default texts; 11 switches to
        // the super bonus text and amount.
        if (multiplier <= 10) {
            if (!has(t, 3, {0, 2})) return std::nullopt;
            return head + t[2] + std::to_string(multiplier) + kSmallEnd;
        }
        if (!has(t, 4, {0, 3})) return std::nullopt;
        return head + t[3] + " " + std::to_string(superBonus) + kSmallEnd;
    case Reward::KickBack:
        if (!has(t, 11, {0, 10})) return std::nullopt;
        return head + t[10] + kSmallEnd;
    case Reward::Points:
        if (!has(t, 11, {0, 9})) return std::nullopt;
        return head + std::to_string(points) + t[9] + kSmallEnd;
    }
    return std::nullopt;
}

std::optional<std::string> randomReward(const std::string& name, const TextSlots& t, int draw, int points,
                                        int multiplier) {
    // A lambda delays indexing slots 0 and 6 until has() has confirmed them in the chosen case.
    const auto head = [&] { return name + kSmall + t[0] + "\n" + t[6] + "\n"; };
    switch (draw) {
    case 1:
        if (!has(t, 11, {0, 6, 7})) return std::nullopt;
        return head() + t[7] + kSmallEnd;
    case 2:
        if (!has(t, 11, {0, 6, 8})) return std::nullopt;
        return head() + t[8] + kSmallEnd;
    case 3:
        // Past x10 each step pays the super bonus: the completion text stays.
        if (multiplier > 10 || !has(t, 7, {0, 6, 2})) return std::nullopt;
        return head() + t[2] + std::to_string(multiplier) + kSmallEnd;
    case 4:
        if (!has(t, 11, {0, 6, 9})) return std::nullopt;
        return head() + std::to_string(points) + t[9] + kSmallEnd;
    default:
        return std::nullopt;
    }
}

// One letter per entry of lit, while lanes only decides whether an empty word is refused. For
// "Word" and lit, unlit, lit, it gives a bright W, a dim o and a bright r.
std::optional<std::string> litWord(const TextSlots& t, const std::vector<bool>& lit, size_t lanes) {
    if (t.size() < 12) return std::nullopt;
    const std::string& word = t[11];
    if (lanes >= 2 && word.empty()) return std::nullopt;
    std::string out;
    for (size_t p = 0; p < lit.size(); ++p) {
        // A word shorter than the lanes leaves the missing letters blank.
        const std::string letter = p < word.size() ? word.substr(p, 1) : std::string();
        // Both tags share one colour; only the final alpha pair differs, so unlit letters stay
        // faintly visible.
        out += lit[p] ? "<color=#FF6400FF>" : "<color=#FF640078>";
        out += letter + "</color>";
    }
    return out;
}

}  // namespace texts
}  // namespace missions
