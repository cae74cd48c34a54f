/*
 * Checks how records that list their members in JsonFields are written to JSON text and read back.
 * The sample records combine left-out defaults, optional values, enumerations, inherited members,
 * maps and custom converters, and the tests compare exact texts or the path named in an error.
 * Failed reads must leave the result as it was, unless the options ask for bad members to be
 * skipped. The last test takes the same records through nlohmann's own conversions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace jsontest {

enum class EKind { NONE = 0, COINS = 1, GEM = 2, ENERGY = 3 };
enum class EOrigin { none = 0, reward = 1, merge = 2 };

}  // namespace jsontest

// The names listed here are the texts that stand for the values in JSON, both as plain values and
// as map keys.
ENGINE_ENUM(jsontest::EKind, NONE, COINS, GEM, ENERGY)
ENGINE_ENUM(jsontest::EOrigin, none, reward, merge)

namespace jsontest {

using engine::Json;
using engine::JsonField;

// The initial values matter: OmitDefault compares against them, and a member absent from the text
// keeps them.
struct Item {
    std::string Id;
    int CurrentCap = 0;
    float ReloadingLeftTime = -1;
    bool Active = true;
    EKind Kind = EKind::NONE;
    EOrigin Origin = EOrigin::none;
    // Two empty states are kept apart: no list is left out of the text, an empty list is written
    // as [].
    std::optional<std::vector<int>> FeedStates;
    // Not listed in JsonFields, so it does not appear in the written text.
    bool NotSaved = false;

    // The order here is the order of the keys in the text. "id" and "ot" have no omit rule, so
    // even a default Item writes them both.
    static auto JsonFields() {
        return std::tuple{
            JsonField("id", &Item::Id),
            JsonField("cc", &Item::CurrentCap).OmitDefault(),
            JsonField("rlt", &Item::ReloadingLeftTime).OmitDefault(),
            JsonField("ac", &Item::Active).OmitDefault(),
            JsonField("k", &Item::Kind).OmitDefault(),
            JsonField("ot", &Item::Origin).With(engine::JsonEnumAsNumber{}),
            JsonField("fs", &Item::FeedStates).OmitNull(),
        };
    }
};

struct PlacedItem : Item {
    int Column = -1;
    int Row = -1;
    static auto JsonFields() {
        // The base's fields come first, so "c" and "r" follow all of Item's keys. A derived record
        // has to join the base's list itself; its own JsonFields hides the inherited one.
        return std::tuple_cat(Item::JsonFields(),
                              std::tuple{JsonField("c", &PlacedItem::Column), JsonField("r", &PlacedItem::Row)});
    }
};

struct Field {
    std::vector<PlacedItem> Objects;
    std::map<std::string, int> Counters;
    // Keyed by enumeration, so the keys are written as member names and in the order of the
    // values: COINS (1) before ENERGY (3).
    std::map<EKind, int> Wallet;
    std::optional<Item> Spare;
    double Ratio = 0.5;
    std::vector<EOrigin> Origins;

    // The converter on "os" is made for one enumeration value, yet it stands on a list: it is
    // applied to each item, giving [2,0] for merge and none.
    static auto JsonFields() {
        return std::tuple{
            JsonField("o", &Field::Objects),
            JsonField("n", &Field::Counters),
            JsonField("w", &Field::Wallet),
            JsonField("s", &Field::Spare).OmitNull(),
            JsonField("x", &Field::Ratio),
            JsonField("os", &Field::Origins).With(engine::JsonEnumAsNumber{}),
        };
    }
};

// Keeps a list as one "a|b" text, to show that a member's converter is used both ways.
struct PipeList {
    // Cuts at each bar and adds the remainder after the loop. For "a|b" the bar is at 1, so "a" is
    // added and start becomes 2; no further bar is found and "b" follows. A text without a bar
    // gives one item.
    template <class J>
    void ReadJson(const J& j, std::vector<std::string>& v, const engine::JsonOptions&) const {
        v.clear();
        std::string s = j.template get<std::string>();
        size_t start = 0;
        for (size_t p; (p = s.find('|', start)) != std::string::npos; start = p + 1) v.push_back(s.substr(start, p - start));
        v.push_back(s.substr(start));
    }
    template <class J>
    void WriteJson(J& j, const std::vector<std::string>& v, const engine::JsonOptions&) const {
        std::string s;
        for (size_t i = 0; i < v.size(); ++i) s += (i ? "|" : "") + v[i];
        j = s;
    }
};

// Reads numbers doubled and writes in the default form.
struct DoubleOnRead {
    // Tells the writer to pass over WriteJson and use the default form for the member.
    static constexpr bool CanWrite = false;
    template <class J>
    void ReadJson(const J& j, int& v, const engine::JsonOptions&) const {
        v = 2 * j.template get<int>();
    }
    // Has to exist for the converter to be complete, but throws so that a call made in spite of
    // CanWrite fails the test.
    template <class J>
    void WriteJson(J&, const int&, const engine::JsonOptions&) const {
        throw std::logic_error("never called");
    }
};

struct Throwing {
    template <class J>
    void ReadJson(const J&, int&, const engine::JsonOptions&) const {
        throw std::runtime_error("cannot read");
    }
    template <class J>
    void WriteJson(J&, const int&, const engine::JsonOptions&) const {
        throw std::runtime_error("cannot write");
    }
};

struct Converted {
    std::vector<std::string> Words;
    int Doubled = 0;
    static auto JsonFields() {
        return std::tuple{JsonField("words", &Converted::Words).With(PipeList{}),
                          JsonField("d", &Converted::Doubled).With(DoubleOnRead{})};
    }
};

// One good member beside one whose converter throws both ways, to show that skipping the bad one
// leaves the other working.
struct Fragile {
    int A = 1;
    int B = 2;
    static auto JsonFields() { return std::tuple{JsonField("a", &Fragile::A), JsonField("b", &Fragile::B).With(Throwing{})}; }
};

// A failed write is reported with its error but does not stop the test; the caller then compares
// whatever text there is.
template <class T>
std::string Write(const T& value, const engine::JsonOptions& options = {}) {
    std::string text, error;
    EXPECT_TRUE(Json::TryWrite(value, text, error, options)) << error;
    return text;
}

}  // namespace jsontest

using namespace jsontest;

TEST(Json, DefaultsAreLeftOutAndNamesKeepDeclarationOrder) {
    EXPECT_EQ(Write(Item{}), R"({"id":"","ot":0})");

    Item item;
    item.Id = "gen01";
    item.CurrentCap = 4;
    // Must come out as 0.1. Widened to double first, the same float would show its extra digits,
    // 0.10000000149...
    item.ReloadingLeftTime = 0.1f;
    item.Active = false;
    item.Kind = EKind::GEM;
    item.Origin = EOrigin::merge;
    item.FeedStates = std::vector<int>{};  // an empty list is a value, unlike no list
    EXPECT_EQ(Write(item), R"({"id":"gen01","cc":4,"rlt":0.1,"ac":false,"k":"GEM","ot":2,"fs":[]})");

    PlacedItem placed;
    placed.Id = "a";
    placed.Column = 3;
    // Zero is still written, as "r" has no omit rule and its declared default is -1.
    placed.Row = 0;
    EXPECT_EQ(Write(placed), R"({"id":"a","ot":0,"c":3,"r":0})");
}

TEST(Json, ReadFillsPresentMembersAndKeepsDeclaredDefaults) {
    PlacedItem item;
    std::string error;
    // "future" names no member of the record and is passed over, so a text with additional keys
    // can still be read.
    ASSERT_TRUE(Json::TryRead(R"({"id":"b","c":2,"r":5,"future":{"x":1},"fs":[1,2],"ot":1})", item, error)) << error;
    EXPECT_EQ(item.Id, "b");
    EXPECT_EQ(item.Column, 2);
    EXPECT_EQ(item.Row, 5);
    EXPECT_EQ(item.ReloadingLeftTime, -1);  // absent: the declared default, not zero
    EXPECT_TRUE(item.Active);
    EXPECT_EQ(item.Origin, EOrigin::reward);
    EXPECT_EQ(item.FeedStates, (std::vector<int>{1, 2}));

    // A round trip gives the same text.
    Field field;
    field.Objects = {item, PlacedItem{}};
    field.Counters = {{"b", 2}, {"a", 1}};
    field.Wallet = {{EKind::COINS, 10}, {EKind::ENERGY, 3}};
    field.Spare = Item{};
    field.Origins = {EOrigin::merge, EOrigin::none};
    std::string text = Write(field);
    EXPECT_NE(text.find(R"("w":{"COINS":10,"ENERGY":3})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("os":[2,0])"), std::string::npos) << text;
    Field back;
    ASSERT_TRUE(Json::TryRead(text, back, error)) << error;
    // The records have no comparison of their own, so equality is judged by writing both and
    // comparing the texts.
    EXPECT_EQ(Write(back), text);
}

TEST(Json, EnumerationsReadFromNamesInAnyCaseOrNumbers) {
    struct Case {
        const char* text;
        EKind expected;
    };
    // A name in either case, a number inside a text and a plain number all work. 7 belongs to no
    // member but is kept as it is, whereas an unknown name is an error.
    for (const Case& c : {Case{R"({"k":"COINS"})", EKind::COINS}, Case{R"({"k":"gem"})", EKind::GEM},
                          Case{R"({"k":"3"})", EKind::ENERGY}, Case{R"({"k":2})", EKind::GEM},
                          Case{R"({"k":7})", static_cast<EKind>(7)}}) {
        Item item;
        std::string error;
        ASSERT_TRUE(Json::TryRead(c.text, item, error)) << c.text << ": " << error;
        EXPECT_EQ(item.Kind, c.expected) << c.text;
    }
    // The number-kept member reads a name too; a value without a member is written as its number.
    Item item;
    std::string error;
    ASSERT_TRUE(Json::TryRead(R"({"ot":"merge"})", item, error)) << error;
    EXPECT_EQ(item.Origin, EOrigin::merge);
    // With no name to write for 9, "k" falls back to the number although it is normally written by
    // name.
    item.Kind = static_cast<EKind>(9);
    EXPECT_EQ(Write(item), R"({"id":"","k":9,"ot":2})");
}

TEST(Json, WrongTypesFailTheReadWithThePathAndLeaveTheResult) {
    struct Case {
        const char* text;
        const char* path;
    };
    const Case cases[] = {
        {R"({"o":[{"cc":"5"}]})", "o[0].cc"},          // text for a number
        {R"({"o":[{},{"ac":1}]})", "o[1].ac"},          // number for a flag
        {R"({"o":[{"id":5}]})", "o[0].id"},             // number for a text
        {R"({"o":[{"cc":1.5}]})", "o[0].cc"},           // a fraction for a whole number
        {R"({"o":[{"cc":3000000000}]})", "o[0].cc"},    // beyond 32 bits
        {R"({"o":[{"cc":null}]})", "o[0].cc"},          // null for a number
        {R"({"o":[{"k":"RUBY"}]})", "o[0].k"},          // no such member
        {R"({"o":[{"fs":[1,"x"]}]})", "o[0].fs[1]"},    // a bad list item
        {R"({"o":{}})", "o"},                           // an object for a list
        {R"({"w":{"RUBY":1}})", "w"},                   // a map key naming no member
        {R"({"s":[]})", "s"},                           // a list for a record
        {R"({"os":[1,"x"]})", "os[1]"},                 // a bad item in a list kept as numbers
    };
    for (const Case& c : cases) {
        Field field;
        // Differs from the declared 0.5, so the check below catches a result that was reset as
        // well as one that was filled in part.
        field.Ratio = 9;
        std::string error;
        EXPECT_FALSE(Json::TryRead(c.text, field, error)) << c.text;
        // The quotes are part of the search: without them the path o would also be found inside
        // o[0].cc.
        EXPECT_NE(error.find(std::string("'") + c.path + "'"), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(field.Ratio, 9) << "result changed on failure: " << c.text;
    }
    // A whole number spelled as a float is still a whole number.
    Item item;
    std::string error;
    EXPECT_TRUE(Json::TryRead(R"({"cc":3.0})", item, error)) << error;
    EXPECT_EQ(item.CurrentCap, 3);
}

TEST(Json, TextThatIsNotARecordFails) {
    // "[1]" and "\"x\"" are valid JSON but not objects, so they fail as records; the others are
    // not one complete JSON text.
    for (const char* text : {"", "{", R"({"id":"a")", "[1]", "\"x\"", "{} {}", "{'id':1}"}) {
        Item item;
        item.Id = "kept";
        std::string error;
        EXPECT_FALSE(Json::TryRead(text, item, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(item.Id, "kept") << text;
    }
    // null and absent pieces are empty values, not failures.
    Field field;
    std::string error;
    ASSERT_TRUE(Json::TryRead(R"({"o":null,"n":null,"s":null})", field, error)) << error;
    EXPECT_TRUE(field.Objects.empty());
    EXPECT_FALSE(field.Spare.has_value());
}

TEST(Json, IgnoreErrorsSkipsOnlyTheBadMembers) {
    engine::JsonOptions ignore{.ignoreErrors = true};
    Item item;
    std::string error;
    // "cc" keeps its default. "fs" reads 1 and then fails on "y", and the whole member is dropped
    // rather than left as [1]. "ac", after both, is still read.
    ASSERT_TRUE(Json::TryRead(R"({"id":"x","cc":"bad","fs":[1,"y"],"ac":false})", item, error, ignore)) << error;
    EXPECT_EQ(item.Id, "x");
    EXPECT_EQ(item.CurrentCap, 0);
    EXPECT_FALSE(item.FeedStates.has_value());  // a half-read list is not kept
    EXPECT_FALSE(item.Active);
    // Skipping works on members; a text that cannot be parsed has none to skip to and still fails.
    EXPECT_FALSE(Json::TryRead("{", item, error, ignore));

    Fragile fragile;
    std::string text;
    EXPECT_FALSE(Json::TryWrite(fragile, text, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    // The member that cannot be written loses its key as well, and the one before it stays.
    EXPECT_EQ(Write(fragile, ignore), R"({"a":1})");
    ASSERT_TRUE(Json::TryRead(R"({"a":5,"b":6})", fragile, error, ignore)) << error;
    EXPECT_EQ(fragile.A, 5);
    EXPECT_EQ(fragile.B, 2);
}

TEST(Json, MemberConvertersAreUsedAndReadOnlyOnesWriteTheDefaultForm) {
    Converted c;
    std::string error;
    ASSERT_TRUE(Json::TryRead(R"({"words":"EXTRA|WORD","d":4})", c, error)) << error;
    EXPECT_EQ(c.Words, (std::vector<std::string>{"EXTRA", "WORD"}));
    EXPECT_EQ(c.Doubled, 8);
    // The read doubled 4 to 8 and the write gives 8 as it stands; nothing halves it again.
    EXPECT_EQ(Write(c), R"({"words":"EXTRA|WORD","d":8})");
}

TEST(Json, FloatsAndTextsSurviveAsWritten) {
    Field field;
    // JSON has no number for NaN, so it is written as null, and null read into a floating member
    // gives NaN back. For a whole number null is an error.
    field.Ratio = std::nan("");
    field.Objects.resize(1);
    field.Objects[0].ReloadingLeftTime = 0.016666668f;
    // The length is given so that the text is exactly three letters and one byte that is not valid
    // UTF-8.
    field.Objects[0].Id = std::string("bad\xff", 4);
    std::string text = Write(field);
    EXPECT_NE(text.find(R"("x":null)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("rlt":0.016666668)"), std::string::npos) << text;
    EXPECT_NE(text.find("bad\xEF\xBF\xBD"), std::string::npos) << text;  // U+FFFD, not a failed save
    Field back;
    std::string error;
    ASSERT_TRUE(Json::TryRead(text, back, error)) << error;
    EXPECT_TRUE(std::isnan(back.Ratio));
    EXPECT_EQ(back.Objects[0].ReloadingLeftTime, 0.016666668f);
}

TEST(Json, RecordsWorkWithNlohmannConversions) {
    Item item;
    item.Id = "c";
    item.Kind = EKind::COINS;
    nlohmann::json j = item;
    // The plain json type sorts its keys; id, k and ot are already in that order, so the text
    // matches the declared order too.
    EXPECT_EQ(j.dump(), R"({"id":"c","k":"COINS","ot":0})");
    std::vector<Item> list = nlohmann::json::parse(R"([{"id":"d","cc":2}])").get<std::vector<Item>>();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].CurrentCap, 2);
    // A conversion has no error text to fill in, so the failure arrives as an exception instead.
    EXPECT_THROW(nlohmann::json::parse(R"({"cc":"x"})").get<Item>(), engine::JsonError);
}
