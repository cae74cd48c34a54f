/*
 * Gives reward tests a field store, a live wallet and a journal of analytics calls to check
 * against. SetUp connects the analytics first, then initializes the store on the reward bundle,
 * and last creates the application component that the wallet is fetched from. Tests place objects
 * with Put or FillField and read what was reported through Events and Param. TearDown empties the
 * store and drops the player data before the base fixture goes.
 */
#pragma once
// The field test rows plus currency rows that carry a count, a backpack price table (cells 7 and
// 8 for coins), the application's wallet and recording analytics.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/ApplicationController.h"
#include "game/core/PlayerDataController.h"
#include "game/online/AnalyticsTestRecorder.h"
#include "tests/game/field/FieldFixture.h"

namespace field_test {

// Appends to a copy of the plain rows, so their ids keep working. One coins10 is worth 10 coins
// and one gems05 is worth 5 gems.
inline std::vector<ObjectItemModel> RewardRows() {
    auto v = Rows();
    auto coins = Row("coins10", "coinpile", 1);
    coins.InventoryItem = EInventoryItem::COINS;
    coins.Count = 10;
    v.push_back(coins);
    auto gems = Row("gems05", "gempile", 1);
    gems.InventoryItem = EInventoryItem::GEM;
    gems.Count = 5;
    v.push_back(gems);
    return v;
}

inline std::shared_ptr<game::GameConfigModel> MakeRewardBundle() {
    return std::make_shared<game::GameConfigModel>(
        std::make_shared<game::ObjectsConfig>(RewardRows(), std::vector<game::GenQueueModel>{}, "test"),
        std::make_shared<game::QuestsConfig>(), std::make_shared<game::SideQuestConfig>(),
        std::make_shared<std::vector<game::InitialFieldStateObjectModel>>(),
        std::make_shared<game::LevelsConfig>(), std::make_shared<game::BackpackConfig>(),
        std::make_shared<game::ChainAlbumConfig>(), std::make_shared<game::ShopSpecialOfferConfig>());
}

class RewardFieldTest : public analytics_test::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        Connect();
        bundle = MakeRewardBundle();
        store.Initialize(nullptr, {}, false, bundle.get());
        auto* app = engine::GameObject::Create("Root")->AddComponent<game::ApplicationController>();
        app->InitAfterFRC();
        wallet = game::ApplicationController::PlayerDataController_();
        // A fatal failure in SetUp keeps the test body from running, so tests can use wallet
        // without a check.
        ASSERT_NE(wallet, nullptr);
    }
    void TearDown() override {
        store.ClearField();
        store.Unsubscribe();
        game::ApplicationController::DropPlayerData();
        AnalyticsTest::TearDown();
    }
    const ObjectItemModel* RowOf(const std::string& id) { return bundle->ObjectsConfig().GetObjectItemById(id); }
    // The cell is not added to the store; -1, -1 stands for no slot.
    std::shared_ptr<game::FieldObjectCell> Make(const std::string& id) {
        return std::make_shared<game::FieldObjectCell>(RowOf(id), std::pair{-1, -1});
    }
    std::shared_ptr<game::FieldObjectCell> Put(const std::string& id, int c, int r) {
        auto cell = std::make_shared<game::FieldObjectCell>(RowOf(id), std::pair{c, r});
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // After a refused placement the test is marked failed, but the cell is still returned.
        EXPECT_TRUE(store.TryAddObjectOnField(cell, {c, r}));
        return cell;
    }
    // Fills row by row from slot (0, 0): with seven columns, i = 9 goes to column 2, row 1. The
    // slots must be free and count at most FieldSize::Slots.
    void FillField(int count) {
        for (int i = 0; i < count; ++i) Put("wood01", i % game::FieldSize::Columns, i / game::FieldSize::Columns);
    }
    // The recorded AppMetrica events of one name.
    std::vector<const analytics_test::Recorded*> Events(const std::string& name) const {
        // The pointers lead into the journal, so read them before more events are recorded.
        std::vector<const analytics_test::Recorded*> out;
        for (const auto& c : journal->calls)
            if (c.backend == "AppMetrica" && c.name == name) out.push_back(&c);
        return out;
    }
    // Strings come back bare and other values as JSON text, so a number 2 reads "2". A missing
    // key, or no parameters at all, gives an empty string.
    static std::string Param(const analytics_test::Recorded& r, const std::string& key) {
        if (!r.params) return {};
        for (const auto& [k, v] : *r.params)
            if (k == key) return v.is_string() ? v.get<std::string>() : v.dump();
        return {};
    }

    // Declared before store, which is given a raw pointer to it, so the bundle is destroyed after
    // the store.
    std::shared_ptr<game::GameConfigModel> bundle;
    game::GameFieldDataController store;
    game::PlayerDataController* wallet = nullptr;
};

}  // namespace field_test
