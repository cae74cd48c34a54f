// The product and exchange catalogue: the shipped asset, the settings texts that overwrite it, bad
// entries dropped, lookups and price texts.
#include <gtest/gtest.h>

#include "game/shop/ShopDataConfigs.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::EExchangeItemId;
using game::EInAppPurchaseItem;
using game::EInventoryItem;
using game::ShopDataConfigs;

class ShopCatalogueTest : public testing_support::RuntimeTest {
protected:
    // The non-null check is an EXPECT because a gtest ASSERT returns without a value, which a
    // function that returns a reference cannot do.
    ShopDataConfigs& Catalogue() {
        auto* c = ShopDataConfigs::Instance();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // Gives the count of the first reward of this kind. -1 means the product has no such reward,
    // so a missing reward cannot be mistaken for one with a count of 0.
    static int Reward(const game::InappItem& item, EInventoryItem kind) {
        for (const auto& r : item.GetRewards())
            if (r->EntityType() == kind) return r->EntityCount();
        return -1;
    }
};

TEST_F(ShopCatalogueTest, TheShippedCatalogueSellsPacksOffersAndTheStarterPack) {
    auto& c = Catalogue();
    for (auto id : {EInAppPurchaseItem::gem1, EInAppPurchaseItem::gem6, EInAppPurchaseItem::gold_1}) {
        auto item = c.GetStoreItemByItemId(id);
        ASSERT_TRUE(item) << engine::EnumToString(id);
        EXPECT_EQ(item->ProductType(), platform::ProductType::Consumable);
        EXPECT_FALSE(item->GetRewards().empty());
    }
    auto offer = c.GetStoreItemByItemId(EInAppPurchaseItem::iap5usd);
    ASSERT_TRUE(offer);
    // An offer product is listed although it carries no rewards, so an empty reward list alone
    // does not keep a product out of the catalogue.
    EXPECT_TRUE(offer->GetRewards().empty());
    auto starter = c.GetStoreItemByItemId(EInAppPurchaseItem::starter_pack);
    ASSERT_TRUE(starter);
    EXPECT_EQ(starter->ProductType(), platform::ProductType::NonConsumable);
    EXPECT_EQ(starter->Discount(), 50);
    // The store id of the current platform is the product id; without one the member name stands.
    EXPECT_EQ(c.GetStoreItemByItemId(EInAppPurchaseItem::gem3)->ProductId(), "brindlemoor.gem3");
    // The id is matched without regard to case: the upper-case spelling finds the same product as
    // the member id.
    EXPECT_EQ(c.GetStoreItemById("BRINDLEMOOR.GEM3"), c.GetStoreItemByItemId(EInAppPurchaseItem::gem3));
    // The first id matches nothing, so the second one decides, again without regard to case.
    EXPECT_EQ(c.GetStoreItemByIds("nothing", "Brindlemoor.Gem2"), c.GetStoreItemByItemId(EInAppPurchaseItem::gem2));
    // An id that names no product gives an empty result that tests false, so callers have to check
    // it before use.
    EXPECT_FALSE(c.GetStoreItemById("gem9"));
    ASSERT_TRUE(c.GetExchangeItem(EExchangeItemId::coins2energy1));
    EXPECT_EQ(c.GetExchangeItem(EExchangeItemId::coins2energy1)->RewardTypes().at(0), EInventoryItem::ENERGY);
}

TEST_F(ShopCatalogueTest, ProductSettingsUpdateAppendAndDropEntries) {
    auto& c = Catalogue();
    // Taken before the settings are applied, so that the growth of the list can be counted at the
    // end.
    const size_t before = c.InAppItems().size();
    // Reads the store id before the settings arrive. The check after them expects this same id
    // although gem1 is then given another one for Android.
    EXPECT_EQ(c.GetStoreItemByItemId(EInAppPurchaseItem::gem1)->StoreProductId(), "brindlemoor.gem1");
    // Each entry tries one rule: gem1 leaves the rewards out, gem2 gives an empty set,
    // gem1_minishop is new to the catalogue, two names match no member, and gem3 and gem4 carry
    // rewards that cannot be granted. The category is accepted as a text and as a number.
    c.SetShopInfo(R"({"items": {
        "gem1": {"product_ids": {"android": "x.gem1", "ios": null}, "price": "$1.49", "category": "hard",
                 "consumable": true},
        "gem2": {"product_ids": {}, "price": "$2", "category": 1, "rewards": {}},
        "gem1_minishop": {"product_ids": {"android": "x.mini"}, "price": "$0.49", "rewards": {"gem": 5, "nonsense": 9}},
        "bogus": {"product_ids": {}, "price": "a"},
        "999x": {"product_ids": {}, "price": "b"},
        "gem3": {"product_ids": {"android": "x.gem3"}, "price": "$9", "rewards": {"GEM": -5}},
        "gem4": {"product_ids": {"android": "x.gem4"}, "price": "$9", "rewards": {"CHEST": 1}}
    }})");
    auto gem1 = c.GetStoreItemByItemId(EInAppPurchaseItem::gem1);
    EXPECT_EQ(gem1->Price(), "$1.49");
    EXPECT_EQ(gem1->StoreProductId(), "brindlemoor.gem1");  // the cached id is kept
    EXPECT_EQ(Reward(*gem1, EInventoryItem::GEM), 20);      // no "rewards": the asset's stay
    EXPECT_TRUE(c.GetStoreItemByItemId(EInAppPurchaseItem::gem2)->GetRewards().empty());  // {} empties them
    auto mini = c.GetStoreItemByItemId(EInAppPurchaseItem::gem1_minishop);
    ASSERT_TRUE(mini);  // appended
    // The settings write "gem" in lower case and it still becomes GEM, so reward names are read
    // without regard to case here.
    EXPECT_EQ(Reward(*mini, EInventoryItem::GEM), 5);
    // Only the gem reward is left. An unknown reward name is skipped by itself and the entry
    // stays, whereas a negative count costs the whole entry.
    EXPECT_EQ(mini->GetRewards().size(), 1u);
    // Two names that are no member both land on one NONE product; the second one wins.
    EXPECT_EQ(c.GetStoreItemByItemId(EInAppPurchaseItem::NONE)->Price(), "b");
    // Seven entries add two products: gem1_minishop and the one NONE product that "bogus" and
    // "999x" share. The others update a listed product or are dropped.
    EXPECT_EQ(c.InAppItems().size(), before + 2);
    // A negative count or a kind the grant path cannot grant drops the entry: the product is unchanged.
    EXPECT_EQ(Reward(*c.GetStoreItemByItemId(EInAppPurchaseItem::gem3), EInventoryItem::GEM), 115);
    // Nothing of a dropped entry is applied, not even its price, so the rewards have to be checked
    // before the product is touched.
    EXPECT_NE(c.GetStoreItemByItemId(EInAppPurchaseItem::gem4)->Price(), "$9");
    EXPECT_TRUE(rt->logs().Contains("product 'gem3' dropped"));
    EXPECT_TRUE(rt->logs().Contains("product 'gem4' dropped"));

    // Unreadable text, or an entry without product ids, stops there: what came before stays.
    c.SetShopInfo("{not json");
    c.SetShopInfo(R"({"items": {"gem5": {"product_ids": {}, "price": "$5.55"}, "gem6": {"price": "$6.66"},
                                "gold_1": {"product_ids": {}, "price": "$7.77"}}})");
    // gem5 comes before the faulty entry and is applied. gem6 has no product ids and ends the
    // reading, so gold_1 is not reached although it is well formed. A dropped entry, by contrast,
    // lets the reading go on.
    EXPECT_EQ(c.GetStoreItemByItemId(EInAppPurchaseItem::gem5)->Price(), "$5.55");
    EXPECT_NE(c.GetStoreItemByItemId(EInAppPurchaseItem::gem6)->Price(), "$6.66");
    EXPECT_NE(c.GetStoreItemByItemId(EInAppPurchaseItem::gold_1)->Price(), "$7.77");
    // An entry without a price blanks the catalogue price.
    c.SetShopInfo(R"({"items": {"gem5": {"product_ids": {}}}})");
    EXPECT_EQ(c.GetStoreItemByItemId(EInAppPurchaseItem::gem5)->Price(), "");
}

