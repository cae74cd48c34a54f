// The shop's buttons and the small rules of its popups: exchanges that take the price before the
// reward, pack buttons that show their contents, the starter pack's old price and the daily
// energy-ad allowance.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/PrefsManager.h"
#include "game/shop/InappItem.h"
#include "game/shop/ShopButtonInventoryItemUI.h"
#include "game/shop/ShopButtonWithItemsUI.h"
#include "game/shop/UIAddEnergyScreen.h"
#include "game/shop/UICoinsChestItem.h"
#include "game/shop/UICoinsChestsContainer.h"
#include "game/shop/UIShopExchangeButton.h"
#include "game/shop/UIShopScreen.h"
#include "game/shop/UIStarterPackScreen.h"
#include "tests/game/field/RewardFieldFixture.h"

namespace {

using game::EInventoryItem;

// Gives the player exact amounts of gems and coins, works shop widgets through their handlers and
// checks what was taken, granted or shown. The widgets are built by hand on bare objects with just
// the fields a test needs, so no shop screen has to be open. Exchange() ties a button's success
// and shortage events to two counters, which are cleared before each case. The other tests cover
// pack contents, the old price, the daily ad allowance and the chest page, and do not use those
// counters.
class ShopButtonsTest : public field_test::RewardFieldTest {
protected:
    // Turns a wanted total into the difference the wallet expects: with 5 gems held, SetGems(4)
    // passes -1.
    void SetGems(int n) { wallet->ChangeGemsCount(n - wallet->GemsCount(), true, false, game::ERewardsReason::DEFAULT, ""); }
    void SetCoins(int n) {
        wallet->ChangeCoinsCount(n - wallet->CoinsCount(), true, false, game::ERewardsReason::DEFAULT, "");
    }
    game::UIShopExchangeButton* Exchange() {
        auto* b = engine::GameObject::Create("Exchange")->AddComponent<game::UIShopExchangeButton>();
        b->OnSuccess.Add(this, [this] { ++successes; });
        b->OnNotEnoughtPrice.Add(this, [this] { ++shortages; });
        return b;
    }
    int successes = 0, shortages = 0;
};

TEST_F(ShopButtonsTest, AnExchangeTakesThePriceBeforeItGrantsAndRefusesWhatItCannotTake) {
    int shopOpened = 0;
    // The listener writes to a local variable by reference, so it must not outlive this test.
    game::UIShopScreen::OnShowRequested().Add(this, [&](EInventoryItem, game::EShopReason, game::EShopReason, bool,
                                                        bool) { ++shopOpened; });
    struct Case {
        const char* name;
        EInventoryItem priceKind;
        int price, gems, coins;
        bool openShop;
        int gemsAfter, coinsAfter, success, shortage, shop;
    };
    // One gem short means 4 against 5: the gems stay at 4, no coins are granted, and the shortage
    // is reported once and opens the shop. A price of -5 would add 5 gems if it were simply
    // subtracted, so it is refused, and that counts neither as a success nor as a shortage.
    const Case cases[] = {
        {"exactly the price", EInventoryItem::GEM, 5, 5, 0, true, 0, 500, 1, 0, 0},
        {"one gem short", EInventoryItem::GEM, 5, 4, 0, true, 4, 0, 0, 1, 1},
        {"a price of 0 is free", EInventoryItem::GEM, 0, 0, 0, true, 0, 500, 1, 0, 0},
        {"a negative price is refused", EInventoryItem::GEM, -5, 0, 0, true, 0, 0, 0, 0, 0},
        {"short of coins, no shop", EInventoryItem::COINS, 100, 0, 99, false, 0, 99, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        successes = shortages = shopOpened = 0;
        SetGems(c.gems);
        SetCoins(c.coins);
        auto* b = Exchange();
        b->_openShopOnNotEhoughPrice = c.openShop;
        // The reward is in coins throughout. The last case also pays in coins, so its reward of
        // 1000 would show at once as more than the 99 it must keep.
        b->Init(c.priceKind, c.price, EInventoryItem::COINS, c.priceKind == EInventoryItem::COINS ? 1000 : 500);
        b->OnClick();
        EXPECT_EQ(wallet->GemsCount(), c.gemsAfter);
        EXPECT_EQ(wallet->CoinsCount(), c.coinsAfter);
        EXPECT_EQ(successes, c.success);
        EXPECT_EQ(shortages, c.shortage);
        EXPECT_EQ(shopOpened, c.shop);
    }
    // Ends the listener's access to shopOpened before that variable goes out of scope.
    game::UIShopScreen::OnShowRequested().Remove(this);
}

TEST_F(ShopButtonsTest, APackButtonShowsItsFirstPositiveCountAndHidesTheKindsItLacks) {
    game::InappItem pack;
    game::InappItemModel model;
    // The kind with a count of 0 comes first, so the button has to pass over it to reach the 50
    // gems.
    model.rewards = std::vector<std::pair<EInventoryItem, int32_t>>{{EInventoryItem::COINS, 0}, {EInventoryItem::GEM, 50}};
    pack.SetInappItemInfo(game::EInAppPurchaseItem::gem1, model, false);

    auto* root = engine::GameObject::Create("Pack");
    auto* button = root->AddComponent<game::ShopButtonWithItemsUI>();
    // Builds one line of the pack and registers it under its kind. The flag decides whether the
    // line is switched off when the pack has none of that kind.
    auto line = [&](EInventoryItem kind, bool disableIfNone) {
        auto* go = engine::GameObject::Create("Line", root);
        auto* item = go->AddComponent<game::ShopButtonInventoryItemUI>();
        item->_countText = go->AddComponent<engine::Text>();
        item->_disableIfNone = disableIfNone;
        button->_inventoryItems[kind] = item;
        return item;
    };
    auto* count = engine::GameObject::Create("Count", root)->AddComponent<engine::Text>();
    count->text = "laid out";
    button->_countText = count;
    auto* gems = line(EInventoryItem::GEM, true);
    auto* energy = line(EInventoryItem::ENERGY, true);
    // The pack holds neither energy nor experience. These two lines differ just in the flag, which
    // is why the energy line disappears and this one stays.
    auto* exp = line(EInventoryItem::EXP, false);

    button->SetShopInfo(&pack);
    EXPECT_EQ(count->text, "50");
    EXPECT_TRUE(gems->gameObject()->activeSelf());
    EXPECT_EQ(gems->_countText->text, "50");
    EXPECT_FALSE(energy->gameObject()->activeSelf());
    EXPECT_TRUE(exp->gameObject()->activeSelf());  // left as laid out

    game::InappItem empty;
    game::InappItemModel none;
    none.rewards = std::vector<std::pair<EInventoryItem, int32_t>>{{EInventoryItem::COINS, 0}};
    empty.SetInappItemInfo(game::EInAppPurchaseItem::gem2, none, false);
    // The first pack wrote "50" here, so the marker text is put back. Finding it unchanged
    // afterwards shows that a pack without a positive count writes nothing.
    count->text = "laid out";
    button->SetShopInfo(&empty);
    EXPECT_EQ(count->text, "laid out");
}

TEST_F(ShopButtonsTest, TheOldPriceExistsOnlyForADiscountBetweenZeroAndAHundred) {
    struct Case {
        const char* price;
        int discount;
        const char* old;
    };
    // At 50 percent off, the old price is 4.99 / (1 - 0.5) = 9.98, with the currency text in front
    // kept, space included. A discount of 0 has no old price to show, 100 would divide by zero and
    // 150 would give a negative price. "free" has no number to work from. All of these give an
    // empty text.
    const Case cases[] = {{"$4.99", 50, "$9.98"}, {"US$ 4.99", 50, "US$ 9.98"}, {"$4.99", 0, ""},
                          {"$4.99", 100, ""},     {"$4.99", 150, ""},          {"free", 50, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.price) + " at " + std::to_string(c.discount));
        game::InappItem item;
        game::InappItemModel model;
        model.price = c.price;
        model.discount = c.discount;
        item.SetInappItemInfo(game::EInAppPurchaseItem::starter_pack, model, false);
        EXPECT_EQ(game::UIStarterPackScreen::OldPriceText(item), c.old);
    }
}

TEST_F(ShopButtonsTest, SixEnergyAdsADayAndTheCountRestartsTheNextDay) {
    using game::UIAddEnergyScreen;
    EXPECT_TRUE(UIAddEnergyScreen::CanUseEnergyAds());
    // Five of the six are used here, so one more must still be allowed; the call after the next
    // check takes it.
    for (int i = 0; i < 5; ++i) UIAddEnergyScreen::IncAdsEnergy();
    EXPECT_TRUE(UIAddEnergyScreen::CanUseEnergyAds());
    UIAddEnergyScreen::IncAdsEnergy();
    EXPECT_FALSE(UIAddEnergyScreen::CanUseEnergyAds());
    rt->AdvanceWallClock(engine::TimeSpan::FromDays(1));
    EXPECT_TRUE(UIAddEnergyScreen::CanUseEnergyAds());
    UIAddEnergyScreen::IncAdsEnergy();
    // The count is 1 and not 7: the first ad of a new day starts it over.
    EXPECT_EQ(UIAddEnergyScreen::UseEnergyAdsCount(), 1);
    // A last ad day in the future (the clock was set back) allows none.
    rt->AdvanceWallClock(engine::TimeSpan::FromDays(-2));
    EXPECT_FALSE(UIAddEnergyScreen::CanUseEnergyAds());
}

TEST_F(ShopButtonsTest, TheChestPageWithoutACatalogueShowsNoChestAndSellsNothing) {
    SetCoins(1000);
    auto* page = engine::GameObject::Create("Chests")->AddComponent<game::UICoinsChestsContainer>();
    auto* item = engine::GameObject::Create("Chest")->AddComponent<game::UICoinsChestItem>();
    page->_chestItems.emplace_back(item);
    // The start, active and visible handlers are called by hand in this order, to show that each
    // of them copes with having no catalogue.
    page->OnStarted();
    page->OnSetPageActiveHandler(true);
    page->OnSetPageVisibleHandler(true);
    // False reports that no chest could be set up. The item is left without a reward, so the click
    // below has nothing to sell.
    EXPECT_FALSE(page->UpdateChestsModel(true));
    EXPECT_EQ(item->RewardItem(), nullptr);
    item->OnButtonClick();
    EXPECT_EQ(wallet->CoinsCount(), 1000);

    // A chest it knows is sold only to a player who has its price.
    game::CoinsChestModel chest;
    chest.Price = 1500;
    chest.Style = game::EChestStyle::GOLD;
    // This time the chest has its model, so the refusal comes from the price: 1500 against the
    // 1000 coins held.
    item->Initialize("gold", chest);
    item->OnButtonClick();
    EXPECT_EQ(wallet->CoinsCount(), 1000);
}

}  // namespace
