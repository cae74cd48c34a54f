// How the info panel looks for a generator waiting for its reload (540x960, software renderer).
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "game/config/ObjectsConfig.h"
#include "game/core/PrefsManager.h"
#include "support/UiDriver.h"
#include "tests/game/field/UIObjectInfoPanelFixture.h"
#include "tests/game/screens/ReferenceScreens.h"

namespace field_test {
namespace {

// Adds text measuring, sprite sizes and a UI driver to the panel fixture, so that the screen can
// be laid out and drawn to an image.
class InfoPanelScreenshotTest : public InfoPanelTest {
protected:
    void SetUp() override {
        InfoPanelTest::SetUp();
        engine::InstallTextMeasurer(rt->runtime());
        engine::InstallSpriteSizes(rt->runtime());
        ui = std::make_unique<testing_support::UiDriver>(*rt);
    }
    std::unique_ptr<testing_support::UiDriver> ui;
};

TEST_F(InfoPanelScreenshotTest, AReloadingGeneratorOffersGemsAndAVideo) {
    // A generator with a real name and description.
    auto rows = ControllerRows();
    auto basket = Row("ev_basket01", "ev_basket", 1);
    basket.IsGen = true;
    basket.CapSize = 2;
    basket.MaxCapSize = 2;
    basket.RecoveryTime = 60;
    // The price shrinks with the time left: 12 gems for the full 60 minutes make 12 * 45 / 60 = 9
    // gems at 45 minutes.
    basket.RechargeGemsPrice = 12;
    basket.GenObjectsArray = {"stone01"};
    basket.ProbabilityArray = {1};
    rows.push_back(basket);
    game::ObjectsConfig objects(rows, std::vector<game::GenQueueModel>{}, "test");
    auto gen = std::make_shared<game::FieldObjectCell>(objects.GetObjectItemById("ev_basket01"), std::pair{2, 2});
    ASSERT_TRUE(Store().TryAddObjectOnField(gen, {2, 2}));
    gen->CurrentCap = 0;
    gen->ReloadingLeftTime = 45;
    // With the first sale still open the speed-up would cost one gem instead of the price worked
    // out from the row.
    game::PrefsManager::SetBool(game::EPrefsKey::first_speed_up_sale_done, true);
    // The 9 gems stay under this limit, which is why the video is offered next to them.
    SetRemote(game::ERemoteConfigKey::max_gems_canbe_replaced_by_ads, "20");

    panel->SetupWithObject(gen.get());
    view->gameObject()->SetActive(false);  // the panel alone
    ui->Frames(1);
    EXPECT_EQ(TextOf(panel->_objectNameText), "Basket (Level 1)");
    EXPECT_EQ(TextOf(panel->_gemValue), "9");  // 45 of 60 minutes left
    EXPECT_TRUE(Shown(panel->_gemButtonGO));
    EXPECT_TRUE(Shown(panel->_adsButton));
    // An empty generator is not for sale.
    EXPECT_FALSE(Shown(panel->_coinButton));
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*engine::RenderToImage(ui->DrawList()), "info_panel_reloading"));
    // The config is local to this test, so the object made from its row leaves the field before
    // the config goes away.
    Rules().RemoveObject(gen.get());
}

}  // namespace
}  // namespace field_test
