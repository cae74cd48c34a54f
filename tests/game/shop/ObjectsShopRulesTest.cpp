// The objects shop's price and count-down rules: rising box and promotion prices, and the time
// left shown as hours and minutes + 1.
#include <gtest/gtest.h>

#include "game/shop/SaleItemsContainer.h"
#include "game/shop/ShopItemData.h"
#include "game/shop/UIShopObjectExchangeIncPriceButton.h"

namespace {

using game::ShopItemData;
using game::UIShopObjectExchangeIncPriceButton;

// Checks the price and time arithmetic through static functions, then buys objects through a real
// button. For the purchases, Button() builds an offer whose OnSuccess adds to `sold`, SetGems
// brings the wallet to an exact amount and OnClick runs the sale. The results are read from the
// wallet, the reward queue, the sales count and the analytics journal. A refused sale must leave
// them as they were. The last test covers the remote values and needs no button.
TEST(ObjectsShopRulesTest, RisingPricesCountThePurchasesSinceTheRefreshUpToALimitedOffersLastUse) {
    struct Case {
        int base, step, max, used, price;
    };
    // The price is base + step * uses, so two purchases of the box give 100 + 2 * 50 = 200. A
    // limited offer counts at most max - 1 uses: with a max of 3, five uses are priced as 2, again
    // 200, and with a max of 1 the price stays at the base. 2000000000 + 3 * 1000000000 does not
    // fit in an int, so the result stops at the largest one.
    const Case cases[] = {
        {100, 50, 0, 0, 100}, {100, 50, 0, 1, 150}, {100, 50, 0, 2, 200},  // a box, unlimited
        {0, 100, 1, 0, 0},    {0, 100, 1, 1, 0},                           // a free promotion, once
        {100, 50, 3, 5, 200},                                              // priced as with 2 uses
        {2000000000, 1000000000, 0, 3, 2147483647},                        // saturates
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << "+" << c.step << " max " << c.max << " used " << c.used);
        ShopItemData data;
        data.Setup("wood_box2", c.max);
        // In the fourth case this runs 5 times against a max of 3, so the price has to hold when
        // more uses are asked for than the offer allows.
        for (int i = 0; i < c.used; ++i) data.GetItem();
        EXPECT_EQ(UIShopObjectExchangeIncPriceButton::PriceFor(c.base, c.step, data), c.price);
    }
}

TEST(ObjectsShopRulesTest, TheCountDownShowsWholeHoursAndTheMinutesPlusOne) {
    struct Case {
        int64_t seconds;
        int hours, minutes;
    };
    // 1:59:30 gives 1 hour and 59 + 1 = 60 minutes: the added minute is not carried into the
    // hours. Hours are not split into days either, so 25 stay 25. A negative time reads the same
    // as zero.
    const Case cases[] = {{1 * 3600 + 59 * 60 + 30, 1, 60}, {59, 0, 1}, {0, 0, 1}, {-5, 0, 1}, {25 * 3600, 25, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // No case expects -1, so an output that was never written fails the comparison.
        int h = -1, m = -1;
        game::SaleItemsContainer::SplitTimeLeft(engine::TimeSpan::FromSeconds(static_cast<double>(c.seconds)), h, m);
        EXPECT_EQ(h, c.hours);
        EXPECT_EQ(m, c.minutes);
    }
}

}  // namespace

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/config/RemoteConfigValues.h"
#include "game/field/GameDataController.h"
#include "game/field/RewardQueueDataController.h"
#include "game/shop/UIShopObjectExchangeButton.h"
#include "tests/game/field/FieldControllerFixture.h"

