/*
 * Checks the overlay shown between screens: its scale, its extent, its canvases' visibility and
 * the screenshot it displays. The fixture wires a controller by hand to a panel with top, bottom
 * and middle images, and the tests call its setters and read the layout back. A screenshot resizes
 * the main canvas, the stretched panel follows, and the middle image is fitted from the resulting
 * height. The picture itself is registered under a runtime name in RuntimeImages, and the
 * controller has to release it again.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/RuntimeImages.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/BetweenScreenControllerUI.h"
#include "support/TestRuntime.h"

using game::BetweenScreenControllerUI;

namespace {

// Overlay "Between" (main canvas) with a stretched panel holding the picture and the three frame
// images; a second canvas "Extra" switched together with the main one.
class BetweenScreenTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        auto* root = engine::RectTransform::Create("Between");
        // The root stays inactive while components are added and references assigned, so the
        // controller wakes at the end of SetUp with its fields filled.
        root->gameObject()->SetActive(false);
        auto* mainCanvas = root->gameObject()->AddComponent<engine::Canvas>();
        auto* panel = engine::RectTransform::Create("Panel", root->gameObject());
        panel->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* picture = engine::RectTransform::Create("Picture", panel->gameObject());
        picture->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* top = engine::RectTransform::Create("Top", panel->gameObject());
        // The last pair is the size: with the anchors stretched sideways, 120 is the height of the
        // top image, as 80 is that of the bottom one. The fitting test uses both numbers.
        top->SetLayout({0, 1}, {1, 1}, {0, 0}, {0, 120});
        auto* bottom = engine::RectTransform::Create("Bottom", panel->gameObject());
        bottom->SetLayout({0, 0}, {1, 0}, {0, 0}, {0, 80});
        auto* mid = engine::RectTransform::Create("Mid", panel->gameObject());
        mid->SetLayout({0.5f, 1}, {0.5f, 1}, {15, 0}, {300, 10});
        auto* extra = engine::RectTransform::Create("Extra")->gameObject()->AddComponent<engine::Canvas>();

        ui = root->gameObject()->AddComponent<BetweenScreenControllerUI>();
        ui->_betweenPanel = panel;
        ui->_mainCanvas = mainCanvas;
        ui->_canvases = {mainCanvas, extra};
        ui->_gameScreenRawImage = picture->gameObject()->AddComponent<engine::Image>();
        ui->_topImageRectTransform = top;
        ui->_topImage = top->gameObject()->AddComponent<engine::Image>();
        ui->_bottomImageRectTransform = bottom;
        ui->_bottomImage = bottom->gameObject()->AddComponent<engine::Image>();
        ui->_midImageRectTransform = mid;
        root->gameObject()->SetActive(true);
    }
    static std::shared_ptr<engine::Bitmap> Picture(int w, int h) { return std::make_shared<engine::Bitmap>(w, h); }
    engine::RuntimeImages& images() { return engine::RuntimeImages::Of(rt->runtime()); }

    BetweenScreenControllerUI* ui = nullptr;
};

TEST_F(BetweenScreenTest, ScaleSizeAndStatus) {
    ui->SetScreenScale(2);
    EXPECT_FLOAT_EQ(ui->_mainCanvas->transform()->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(ui->_mainCanvas->transform()->localScale().z, 0.5f);
    // A scale of 2 gave 1 / 2 = 0.5; zero has no such inverse, so the previous 0.5 must stay.
    ui->SetScreenScale(0);  // ignored, logged
    EXPECT_FLOAT_EQ(ui->_mainCanvas->transform()->localScale().y, 0.5f);

    ui->SetScreenSize(0.25f);
    EXPECT_EQ(ui->_betweenPanel->anchorMin().x, 0);
    // The lower anchor goes a quarter of the parent's height below its bottom edge.
    EXPECT_EQ(ui->_betweenPanel->anchorMin().y, -0.25f);

    ui->SetStatus(false);
    EXPECT_FALSE(ui->_canvases[0]->enabled());
    EXPECT_FALSE(ui->_canvases[1]->enabled());
    ui->SetStatus(true);
    EXPECT_TRUE(ui->_canvases[1]->enabled());
}

TEST_F(BetweenScreenTest, ScreenshotSizesCanvasAndFitsMiddleImage) {
    ui->SetScreenshot(Picture(540, 960));
    auto* canvasRect = engine::RectTransform::Of(ui->_mainCanvas->transform());
    EXPECT_EQ(canvasRect->sizeDelta().x, 540);
    EXPECT_EQ(canvasRect->sizeDelta().y, 960);

    const float h = ui->_betweenPanel->rect().height;
    EXPECT_GT(h, 0);
    auto* mid = ui->_midImageRectTransform.get();
    EXPECT_EQ(mid->anchoredPosition().x, 15);
    EXPECT_EQ(mid->sizeDelta().x, 300);
    EXPECT_EQ(mid->anchoredPosition().y, 100 - 120);
    // The fit starts 100 above the top image's height, at 100 - 120 = -20, and adds the panel
    // height less the bottom's 80 plus 200. A panel 960 high would give -20 + 960 - 80 + 200 =
    // 1060.
    EXPECT_EQ(mid->sizeDelta().y, (100 - 120) + h - 80 + 200);

    const std::string sprite = ui->_gameScreenRawImage->sprite;
    EXPECT_TRUE(engine::RuntimeImages::IsRuntimeName(sprite));
    EXPECT_NE(images().Find(sprite), nullptr);
}

TEST_F(BetweenScreenTest, PicturesAreReleasedWhenReplacedOrDestroyed) {
    ui->SetScreenshot(nullptr);
    EXPECT_TRUE(rt->logs().Contains("BetweenScreenControllerUI -> SetScreenshot -> no picture"));
    EXPECT_EQ(images().Count(), 0u);

    ui->SetScreenshot(Picture(4, 4));
    // The name is copied, because the next screenshot overwrites the field and the old name is
    // needed to look up the released picture.
    const std::string first = ui->_gameScreenRawImage->sprite;
    ui->SetScreenshot(Picture(8, 8));
    EXPECT_NE(ui->_gameScreenRawImage->sprite, first);
    EXPECT_EQ(images().Find(first), nullptr);
    EXPECT_EQ(images().Count(), 1u);

    engine::GameObject::Destroy(ui->gameObject());
    // Destruction takes effect at the end of the frame, so the picture's release is checked after
    // one has run.
    rt->Frames(1);
    EXPECT_EQ(images().Count(), 0u);
}

}  // namespace