TEST_F(ShopCatalogueTest, ExchangeSettingsReplaceTheListAndDropWhatCannotBePaidOrGranted) {
    auto& c = Catalogue();
    const size_t shipped = c.ExchangeItems().size();
    c.SetExchangeInfo(R"({"items": []})");
    c.SetExchangeInfo("");
    c.SetExchangeInfo("[1,");
    // An empty list, an empty text and broken JSON all leave the shipped exchanges in place, so
    // settings cannot clear the shop by sending no items.
    EXPECT_EQ(c.ExchangeItems().size(), shipped);

    // Only gem2coin1 passes. The others fail on a price of 0, a reward of -1, the spelling "Gem",
    // and one price type against two counts. Unlike product rewards, type names must match in case
    // here.
    c.SetExchangeInfo(R"({"items": [
        {"id": "gem2coin1", "price_types": ["GEM"], "price_counts": [3], "reward_types": ["COINS"], "reward_counts": [90]},
        {"id": "gem2coin2", "price_types": ["GEM"], "price_counts": [0], "reward_types": ["COINS"], "reward_counts": [90]},
        {"id": "gem2coin3", "price_types": ["GEM"], "price_counts": [1], "reward_types": ["COINS"], "reward_counts": [-1]},
        {"id": "gem2energy1", "price_types": ["Gem"], "price_counts": [1], "reward_types": ["ENERGY"], "reward_counts": [5]},
        {"id": "coins2energy1", "price_types": ["COINS"], "price_counts": [1, 2], "reward_types": ["CHEST"], "reward_counts": [1]}
    ]})");
    // An ASSERT, because the next line indexes the first element and must not run on an empty
    // list.
    ASSERT_EQ(c.ExchangeItems().size(), 1u);
    EXPECT_EQ(c.ExchangeItems()[0].PriceCounts().at(0), 3);
    EXPECT_TRUE(rt->logs().Contains("ExchangeItem -> InitWithModel -> PriceTypes  Gem wrong"));
    EXPECT_TRUE(rt->logs().Contains("ExchangeItem -> InitWithModel -> PriceTypes != PriceCounts"));
    EXPECT_TRUE(rt->logs().Contains("exchange 'gem2coin2' dropped"));
    // The shipped catalogue has this exchange, but its entry in the settings was dropped. It is
    // gone and the shipped one does not come back, since accepted settings replace the list
    // instead of merging into it.
    EXPECT_FALSE(c.GetExchangeItem(EExchangeItemId::coins2energy1));
}

