// The gems popup over the field screen (540x960, software renderer): how it looks for a reloading
// generator, and its video that speeds the generator up once.
#include <gtest/gtest.h>

#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "game/screens/GameScreens.h"
#include "game/shop/UIShopGemsScreen.h"
#include "tests/game/field/FieldViewFixture.h"
#include "tests/game/screens/ReferenceScreens.h"
#include "tests/game/shop/AdsFixture.h"

namespace {

// Opens the gems popup for a generator that is out of items and checks its picture, its buttons
// and the effect of its video. SetUp places the screens and the generator, opens the field and
// starts the local ad network. Both tests then go through ShowPopup, and they share `tool`, the
// object the popup is shown for. Tapping the ad button puts an ad on the network, which the test
// ends with Watch or Close before reading the result from the generator and the recorded actions.
class GemsPopupTest : public field_test::FieldViewTest {
protected:
    void SetUp() override {
        FieldViewTest::SetUp();
        SetRemote(game::ERemoteConfigKey::max_gems_canbe_replaced_by_ads, "5");
        game::GameScreens::PlaceInScene(rt->runtime().Scenes().DontDestroyScene());
        Put("wood01", 2, 4);
        tool = Put("tool01", 3, 3);
        // The cap starts at 0 so that HaveItemInCap can turn true only through the video's reward.
        tool->CurrentCap = 0;
        tool->ReloadingLeftTime = 50.f;
        Open();
        ads_test::StartAds(*rt);
    }
    game::UIShopGemsScreen* ShowPopup() {
        game::UIShopGemsScreen::Show(tool.get(), game::EShopReason::no_energy_on_object, true, false);
        ui->Frames(60);  // opened
        auto* popup = game::UIShopGemsScreen::Instance();
        EXPECT_TRUE(popup && popup->ScreenState() == game::EScreenState::OPEN);
        return popup;
    }
    // Climbs from the object to the root and puts each parent's name in front, so "Buy" under
    // "Offer" gives "Offer/Buy". A null object gives an empty path.
    static std::string PathOf(engine::GameObject* go) {
        std::string path;
        for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
        return path;
    }
    std::shared_ptr<game::FieldObjectCell> tool;
};

TEST_F(GemsPopupTest, ItOffersAPackTheSpeedUpVideoAndTheWayIntoTheShop) {
    auto* popup = ShowPopup();
    ASSERT_NE(popup, nullptr);
    // Nothing covers its buttons while no purchase waits.
    EXPECT_FALSE(popup->IsBlocked());
    EXPECT_TRUE(ui->IsTappable(PathOf(popup->FindShopButton("shop"))));
    EXPECT_TRUE(screens_test::MatchesReferenceScreen(*engine::RenderToImage(ui->DrawList()), "shop_gems"));
}

TEST_F(GemsPopupTest, AWatchedVideoSpeedsTheGeneratorUpOnceAndClosesThePopup) {
    auto* popup = ShowPopup();
    ASSERT_NE(popup, nullptr);
    auto* ad = popup->FindShopButton("ad");
    ASSERT_NE(ad, nullptr);
    auto* button = ad->GetComponent<engine::Button>();
    ASSERT_TRUE(button->interactable());
    ASSERT_TRUE(ui->Tap(PathOf(ad)));
    ASSERT_TRUE(platform::LocalAdNetwork::Instance().Current());
    platform::LocalAdNetwork::Instance().Watch();
    ui->Frames(60);
    EXPECT_FALSE(tool->CanSpeedUp());
    EXPECT_TRUE(tool->HaveItemInCap());
    EXPECT_EQ(Actions("lootbox_action"), std::vector<std::string>{"speed_up:tool01"});
    EXPECT_NE(popup->ScreenState(), game::EScreenState::OPEN);
    EXPECT_TRUE(popup->PurchaseDone());

    // A video closed early leaves the next reload as it is.
    tool->CurrentCap = 0;
    tool->ReloadingLeftTime = 50.f;
    ShowPopup();
    // The button found during the first show is used again, so this relies on the popup keeping
    // its objects between shows. The wait gives the next video time to load.
    ASSERT_TRUE(rt->RunUntil([&] { return button->interactable(); }));
    button->onClick.Invoke();
    platform::LocalAdNetwork::Instance().Close();
    ui->Frames(10);
    EXPECT_TRUE(tool->CanSpeedUp());
    // Still the single event of the watched video: the closed one adds none.
    EXPECT_EQ(Actions("lootbox_action").size(), 1u);
}

}  // namespace
