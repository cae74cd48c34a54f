// Rich-text parsing, emoji clusters, and text measuring with the real fonts.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextSegmenter.h"
#include "support/TestRuntime.h"
#include "BuildPaths.h"

namespace {

using namespace engine;

// Builds an expected span. An empty colour or size means that the markup sets none, which is not
// the same as a span that names a value.
RichSpan Span(std::string text, bool bold = false, std::optional<Color> color = {}, std::optional<float> size = {}) {
    RichSpan s;
    s.text = std::move(text);
    s.bold = bold;
    s.color = color;
    s.size = size;
    return s;
}

TEST(RichText, ParsesTheSubsetAndLeavesEverythingElseAsWritten) {
    // The alpha byte 0x80 is 128, so the expected value is 128 / 255 and not 0.5.
    const Color red(1, 0, 0, 1), halfGreen(0, 1, 0, 128 / 255.f);
    struct Case {
        const char* text;
        std::vector<RichSpan> spans;
    };
    // Refused tags join the text around them: the three bad size tags and their letters come back
    // as one span, not six. Closing a tag restores the enclosing style, so in the nested case "b"
    // is still bold but no longer red. A tag pair around nothing leaves no span.
    const Case cases[] = {
        {"", {}},
        {"plain", {Span("plain")}},
        {"<b>a</b>b", {Span("a", true), Span("b")}},
        {"x<color=#FF0000>r</color>", {Span("x"), Span("r", false, red)}},
        {"<color=#00ff0080>g</color>", {Span("g", false, halfGreen)}},
        {"<size=40>big</size>", {Span("big", false, std::nullopt, 40.f)}},
        {"<b><color=#ff0000>r</color>b</b>", {Span("r", true, red), Span("b", true)}},
        {"<b>open to the end", {Span("open to the end", true)}},
        {"<b></b>", {}},
        // Not ours, malformed or unmatched: shown as written.
        {"</b>x", {Span("</b>x")}},
        {"<i>x</i>", {Span("<i>x</i>")}},
        {"<color=red>x", {Span("<color=red>x")}},
        {"<color=#12345>x", {Span("<color=#12345>x")}},
        {"<size=0>x<size=-3>y<size=abc>z", {Span("<size=0>x<size=-3>y<size=abc>z")}},
        {"a < b > c", {Span("a < b > c")}},
        {"<b", {Span("<b")}},
        {"<<b>x", {Span("<"), Span("x", true)}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text), c.spans) << c.text;
}

TEST(RichText, HexColours) {
    EXPECT_EQ(RichText::ParseHexColor("#ffffff"), Color(1, 1, 1, 1));
    EXPECT_EQ(RichText::ParseHexColor("#000000ff"), Color(0, 0, 0, 1));
    // Between them these break each rule: a leading '#', then exactly six or eight digits, all of
    // them hexadecimal. Three, five and nine digits are refused, so the short "#fff" form is not
    // accepted.
    for (const char* bad : {"", "#", "ffffff", "#fff", "#ffffffff0", "#gg0000", "#12345"})
        EXPECT_FALSE(RichText::ParseHexColor(bad).has_value()) << bad;
}

// Split asks two callbacks which font has a code point, so lambdas can play the fonts here and the
// result does not depend on what is installed.
TEST(TextSegmenter, CutsTextAndEmojiClusters) {
    // The emoji font has every pictograph; the text font has the basic plane below U+2000 and U+2764.
    const auto emojiHas = [](uint32_t cp) { return TextSegmenter::IsPictographic(cp) || cp == 0x20E3; };
    const auto textHas = [](uint32_t cp) { return cp < 0x2000 || cp == 0x2764; };
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Each emoji cluster is a run of its own, even beside another, while neighbouring text stays
    // in one run. Four regional indicators therefore give two flags, and joined families, skin
    // tones and tag flags are never cut inside. A variation selector beats font coverage: ❤ with
    // U+FE0F becomes emoji though the text font has it, and ⚡ with U+FE0E stays text though it
    // does not. The last literal is split because "\xffb" would be read as one longer hex escape.
    const Case cases[] = {
        {"ab🍒cd", {{"ab"}, {"🍒", true}, {"cd"}}},
        {"🍒🍓", {{"🍒", true}, {"🍓", true}}},
        {"🇬🇧🇷🇺", {{"🇬🇧", true}, {"🇷🇺", true}}},
        {"👨‍👩‍👧!", {{"👨‍👩‍👧", true}, {"!"}}},
        {"👍🏽", {{"👍🏽", true}}},
        {"🏴\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F", {{"🏴\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F", true}}},
        {"I ❤ it", {{"I ❤ it"}}},        // text presentation by default, and the text font has it
        {"I ❤️ it", {{"I "}, {"❤️", true}, {" it"}}},
        {"⚡5", {{"⚡", true}, {"5"}}},     // emoji presentation by default
        {"⚡\uFE0E", {{"⚡\uFE0E"}}},        // asked for text
        {"☀", {{"☀", true}}},              // text default, but the text font lacks it
        {"1️⃣2", {{"1️⃣", true}, {"2"}}},
        {"#12", {{"#12"}}},
        {"Привет", {{"Привет"}}},
        {"a\xff" "b", {{"a\xff" "b"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextSegmenter::Split(c.text, emojiHas, textHas), c.runs) << c.text;
    // No emoji font: everything stays text.
    EXPECT_EQ(TextSegmenter::Split("a🍒", [](uint32_t) { return false; }, textHas), (std::vector<TextRun>{{"a🍒"}}));
}

TEST(TextSegmenter, DecodesMalformedBytesOneAtATime) {
    // Three valid characters of two, three and four bytes, followed by seven bytes that belong to
    // no valid sequence. Each of those seven must give its own U+FFFD: 2 + 3 + 2.
    const std::string s = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\x92\xC0\xAF\xED\xA0\x80\xE2\x82";
    std::vector<uint32_t> cps;
    // Next moves i forward itself, which is why the loop has no step. It has to consume at least
    // one byte even on bad input, or this would never end.
    for (size_t i = 0; i < s.size();) cps.push_back(TextSegmenter::Next(s, i));
    // é € 🍒, an overlong '/', a surrogate (three bytes), a cut-off sequence (two bytes).
    const std::vector<uint32_t> want = {0xE9, 0x20AC, 0x1F352, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD};
    EXPECT_EQ(cps, want);
    std::string round;
    // One code point for each UTF-8 length, one to four bytes, so every branch of the encoder's
    // length choice is used.
    for (uint32_t cp : {0x41u, 0xE9u, 0x20ACu, 0x1F352u}) TextSegmenter::Append(round, cp);
    EXPECT_EQ(round, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\x92");
}

class TextMeasureTest : public testing_support::RuntimeTest {
protected:
    // Looked up on every call, not kept, because one test replaces the whole runtime and a stored
    // reference would then dangle.
    TextEngine& text() { return rt->runtime().Service<Renderer>().Text(); }
    // A maxWidth of 0 means no limit. Some tests compare this helper with a plain TextStyle{},
    // which works only while the default size of 32 here equals the style's own default.
    Vector2 Measure(const std::string& s, float size = 32, float maxWidth = 0, bool bold = false) {
        TextStyle style;
        style.fontSize = size;
        style.bold = bold;
        return text().Measure(s, style, maxWidth);
    }
};

TEST_F(TextMeasureTest, FontsAreThere) {
    ASSERT_TRUE(text().Fonts().HasText()) << "DejaVu Sans is missing (tools/install-deps.sh installs it)";
    ASSERT_TRUE(text().Fonts().HasEmoji()) << "Noto Color Emoji is missing (tools/install-deps.sh installs it)";
}

TEST_F(TextMeasureTest, StableAcrossCallsAndRuntimes) {
    const std::string s = "Energy ⚡ Энергия <b>bold</b> 🍒 wraps when it is long enough to wrap";
    const Vector2 first = Measure(s, 28, 240);
    EXPECT_EQ(Measure(s, 28, 240), first);
    // The old runtime is destroyed before the new one is built; assigning directly would have both
    // alive for a moment. The third measurement then comes from a fresh text engine and cannot be
    // a result remembered by the first.
    rt.reset();
    rt = std::make_unique<testing_support::TestRuntime>();
    EXPECT_EQ(Measure(s, 28, 240), first);
    EXPECT_GT(first.x, 100);
    EXPECT_LE(first.x, 240);
}

TEST_F(TextMeasureTest, SizesFollowTheText) {
    const FontMetrics m = text().Fonts().TextMetrics(32, false);
    EXPECT_EQ(Measure(""), Vector2(0, 0));
    // Height is counted in whole line skips, whatever the letters: "abc" has no descender and
    // still takes the full line.
    EXPECT_EQ(Measure("abc").y, m.lineSkip);
    EXPECT_LT(Measure("ab").x, Measure("abc").x);
    EXPECT_GT(Measure("abc", 32, 0, true).x, Measure("abc").x);
    EXPECT_EQ(Measure("<b>abc</b>").x, Measure("abc", 32, 0, true).x);  // tags take no room
    EXPECT_EQ(Measure("abc   ").x, Measure("abc").x);                   // trailing spaces neither
    // Twice the size is only about twice the width, as glyph advances may be rounded differently
    // at each size.
    EXPECT_NEAR(Measure("abc", 64).x, 2 * Measure("abc").x, 4);
    // An emoji is one em of the emoji font's bitmap, scaled to the text size.
    EXPECT_NEAR(Measure("🍒").x, 136.f * 32 / 109, 0.5f);
    // One cherry is 136 * 32 / 109, about 39.9 pixels, so the pair should take about 79.9, with no
    // extra gap between clusters.
    EXPECT_NEAR(Measure("🍒🍓").x, 2 * Measure("🍒").x, 0.5f);
}

TEST_F(TextMeasureTest, LinesBreakAndWrap) {
    const float line = text().Fonts().TextMetrics(32, false).lineSkip;
    EXPECT_EQ(Measure("a\nb").y, 2 * line);
    // Every newline opens another line, even with nothing after it: "a\n" is two lines and "\n\n"
    // three. The empty string is the exception, with no height at all.
    EXPECT_EQ(Measure("a\n").y, 2 * line);
    EXPECT_EQ(Measure("\n\n").y, 3 * line);
    const std::string words = "one two three four five six seven eight nine ten";
    const Vector2 oneLine = Measure(words);
    EXPECT_EQ(oneLine.y, line);
    const Vector2 wrapped = Measure(words, 32, 200);
    EXPECT_LE(wrapped.x, 200);
    EXPECT_GE(wrapped.y, 3 * line);
    // Wrap off: one line whatever the width.
    TextStyle noWrap;
    noWrap.wrap = false;
    EXPECT_EQ(text().Measure(words, noWrap, 200), oneLine);
    // Line spacing spreads lines but not the last one's height.
    TextStyle spaced;
    spaced.lineSpacing = 2;
    // Spacing multiplies the step to the next line, not the last line's own height: 2 * line for
    // the first plus 1 * line for the second makes 3.
    EXPECT_EQ(text().Measure("a\nb", spaced, 0).y, 3 * line);
}

TEST_F(TextMeasureTest, AWordLongerThanTheLineIsCut) {
    auto layout = text().Layout("Достопримечательность", TextStyle{}, 120);
    ASSERT_GE(layout->lines.size(), 3u);
    std::string joined;
    for (const TextLine& l : layout->lines) {
        EXPECT_LE(l.width, 120);
        EXPECT_FALSE(l.segments.empty());
        // Joining the pieces must give back the exact word, so a cut may neither lose or repeat a
        // letter nor add a hyphen.
        for (const TextSegment& s : l.segments) joined += s.text;
    }
    EXPECT_EQ(joined, "Достопримечательность");
    // Narrower than one letter: one letter a line, never an endless loop.
    EXPECT_EQ(text().Layout("abc", TextStyle{}, 1)->lines.size(), 3u);
}

TEST_F(TextMeasureTest, RichSizeScalesWithTheStyle) {
    const float small = Measure("x", 20).y;
    const float big = Measure("x<size=40>y</size>", 20).y;
    // The largest span sets the height of its line. 40 against 20 should about double it, and 1.8
    // leaves room for rounded font metrics.
    EXPECT_GT(big, small * 1.8f);
    TextStyle scaled;
    scaled.fontSize = 20;
    scaled.sizeScale = 0.5f;
    // sizeScale also applies to sizes given in tags: 40 * 0.5 = 20, the same as the base size, so
    // the line is no higher than plain text.
    EXPECT_EQ(text().Measure("x<size=40>y</size>", scaled, 0).y, small);
}

TEST_F(TextMeasureTest, InstalledMeasurerIsTheRenderersOwn) {
    auto& runtime = rt->runtime();
    // Find does not create the service, so this shows that nothing had installed a measurer before
    // the call below.
    EXPECT_EQ(runtime.Singletons().Find<TextMeasurerService>(), nullptr);
    ASSERT_TRUE(InstallTextMeasurer(runtime));
    auto measurer = runtime.Service<TextMeasurerService>().measurer;
    ASSERT_TRUE(measurer);
    EXPECT_EQ(measurer->Measure("Hello 🍒", TextStyle{}, 0), Measure("Hello 🍒"));
}

TEST_F(TextMeasureTest, MissingFontsLogAndDrawNothing) {
    FontPaths none;
    none.regular = {"/nonexistent/DejaVuSans.ttf"};
    none.bold = {"/nonexistent/DejaVuSans-Bold.ttf"};
    none.emoji = {"/nonexistent/NotoColorEmoji.ttf"};
    auto& renderer = rt->runtime().Service<Renderer>();
    // A second Setup replaces the fonts the runtime started with. The paths do not exist, so both
    // font kinds are lost while the assets stay the same.
    renderer.Setup(BRINDLEMOOR_SOURCE_ASSETS, none);
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Error, "no text font found"));
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Error, "no emoji font found"));
    EXPECT_EQ(Measure("Hello 🍒"), Vector2(0, 0));
    EXPECT_FALSE(InstallTextMeasurer(rt->runtime()));

    DrawList list;
    list.screenSize = Vector2(64, 32);
    DrawCommand t;
    t.kind = DrawKind::Text;
    t.text = "Hello 🍒";
    t.rect = Rect(0, 0, 64, 32);
    list.commands.push_back(t);
    auto image = RenderToImage(list);
    ASSERT_TRUE(image);
    // The list sets no clear colour, so the corner pixel serves as the reference and the test asks
    // for one even colour. ASSERT in the loop stops at the first difference instead of reporting
    // up to 2048.
    const uint32_t background = image->at(0, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(image->at(x, y), background);
}

TEST_F(TextMeasureTest, WithoutTheEmojiFontEmojiAreMeasuredAsText) {
    // Starts from the default paths and changes just the emoji one, so the text fonts remain the
    // real ones.
    FontPaths paths = FontPaths::Defaults(BRINDLEMOOR_SOURCE_ASSETS);
    paths.emoji = {"/nonexistent/NotoColorEmoji.ttf"};
    rt->runtime().Service<Renderer>().Setup(BRINDLEMOOR_SOURCE_ASSETS, paths);
    const Vector2 size = Measure("a🍒b");
    // The cherry must still take some room: text that cannot be shown as emoji goes to the text
    // font and is not dropped.
    EXPECT_GT(size.x, Measure("ab").x);
    EXPECT_EQ(size.y, text().Fonts().TextMetrics(32, false).lineSkip);
}

}  // namespace
