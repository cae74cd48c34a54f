#if BRINDLEMOOR_DEV_TOOLS
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "game/dev/DevDemo.h"
#include "game/screens/FadeScreenController.h"
#include "support/TestRuntime.h"
#include "support/UiDriver.h"

namespace {

// Compares with tests/data/screens/NAME.png; writes it instead with BRINDLEMOOR_WRITE_REFERENCES=1.
::testing::AssertionResult MatchesReference(const engine::Bitmap& actual, const std::string& name) {
    const std::string path = std::string(BRINDLEMOOR_TEST_DATA) + "/screens/" + name + ".png";
    const char* write = std::getenv("BRINDLEMOOR_WRITE_REFERENCES");
    if (write && std::string(write) == "1") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (!actual.SavePng(path)) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess();
    }
    auto reference = engine::Bitmap::LoadFile(path);
    if (!reference) return ::testing::AssertionFailure() << "no reference " << path;
    const std::string actualPath = (std::filesystem::temp_directory_path() / (name + ".actual.png")).string();
    if (reference->width() != actual.width() || reference->height() != actual.height()) {
        actual.SavePng(actualPath);
        return ::testing::AssertionFailure() << "size differs; actual in " << actualPath;
    }
    long over = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const uint32_t p = actual.at(x, y), q = reference->at(x, y);
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)) > 8) {
                    ++over;
                    break;
                }
        }
    if (over > actual.width() * actual.height() / 500) {
        actual.SavePng(actualPath);
        return ::testing::AssertionFailure() << over << " pixels differ; actual in " << actualPath;
    }
    return ::testing::AssertionSuccess();
}

class DevDemoTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::InstallTextMeasurer(rt->runtime());
        engine::InstallSpriteSizes(rt->runtime());
        game::DevDemo::Register(rt->runtime());
        ASSERT_TRUE(rt->runtime().Scenes().LoadScene(game::DevDemo::SCENE_NAME));
        ui = std::make_unique<testing_support::UiDriver>(*rt);
    }
    std::shared_ptr<engine::Bitmap> Shot() { return engine::RenderToImage(ui->DrawList()); }
    std::unique_ptr<testing_support::UiDriver> ui;
};

TEST_F(DevDemoTest, OpensUncoveringThenBringsThePopupIn) {
    ui->Frames(1);
    EXPECT_GT(ui->AlphaOf("FadeScreen/Image"), 0.9f);
    EXPECT_FALSE(ui->IsTappable("Canvas/OpenButton"));  // the cover swallows taps
    rt->RunFor(0.45);  // 0.2 s delay, then half of the uncovering
    const float half = ui->AlphaOf("FadeScreen/Image");
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.6f);
    EXPECT_TRUE(MatchesReference(*Shot(), "fade_half_way"));

    rt->RunFor(0.4);  // uncovered; the popup is rising
    EXPECT_FALSE(ui->IsActive("FadeScreen/Image") && ui->AlphaOf("FadeScreen/Image") > 0);
    EXPECT_EQ(ui->TextOf("Popups/DevDemoPopup/DevDemoPopup/Panel/Title"), "Brindlemoor");
    EXPECT_TRUE(MatchesReference(*Shot(), "popup_opening"));

    rt->RunFor(1);
    auto* popup = game::DevDemoPopup::Instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ScreenState(), game::EScreenState::OPEN);
    EXPECT_NEAR(ui->AlphaOf("Popups/DevDemoPopup/DevDemoPopup/Backdrop"), 0.8f, 0.01f);
    EXPECT_FALSE(ui->IsTappable("Canvas/OpenButton"));  // behind the backdrop
    EXPECT_TRUE(ui->Tap("Popups/DevDemoPopup/DevDemoPopup/Panel/Close"));
    rt->RunFor(0.6);
    EXPECT_EQ(popup->ScreenState(), game::EScreenState::CLOSE);
    EXPECT_TRUE(ui->Tap("Canvas/OpenButton"));
    EXPECT_EQ(popup->ScreenState(), game::EScreenState::OPENING);
}

TEST_F(DevDemoTest, FadeButtonCoversAndUncoversTheScreen) {
    rt->RunFor(2);
    game::DevDemoPopup::Instance()->Hide(false, false);
    ui->Frames(1);
    EXPECT_TRUE(ui->Tap("Canvas/FadeButton"));
    rt->RunFor(0.5);
    EXPECT_GT(ui->AlphaOf("FadeScreen/Image"), 0.9f);
    rt->RunFor(0.6);
    EXPECT_TRUE(ui->IsTappable("Canvas/FadeButton"));
}

}  // namespace
#endif
