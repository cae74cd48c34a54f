// How the local network's ads look over the game (540x960, software renderer): the banner strip
// along the bottom of the field (the video over a popup is the launched game's test).
#include <gtest/gtest.h>

#include "engine/render/Screenshot.h"
#include "game/shop/UILocalAdsOverlay.h"
#include "tests/game/field/FieldViewFixture.h"
#include "tests/game/screens/ReferenceScreens.h"
#include "tests/game/shop/AdsFixture.h"

namespace {

class AdsOverlayScreenshotTest : public field_test::FieldViewTest {
protected:
    void OpenWithAds() {
        Put("stone01", 1, 2);
        Put("wood01", 2, 4);
        Put("toolbox01", 3, 3);
        Open();
        ads_test::StartAds(*rt);
        ASSERT_NE(game::UILocalAdsOverlay::Ensure(), nullptr);
        rt->RunFor(1.0);
    }
    std::shared_ptr<engine::Bitmap> Shot() { return engine::RenderToImage(ui->DrawList()); }
};

TEST_F(AdsOverlayScreenshotTest, TheBannerStripAlongTheField) {
    OpenWithAds();
    game::AdsController::ShowBanner(game::EAdsPlacement::Banner_bot_test, true);
    ui->Frames(3);
    ASSERT_TRUE(platform::LocalAdNetwork::Instance().BannerVisible());
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*Shot(), "ads_banner_field"));
}

}  // namespace
