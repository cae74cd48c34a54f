/*
 * Exercises the reward path from a single grant up to a store purchase, and the parsing and adding
 * of reward counts. The controller tests call static RewardsController functions and then read the
 * effects in the wallet, the log, the saved prefs and the posted events. The field fixture
 * supplies the wallet and the runtime, so most balances are compared as differences from a value
 * taken before the call. The count tests need no fixture: they feed JSON to RewardsConverter and
 * look at the counts that come out, with care for the 32-bit limits.
 */
#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <optional>
#include <string>

#include "game/core/AppEventsController.h"
#include "game/core/PrefsManager.h"
#include "game/rewards/InventoryController.h"
#include "game/rewards/RewardModel.h"
#include "game/rewards/RewardsController.h"
#include "game/rewards/RewardsConverter.h"
#include "game/shop/InAppPurchasesManager.h"
#include "game/shop/InappItem.h"
#include "tests/game/field/RewardFieldFixture.h"

using game::EAppEvent;
using game::EChestStyle;
using game::EInventoryItem;
using game::ERewardsReason;
using game::RewardItem;
using game::RewardModel;
using game::RewardsController;
using Totals = RewardsController::RewardTotals;

namespace {

class RewardsControllerTest : public field_test::RewardFieldTest {
protected:
    // Base set-up runs first, then the listener is added, so buyCoins holds just what is posted
    // during the test body. The any_cast throws if a BuyCoins event carries something other than
    // an int, which makes the payload type part of the check.
    void SetUp() override {
        RewardFieldTest::SetUp();
        game::AppEventsController::onHappenedGlobalAction().Add(this, [this](EAppEvent e, const std::any& d) {
            if (e == EAppEvent::BuyCoins) buyCoins.push_back(std::any_cast<int>(d));
        });
    }
    // Makes one RewardItem per pair and keeps order, duplicates and zero counts, so a test can
    // hand the model entries that the totals must later merge or drop.
    static std::vector<std::shared_ptr<RewardItem>> Items(std::initializer_list<std::pair<EInventoryItem, int>> list) {
        std::vector<std::shared_ptr<RewardItem>> out;
        for (auto [k, n] : list) out.push_back(std::make_shared<RewardItem>(k, n));
        return out;
    }
    // Payloads of the BuyCoins events in order of arrival. The size shows how many were posted, so
    // a double post is visible as well as a wrong amount.
    std::vector<int> buyCoins;
};

TEST_F(RewardsControllerTest, SingleGrantsRouteByKindOrRefuse) {
    // countAfter is what AddReward leaves in the caller's variable, since the count goes in by
    // reference and may be changed.
    struct Case {
        EInventoryItem kind;
        int count;
        bool granted;
        int countAfter;
        const char* line;
    };
    // Granted lines have two spaces before the kind and refused ones have one, so the text also
    // tells which path wrote it. A refusal for the count leaves the count alone (GEM -3 stays -3),
    // while a refusal for the kind sets it to zero (CHEST 3 becomes 0). A value outside the known
    // kinds is logged as its number, 55.
    const Case cases[] = {
        {EInventoryItem::COINS, 5, true, 5, "RewardsController -> AddReward ->  COINS - 5"},
        {EInventoryItem::GEM, 2, true, 2, "RewardsController -> AddReward ->  GEM - 2"},
        {EInventoryItem::ENERGY, 3, true, 3, "RewardsController -> AddReward ->  ENERGY - 3"},
        {EInventoryItem::EXP, 4, true, 4, "RewardsController -> AddReward ->  EXP - 4"},
        {EInventoryItem::COINS, 0, false, 0, "RewardsController -> AddReward -> COINS - 0"},
        {EInventoryItem::GEM, -3, false, -3, "RewardsController -> AddReward -> GEM - -3"},
        {EInventoryItem::CHEST, 3, false, 0, "RewardsController -> AddReward -> CHEST - 3"},
        {EInventoryItem::FREE, 1, false, 0, "RewardsController -> AddReward -> FREE - 1"},
        {static_cast<EInventoryItem>(55), 4, false, 0, "RewardsController -> AddReward -> 55 - 4"},
    };
    for (const auto& c : cases) {
        // Without clearing, a line written by an earlier row could satisfy this one.
        rt->logs().Clear();
        const int coins = wallet->CoinsCount(), gems = wallet->GemsCount(), exp = wallet->ExpCount();
        // A mutable copy is needed because the row is const and AddReward writes through its
        // argument.
        int count = c.count;
        EXPECT_EQ(RewardsController::AddReward(c.kind, count, true, ERewardsReason::DEV, "pack"), c.granted) << c.line;
        EXPECT_EQ(count, c.countAfter) << c.line;
        EXPECT_TRUE(rt->logs().Contains(c.line)) << c.line;
        // The coin difference is checked for each row, so a granted GEM, ENERGY or EXP must leave
        // the coins where they were.
        const int expectCoins = c.granted && c.kind == EInventoryItem::COINS ? c.count : 0;
        EXPECT_EQ(wallet->CoinsCount() - coins, expectCoins) << c.line;
        // A refusal must leave the gems and experience alone too.
        if (!c.granted) {
            EXPECT_EQ(wallet->GemsCount(), gems) << c.line;
            EXPECT_EQ(wallet->ExpCount(), exp) << c.line;
        }
    }
    // Coins carry the item id to the wallet's analytics.
    auto soft = Events("soft_currency");
    // Stops here when nothing was recorded, because back() on an empty list is undefined.
    ASSERT_FALSE(soft.empty());
    EXPECT_EQ(Param(*soft.back(), "item_id"), "pack");
}

TEST_F(RewardsControllerTest, ADailySpinGoesToTheInventoryAndIsSaved) {
    auto* inventory = game::InventoryController::Instance();
    // Stops the test before the pointer is used below.
    ASSERT_NE(inventory, nullptr);
    std::vector<std::pair<EInventoryItem, int>> heard;
    inventory->onChangeInventoryItemCount.Add(this, [&](EInventoryItem k, int n) { heard.emplace_back(k, n); });
    int count = 2;
    EXPECT_TRUE(RewardsController::AddReward(EInventoryItem::DAILY_SPIN, count, false, ERewardsReason::DEV, ""));
    // One grant of 2 gives one notification with the count 2, not two notifications of 1.
    EXPECT_EQ(heard, (std::vector<std::pair<EInventoryItem, int>>{{EInventoryItem::DAILY_SPIN, 2}}));
    // The test makes no save call itself, so the entry in the prefs shows that the grant was
    // written out on its own.
    EXPECT_NE(game::PrefsManager::GetString(game::EPrefsKey::inventory_items).find("DAILY_SPIN"), std::string::npos);
}

TEST_F(RewardsControllerTest, BundlesTotalKeptEntriesByKind) {
    // Four entries cover the cases that matter for totals: one kind given twice, a zero count, and
    // a kind that a single grant refuses.
    RewardModel bundle("u", "chest_a", EChestStyle::GOLD,
                       Items({{EInventoryItem::COINS, 10}, {EInventoryItem::COINS, 5}, {EInventoryItem::GEM, 0},
                              {EInventoryItem::CHEST, 1}}));
    // Starts from a value that is not zero, so the zero expected below proves that the call wrote
    // it.
    bundle.RealCoins = 99;
    const int coins = wallet->CoinsCount();
    // With the last argument true the bundle is really granted. Coins add up to 10 + 5 = 15, the
    // zero gems drop out, and the chest is left out because it could not be granted.
    auto applied = RewardsController::AddReward(&bundle, ERewardsReason::GAME_ACHIEVEMENT, false, true, true);
    ASSERT_TRUE(applied);
    EXPECT_EQ(*applied, (Totals{{EInventoryItem::COINS, 15}}));
    EXPECT_EQ(bundle.RealCoins, 0);
    EXPECT_EQ(wallet->CoinsCount() - coins, 15);

    // With the last argument false the entries are only counted. The chest now stays in the totals
    // with 1, the zero gems still drop out, and the wallet difference remains the 15 of the first
    // call.
    auto counted = RewardsController::AddReward(&bundle, ERewardsReason::GAME_ACHIEVEMENT, false, true, false);
    ASSERT_TRUE(counted);
    EXPECT_EQ(*counted, (Totals{{EInventoryItem::COINS, 15}, {EInventoryItem::CHEST, 1}}));
    EXPECT_EQ(wallet->CoinsCount() - coins, 15);

    // INT_MAX + 7 does not fit an int, so the total has to stop at INT_MAX instead of wrapping to
    // a negative number.
    RewardModel huge("u", "huge", EChestStyle::GOLD, Items({{EInventoryItem::GEM, INT_MAX}, {EInventoryItem::GEM, 7}}));
    EXPECT_EQ(*RewardsController::AddReward(&huge, ERewardsReason::DEV, false, false, false),
              (Totals{{EInventoryItem::GEM, INT_MAX}}));
}

TEST_F(RewardsControllerTest, MissingOrEmptyBundlesGrantNothing) {
    // A null bundle gives an empty result and a log line. The line is checked before the next
    // call, whose longer line contains the same text.
    EXPECT_FALSE(RewardsController::AddReward(nullptr, ERewardsReason::DEV, false, false, true));
    EXPECT_TRUE(rt->logs().Contains("RewardsController -> AddReward"));
    // Built without items, so there is nothing to total, and the log line ends with the bundle's
    // name.
    RewardModel empty("u", "empty_reward", EChestStyle::GOLD);
    EXPECT_FALSE(RewardsController::AddReward(&empty, ERewardsReason::DEV, false, false, true));
    EXPECT_TRUE(rt->logs().Contains("RewardsController -> AddReward -> empty_reward"));
}

TEST_F(RewardsControllerTest, AddRewardsAnswersWhetherAnythingWasGranted) {
    // One granted entry is enough for true: the zero coins are refused, the 3 gems go through.
    EXPECT_TRUE(RewardsController::AddRewards({{EInventoryItem::COINS, 0}, {EInventoryItem::GEM, 3}}, true,
                                              ERewardsReason::DEV));
    // Both entries are refused, the chest for its kind and the coins for their negative count, so
    // the answer is the same as for the empty list below.
    EXPECT_FALSE(RewardsController::AddRewards({{EInventoryItem::CHEST, 2}, {EInventoryItem::COINS, -1}}, true,
                                               ERewardsReason::DEV));
    EXPECT_FALSE(RewardsController::AddRewards({}, true, ERewardsReason::DEV));
}

TEST_F(RewardsControllerTest, AStorePackIsGrantedOnceAndPostsBoughtCoins) {
    // Called twice on purpose. If each call added its own purchase handler, the pack below would
    // pay 1000 coins and post BuyCoins twice.
    RewardsController::Initialize();
    RewardsController::Initialize();
    auto* store = game::InAppPurchasesManager::Instance();
    ASSERT_NE(store, nullptr);
    const int coins = wallet->CoinsCount(), gems = wallet->GemsCount();

    game::InAppResponse response;
    auto pack = std::make_shared<game::InappItem>();
    game::InappItemModel model;
    // The BOX entry sits beside the currencies to show that it does not keep the coins and gems
    // from being paid.
    model.rewards = {{{EInventoryItem::COINS, 500}, {EInventoryItem::GEM, 20}, {EInventoryItem::BOX, 1}}};
    pack->SetInappItemInfo(game::EInAppPurchaseItem::gold_1, model, false);
    response.ShopItem = pack;
    store->onPurchaseSucceed(response);
    EXPECT_EQ(wallet->CoinsCount() - coins, 500);
    EXPECT_EQ(wallet->GemsCount() - gems, 20);
    // The event carries the coins of the pack, 500, and is posted once.
    EXPECT_EQ(buyCoins, std::vector<int>{500});
    EXPECT_TRUE(rt->logs().Contains("reason = 'APP_SHOP_ITEM'"));

    // Not a pack, or no item at all: nothing.
    response.ShopItem = std::make_shared<game::BaseShopItem>();
    store->onPurchaseSucceed(response);
    response.ShopItem = nullptr;
    store->onPurchaseSucceed(response);
    // Both figures still come from the first purchase, so the two empty purchases did not even
    // post a BuyCoins event with zero.
    EXPECT_EQ(wallet->CoinsCount() - coins, 500);
    EXPECT_EQ(buyCoins.size(), 1u);
}

}  // namespace

