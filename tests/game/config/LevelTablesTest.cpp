/*
 * Checks how level records and their "location_level" texts are formatted, parsed and ordered.
 * LevelItem builds the text and tests equality, while LevelItemExtensions splits a text into two
 * numbers and ranks texts or records by them. The cases need no runtime.
 */
#include <gtest/gtest.h>

#include "game/config/leveltables/LevelItem.h"
#include "game/config/leveltables/LevelItemExtensions.h"

using game::leveltables::LevelItem;
using game::leveltables::LevelItemExtensions;

namespace {

TEST(LevelTablesTest, LevelIdText) {
    LevelItem level;
    level.LevelIndex = 4;
    EXPECT_EQ(level.LevelIndexString(), "_4");
    level.SetLocation(2);
    EXPECT_EQ(level.LevelIndexString(), "2_4");
    EXPECT_FALSE(level.IsTheLastInLocation());
}

TEST(LevelTablesTest, ParsingAndComparing) {
    struct Parse {
        const char* text;
        int location, level;
    };
    // A text that does not split into two parts reads as 1 and 1; in "x_7" just the unreadable
    // half becomes 1.
    for (auto p : {Parse{"ab", 1, 1}, Parse{"1_2_3", 1, 1}, Parse{"x_7", 1, 7}, Parse{"12_30", 12, 30}, Parse{"_5", 1, 1}})
        EXPECT_EQ(LevelItemExtensions::ParseLevelIndexString(p.text), std::make_pair(p.location, p.level)) << p.text;
    struct Compare {
        const char *a, *b;
        int result;
    };
    // Parts compare as numbers, so 3_2 precedes 3_10. Location 0 ranks after 5, and an empty text
    // comes first.
    for (auto c : {Compare{"2_4", "10_1", -1}, Compare{"0_9", "5_1", 1}, Compare{"", "1_1", -1},
                   Compare{"1_1", "", 1}, Compare{"3_3", "3_3", 0}, Compare{"3_2", "3_10", -1}})
        EXPECT_EQ(LevelItemExtensions::CompareLevelTo(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

TEST(LevelTablesTest, RecordComparisons) {
    LevelItem a, b;
    a.LocationIndex = 2;
    a.LevelIndex = 4;
    a.SetLocation(2);
    b.LocationIndex = 2;
    b.LevelIndex = 4;
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_TRUE(a.Equals("2_4"));
    EXPECT_FALSE(a.Equals(""));
    EXPECT_EQ(LevelItemExtensions::CompareTo(nullptr, &b), -1);
    EXPECT_EQ(LevelItemExtensions::CompareTo(&a, nullptr), 1);
    // 2_4 against 0_1: location 0 ranks higher here too.
    EXPECT_EQ(LevelItemExtensions::CompareTo(&a, 0, 1), -1);
}

}  // namespace
