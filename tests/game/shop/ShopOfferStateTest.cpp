// The shop offer state of a game mode: refresh steps through the day, the regeneration of sale,
// boxes and promotions, special offers, the starter pack, and bad saved state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/field/GameDataController.h"
#include "game/shop/ShopDataController.h"
#include "game/shop/ShopItemsSaveModel.h"
#include "tests/game/field/GameDataFixture.h"

namespace {

using engine::DateTime;
using game::GameDataController;
using game::ShopDataController;

// A moment in March 2026, the month all these tests play in. The result of FromCivil is
// dereferenced unchecked, so the arguments must form a real date and time.
DateTime At(int day, int hour, int minute = 0, int second = 0) {
    return *DateTime::FromCivil(2026, 3, day, hour, minute, second);
}

class ShopOfferStateTest : public gamedata_test::GameDataTest {
protected:
    // Creates the game data at the first call only. A test that needs its own save or config
    // provider has to set it before that call; later calls return the controller of the same game
    // data.
    ShopDataController& Shop() {
        if (!GameDataController::HasInstance()) GameDataController::InitGameDataWithGameMode(game::EGameMode::Default);
        return *GameDataController::ShopDataController();
    }
};

TEST_F(ShopOfferStateTest, RefreshStepsRunFromMidnightByTheInterval) {
    struct Case {
        DateTime now;
        float hours;
        DateTime next, previous;
    };
    // With 4 hours the steps are 0, 4, 8, 12, 16 and so on, so 13:30 lies between 12 and 16. At
    // exactly 16:00 the next step is 16:00 itself and the previous one is 12:00. An interval of 0
    // gives midnight for both.
    const Case cases[] = {
        {At(14, 13, 30), 4.f, At(14, 16), At(14, 12)},
        {At(14, 22), 5.f, At(15, 0), At(14, 20)},  // 01:00 tomorrow is past the date: midnight instead
        {At(14, 16), 4.f, At(14, 16), At(14, 12)},
        {At(14, 9), 0.f, At(14, 0), At(14, 0)},
        {At(14, 9), -2.f, At(14, 0), At(14, 2)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShopDataController::NextStep(c.now, c.hours), c.next) << c.now.ToString() << " " << c.hours;
        EXPECT_EQ(ShopDataController::PreviousStep(c.now, c.hours), c.previous) << c.now.ToString() << " " << c.hours;
    }
    // The time of day comes in hours with a fraction: 30 minutes and 30 seconds are 30.5 / 60, so
    // the result is about 13.508.
    EXPECT_FLOAT_EQ(ShopDataController::GetTodayTime(At(14, 13, 30, 30)), 13.f + 30.5f / 60.f);
}

TEST_F(ShopOfferStateTest, AFirstSaleRegeneratesAndActivatesOffersAndLaterRequestsKeepIt) {
    GameDataController::SetConfigProvider({});  // the shipped balance, whose objects have sale prices
    auto& shop = Shop();
    EXPECT_TRUE(shop.ShouldRegenerateSale());  // never updated
    // Asking for the items is what regenerates them. The reference follows the live state, so the
    // later checks see changes without asking for it anew.
    const auto& sale = shop.GetSaleItems();
    ASSERT_TRUE(sale);
    ASSERT_EQ(sale->size(), 6u);
    const auto* objects = &GameDataController::GameConfigModel()->ObjectsConfig();
    for (const auto& slot : *sale) {
        const auto* row = objects->GetObjectItemById(slot.ObjectId());
        ASSERT_NE(row, nullptr) << slot.ObjectId();
        EXPECT_TRUE(row->CanBeInSale()) << slot.ObjectId();
        EXPECT_EQ(slot.MaxUseCount(), 5);
        EXPECT_EQ(slot.UsedCount(), 0);
    }
    // The stamp is the step that opened the current interval plus one second, not the time of the
    // call. With it the sale no longer counts as due.
    EXPECT_EQ(shop.LastSaleItemsUpdated(), shop.GetPreviousSaleUpdate().AddSeconds(1));
    EXPECT_FALSE(shop.ShouldRegenerateSale());
    // A copy, since the reference would show the new objects as well if the sale were regenerated.
    const auto before = *sale;
    (*sale)[0].GetItem();
    shop.GetSaleItems();
    EXPECT_EQ((*sale)[0].UsedCount(), 1);  // not regenerated within the interval
    EXPECT_EQ((*sale)[1].ObjectId(), before[1].ObjectId());

    // The next day regenerates; so does a clock set back by more than the interval.
    rt->clock().SetLocal(At(15, 9));
    EXPECT_TRUE(shop.ShouldRegenerateSale());
    shop.GetSaleItems();
    // The use counted above is gone, which shows that the slots were built anew on the next day.
    EXPECT_EQ((*sale)[0].UsedCount(), 0);
}

TEST_F(ShopOfferStateTest, BoxAndPromotionCountersResetAtTheirRefreshAndTheStarterPackRunsTenDays) {
    auto& shop = Shop();
    (*shop.BoxesStates())[0].GetItem();
    (*shop.PromItemsStates())[1].GetItem();
    shop.UpdateBoxesStates();  // never updated: reset now
    shop.UpdatePromStates();
    EXPECT_EQ((*shop.BoxesStates())[0].UsedCount(), 0);
    EXPECT_EQ((*shop.PromItemsStates())[1].UsedCount(), 0);
    (*shop.BoxesStates())[0].GetItem();
    shop.UpdateBoxesStates();  // within the interval: kept
    EXPECT_EQ((*shop.BoxesStates())[0].UsedCount(), 1);
    // The test makes no update call after this skip, yet the box counter reads 0 again.
    shop.SkipShopTime(engine::TimeSpan::FromDays(2));
    EXPECT_EQ((*shop.BoxesStates())[0].UsedCount(), 0);

    EXPECT_FALSE(shop.StarterPackActivated());
    EXPECT_FALSE(shop.StarterPackIsRunning());
    shop.ActivateStarterPack();
    EXPECT_TRUE(shop.StarterPackIsRunning());
    rt->clock().SetLocal(At(24, 8, 59));
    // The pack still runs at 08:59 and has ended at 09:01 on the 24th. Ten days back from there is
    // about 09:00 on the 14th, so the two-day skip above did not shift the start.
    EXPECT_TRUE(shop.StarterPackIsRunning());
    rt->clock().SetLocal(At(24, 9, 1));
    EXPECT_FALSE(shop.StarterPackIsRunning());
    // The time left goes below zero after the end instead of stopping at 0, so code that displays
    // it has to ask first whether the pack is running.
    EXPECT_LT(shop.StarterPackLeftTime().TotalSeconds(), 0);
}

TEST_F(ShopOfferStateTest, ACompletedOfferIsNeverActivatedAgain) {
    GameDataController::SetConfigProvider({});
    auto& shop = Shop();
    const auto& rows = GameDataController::GameConfigModel()->ShopSpecialOfferConfig().ShopSpecialOfferItemModels();
    ASSERT_FALSE(rows.empty());
    shop.GenerateSpecialOffers();
    // A copy, so that the loop over the ids does not depend on a live list that may change while
    // offers are completed.
    const auto active = *shop.ActiveSpecialOffersIds();
    ASSERT_FALSE(active.empty());  // the currency offer at least
    for (int id : active) shop.CompleteSpecialOffer(id);
    shop.CompleteSpecialOffer(active.empty() ? 0 : active[0]);  // twice: recorded once
    shop.GenerateSpecialOffers();
    for (int id : active)
        EXPECT_EQ(std::count(shop.ActiveSpecialOffersIds()->begin(), shop.ActiveSpecialOffersIds()->end(), id), 0);
    // Equal sizes prove that the second completion of the first offer added no duplicate.
    EXPECT_EQ(shop.CompletedSpecialOffersIds()->size(), active.size());
}

TEST_F(ShopOfferStateTest, ASavedStateWithUnknownIdsOrFutureDatesIsResetAndKeptAside) {
    // The save mixes three kinds of bad value, namely an unknown sale object, an unknown offer id
    // and two dates far in the future, with one good flag, "spb". It must be stored before Shop()
    // is called, because that call loads it.
    Store("Default", R"({"f":{"cls":[]},"ss":{"si":[{"mc":5,"obj":"nothing_like_it","c":1},{"mc":5,"obj":"wood01","c":0},
        {"mc":5,"obj":"wood01","c":0},{"mc":5,"obj":"wood01","c":0},{"mc":5,"obj":"wood01","c":0},
        {"mc":5,"obj":"wood01","c":0}],"silu":"2026-03-14T08:00:01.000","asoi":[424242],"csoi":[],
        "blu":"2099-01-01T00:00:00.000","spad":"2099-01-01T00:00:00.000","spb":true}})");
    auto& shop = Shop();
    // One unknown object among six slots discards the whole sale, not only its slot.
    EXPECT_FALSE(shop.ShopSaleItems());
    EXPECT_TRUE(shop.ActiveSpecialOffersIds()->empty());
    // A future date falls back to the minimum, the same as never updated. If it were kept, the
    // boxes could wait until 2099 for their refresh.
    EXPECT_EQ(shop.LastBoxesUpdated(), DateTime::MinValue());
    EXPECT_FALSE(shop.StarterPackActivated());
    // The repair works field by field: the pack's activation date is thrown away, but the fact
    // that it was bought survives.
    EXPECT_TRUE(shop.StarterPackBought);
    EXPECT_TRUE(rt->logs().Contains("sale object 'nothing_like_it' is unknown"));
    EXPECT_TRUE(rt->logs().Contains("'asoi' offer 424242 is unknown"));
    EXPECT_FALSE(BackupText().empty());  // the text as stored is kept under the backup key
    // What is written back is the repaired state, not the stored text.
    GameDataController::SaveData(false);
    EXPECT_EQ(Stored("Default").find("nothing_like_it"), std::string::npos);
}

}  // namespace
