/*
 * Checks the conversion of event parameters between JSON values and plain texts, including which
 * entries are dropped and how each kind of value is written.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "game/core/StringDictionaryExtensions.h"

using game::StringDictionaryExtensions;

TEST(StringDictionaryExtensions, ToStringStringDropsMissingValuesAndKeepsOrder) {
    game::StringObjectDictionary params;
    params["level"] = 1;
    params["nothing"] = nullptr;
    params["item"] = "gen01";
    auto texts = StringDictionaryExtensions::ToStringString(params);
    ASSERT_EQ(texts.size(), 2u);
    // Insertion order is kept: sorted keys would put item before level.
    EXPECT_EQ(texts.begin()->first, "level");
    EXPECT_EQ(texts.at("level"), "1");
    EXPECT_EQ(texts.at("item"), "gen01");

    auto back = StringDictionaryExtensions::ToStringObject(texts);
    EXPECT_EQ(back.at("level"), nlohmann::json("1"));  // texts stay texts
    std::map<std::string, std::optional<std::string>> maybe{{"a", "x"}, {"b", std::nullopt}};
    EXPECT_EQ(StringDictionaryExtensions::ToStringObject(maybe).size(), 1u);
}

TEST(StringDictionaryExtensions, TextFormsAreCultureFree) {
    struct Case {
        nlohmann::json value;
        const char* text;
    };
    // The unsigned 64-bit maximum would lose digits if it passed through a double. 0.1f widens to
    // 0.10000000149011612, yet must still read 0.1, while whole doubles lose their fraction and
    // 1e10 is written without an exponent.
    const Case cases[] = {
        {-3, "-3"},        {18446744073709551615ull, "18446744073709551615"},
        {1.5, "1.5"},      {0.1f, "0.1"},
        {0.1, "0.1"},      {2.0, "2"},
        {1234567.25, "1234567.25"}, {1e10, "10000000000"},
        {0.016666668f, "0.016666668"},
        {true, "True"},    {false, "False"},
        {"a b", "a b"},    {nlohmann::json::array({1, "x"}), R"([1,"x"])"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringDictionaryExtensions::TextOf(c.value), c.text) << c.value.dump();
}
