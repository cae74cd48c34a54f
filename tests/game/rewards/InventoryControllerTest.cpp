/*
 * Checks how item counts are changed, announced, stored and read back by the inventory controller.
 * A test that needs a stored document writes it to the prefs before Make(), so that the controller
 * meets it on its first load. Changes then go through Increment and Decrement, and the results are
 * read from the controller, from the stored text and from the list of notices the fixture
 * collects.
 */
#include <gtest/gtest.h>

#include <any>

#include "engine/core/GameObject.h"
#include "game/core/AppEventsController.h"
#include "game/core/PrefsManager.h"
#include "game/rewards/InventoryController.h"
#include "support/TestRuntime.h"

using game::EInventoryItem;
using game::EPrefsKey;
using game::InventoryController;
using game::PrefsManager;
using Heard = std::vector<std::pair<EInventoryItem, int>>;

namespace {

class InventoryTest : public testing_support::RuntimeTest {
protected:
    InventoryController* Make() {
        auto* inv = InventoryController::Instance();
        EXPECT_NE(inv, nullptr);
        // The notice carries the count after the change, not the amount: taking 5 from 3 arrives
        // as 0.
        inv->onChangeInventoryItemCount.Add(this, [this](EInventoryItem k, int n) { heard.emplace_back(k, n); });
        return inv;
    }
    static std::string Stored() { return PrefsManager::GetString(EPrefsKey::inventory_items); }
    Heard heard;
};

TEST_F(InventoryTest, AFirstGrantMakesAnEntryWithTheDefaultsAndStoresIt) {
    auto* inv = Make();
    EXPECT_EQ(inv->GetCount(EInventoryItem::DAILY_SPIN), 0);
    EXPECT_FALSE(inv->HasCount(EInventoryItem::DAILY_SPIN));
    inv->Increment(EInventoryItem::DAILY_SPIN, 2, true);
    // Compared as exact text, so the order of the fields and the defaults of a new entry, such as
    // the price of 25, are part of the stored format.
    EXPECT_EQ(Stored(),
              R"({"items":{"DAILY_SPIN":{"count":2,"default_count":0,"coins_price":25,"initialize_level":"1_1"}}})");
    EXPECT_EQ(heard, (Heard{{EInventoryItem::DAILY_SPIN, 2}}));
    EXPECT_TRUE(inv->HasCount(EInventoryItem::DAILY_SPIN));
    // Prices and defaults come from the defaults document only, which is empty here.
    EXPECT_EQ(inv->GetCoinsPrice(EInventoryItem::DAILY_SPIN), 0);
    EXPECT_FALSE(inv->CanBuyByCoins(EInventoryItem::DAILY_SPIN));
    // With the first flag false the lookup finds nothing although the player holds two; with true
    // it finds the player's own entry.
    EXPECT_EQ(inv->GetInventoryItem(EInventoryItem::DAILY_SPIN, false, true), nullptr);
    ASSERT_NE(inv->GetInventoryItem(EInventoryItem::DAILY_SPIN, true, true), nullptr);

    // Two are already held, so the sum would overflow an int; the count stops at INT32_MAX instead
    // of wrapping to a negative number.
    inv->Increment(EInventoryItem::DAILY_SPIN, INT32_MAX, false);
    EXPECT_EQ(inv->GetCount(EInventoryItem::DAILY_SPIN), INT32_MAX);
}

TEST_F(InventoryTest, DecrementStopsAtZeroAndLeavesAbsentKindsAbsent) {
    auto* inv = Make();
    inv->Increment(EInventoryItem::DAILY_SPIN, 3, false);
    inv->Decrement(EInventoryItem::DAILY_SPIN, 5, false);
    EXPECT_EQ(inv->GetCount(EInventoryItem::DAILY_SPIN), 0);
    // Taking from a kind that has no entry still announces a count of 0, but creates no entry and
    // stores none.
    inv->Decrement(EInventoryItem::ADS, 1, true);
    EXPECT_EQ(inv->GetInventoryItem(EInventoryItem::ADS, true, false), nullptr);
    EXPECT_EQ(heard, (Heard{{EInventoryItem::DAILY_SPIN, 3}, {EInventoryItem::DAILY_SPIN, 0}, {EInventoryItem::ADS, 0}}));
    EXPECT_EQ(Stored().find("ADS"), std::string::npos);
}

TEST_F(InventoryTest, StoredKeysReadInAnyCaseOrAsNumbersAndUnknownKeysAreDropped) {
    // "daily_spin" matches despite its case, "2" is read as the number of GEM, and WHEEL is
    // dropped, which leaves two items. The unknown fields "extra" and "v" do no harm.
    PrefsManager::SetString(EPrefsKey::inventory_items,
                            R"({"items":{"daily_spin":{"count":4,"extra":1},"2":{"count":1},"WHEEL":{"count":9}},"v":1})");
    auto* inv = Make();
    EXPECT_EQ(inv->GetCount(EInventoryItem::DAILY_SPIN), 4);
    EXPECT_EQ(inv->GetCount(EInventoryItem::GEM), 1);
    EXPECT_EQ(inv->Inventory().Items().size(), 2u);
    // The stored entry gives no price, so the entry default of 25 fills in.
    EXPECT_EQ(inv->GetInventoryItem(EInventoryItem::DAILY_SPIN, true, false)->CoinsPrice(), 25);
}

TEST_F(InventoryTest, AnUnreadableStoredDocumentIsKeptAsideBeforeAnySave) {
    // One count of the wrong type makes the whole document unreadable, and the inventory starts
    // empty.
    const std::string bad = R"({"items":{"DAILY_SPIN":{"count":"many"}}})";
    PrefsManager::SetString(EPrefsKey::inventory_items, bad);
    auto* inv = Make();
    EXPECT_EQ(inv->GetCount(EInventoryItem::DAILY_SPIN), 0);
    EXPECT_TRUE(rt->logs().Contains("InventoryController -> Load -> stored"));
    EXPECT_TRUE(rt->logs().Contains("unreadable stored inventory kept under '_inventory_items_backup'"));
    // This save overwrites the stored key, so the old text must already be in the backup,
    // character for character.
    inv->Increment(EInventoryItem::DAILY_SPIN, 1, true);
    EXPECT_EQ(PrefsManager::GetString(EPrefsKey::inventory_items, "_backup", std::string()), bad);
    EXPECT_NE(Stored(), bad);
}

TEST_F(InventoryTest, AStoredValueThatIsNoTextIsKeptAsideToo) {
    // A number sits where text is expected; its backup is the number written as text, "7".
    PrefsManager::SetInt(EPrefsKey::inventory_items, 7);
    auto* inv = Make();
    EXPECT_EQ(inv->GetCount(EInventoryItem::DAILY_SPIN), 0);
    EXPECT_TRUE(rt->logs().Contains("InventoryController -> Load -> the stored value is not a text"));
    EXPECT_EQ(PrefsManager::GetString(EPrefsKey::inventory_items, "_backup", std::string()), "7");
}

TEST_F(InventoryTest, TheDefaultGrantHappensOncePerKind) {
    auto* inv = Make();
    // Nothing is granted, so the result is false, yet the kind is marked as done. The second call
    // must leave the count of 1 alone.
    EXPECT_FALSE(inv->CheckInitInventoryItem(EInventoryItem::DAILY_SPIN));
    EXPECT_TRUE(PrefsManager::GetBool(EPrefsKey::set_default_inventory_item, "DAILY_SPIN", false));
    inv->Increment(EInventoryItem::DAILY_SPIN, 1, false);
    EXPECT_FALSE(inv->CheckInitInventoryItem(EInventoryItem::DAILY_SPIN));
    EXPECT_EQ(inv->GetCount(EInventoryItem::DAILY_SPIN), 1);
}

TEST_F(InventoryTest, ClearDataMakesTheNextAccessReload) {
    auto* inv = Make();
    inv->Increment(EInventoryItem::DAILY_SPIN, 2, true);
    // Changed behind the controller's back: it still holds 2 in memory, so reading 7 later proves
    // a reload and not a kept value.
    PrefsManager::SetString(EPrefsKey::inventory_items, R"({"items":{"DAILY_SPIN":{"count":7}}})");
    game::AppEventsController::LogAction(game::EAppEvent::ClearData);
    rt->Frames(1);
    // The controller is fetched again after the clearing, as the earlier pointer may no longer be
    // the current instance.
    auto* fresh = InventoryController::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetCount(EInventoryItem::DAILY_SPIN), 7);
}

}  // namespace
