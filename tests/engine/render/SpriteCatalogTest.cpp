// The sprite catalogue: the shipped file, bad entries, families, aliases, and the placeholder.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;
using nlohmann::json;

// Each test gets a new fixture object and reaches the catalogue through the runtime's Renderer
// service. Since Catalog() hands out the renderer's own catalogue, a test that calls Load changes
// what later lookups in that test see.
class SpriteCatalogTest : public testing_support::RuntimeTest {
protected:
    Renderer& renderer() { return rt->runtime().Service<Renderer>(); }
    SpriteCatalog& catalog() { return renderer().Catalog(); }

    // The sprite's rectangle covers the whole 64x64 screen, so a pixel that is not opaque black
    // was painted by the sprite, and image coordinates can be read as positions within it.
    static DrawList OneSprite(const std::string& name, Color tint = Color::white()) {
        DrawList l;
        l.screenSize = Vector2(64, 64);
        l.clearColor = Color::black();
        DrawCommand c;
        c.kind = DrawKind::Sprite;
        c.sprite = name;
        c.rect = Rect(0, 0, 64, 64);
        c.color = tint;
        l.commands.push_back(c);
        return l;
    }
};

// No Load here: the test relies on the runtime having loaded the shipped file already. The error
// count spans everything logged since the runtime started, so an error from another source fails
// it too.
TEST_F(SpriteCatalogTest, ShippedCatalogueLoadsCleanly) {
    ASSERT_GT(catalog().Count(), 100u);
    EXPECT_EQ(rt->logs().CountLevel(LogLevel::Error), 0) << "the shipped catalogue has a bad entry";
    for (const char* name : {"panel", "button_green", "badge_red", "coin", "gem", "energy", "exp", "icon_coin",
                             "coins01", "gem01", "energy01", "plant_1", "fruit_7", "lang_English"})
        EXPECT_TRUE(catalog().Has(name)) << name;
    // Aliases take the look of their target.
    EXPECT_EQ(catalog().Get("icon_gem").glyph, catalog().Get("gem").glyph);
}

TEST_F(SpriteCatalogTest, UnknownSpriteDrawsThePlaceholderAndLogsOnce) {
    auto first = RenderToImage(OneSprite("no_such_sprite"));
    // The same name is drawn again so that the count of 1 below proves the second lookup was
    // silent. Otherwise a missing sprite would log on every frame.
    auto second = RenderToImage(OneSprite("no_such_sprite"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(rt->logs().Count("unknown sprite 'no_such_sprite'"), 1);
    // Magenta at the edge of the square, not the black background.
    const uint32_t p = first->at(10, 32);
    EXPECT_GT(Bitmap::R(p), 200u);
    EXPECT_LT(Bitmap::G(p), 60u);
    EXPECT_GT(Bitmap::B(p), 200u);
    // A "?" in the middle: light pixels among the magenta.
    int light = 0;
    // Green separates the glyph from its ground, since magenta has almost none. The block is
    // 32x32, 1024 pixels, so 20 light ones is about 2%: enough to prove a glyph without fixing its
    // font or shape.
    for (int y = 16; y < 48; ++y)
        for (int x = 16; x < 48; ++x)
            if (Bitmap::G(first->at(x, y)) > 200) ++light;
    EXPECT_GT(light, 20);
}

TEST_F(SpriteCatalogTest, KnownSpritesAreNeverBlankAndFollowTheTint) {
    for (const char* name : {"coin", "panel", "fruit_3", "ring"}) {
        auto image = RenderToImage(OneSprite(name));
        ASSERT_TRUE(image);
        int drawn = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (image->at(x, y) != Bitmap::Pack(0, 0, 0, 255)) ++drawn;
        // 200 of the 4096 pixels is about 5%, low enough for thin or hollow shapes and still too
        // many for a few stray dots.
        EXPECT_GT(drawn, 200) << name;
    }
    // Tinted red, a white panel loses its green and blue.
    auto red = RenderToImage(OneSprite("white", Color(1, 0, 0, 1)));
    // The tint multiplies the sprite's own colour: white (1, 1, 1) times (1, 0, 0) is pure red.
    // The centre pixel is read to stay clear of edge smoothing.
    EXPECT_EQ(red->at(32, 32), Bitmap::Pack(255, 0, 0, 255));
    EXPECT_FALSE(rt->logs().Contains(LogLevel::Error, "unknown sprite"));
}

TEST_F(SpriteCatalogTest, EmptySpriteNameIsAPlainRectangle) {
    auto image = RenderToImage(OneSprite("", Color(0, 0, 1, 1)));
    // Opposite corners must have the full tint, so the rectangle may have neither rounded corners
    // nor a soft border.
    EXPECT_EQ(image->at(0, 0), Bitmap::Pack(0, 0, 255, 255));
    EXPECT_EQ(image->at(63, 63), Bitmap::Pack(0, 0, 255, 255));
    EXPECT_EQ(rt->logs().CountLevel(LogLevel::Error), 0);
}

TEST_F(SpriteCatalogTest, BadEntriesAreLoggedAndLeftOut) {
    const json doc = json::parse(R"({
        "sprites": {
            "good": { "shape": "circle", "color": "#ff0000" },
            "bad_color": { "color": "red" },
            "bad_shape": { "shape": "hexagon" },
            "bad_radius": { "radius": "big" },
            "bad_size": { "size": [0, 10] },
            "not_object": 5,
            "lost_alias": { "alias": "nowhere" },
            "chained_alias": { "alias": "direct_alias" },
            "direct_alias": { "alias": "good" }
        }
    })");
    // Load succeeds although six of the nine entries are faulty: a bad entry costs only itself,
    // not the document.
    ASSERT_TRUE(catalog().Load(doc, "test"));
    EXPECT_TRUE(catalog().Has("good"));
    EXPECT_TRUE(catalog().Has("direct_alias"));
    // The link runs chained_alias, direct_alias, good. Both in the text and in the sorted key
    // order of nlohmann's objects the chained name comes before its target, so a single pass in
    // that order would find nothing to point at yet.
    EXPECT_TRUE(catalog().Has("chained_alias"));
    for (const char* name : {"bad_color", "bad_shape", "bad_radius", "bad_size", "not_object", "lost_alias"}) {
        EXPECT_FALSE(catalog().Has(name)) << name;
        EXPECT_TRUE(rt->logs().Contains(LogLevel::Error, std::string("'") + name + "'")) << name;
    }
    // Get on a name that was left out still returns a drawable look, marked as placeholder, so
    // callers need not ask Has first.
    EXPECT_TRUE(catalog().Get("bad_color").placeholder);
    EXPECT_EQ(catalog().Get("chained_alias").shape.kind, ShapeKind::Circle);
}

TEST_F(SpriteCatalogTest, NotACatalogue) {
    // A wrong root type, then each of the two sections with the wrong container: sprites must be
    // an object and families an array.
    for (const char* text : {"[]", "5", R"({"sprites": []})", R"({"families": {}})"}) {
        EXPECT_FALSE(catalog().Load(json::parse(text), "test")) << text;
        // The fixture starts with the shipped entries, so zero here means that a failed Load
        // leaves the catalogue empty instead of keeping the old content.
        EXPECT_EQ(catalog().Count(), 0u);
    }
    EXPECT_FALSE(catalog().LoadFile(rt->dataDir() + "/missing.json"));
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Error, "cannot read"));
    // "coin" is in the shipped file, but the failed loads above have emptied the catalogue.
    EXPECT_TRUE(catalog().Get("coin").placeholder);
}

