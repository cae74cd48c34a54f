// Enumeration name tables: printing and parsing names and numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/EnumNames.h"

namespace enumtest {
// Three small enums are registered with name tables, and the tests print and parse through those
// tables. Printing falls back to the number when a value has no entry. Parsing accepts a listed
// name or a whole decimal number that fits the underlying type, and returns an empty optional
// otherwise. The gaps, the negative member and the mixed case in Color are there to exercise these
// rules.
enum class Color { NEG = -3, Red = 0, Green = 1, blue_sky = 5 };
// The one-byte type makes 0 to 255 the accepted range for numbers.
enum class Small : uint8_t { None = 0, One = 1, Max = 255 };
enum class Word { default_ = 0, case_ = 1, Plain = 2 };
}  // namespace enumtest

// The list repeats the members by hand and must follow the enum, because lookups see only what is
// listed: four names here give four entries.
ENGINE_ENUM(enumtest::Color, NEG, Red, Green, blue_sky)
ENGINE_ENUM(enumtest::Small, None, One, Max)
// Names that are keywords in C++ carry a trailing underscore; the table keeps the exact text.
ENGINE_ENUM_NAMES(enumtest::Word, ::engine::EnumEntry<enumtest::Word>{enumtest::Word::default_, "default"},
                  ::engine::EnumEntry<enumtest::Word>{enumtest::Word::case_, "case"},
                  ENGINE_ENUM_ENTRY(enumtest::Word, Plain))

namespace {

using enumtest::Color;
using enumtest::Small;
using enumtest::Word;

TEST(EnumNamesTest, NamesPrintAsWritten) {
    EXPECT_EQ(engine::EnumToString(Color::Red), "Red");
    EXPECT_EQ(engine::EnumToString(Color::blue_sky), "blue_sky");
    EXPECT_EQ(engine::EnumToString(Color::NEG), "NEG");
    EXPECT_EQ(engine::EnumToString(static_cast<Color>(42)), "42");  // no member: its number
    EXPECT_EQ(engine::EnumToString(static_cast<Color>(-7)), "-7");
    EXPECT_EQ(engine::EnumToString(Small::Max), "Max");
    // A uint8_t is a character type to C++ streams, so the value has to be widened to print as
    // "200" and not as one byte.
    EXPECT_EQ(engine::EnumToString(static_cast<Small>(200)), "200");
    EXPECT_EQ(engine::EnumToString(Word::default_), "default");
    EXPECT_EQ(engine::EnumEntries<Color>().size(), 4u);
    EXPECT_TRUE(engine::IsDefinedEnum(Color::Green));
    // 2 lies between Green and blue_sky, so a plain range check would wrongly accept it.
    EXPECT_FALSE(engine::IsDefinedEnum(static_cast<Color>(2)));
}

TEST(EnumNamesTest, ParseNamesAndNumbers) {
    struct Case {
        const char* text;
        bool ignoreCase;
        std::optional<Color> expected;
    };
    // Case is ignored only on request and only for names. Text must match as a whole: "1a" and
    // "Red" followed by further bytes fail although they begin well. The lowest int is written as
    // -2147483647 - 1 because 2147483648 alone does not fit an int.
    const Case cases[] = {
        {"Green", false, Color::Green},
        {"green", false, std::nullopt},  // exact by default
        {"green", true, Color::Green},
        {"BLUE_SKY", true, Color::blue_sky},
        {"neg", true, Color::NEG},
        {"1", false, Color::Green},
        {"5", false, Color::blue_sky},
        {"-3", false, Color::NEG},
        {"+1", false, Color::Green},
        {"007", false, static_cast<Color>(7)},  // any number is taken, member or not
        {"2147483647", false, static_cast<Color>(2147483647)},
        {"-2147483648", false, static_cast<Color>(-2147483647 - 1)},
        {"2147483648", false, std::nullopt},  // beyond 32 bits
        {"-2147483649", false, std::nullopt},
        {"99999999999999999999999", false, std::nullopt},
        {"", false, std::nullopt},
        {"-", false, std::nullopt},
        {"1a", false, std::nullopt},
        {" 1", false, std::nullopt},
        {"1.0", false, std::nullopt},
        {"Gre en", true, std::nullopt},
        {"Red\xC3\xA9", true, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::ParseEnum<Color>(c.text, c.ignoreCase), c.expected) << "'" << c.text << "'";

    // ParseEnum would turn the same text into Green.
    EXPECT_EQ(engine::ParseEnumName<Color>("1"), std::nullopt);  // names only
    EXPECT_EQ(engine::ParseEnum<Word>("default"), Word::default_);
    // The table text counts, not the C++ identifier.
    EXPECT_EQ(engine::ParseEnum<Word>("default_"), std::nullopt);
}

TEST(EnumNamesTest, NumbersOutsideTheUnderlyingTypeAreRefused) {
    EXPECT_EQ(engine::ParseEnum<Small>("255"), Small::Max);
    EXPECT_EQ(engine::ParseEnum<Small>("7"), static_cast<Small>(7));
    EXPECT_EQ(engine::ParseEnum<Small>("256"), std::nullopt);
    // Must not wrap round to 255, which would come out as Max.
    EXPECT_EQ(engine::ParseEnum<Small>("-1"), std::nullopt);
    EXPECT_EQ(engine::ParseEnum<Small>("one", true), Small::One);
}

}  // namespace