namespace {

// A count written as a float with nothing after the point is that whole number; a real fraction, or
// one past the 32-bit range, fails the read and the message names the key and the value.
TEST(RewardCountsTest, AWholeNumberWrittenAsAFloatReadsAsThatNumber) {
    struct Case {
        const char* written;
        std::optional<int> count;  // none: the read fails
        const char* shown;         // how the failure names the value
    };
    // The limits are tested from both sides: 2147483647.0 is the largest count that reads, and
    // 2147483648.0, one more, fails.
    const Case cases[] = {
        {"5.0", 5, ""},           {"-2.0", -2, ""},         {"1e3", 1000, ""},
        {"2147483647.0", INT_MAX, ""}, {"-2147483648.0", INT_MIN, ""},
        {"5.5", std::nullopt, "5.5"}, {"2147483648.0", std::nullopt, "2147483648.0"},
        {"1e300", std::nullopt, "1e+300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        // The row's text is pasted in unquoted, so the parser sees a float, as in "gem": 5.0. The
        // key is in lower case and must still be read as GEM, next to a plain COINS entry that
        // must not be disturbed.
        const auto doc = nlohmann::json::parse(std::string(R"([{"uid": "a", "COINS": 1, "gem": )") + c.written + "}]");
        if (c.count) {
            auto list = game::RewardsConverter::Read(doc);
            ASSERT_EQ(list.size(), 1u);
            EXPECT_EQ(list.front()->GetRewardCount(EInventoryItem::GEM), *c.count);
            EXPECT_EQ(list.front()->GetRewardCount(EInventoryItem::COINS), 1);
            continue;
        }
        // The message has to be examined, so the exception is caught by hand, and ADD_FAILURE runs
        // only if Read returns. The key must appear as it was written, in quotes and lower case.
        try {
            game::RewardsConverter::Read(doc);
            ADD_FAILURE() << "read";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("'gem'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.shown), std::string::npos) << e.what();
        }
    }
}

TEST(RewardCountsTest, CountsPastThe32BitRangeNeverWrap) {
    // 4294967301 is 2^32 + 5 and would become 5 if cut to 32 bits, a believable but wrong count.
    // The -2147483649 below would likewise turn into INT_MAX.
    EXPECT_THROW(game::RewardsConverter::Read(nlohmann::json::parse(R"([{"uid": "a", "COINS": 4294967301}])")),
                 std::exception);
    EXPECT_THROW(game::RewardsConverter::Read(nlohmann::json::parse(R"([{"uid": "a", "GEM": -2147483649}])")),
                 std::exception);
    EXPECT_EQ(game::RewardsConverter::Read(nlohmann::json::parse(R"([{"uid": "a", "GEM": 2147483647}])"))
                  .front()
                  ->GetRewardCount(EInventoryItem::GEM),
              INT_MAX);

    // INT_MAX - 1 plus 5 passes the limit by 4, so adding one model to another must clamp the
    // count just as bundle totals do.
    RewardModel a("a", "r", EChestStyle::GOLD, std::map<EInventoryItem, int>{{EInventoryItem::COINS, INT_MAX - 1}});
    RewardModel b("b", "r", EChestStyle::GOLD, std::map<EInventoryItem, int>{{EInventoryItem::COINS, 5}});
    a.AddRewardItems(b);
    EXPECT_EQ(a.GetRewardCount(EInventoryItem::COINS), INT_MAX);
}

}  // namespace
