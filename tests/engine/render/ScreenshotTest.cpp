// Fixed frames drawn by the software back-end, compared with committed reference pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "ReferenceImage.h"
#include "RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;
using namespace render_test;

class ScreenshotTest : public testing_support::RuntimeTest {};

TEST_F(ScreenshotTest, SceneMatchesReference) {
    auto image = RenderToImage(SampleScreen());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 540);
    ASSERT_EQ(image->height(), 960);
    EXPECT_TRUE(render_test::MatchesReference(*image, "scene"));
}

TEST_F(ScreenshotTest, SameListSamePixelsInFreshRuntimes) {
    auto first = RenderToImage(SampleScreen());
    rt.reset();
    rt = std::make_unique<testing_support::TestRuntime>();
    auto second = RenderToImage(SampleScreen());
    ASSERT_TRUE(first && second);
    const auto d = render_test::Compare(*first, *second, 0);
    EXPECT_EQ(d.pixelsOver, 0);
    // Drawn again from warm caches: still the same.
    auto third = RenderToImage(SampleScreen());
    EXPECT_EQ(render_test::Compare(*second, *third, 0).pixelsOver, 0);
}

TEST_F(ScreenshotTest, SaveScreenshotWritesAPngWithNoRuntime) {
    const std::string dir = rt->dataDir();
    const std::string path = dir + "/shot.png";
    DrawList l = SampleScreen();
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
    EXPECT_FALSE(SaveScreenshot(SampleScreen(), rt->dataDir() + "/no/such/folder/shot.png"));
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
