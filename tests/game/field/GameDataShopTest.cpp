/*
 * Checks the shop's usage counters and the path of shop state from saved text to controller and
 * back. ShopItemsSaveModel::FromJson turns each unreadable member into a default,
 * ShopDataController::Initialize then adopts a list only when it has the expected length, and
 * ToJson writes from the resulting state. The last test does the same for the enclosing
 * GameDataSaveModel and its six members. The clock and the captured logs come from the runtime of
 * the base fixture.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/field/GameDataController.h"
#include "game/field/GameDataSaveModel.h"
#include "game/field/GameFieldSaveModel.h"
#include "game/shop/ShopDataController.h"
#include "game/shop/ShopItemData.h"
#include "game/shop/ShopItemsSaveModel.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::ShopItemData;

class GameDataShopTest : public testing_support::RuntimeTest {};

TEST_F(GameDataShopTest, UsageCountersAnswerForLimitedAndUnlimitedOffers) {
    // A max of 0 means unlimited, and then CanTryCount is 0 although CanGetItem is true, so the
    // count alone cannot tell whether an offer is open. With a limit the count is max minus used
    // and is not clamped: 1 - 3 gives -2.
    struct Case { int max, used; int canTry; bool canGet, haveMax, noneLeft; };
    for (auto c : {Case{0, 0, 0, true, false, false}, Case{0, 7, 0, true, false, false},
                   Case{5, 2, 3, true, true, false}, Case{5, 5, 0, false, true, true},
                   Case{1, 3, -2, false, true, true}}) {
        ShopItemData d;
        d.Setup("coin_box", c.max);
        // GetItem keeps counting past the limit, which is how the case with max 1 gets to 3 uses.
        for (int i = 0; i < c.used; ++i) d.GetItem();
        EXPECT_EQ(d.CanTryCount(), c.canTry) << c.max << "/" << c.used;
        EXPECT_EQ(d.CanGetItem(), c.canGet) << c.max << "/" << c.used;
        EXPECT_EQ(d.HaveMaxCount(), c.haveMax) << c.max << "/" << c.used;
        EXPECT_EQ(d.NoItemsLeft(), c.noneLeft) << c.max << "/" << c.used;
        d.ResetUsedCount();
        EXPECT_EQ(d.UsedCount(), 0);
    }
}

TEST_F(GameDataShopTest, InitializeAdoptsWholeListsOnlyAndReplacesShortOnes) {
    auto read = [](const std::string& text) {
        return game::ShopItemsSaveModel::FromJson(nlohmann::ordered_json::parse(text));
    };
    std::string six = "[";
    for (int i = 0; i < 6; ++i) six += std::string(i ? "," : "") + R"({"mc":5,"obj":"wood01","c":1})";
    six += "]";
    // The lists have different expected lengths: six sale items and one box are adopted, while a
    // single promotion item is one too few. The null "csoi" must come back as an empty list, not
    // as a null pointer.
    auto full = read(R"({"si":)" + six + R"(,"silu":"2026-03-14T12:00:01.000","asoi":[3],"csoi":null,
        "bs":[{"mc":0,"obj":"wood_box2","c":4}],"blu":"2026-03-14T08:00:01.000",
        "ps":[{"mc":1,"obj":"coin_box","c":1}],"plu":"2026-03-14T08:00:01.000","spb":true})");
    // Fixed at 13:00 on the day of all three saved dates, so the result does not depend on when
    // the test runs.
    rt->clock().SetLocal(*engine::DateTime::FromCivil(2026, 3, 14, 13, 0, 0));
    game::ShopDataController shop;
    shop.Initialize(&full, nullptr, nullptr, nullptr);
    ASSERT_TRUE(shop.ShopSaleItems());
    EXPECT_EQ(shop.ShopSaleItems()->size(), 6u);
    EXPECT_EQ(shop.LastSaleItemsUpdated(), *engine::DateTime::FromCivil(2026, 3, 14, 12, 0, 1));
    EXPECT_EQ(*shop.ActiveSpecialOffersIds(), std::vector<int32_t>{3});
    ASSERT_TRUE(shop.CompletedSpecialOffersIds());
    EXPECT_TRUE(shop.CompletedSpecialOffersIds()->empty());
    EXPECT_EQ(shop.BoxesStates()->at(0).UsedCount(), 4);
    // One promotion record is short: both come back unused and the date is dropped with them.
    ASSERT_EQ(shop.PromItemsStates()->size(), 2u);
    EXPECT_EQ(shop.PromItemsStates()->at(0).ObjectId(), "coin_box");
    EXPECT_EQ(shop.PromItemsStates()->at(0).UsedCount(), 0);
    EXPECT_EQ(shop.PromItemsStates()->at(1).ObjectId(), "energy_box");
    EXPECT_EQ(shop.LastPromDayUpdated(), engine::DateTime::MinValue());
    EXPECT_TRUE(shop.StarterPackBought);

    // One sale item instead of six: the list stays null and its date falls back to MinValue. Short
    // promotions differ, since they are replaced by default records.
    auto shortSale = read(R"({"si":[{"mc":5,"obj":"wood01","c":1}],"silu":"2026-03-14T12:00:01.000"})");
    game::ShopDataController other;
    other.Initialize(&shortSale, nullptr, nullptr, nullptr);
    EXPECT_FALSE(other.ShopSaleItems());
    EXPECT_EQ(other.LastSaleItemsUpdated(), engine::DateTime::MinValue());
    EXPECT_FALSE(other.StarterPackActivated());
}

TEST_F(GameDataShopTest, BadShopMembersAreLoggedAndRead) {
    // Each bad member is repaired by itself: "x" is skipped while 1 and 2 keep their order, and
    // the number in "bs" becomes an empty list.
    auto m = game::ShopItemsSaveModel::FromJson(
        nlohmann::ordered_json::parse(R"({"asoi":[1,"x",2],"silu":"yesterday","spb":"yes","bs":7})"));
    EXPECT_EQ(*m.ActiveSpecialOffersIds(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(m.SaleItemsLastTimeUpdate(), engine::DateTime::MinValue());
    EXPECT_FALSE(m.StarterPackBought());
    EXPECT_TRUE(m.BoxesStates() && m.BoxesStates()->empty());
    EXPECT_TRUE(rt->logs().Contains("ShopItemsSaveModel -> FromJson -> bad date 'silu'"));
}

TEST_F(GameDataShopTest, RepairedMembersAreWrittenBackAsTheyReadNow) {
    // Kept as read, a bad member would be repaired (and the document backed up) at every start.
    auto m = game::ShopItemsSaveModel::FromJson(nlohmann::ordered_json::parse(
        R"({"zz":1,"spad":"0001010-01-T0:00:00.000","asoi":[1,"x"],"blu":"2026-03-14T08:00:01.000","spb":"yes",)"
        R"("bs":[{"mc":0,"obj":"wood_box2","c":4}]})"));
    const std::string written = m.ToJson().dump();
    const auto doc = nlohmann::ordered_json::parse(written);
    EXPECT_FALSE(doc.contains("zz"));  // written from the state, not from the text as read
    EXPECT_EQ(doc["asoi"], nlohmann::ordered_json::parse("[1]"));
    // The malformed date was read as MinValue, and this is how MinValue is written.
    EXPECT_EQ(doc["spad"], "0001-01-01T00:00:00.000");
    EXPECT_EQ(doc["spb"], false);
    EXPECT_EQ(doc["bs"][0]["c"], 4);
    // The first read logged errors for the bad members; clearing them lets the last check count
    // only those of the second read.
    rt->logs().Clear();
    EXPECT_EQ(game::ShopItemsSaveModel::FromJson(nlohmann::ordered_json::parse(written)).ToJson().dump(), written);
    EXPECT_EQ(rt->logs().CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(GameDataShopTest, TheDocumentLeavesOutNullMembersAndValidateFillsThemAll) {
    game::GameDataSaveModel doc;
    EXPECT_EQ(doc.ToJson().dump(), "{}");
    doc.f = std::make_shared<game::GameFieldSaveModel>();
    auto j = doc.ToJson();
    EXPECT_EQ(j.size(), 1u);
    EXPECT_TRUE(j.contains("f"));
    auto full = game::GameDataController::Validate(std::nullopt);
    EXPECT_TRUE(full.f && full.bp && full.ld && full.qd && full.qs && full.ss);
    EXPECT_EQ(full.ToJson().size(), 6u);
    bool repaired = false;
    // There is one flag for the whole document, so this shows that something was repaired, not
    // which member.
    game::GameDataSaveModel::FromJson(nlohmann::ordered_json::parse(R"({"f":[],"qs":{"objs":[]}})"), &repaired);
    EXPECT_TRUE(repaired);
}

}  // namespace