// A family makes one sprite per glyph, named by its prefix and a running number that starts at
// "first", or at 1 if that is not given. Three berry glyphs give berry_1 to berry_3.
TEST_F(SpriteCatalogTest, FamiliesNameEachLevel) {
    const json doc = json::parse(R"({
        "families": [
            { "prefix": "berry_", "glyphs": ["a", "b", "c"], "color": "#000000", "colorLast": "#ffffff" },
            { "prefix": "zero_", "first": 0, "glyphs": ["x"], "levelBadge": false },
            { "glyphs": ["y"] },
            { "prefix": "bad_", "glyphs": ["ok", 3] }
        ]
    })");
    ASSERT_TRUE(catalog().Load(doc, "test"));
    ASSERT_TRUE(catalog().Has("berry_1") && catalog().Has("berry_3"));
    EXPECT_FALSE(catalog().Has("berry_0") || catalog().Has("berry_4"));
    EXPECT_EQ(catalog().Get("berry_2").glyph, "b");
    EXPECT_EQ(catalog().Get("berry_2").badge, "2");
    EXPECT_EQ(catalog().Get("berry_1").shape.fill, Color(0, 0, 0, 1));
    EXPECT_EQ(catalog().Get("berry_3").shape.fill, Color(1, 1, 1, 1));
    // Fill colours run evenly from "color" to "colorLast". The second of three glyphs lies
    // halfway, 1 / 2 = 0.5, and the tolerance leaves room for rounding to 8 bits, as 128 / 255 is
    // 0.502.
    EXPECT_NEAR(catalog().Get("berry_2").shape.fill.r, 0.5f, 0.01f);
    EXPECT_TRUE(catalog().Has("zero_0"));
    EXPECT_TRUE(catalog().Get("zero_0").badge.empty());
    // Families are numbered from 0 in the log, so "family 2" is the third one, which has no
    // prefix.
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Error, "family 2"));
    // The number 3 is no glyph, but it drops just its own level; the valid one before it stays.
    EXPECT_TRUE(catalog().Has("bad_1"));
    EXPECT_FALSE(catalog().Has("bad_2"));
}

}  // namespace
