/*
 * Checks two JSON converters that store a list as one string: one splits text at a delimiter, the
 * other takes it letter by letter. A row type binds them to its fields with different settings, is
 * read from literal text, and is written back to compare the joined form.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/core/ArrayChar.h"
#include "game/core/ArrayString.h"

namespace {

// Extra is optional, so a test can tell a missing list from an empty one; the plain vectors cannot
// show that difference.
struct LevelRow {
    std::optional<std::vector<std::string>> Extra;
    std::vector<std::string> Trash;
    std::vector<char32_t> Letters;
    std::vector<char32_t> RawLetters;
    static auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField("EXTRA", &LevelRow::Extra).With(game::ArrayString{}),
                          JsonField("TRASH", &LevelRow::Trash).With(game::ArrayString{';'}),
                          JsonField("LETTER", &LevelRow::Letters).With(game::ArrayChar{true}),
                          JsonField("RAW", &LevelRow::RawLetters).With(game::ArrayChar{})};
    }
};

LevelRow Read(const char* text) {
    LevelRow row;
    std::string error;
    EXPECT_TRUE(engine::Json::TryRead(text, row, error)) << error;
    return row;
}

}  // namespace

TEST(ArrayConverters, ArrayStringSplitsTrimsAndUpperCases) {
    LevelRow row = Read(R"({"EXTRA":" cat ,  , dog\t","TRASH":"a;b , c"})");
    EXPECT_EQ(row.Extra, (std::vector<std::string>{"CAT", "DOG"}));
    EXPECT_EQ(row.Trash, (std::vector<std::string>{"A", "B , C"}));  // only its own delimiter splits

    EXPECT_EQ(Read(R"({"EXTRA":"ёж,niño"})").Extra, (std::vector<std::string>{"ЁЖ", "NIÑO"}));
    // Values that are not strings do not fail the read, which the helper checks; they leave the
    // list absent. An empty string instead gives a list that is present but empty.
    for (const char* other : {R"({"EXTRA":5})", R"({"EXTRA":null})", R"({"EXTRA":["A"]})"})
        EXPECT_FALSE(Read(other).Extra.has_value()) << other;
    EXPECT_TRUE(Read(R"({"EXTRA":""})").Extra->empty());

    LevelRow out;
    out.Trash = {"X", "Y"};
    std::string text, error;
    ASSERT_TRUE(engine::Json::TryWrite(out, text, error)) << error;
    EXPECT_EQ(text, R"({"EXTRA":null,"TRASH":"X;Y","LETTER":"","RAW":""})");
    out.Extra = std::vector<std::string>{"A", "B"};
    ASSERT_TRUE(engine::Json::TryWrite(out, text, error)) << error;
    // A search limited to position 0 is a test for a prefix, so the remaining fields do not matter
    // here.
    EXPECT_EQ(text.rfind(R"({"EXTRA":"A,B",)", 0), 0u) << text;
}

TEST(ArrayConverters, ArrayCharReadsLettersAndWritesThemJoined) {
    LevelRow row = Read(R"({"LETTER":"abé","RAW":"aБ"})");
    // With the flag set letters are upper-cased, accented ones included; without it they stay as
    // written.
    EXPECT_EQ(row.Letters, (std::vector<char32_t>{U'A', U'B', U'É'}));
    EXPECT_EQ(row.RawLetters, (std::vector<char32_t>{U'a', U'Б'}));
    EXPECT_TRUE(Read(R"({"LETTER":3})").Letters.empty());

    std::string text, error;
    ASSERT_TRUE(engine::Json::TryWrite(row, text, error)) << error;
    EXPECT_NE(text.find(R"("LETTER":"ABÉ","RAW":"aБ")"), std::string::npos) << text;
}
