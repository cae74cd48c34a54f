/*
 * Builds JSON texts nested up to, just past and far past the reader's depth limit, and checks
 * which are read and which are refused with an error. Refusal is checked through TryParse, through
 * the throwing Parse and through a record read by Json::TryRead. The rest covers malformed texts
 * and the length of error messages, which ties in with the log excerpt tested last.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"

namespace {

using engine::JsonReader;

std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
}

// {"a":{"a":...{}...}} with `depth` objects.
std::string NestedObjects(int depth) {
    std::string text;
    // The innermost {} is itself one level, so the loop opens depth - 1 objects: a depth of 3
    // gives {"a":{"a":{}}}. The depth must be at least 1, or the count of closing braces below
    // turns negative before its cast.
    for (int i = 1; i < depth; ++i) text += "{\"a\":";
    text += "{}";
    text += std::string(static_cast<size_t>(depth - 1), '}');
    return text;
}

TEST(JsonReader, ReadsUpToTheDepthLimitAndRefusesOneLevelMore) {
    const int limit = JsonReader::MaxDepth;
    // The third text mixes kinds: one array around limit - 1 objects is again exactly the limit,
    // so both kinds must share one count.
    for (const auto& text : {Nested(limit), NestedObjects(limit), "[" + NestedObjects(limit - 1) + "]"}) {
        nlohmann::json doc;
        std::string error;
        EXPECT_TRUE(JsonReader::TryParse(text, doc, error)) << error;
    }
    for (const auto& text : {Nested(limit + 1), NestedObjects(limit + 1), "[" + NestedObjects(limit) + "]"}) {
        nlohmann::ordered_json doc = 7;
        std::string error;
        EXPECT_FALSE(JsonReader::TryParse(text, doc, error));
        EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
        EXPECT_EQ(doc, 7) << "a refused text leaves the document as it was";
    }
    // Depth counts open containers, not how many were seen: siblings do not add up.
    std::string wide = "[";
    // Each sibling is limit - 1 deep and the outer array adds one, so the deepest point is exactly
    // the limit.
    for (int i = 0; i < 1000; ++i) wide += (i ? "," : "") + Nested(limit - 1);
    wide += "]";
    nlohmann::json doc;
    std::string error;
    EXPECT_TRUE(JsonReader::TryParse(wide, doc, error)) << error;
}

TEST(JsonReader, ADocumentFarTooDeepIsAnAnswerNotACrash) {
    // Deep enough to overflow any recursive walk; the reader stops at the limit.
    const std::string deep = Nested(200000);
    nlohmann::json doc;
    std::string error;
    EXPECT_FALSE(JsonReader::TryParse(deep, doc, error));
    EXPECT_THROW(JsonReader::Parse(deep), std::exception);

    struct Record {
        nlohmann::ordered_json payload;
        static auto JsonFields() { return std::tuple{engine::JsonField("p", &Record::payload)}; }
    } record;
    EXPECT_FALSE(engine::Json::TryRead("{\"p\":" + deep + "}", record, error));
}

TEST(JsonReader, ParsesAsNlohmannDoesAndKeepsErrorsShort) {
    // ordered_json keeps b before a; the plain json type would sort the keys and the texts would
    // differ.
    EXPECT_EQ(JsonReader::Parse<nlohmann::ordered_json>(R"({"b":1,"a":[true,null,"x",1.5]})").dump(),
              R"({"b":1,"a":[true,null,"x",1.5]})");
    for (const std::string bad : {"", "{", "[1,]", "{} {}", "nul", "\"open"}) {
        nlohmann::json doc;
        std::string error;
        EXPECT_FALSE(JsonReader::TryParse(bad, doc, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_THROW(JsonReader::Parse(bad), std::exception) << bad;
    }
    // An unterminated text quotes itself in the parser's message: the answer is cut.
    const std::string open = "\"" + std::string(100000, 'x');
    nlohmann::json doc;
    std::string error;
    EXPECT_FALSE(JsonReader::TryParse(open, doc, error));
    EXPECT_LT(error.size(), engine::Log::ExcerptLength + 40);
}

TEST(LogExcerpt, CutsLongTextsAtACharacterAndSaysHowLongTheyWere) {
    EXPECT_EQ(engine::Log::Excerpt("short"), "short");
    EXPECT_EQ(engine::Log::Excerpt("abcdef", 3), "abc... (6 bytes)");
    // "é" is two bytes; a cut in its middle goes back before it.
    EXPECT_EQ(engine::Log::Excerpt("ab\xC3\xA9zz", 3), "ab... (6 bytes)");
}

}  // namespace