TEST_F(ShopCatalogueTest, PriceTextsSplitAroundTheirFirstNumber) {
    struct Case {
        const char *text, *price, *prefix, *postfix;
        bool ok;
        float number;
    };
    // The number takes at most one separator. In "1.234,50 €" it stops before the comma, which
    // gives 1.234 and leaves ",50 €" as the postfix. Spaces next to the number stay with the
    // prefix or postfix, as in "US$ " and " gems".
    const Case cases[] = {
        {"US$ 4,99", "4,99", "US$ ", "", true, 0.f},
        {"1.234,50 €", "1.234", "", ",50 €", true, 1.234f},
        {"$4.99", "4.99", "$", "", true, 4.99f},
        {"12 gems", "12", "", " gems", true, 12.f},
        {"Free", "", "", "", false, 0.f},
        {"", "", "", "", false, 0.f},
    };
    for (const auto& c : cases) {
        std::string price, prefix, postfix;
        EXPECT_EQ(game::BaseShopItem::SplitPrice(c.text, price, prefix, postfix), c.ok) << c.text;
        // The three texts are compared for failing inputs too: without a number they all come out
        // empty, even for "Free".
        EXPECT_EQ(price, c.price) << c.text;
        EXPECT_EQ(prefix, c.prefix) << c.text;
        EXPECT_EQ(postfix, c.postfix) << c.text;
        // The number is parsed only when the split succeeded. For a failed split the check
        // compares 0 with 0.
        EXPECT_FLOAT_EQ(c.ok ? game::BaseShopItem::ParsePriceNumber(price) : 0.f, c.number) << c.text;
    }
}

}  // namespace
