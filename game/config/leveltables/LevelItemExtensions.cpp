/*
 * Turns level id texts into location and level numbers and orders levels by them. The overloads
 * for items and texts reduce their arguments to two number pairs and end in the four-int
 * CompareTo, which weighs location first and level second. Results are -1, 0 or 1.
 */
#include "game/config/leveltables/LevelItemExtensions.h"

#include <charconv>
#include <climits>

#include "game/config/leveltables/LevelItem.h"

namespace game::leveltables {

namespace {

// Succeeds only if the whole text is one int: "4a", an empty text or an overflowing number returns
// false and leaves out unchanged.
bool ReadInt(const std::string& s, int& out) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || s.empty()) return false;
    out = v;
    return true;
}

// Compares instead of subtracting, because a - b could overflow once INT_MAX stands in for a
// location.
int Sign(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

// A part that can't be read stays 1: "2_4" gives {2, 4} and "2_x" gives {2, 1}. Text shorter than
// "n_n", or without exactly one underscore, gives {1, 1}.
std::pair<int, int> LevelItemExtensions::ParseLevelIndexString(const std::string& text) {
    std::pair<int, int> result{1, 1};
    if (text.size() < 3) return result;
    size_t first = text.find('_');
    if (first == std::string::npos || text.find('_', first + 1) != std::string::npos) return result;
    ReadInt(text.substr(0, first), result.first);
    ReadInt(text.substr(first + 1), result.second);
    return result;
}

int LevelItemExtensions::CompareTo(int locationA, int levelA, int locationB, int levelB) {
    // Location 0 becomes the largest int to sort last: (0, 3) against (5, 1) gives 1.
    if (locationA == 0) locationA = INT_MAX;
    if (locationB == 0) locationB = INT_MAX;
    if (locationA != locationB) return Sign(locationA, locationB);
    return Sign(levelA, levelB);
}

int LevelItemExtensions::CompareLevelTo(const std::string& a, const std::string& b) {
    if (a.empty()) return -1;
    if (b.empty()) return 1;
    if (a == b) return 0;
    auto pa = ParseLevelIndexString(a);
    auto pb = ParseLevelIndexString(b);
    return CompareTo(pa.first, pa.second, pb.first, pb.second);
}

int LevelItemExtensions::CompareTo(const LevelItem* a, const LevelItem* b) {
    if (!a) return -1;
    if (!b) return 1;
    return CompareTo(a->LocationIndex, a->LevelIndex, b->LocationIndex, b->LevelIndex);
}

int LevelItemExtensions::CompareTo(const LevelItem* a, const std::string& text) {
    if (!a) return -1;
    // An unattached level 4 has the text "_4", which the parser can't split into its numbers, so
    // this direct match is what makes the two equal.
    if (a->LevelIndexString() == text) return 0;
    auto p = ParseLevelIndexString(text);
    return CompareTo(a->LocationIndex, a->LevelIndex, p.first, p.second);
}

int LevelItemExtensions::CompareTo(const LevelItem* a, int location, int level) {
    if (!a) return -1;
    return CompareTo(a->LocationIndex, a->LevelIndex, location, level);
}

// Two null items are not equal.
bool LevelItemExtensions::Equals(const LevelItem* a, const LevelItem* b) { return a && b && CompareTo(a, b) == 0; }

bool LevelItemExtensions::Equals(const LevelItem* a, const std::string& text) {
    return a && !text.empty() && CompareTo(a, text) == 0;
}

}  // namespace game::leveltables
