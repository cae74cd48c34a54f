// Fixed frames drawn by the software back-end, compared with committed reference pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "ReferenceImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;

DrawCommand RectCmd(Rect r, Color c, float radius = 0) {
    DrawCommand d;
    d.kind = DrawKind::Rect;
    d.rect = r;
    d.color = c;
    d.radius = radius;
    return d;
}

DrawCommand SpriteCmd(const std::string& name, Rect r, ImageFill fill = ImageFill::Simple, Color c = Color::white()) {
    DrawCommand d;
    d.kind = DrawKind::Sprite;
    d.sprite = name;
    d.rect = r;
    d.fill = fill;
    d.color = c;
    return d;
}

DrawCommand TextCmd(const std::string& text, Rect r, float size, TextAnchor align = TextAnchor::MiddleCenter,
                    Color c = Color::white(), bool bold = false) {
    DrawCommand d;
    d.kind = DrawKind::Text;
    d.text = text;
    d.rect = r;
    d.color = c;
    d.style.fontSize = size;
    d.style.alignment = align;
    d.style.bold = bold;
    return d;
}

DrawCommand Clip(Rect r) {
    DrawCommand d;
    d.kind = DrawKind::PushClip;
    d.rect = r;
    return d;
}

DrawCommand Unclip() {
    DrawCommand d;
    d.kind = DrawKind::PopClip;
    return d;
}

// A small screen with a bit of everything: bar, icons, cells, a popup panel with text in two scripts
// and emoji, a clipped strip, a turned sprite and a radial fill.
DrawList Scene() {
    DrawList l;
    l.screenSize = Vector2(540, 960);
    auto& c = l.commands;
    c.push_back(SpriteCmd("topbar", Rect(0, 0, 540, 78)));
    const char* icons[] = {"coin", "gem", "energy"};
    const char* values[] = {"1 250", "85", "42/100"};
    for (int i = 0; i < 3; ++i) {
        const float x = 12 + i * 176.f;
        c.push_back(SpriteCmd("topbar_slot", Rect(x, 17, 164, 44), ImageFill::Sliced));
        c.push_back(SpriteCmd(icons[i], Rect(x - 4, 11, 56, 56)));
        c.push_back(TextCmd(values[i], Rect(x + 52, 17, 104, 44), 22, TextAnchor::MiddleLeft, Color::white(), true));
    }
    c.push_back(SpriteCmd("field_bg", Rect(20, 100, 500, 180), ImageFill::Sliced));
    const char* cells[] = {"plant_1", "plant_4", "fruit_3", "fruit_7", "tool_2", "no_such_sprite"};
    for (int i = 0; i < 6; ++i) c.push_back(SpriteCmd(cells[i], Rect(34 + i * 80.f, 118, 72, 72)));
    for (int i = 0; i < 6; ++i) c.push_back(SpriteCmd(i % 2 ? "cell" : "cell_dark", Rect(34 + i * 80.f, 198, 72, 72)));
    c.push_back(SpriteCmd("gen_garden", Rect(34, 198, 72, 72)));
    c.push_back(SpriteCmd("cell_locked", Rect(434, 198, 72, 72)));

    c.push_back(RectCmd(Rect(0, 0, 540, 960), Color(0, 0, 0, 0.45f)));
    c.push_back(SpriteCmd("panel", Rect(40, 300, 460, 440), ImageFill::Sliced));
    c.push_back(SpriteCmd("panel_header", Rect(70, 280, 400, 72), ImageFill::Sliced));
    c.push_back(TextCmd("Привет, мир! 🍒🍓", Rect(70, 280, 400, 66), 30, TextAnchor::MiddleCenter, Color::white(), true));
    c.push_back(SpriteCmd("button_close", Rect(458, 284, 52, 52)));
    DrawCommand body = TextCmd(
        "<b>Merge</b> two equal objects to get the next one. <color=#e04040>Energy</color> ⚡ refills "
        "over time.\nЭнергия <size=34>восстанавливается</size> со временем.",
        Rect(70, 366, 400, 170), 22, TextAnchor::UpperLeft, Color(0.23f, 0.2f, 0.17f, 1));
    c.push_back(body);
    c.push_back(RectCmd(Rect(70, 552, 400, 60), Color(0.85f, 0.78f, 0.66f, 1), 18));
    c.push_back(Clip(Rect(80, 560, 380, 44)));
    c.push_back(RectCmd(Rect(60, 560, 220, 44), Color(0.4f, 0.7f, 0.95f, 1), 22));
    c.push_back(TextCmd("A clipped line that runs far past the edge of its box", Rect(84, 560, 700, 44), 24,
                        TextAnchor::MiddleLeft, Color(0.1f, 0.1f, 0.2f, 1), false));
    c.push_back(Unclip());
    c.push_back(SpriteCmd("button_green", Rect(150, 632, 240, 84), ImageFill::Sliced));
    c.push_back(TextCmd("Play ▶", Rect(150, 632, 240, 76), 34, TextAnchor::MiddleCenter, Color::white(), true));

    DrawCommand turned = SpriteCmd("fruit_5", Rect(60, 790, 90, 90));
    turned.rotation = 15;
    c.push_back(turned);
    DrawCommand radial = SpriteCmd("ring", Rect(190, 790, 90, 90), ImageFill::Filled, Color(1, 0.8f, 0.2f, 1));
    radial.fillMethod = FillMethod::Radial360;
    radial.fillOrigin = 2;
    radial.fillAmount = 0.7f;
    c.push_back(radial);
    DrawCommand bar = SpriteCmd("bar_fill", Rect(310, 820, 200, 30), ImageFill::Filled);
    c.push_back(SpriteCmd("bar_bg", Rect(306, 816, 208, 38), ImageFill::Sliced));
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.6f;
    c.push_back(bar);
    c.push_back(TextCmd("60%", Rect(306, 816, 208, 38), 20, TextAnchor::MiddleCenter, Color::white(), true));
    c.push_back(TextCmd("Right · справа", Rect(20, 900, 500, 40), 20, TextAnchor::LowerRight,
                        Color(0.7f, 0.75f, 0.85f, 1)));
    return l;
}

