/*
 * Feeds short texts to the int, float, bool and colour converters and compares the results, then
 * writes values back as text. Text that can't be read gives a plain fallback (0, false or white)
 * and not an error, so a bad config value looks the same as a real 0. The later tests check which
 * converter a type gets and the values of the fixed accessors.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "game/config/RemoteConfigConverters.h"
#include "game/config/RemoteConfigValues.h"
#include "support/TestRuntime.h"

using game::EValueType;
using game::RemoteConfigConverters;
using Int = RemoteConfigConverters::IntValueConverter;
using Float = RemoteConfigConverters::FloatValueConverter;
using Bool = RemoteConfigConverters::BoolValueConverter;
using Colour = RemoteConfigConverters::ColorValueConverter;

// Outer white space is trimmed, then the whole rest must be an integer: "12a" and "4.2" give 0,
// not 12 or 4. One past the largest int, 2147483648, also gives 0 and is not clamped.
TEST(RemoteConverters, IntegerTexts) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {" 42 ", 42},        {"\t-7\n", -7},   {"+3", 3},          {"4.2", 0},         {"", 0},
        {"abc", 0},          {"1,000", 0},     {"- 5", 0},         {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},          {"2147483648", 0},  {"99999999999", 0},
        {"12a", 0},          {"-", 0},
    };
    for (auto& c : cases) EXPECT_EQ(Int().FromString(c.text), c.value) << "'" << c.text << "'";
    EXPECT_EQ(Int().ToString(-12), "-12");
}

TEST(RemoteConverters, FloatTextsAreReadTheSameWhateverTheDeviceLanguage) {
    // A decimal comma locale must change nothing.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The pointer from setlocale may be overwritten by the next call, so the name is copied before
    // the locale changes.
    std::string saved = old ? old : "C";
    // If this locale is not installed, setlocale returns null and leaves the current one, and the
    // table then runs under that.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    struct Case {
        const char* text;
        float value;
    } cases[] = {
        {"2.5", 2.5f},     {"1,5", 15.f},        {"0.5", 0.5f},       {"-1.25", -1.25f},  {"1.5-", -1.5f},
        {"(3)", -3.f},     {" 1e3 ", 1000.f},    {"2.5E-1", 0.25f},   {"1,000.5", 1000.5f},
        {"\xC2\xA4" "7", 7.f}, {".5", 0.5f},     {"5.", 5.f},         {"abc", 0.f},       {"", 0.f},
        {"1.2.3", 0.f},    {"(-3)", 0.f},        {"1e", 0.f},         {"--1", 0.f},       {"1.5,0", 0.f},
    };
    // Commas before the decimal point are dropped as group marks, so "1,5" is 15, but a comma
    // after the point makes the text unreadable. A trailing minus or brackets negate, and two
    // signs together, as in "(-3)", give 0.
    for (auto& c : cases) EXPECT_FLOAT_EQ(Float().FromString(c.text), c.value) << "'" << c.text << "'";
    // Overflow gives infinity here, unlike the integer converter's 0.
    EXPECT_TRUE(std::isinf(Float().FromString("1e60")));
    EXPECT_EQ(Float().ToString(0.5f), "0.5");
    EXPECT_EQ(Float().ToString(2.f), "2");
    // Compared exactly, so ToString must write enough digits to get the same float back.
    EXPECT_EQ(Float().FromString(Float().ToString(0.1f)), 0.1f);
    // The locale belongs to the whole process and would leak into later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(RemoteConverters, BoolTexts) {
    struct Case {
        const char* text;
        bool value;
    } cases[] = {{"TRUE", true}, {" true ", true}, {"True", true}, {"false", false}, {"1", false},
                 {"0", false},   {"yes", false},   {"", false},    {"truex", false}};
    for (auto& c : cases) EXPECT_EQ(Bool().FromString(c.text), c.value) << "'" << c.text << "'";
    EXPECT_EQ(Bool().ToString(true), "true");
    EXPECT_EQ(Bool().ToString(false), "false");
}

TEST(RemoteConverters, ColourTexts) {
    engine::Color c = Colour().FromString("#FF000080");
    EXPECT_FLOAT_EQ(c.r, 1.f);
    EXPECT_FLOAT_EQ(c.g, 0.f);
    // Alpha 80 in hex is 128, and 128 / 255 is about 0.502, hence the tolerance.
    EXPECT_NEAR(c.a, 0.5f, 0.003f);
    EXPECT_EQ(Colour().ToString(c), "#FF000080");
    // The short form doubles each digit, so 0f08 becomes 00FF0088. Without alpha digits the colour
    // is opaque.
    EXPECT_EQ(Colour().ToString(Colour().FromString("#0f08")), "#00FF0088");
    EXPECT_EQ(Colour().ToString(Colour().FromString("#123")), "#112233FF");
    EXPECT_EQ(Colour().ToString(Colour().FromString("#a1b2c3")), "#A1B2C3FF");
    EXPECT_EQ(Colour().ToString(Colour().FromString("Red")), "#FF0000FF");
    for (const char* bad : {"", "#12", "#GG0000", "FF0000", "notacolour", "#12345"})
        EXPECT_EQ(Colour().FromString(bad), engine::Color::white()) << bad;
}

TEST(RemoteConverters, ChoiceByType) {
    EXPECT_EQ(RemoteConfigConverters::GetConverterType<int>(), EValueType::Int);
    EXPECT_EQ(RemoteConfigConverters::GetConverterType<float>(), EValueType::Float);
    EXPECT_EQ(RemoteConfigConverters::GetConverterType<bool>(), EValueType::Bool);
    EXPECT_EQ(RemoteConfigConverters::GetConverterType<engine::Color>(), EValueType::Color);
    // A double is handled as text.
    EXPECT_EQ(RemoteConfigConverters::GetConverterType<double>(), EValueType::String);
    EXPECT_EQ(RemoteConfigConverters::GetConverterType(EValueType::Int), std::type_index(typeid(int)));
    // A number outside the enum falls back to text.
    EXPECT_EQ(RemoteConfigConverters::GetConverterType(static_cast<EValueType>(77)), std::type_index(typeid(std::string)));

    auto conv = RemoteConfigConverters::GetConverter(EValueType::Float);
    auto* f = dynamic_cast<RemoteConfigConverters::IGenericValueConverter<float>*>(conv.get());
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->FromString("0.25"), 0.25f);
    EXPECT_NE(dynamic_cast<RemoteConfigConverters::StringValueConverter*>(
                  RemoteConfigConverters::GetConverter(EValueType::String).get()),
              nullptr);
    // Both temporaries live until the end of the statement, so different addresses prove that each
    // call made its own converter.
    EXPECT_NE(RemoteConfigConverters::GetConverter<int>().get(), RemoteConfigConverters::GetConverter<int>().get());
}

class RemoteValuesFixed : public testing_support::RuntimeTest {};

TEST_F(RemoteValuesFixed, FixedAccessorsHaveNoRemoteKey) {
    EXPECT_EQ(game::RemoteConfigValues::coins_for_shop_ads(), 25);
    EXPECT_EQ(game::RemoteConfigValues::mail_support(), "");
    EXPECT_EQ(game::RemoteConfigValues::inventory_items(), "");
}
