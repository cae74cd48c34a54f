/*
 * Checks a converter that reads JSON objects into maps keyed by an enum. Keys may be member names
 * in any case or numbers; documents pass through the JSON helpers, and the tests look at the
 * resulting map, the text written back and the log. TryToEnum, the key parsing itself, is tested
 * directly at the end.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "game/core/DictionaryWithSpecialEnumKeyConverter.h"
#include "game/core/JsonExtensions.h"
#include "support/TestRuntime.h"

namespace dictest {
enum class EItem { NONE = 0, COINS = 1, GEM = 2, ENERGY = 3 };
}
// Used at global scope with the qualified name, which is why the namespace is closed before it and
// opened again after.
ENGINE_ENUM(dictest::EItem, NONE, COINS, GEM, ENERGY)

namespace dictest {

using Converter = game::DictionaryWithSpecialEnumKeyConverter<EItem>;

struct Counter {
    int count = 0;
    int coins_price = 25;
    static auto JsonFields() {
        return std::tuple{engine::JsonField("count", &Counter::count),
                          engine::JsonField("coins_price", &Counter::coins_price)};
    }
};

struct Inventory {
    // Starts as an empty map rather than none, so finding no map after a read shows that the null
    // in the text was applied.
    std::optional<std::map<EItem, Counter>> _items = std::map<EItem, Counter>{};
    static auto JsonFields() { return std::tuple{engine::JsonField("items", &Inventory::_items).With(Converter{})}; }
};

}  // namespace dictest

using namespace dictest;
using engine::LogLevel;
using game::JsonEngineExtensions;
using DictionaryConverterTest = testing_support::RuntimeTest;

TEST_F(DictionaryConverterTest, KeysReadAsNamesInAnyCaseOrNumbersAndUnknownOnesAreDropped) {
    Inventory inv;
    ASSERT_TRUE(JsonEngineExtensions::TryDeserializeObjectFull(
        R"({"items":{"COINS":{"count":1},"gem":{"count":2},"3":{"count":3},"UNKNOWN":{"count":4}}})", inv));
    ASSERT_TRUE(inv._items.has_value());
    const auto& items = *inv._items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items.at(EItem::COINS).count, 1);
    EXPECT_EQ(items.at(EItem::GEM).count, 2);
    EXPECT_EQ(items.at(EItem::ENERGY).count, 3);
    // The text gives no coins_price, so the default from the struct must remain.
    EXPECT_EQ(items.at(EItem::ENERGY).coins_price, 25);
    EXPECT_TRUE(rt->logs().Records().empty());  // dropping a key is silent

    // Written again, the keys are member names.
    EXPECT_EQ(JsonEngineExtensions::SafeSerializeObjectFull(inv),
              R"({"items":{"COINS":{"count":1,"coins_price":25},"GEM":{"count":2,"coins_price":25},)"
              R"("ENERGY":{"count":3,"coins_price":25}}})");
}

TEST_F(DictionaryConverterTest, NullGivesNoDictionaryAndAnEmptyObjectAnEmptyOne) {
    Inventory inv;
    ASSERT_TRUE(JsonEngineExtensions::TryDeserializeObjectFull(R"({"items":null})", inv));
    EXPECT_FALSE(inv._items.has_value());
    ASSERT_TRUE(JsonEngineExtensions::TryDeserializeObjectFull(R"({"items":{}})", inv));
    ASSERT_TRUE(inv._items.has_value());
    EXPECT_TRUE(inv._items->empty());
    // An array in place of the object fails the read, and so does a wrong type inside a value.
    // Unknown keys, by contrast, are merely skipped.
    EXPECT_FALSE(JsonEngineExtensions::TryDeserializeObjectFull(R"({"items":[]})", inv));
    EXPECT_FALSE(JsonEngineExtensions::TryDeserializeObjectFull(R"({"items":{"COINS":{"count":"x"}}})", inv));
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Exception, "items.COINS.count"));
}

TEST_F(DictionaryConverterTest, TwoTextsOfOneMemberKeepTheFirstAndWarn) {
    // The key "1" is COINS by number and comes first, so its count of 5 stays. "COINS" and "coins"
    // then name the same member and are dropped with one warning each, leaving two entries and two
    // warnings.
    const char* text = R"({"items":{"1":{"count":5},"COINS":{"count":7},"coins":{"count":9},"GEM":{"count":1}}})";
    Inventory fallback;
    // The fallback has no map, so a map in the result proves that the text was read and the
    // fallback not used.
    fallback._items.reset();
    Inventory inv = JsonEngineExtensions::SafeDeserializeObjectFull<Inventory>(text, fallback);
    ASSERT_TRUE(inv._items.has_value()) << "the whole document was lost";
    EXPECT_EQ(inv._items->size(), 2u);
    EXPECT_EQ(inv._items->at(EItem::COINS).count, 5);
    EXPECT_EQ(inv._items->at(EItem::GEM).count, 1);
    EXPECT_EQ(rt->logs().CountLevel(LogLevel::Warning), 2);
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Warning, "duplicate key 'COINS' for 'COINS'"));
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Warning, "duplicate key 'coins' for 'COINS'"));
    EXPECT_EQ(rt->logs().CountLevel(LogLevel::Error), 0);
}

TEST_F(DictionaryConverterTest, TryToEnum) {
    struct Case {
        std::optional<std::string_view> key;
        bool ok;
        int value;
    };
    // Numbers need not belong to a member: 7 and -1 are accepted. Blanks around a number are
    // ignored, but "COINS " with a blank fails. The upper limit is that of a 32-bit int, so
    // 2147483648 is refused.
    const Case cases[] = {
        {std::nullopt, false, 0}, {"", false, 0},        {"COINS", true, 1},      {"eNeRgY", true, 3},
        {"2", true, 2},           {" 7 ", true, 7},      {"-1", true, -1},        {"+3", true, 3},
        {"2147483647", true, 2147483647},                {"2147483648", false, 0}, {"1.0", false, 0},
        {"COINS ", false, 0},     {"UNKNOWN", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at GEM, which is 2, so the expected 0 on failure shows that the output is reset
        // and not left as it was.
        EItem value = EItem::GEM;
        EXPECT_EQ(Converter::TryToEnum(c.key, value), c.ok) << (c.key ? *c.key : "<none>");
        EXPECT_EQ(static_cast<int>(value), c.value) << (c.key ? *c.key : "<none>");
    }
}
