// The shop popups' watch button over the local network: one grant per watched video, nothing for
// a closed, failed or missing one, and no false alarm while a shown video plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/screens/UIMessagesScreen.h"
#include "game/shop/UIShopAdsRewardButton.h"
#include "tests/game/field/RewardFieldFixture.h"
#include "tests/game/shop/AdsFixture.h"

namespace {

using game::EAdsShownResult;
using game::UIShopAdsRewardButton;

class ShopAdsButtonTest : public field_test::RewardFieldTest {
protected:
    void SetUp() override {
        RewardFieldTest::SetUp();
        ads_test::StartAds(*rt);
        auto* canvas = engine::RectTransform::Create("Canvas")->gameObject();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        auto* row = engine::RectTransform::Create("Row", canvas);
        row->set_sizeDelta({900, 160});
        button = UIShopAdsRewardButton::Build(row->gameObject(), game::EAdsPlacement::rw_shop_energy, game::EInventoryItem::ENERGY,
                                              5, game::ERewardsReason::SHOP_ADS_ENERGY);
        button->OnAdsWatched.Add(this, [this] { ++watched; });
        game::UIMessagesScreen::OnShowRequested().Add(this, [this](const std::string& m) { messages.push_back(m); });
        rt->Frames(2);
    }
    platform::LocalAdNetwork& N() { return platform::LocalAdNetwork::Instance(); }
    void Press() { button->WatchAdsButton()->onClick.Invoke(); }

    UIShopAdsRewardButton* button = nullptr;
    int watched = 0;
    std::vector<std::string> messages;
};

TEST_F(ShopAdsButtonTest, AWatchedVideoGrantsOnceAndALongOneRaisesNoFalseAlarm) {
    ASSERT_TRUE(button->WatchAdsButton()->interactable());
    EXPECT_EQ(button->_rewardCountText->text, "5");
    const int energy = wallet->EnergyCount();
    Press();
    ASSERT_TRUE(N().Current());
    // Past the 2 s check the shown video still plays: no error message, nothing granted yet.
    rt->RunFor(3);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(button->WaitReward());
    N().Watch();
    rt->Frames(4);
    EXPECT_EQ(wallet->EnergyCount(), energy + 5);
    EXPECT_EQ(watched, 1);
    EXPECT_FALSE(button->WaitReward());
    rt->RunFor(3);
    EXPECT_EQ(wallet->EnergyCount(), energy + 5);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ShopAdsButtonTest, AClosedOrFailedVideoOrNoAdGrantsNothing) {
    const int energy = wallet->EnergyCount();
    Press();
    N().Click();
    rt->Frames(2);
    N().Close();
    rt->Frames(4);
    EXPECT_TRUE(messages.empty());  // skipped: only a warning

    ASSERT_TRUE(rt->RunUntil([&] { return button->WatchAdsButton()->interactable(); }));
    Press();
    // No fill from now on: the load after this video fails.
    auto s = N().Settings();
    s.fillRewarded = false;
    N().ChangeSettings(s);
    N().FailDisplay();
    rt->Frames(4);
    EXPECT_EQ(messages.size(), 1u);  // the ad-error message

    // No fill: the button is off, and a press anyway answers at once with the message.
    EXPECT_FALSE(button->WatchAdsButton()->interactable());
    Press();
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(wallet->EnergyCount(), energy);
    EXPECT_EQ(watched, 0);
}

}  // namespace