class ScreenshotTest : public testing_support::RuntimeTest {};

TEST_F(ScreenshotTest, SceneMatchesReference) {
    auto image = RenderToImage(Scene());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 540);
    ASSERT_EQ(image->height(), 960);
    EXPECT_TRUE(render_test::MatchesReference(*image, "scene"));
}

TEST_F(ScreenshotTest, SameListSamePixelsInFreshRuntimes) {
    auto first = RenderToImage(Scene());
    rt.reset();
    rt = std::make_unique<testing_support::TestRuntime>();
    auto second = RenderToImage(Scene());
    ASSERT_TRUE(first && second);
    const auto d = render_test::Compare(*first, *second, 0);
    EXPECT_EQ(d.pixelsOver, 0);
    // Drawn again from warm caches: still the same.
    auto third = RenderToImage(Scene());
    EXPECT_EQ(render_test::Compare(*second, *third, 0).pixelsOver, 0);
}

TEST_F(ScreenshotTest, SaveScreenshotWritesAPngWithNoRuntime) {
    const std::string dir = rt->dataDir();
    const std::string path = dir + "/shot.png";
    DrawList l = Scene();
    auto reference = RenderToImage(l);
    // No runtime at all: a one-off renderer over the source assets.
    rt.reset();
    ASSERT_FALSE(Runtime::HasCurrent());
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(SaveScreenshot(l, path));
    auto loaded = Bitmap::LoadFile(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(render_test::Compare(*loaded, *reference, 1).pixelsOver, 0);
    testing_support::RemoveDir(dir);
}

TEST_F(ScreenshotTest, SaveScreenshotToAnUnwritablePathFails) {
    EXPECT_FALSE(SaveScreenshot(Scene(), rt->dataDir() + "/no/such/folder/shot.png"));
    EXPECT_TRUE(rt->logs().Contains(LogLevel::Error, "Bitmap -> SavePng"));
}

TEST_F(ScreenshotTest, RadialFillsTurnBothWaysAndSeeThroughFillsShowWhatIsBehind) {
    DrawList l;
    l.screenSize = Vector2(1080, 1920);  // reference scale: the outline is 8 pixels wide
    auto& c = l.commands;
    c.push_back(RectCmd(Rect(0, 0, 1080, 100), Color(0, 0, 0, 1)));
    // A quarter from the top: clockwise covers the upper right, counter-clockwise the upper left.
    for (bool clockwise : {true, false}) {
        DrawCommand quarter = SpriteCmd("circle", Rect(clockwise ? 0.f : 100.f, 0, 100, 100), ImageFill::Filled);
        quarter.fillMethod = FillMethod::Radial360;
        quarter.fillOrigin = 2;
        quarter.fillAmount = 0.25f;
        quarter.fillClockwise = clockwise;
        c.push_back(quarter);
    }
    // A clear fill inside a yellow outline.
    c.push_back(SpriteCmd("cell_selected", Rect(200, 0, 100, 100)));
    auto image = RenderToImage(l);
    ASSERT_TRUE(image);
    auto lit = [&](int x, int y) { return Bitmap::R(image->at(x, y)) > 128; };
    EXPECT_TRUE(lit(75, 25));
    EXPECT_FALSE(lit(25, 25));
    EXPECT_FALSE(lit(175, 25));
    EXPECT_TRUE(lit(125, 25));
    EXPECT_FALSE(lit(150, 75));
    EXPECT_TRUE(lit(203, 50));   // the outline
    EXPECT_FALSE(lit(250, 50));  // the black behind the clear fill
}

}  // namespace
