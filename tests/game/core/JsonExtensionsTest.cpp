/*
 * Runs the guarded JSON helpers on two small models and checks that a failed read or write hands
 * back the caller's default instead of throwing. JsonEngineExtensions and JsonExtensions get the
 * same models, and the tests show where they part: in what the ignore-errors flag does. The
 * captured log in rt tells quiet fallbacks, such as empty text or a null object, from reported
 * ones. A test that makes several calls clears that log between them when a later assertion
 * depends on it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/core/JsonExtensions.h"
#include "support/TestRuntime.h"

using engine::LogLevel;
using game::JsonEngineExtensions;
using game::JsonExtensions;
using JsonExtensionsTest = testing_support::RuntimeTest;

namespace {

// Converter that reads like a plain int but throws on write. Attached to one field with With, it
// makes serialization fail at a known member and with a known message.
struct Unwritable {
    template <class J>
    void ReadJson(const J& j, int& v, const engine::JsonOptions&) const {
        v = j.template get<int>();
    }
    template <class J>
    void WriteJson(J&, const int&, const engine::JsonOptions&) const {
        throw std::runtime_error("no JSON form");
    }
};

// JsonFields maps level to "lv" and name to "n". The member broken has no entry, so it stays out
// of the JSON, yet operator== still compares it; round trips come out equal because it is 0 on
// both sides.
struct SaveModel {
    int level = 1;
    std::string name = "start";
    int broken = 0;
    bool operator==(const SaveModel&) const = default;
    static auto JsonFields() {
        return std::tuple{engine::JsonField("lv", &SaveModel::level), engine::JsonField("n", &SaveModel::name)};
    }
};

// The writable field comes first and the throwing one second, so dropping just the failing member
// leaves {"a":1}.
struct BrokenModel {
    int a = 1;
    int b = 2;
    static auto JsonFields() {
        return std::tuple{engine::JsonField("a", &BrokenModel::a), engine::JsonField("b", &BrokenModel::b).With(Unwritable{})};
    }
};

// Both values differ from SaveModel's own initialisers (-1 against 1, "default" against "start"),
// so a test can tell the passed default from a freshly built object.
const SaveModel kDefault{.level = -1, .name = "default"};

}  // namespace

TEST_F(JsonExtensionsTest, EmptyTextGivesTheDefaultWithoutALog) {
    SaveModel out;
    // The Try form returns false and still overwrites out, here from level 1 and "start" to the
    // default.
    EXPECT_FALSE(JsonEngineExtensions::TryDeserializeObjectFull("", out, kDefault));
    EXPECT_EQ(out, kDefault);
    EXPECT_FALSE(JsonEngineExtensions::TryDeserializeObject("", out, kDefault));
    EXPECT_EQ(JsonEngineExtensions::SafeDeserializeObjectFull<SaveModel>("", kDefault), kDefault);
    EXPECT_EQ(JsonExtensions::SafeDeserializeObject<SaveModel>("", kDefault), kDefault);
    EXPECT_TRUE(rt->logs().Records().empty());
}

TEST_F(JsonExtensionsTest, UnreadableTextLogsTheTextAndTheErrorAndGivesTheDefault) {
    // The first text is broken syntax; the second is well-formed but holds a string where an int
    // belongs. Both must end in the same fallback and the same pair of records.
    for (const char* text : {"{", R"({"lv":"x"})"}) {
        rt->logs().Clear();
        EXPECT_EQ(JsonEngineExtensions::SafeDeserializeObjectFull<SaveModel>(text, kDefault), kDefault) << text;
        auto records = rt->logs().Records();
        // An assertion that stops the test, because the lines below index both records: the input
        // text comes first, the exception second.
        ASSERT_EQ(records.size(), 2u) << text;
        EXPECT_EQ(records[0].level, LogLevel::Error);
        EXPECT_EQ(records[0].text, std::string("JsonEngineExtensions -> TryDeserializeObject -> text = '") + text + "'");
        EXPECT_EQ(records[1].level, LogLevel::Exception);
        EXPECT_FALSE(records[1].text.empty());
    }
    // The plain operation logs under the same text.
    rt->logs().Clear();
    SaveModel out;
    EXPECT_FALSE(JsonEngineExtensions::TryDeserializeObject("{", out, kDefault));
    EXPECT_EQ(out, kDefault);
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Error, "JsonEngineExtensions -> TryDeserializeObject -> text = '{'"));
}

TEST_F(JsonExtensionsTest, SerializeOfNothingGivesTheDefaultWithoutALog) {
    // A typed null pointer picks the model's type without an object; the bare nullptr below must
    // be accepted too.
    const SaveModel* none = nullptr;
    EXPECT_EQ(JsonEngineExtensions::SafeSerializeObjectFull(none, "fallback"), "fallback");
    EXPECT_EQ(JsonEngineExtensions::SafeSerializeObject(nullptr, "fallback"), "fallback");
    std::string result = "old";
    // A false return still replaces the old content of result, so a caller doesn't go on with
    // "old".
    EXPECT_FALSE(JsonExtensions::TrySerializeObject(none, result, "fallback"));
    EXPECT_EQ(result, "fallback");
    EXPECT_TRUE(rt->logs().Records().empty());

    SaveModel model{.level = 4, .name = "x"};
    // Passing by reference and by pointer must give the same text, and reading that text back must
    // give an equal object.
    EXPECT_EQ(JsonEngineExtensions::SafeSerializeObjectFull(model), R"({"lv":4,"n":"x"})");
    EXPECT_EQ(JsonEngineExtensions::SafeSerializeObjectFull(&model), R"({"lv":4,"n":"x"})");
    EXPECT_EQ(JsonEngineExtensions::SafeDeserializeObjectFull<SaveModel>(R"({"lv":4,"n":"x"})", kDefault), model);
}

TEST_F(JsonExtensionsTest, SerializeFailureLogsAndGivesTheDefault) {
    BrokenModel broken;
    // The last argument asks to ignore errors, but JsonEngineExtensions still fails as a whole and
    // returns the fallback. The same request to JsonExtensions further down yields {"a":1}.
    EXPECT_EQ(JsonEngineExtensions::SafeSerializeObjectFull(broken, "fallback", true), "fallback");
    // On a failed write there is no input text to quote, so the record carries the type's name
    // instead.
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Error, "JsonEngineExtensions -> TrySerializeObject -> text = 'BrokenModel'"));
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Exception, "no JSON form"));

    rt->logs().Clear();
    EXPECT_EQ(JsonExtensions::SafeSerializeObject(broken, "fallback", false), "fallback");
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Error, "JsonExtensions -> TrySerializeObject"));
    // With ignoreErrors the member that cannot be written is left out.
    rt->logs().Clear();
    EXPECT_EQ(JsonExtensions::SafeSerializeObject(broken, "fallback", true), R"({"a":1})");
    EXPECT_TRUE(rt->logs().Records().empty());
}

TEST_F(JsonExtensionsTest, IgnoreErrorsSkipsUnreadableMembersOnlyInJsonExtensions) {
    const char* text = R"({"lv":"seven","n":"kept"})";
    SaveModel read = JsonExtensions::SafeDeserializeObject<SaveModel>(text, kDefault, true);
    // A skipped member keeps the value from SaveModel's initialiser, 1, and not the -1 of
    // kDefault: the default is used when the whole read fails, not to fill single gaps.
    EXPECT_EQ(read.level, 1);
    EXPECT_EQ(read.name, "kept");
    EXPECT_TRUE(rt->logs().Records().empty());

    EXPECT_EQ(JsonExtensions::SafeDeserializeObject<SaveModel>(text, kDefault, false), kDefault);
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Error, "JsonExtensions -> TryDeserializeObject"));
    EXPECT_EQ(rt->logs().CountLevel(LogLevel::Exception), 1);

    // JsonEngineExtensions takes the flag but does not act on it.
    rt->logs().Clear();
    EXPECT_EQ(JsonEngineExtensions::SafeDeserializeObjectFull<SaveModel>(text, kDefault, true), kDefault);
    EXPECT_EQ(rt->logs().CountLevel(LogLevel::Error), 1);
}