namespace {

class ObjectButtonTest : public field_test::FieldControllerTest {
protected:
    // Each offer gets its own "Buy" child button, and a shortage does not open the shop, so a
    // refused click stays within the button. The price and the object id are both set before the
    // button is returned, because whether it can be pressed depends on the object too.
    game::UIShopObjectExchangeButton* Button(const std::string& id, game::EInventoryItem kind, int price) {
        auto* go = engine::GameObject::Create("Offer");
        auto* b = go->AddComponent<game::UIShopObjectExchangeButton>();
        b->_button = engine::GameObject::Create("Buy", go)->AddComponent<engine::Button>();
        b->_openShopOnNotEhoughPrice = false;
        b->OnSuccess.Add(this, [this] { ++sold; });
        b->Init(kind, price);
        b->SetRewardObject(id);
        return b;
    }
    // The wallet takes a difference, not a total: going from 5 gems to 20 passes 15.
    void SetGems(int n) { Wallet().ChangeGemsCount(n - Wallet().GemsCount(), true, false, game::ERewardsReason::DEFAULT); }
    std::deque<std::string>& Queue() { return game::GameDataController::RewardQueueDataController()->ObjectRewardsQueue(); }
    int sold = 0;
};

TEST_F(ObjectButtonTest, AKnownObjectIsQueuedAfterItsPriceAndAnUnknownOneCannotBeBought) {
    SetGems(5);
    // The queue may already hold entries, so later sizes are compared with this one and not with
    // 0.
    const size_t queued = Queue().size();
    auto* stone = Button("stone02", game::EInventoryItem::GEM, 5);
    EXPECT_TRUE(stone->_button->IsInteractable());
    stone->OnClick();
    EXPECT_EQ(Wallet().GemsCount(), 0);
    ASSERT_EQ(Queue().size(), queued + 1);
    EXPECT_EQ(Queue().back(), "stone02");
    stone->OnClick();  // nothing left to pay with
    EXPECT_EQ(Queue().size(), queued + 1);
    EXPECT_EQ(sold, 1);

    // The queue would drop it after the price was taken: not for sale.
    SetGems(5);
    auto* unknown = Button("no_such_object", game::EInventoryItem::GEM, 5);
    EXPECT_FALSE(unknown->_button->IsInteractable());
    // OnClick is called directly, past the disabled button, so the handler itself has to refuse
    // the sale as well.
    unknown->OnClick();
    EXPECT_EQ(Wallet().GemsCount(), 5);
    EXPECT_EQ(Queue().size(), queued + 1);
    EXPECT_EQ(sold, 1);
}

TEST_F(ObjectButtonTest, ABoughtGeneratorIsReportedFromItsCatalogueRowAndOtherObjectsAreNot) {
    SetGems(20);
    // 20 gems pay for both purchases at 5 each, so the empty journal after this one is due to the
    // kind of object and not to a failed sale.
    Button("stone02", game::EInventoryItem::GEM, 5)->OnClick();
    EXPECT_TRUE(Actions("lootbox_action").empty());
    Button("tool01", game::EInventoryItem::GEM, 5)->OnClick();
    ASSERT_EQ(Actions("lootbox_action"), std::vector<std::string>{"buy:tool01"});
    const analytics_test::Recorded* event = nullptr;
    // Leaves `event` at the last matching call. The assertion above stops the test when no
    // purchase was reported, before the pointer is used.
    for (const auto& c : journal->calls)
        if (c.name == "lootbox_action") event = &c;
    const auto& params = *event->params;
    EXPECT_EQ(params.at("usage"), 2);    // the row's cap, not a field object's
    EXPECT_EQ(params.at("time"), 3600);  // its 60-minute recovery, in seconds
    EXPECT_EQ(params.at("source"), "buy");
    EXPECT_EQ(params.at("is_boosted"), 0);

    // Not sold (nothing to pay with): not reported.
    SetGems(0);
    Button("tool01", game::EInventoryItem::GEM, 5)->OnClick();
    EXPECT_EQ(Actions("lootbox_action").size(), 1u);
}

TEST_F(ObjectButtonTest, ARemotePriceOrRewardBelowZeroFallsBackToTheShippedValue) {
    SetRemote(game::ERemoteConfigKey::shop_sale_update_price, "-3");
    SetRemote(game::ERemoteConfigKey::energy_rw_count, "-1");
    // Just the sign is checked, not the shipped number, so the test still holds when that number
    // is changed.
    EXPECT_GE(game::RemoteConfigValues::shop_sale_update_price(), 0);
    EXPECT_GE(game::RemoteConfigValues::energy_rw_count(), 0);
    // A valid 7 is read back as it is, which shows that the fallback answers the negative value
    // and does not shut the remote one out.
    SetRemote(game::ERemoteConfigKey::shop_sale_update_price, "7");
    EXPECT_EQ(game::RemoteConfigValues::shop_sale_update_price(), 7);
}

}  // namespace
