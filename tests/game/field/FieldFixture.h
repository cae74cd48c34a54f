/*
 * Builds object rows in memory, wraps them in a configuration bundle and runs a field store over
 * that bundle for each test. Rows feed MakeBundle, the fixture hands the store a raw pointer to
 * the result, and cells made by tests point at rows inside the same bundle. The bundle therefore
 * has to exist before the store is initialized and stay alive while cells are in use. Tests place
 * objects through Put, so the store's own placement rules apply to them.
 */
#pragma once
// A small objects table and bundle for the field tests.
#include <memory>
#include <string>
#include <vector>

#include "game/config/GameConfigModel.h"
#include "game/field/GameFieldDataController.h"
#include "tests/support/TestRuntime.h"

namespace field_test {

using game::EInventoryItem;
using game::ObjectItemModel;

// Sets just the identity of a row; what is not set here keeps the model's defaults, so a generator
// has to turn on IsGen and its timings itself.
inline ObjectItemModel Row(std::string id, std::string type, int level) {
    ObjectItemModel r;
    r.Id = std::move(id);
    r.Type = std::move(type);
    r.ChainLevel = level;
    return r;
}

inline std::vector<ObjectItemModel> Rows() {
    std::vector<ObjectItemModel> v;
    v.push_back(Row("wood01", "wood", 1));
    v.push_back(Row("wood02", "wood", 2));
    v.push_back(Row("coins03", "coins", 3));
    // Changes the coins row pushed just above, so it must stay ahead of the next push_back.
    v.back().InventoryItem = EInventoryItem::COINS;
    // A manual generator: 4 items, 60-minute reload, passive +1 every 5 minutes up to 10.
    auto gen = Row("toolbox01", "toolbox", 1);
    gen.IsGen = true;
    gen.CapSize = 4;
    gen.MaxCapSize = 10;
    gen.RecoveryTime = 60;
    gen.Recovery1Time = 5;
    gen.RechargeGemsPrice = 10;
    gen.GenObjectsArray = {"wood01", "wood02"};
    // Weights pair with GenObjectsArray by index: a full bag holds wood01 twice and wood02 once.
    gen.ProbabilityArray = {2, 1};
    v.push_back(gen);
    auto autoGen = Row("auto01", "auto", 1);
    autoGen.IsGen = true;
    autoGen.AutoGen = true;
    // Passive refill alone can raise this one from 1 up to 5, one step per 10 minutes;
    // RecoveryTime stays at its default.
    autoGen.CapSize = 1;
    autoGen.MaxCapSize = 5;
    autoGen.Recovery1Time = 10;
    autoGen.GenObjectsArray = {"wood01"};
    autoGen.ProbabilityArray = {1};
    v.push_back(autoGen);
    auto chest = Row("chest01", "chest", 1);
    chest.IsGen = true;
    chest.CapSize = 3;
    chest.MaxCapSize = 3;
    chest.RecoveryTime = 60;
    chest.InventoryItem = EInventoryItem::CHEST;
    chest.GenObjectsArray = {"coins03"};
    chest.ProbabilityArray = {1};
    v.push_back(chest);
    auto box = Row("box01", "box", 1);
    box.IsGen = true;
    box.AutoGen = true;
    box.CapSize = 2;
    box.MaxCapSize = 2;
    box.InventoryItem = EInventoryItem::BOX;
    box.GenObjectsArray = {"wood01"};
    box.ProbabilityArray = {1};
    v.push_back(box);
    auto booster = Row("booster01", "booster", 1);
    booster.InventoryItem = EInventoryItem::BOOSTER_ACCEL;
    // Not a generator: here the recovery time is how long the booster runs before it leaves the
    // field.
    booster.RecoveryTime = 30;
    v.push_back(booster);
    // Feedable: three groups; the third asks for three different objects.
    auto feed = Row("feeder01", "feeder", 1);
    feed.IsGen = true;
    feed.CapSize = 2;
    feed.MaxCapSize = 2;
    feed.RecoveryTime = 0;
    feed.GenObjectsArray = {"wood01"};
    feed.ProbabilityArray = {1};
    feed.FeedObjectsArray = std::vector<game::StringList>{{{"wood01"}}, {{"wood02"}}, {{"wood01", "wood02", "coins03"}}};
    // Counts line up with FeedObjectsArray by group and position, so the third group wants one
    // wood01, two wood02 and one coins03.
    feed.FeedObjectsCountArray = {{{1}}, {{1}}, {{1, 2, 1}}};
    feed.FeedProbabilitesArray = {1, 1, 1};
    v.push_back(feed);
    // Same row with two groups instead of three; the three feed arrays have to shrink together to
    // stay aligned by index.
    auto feed2 = feed;
    feed2.Id = "feeder02";
    feed2.FeedObjectsArray = std::vector<game::StringList>{{{"wood01"}}, {{"wood02"}}};
    feed2.FeedObjectsCountArray = {{{1}}, {{1}}};
    feed2.FeedProbabilitesArray = {1, 1};
    v.push_back(feed2);
    return v;
}

// A bundle of these object rows and this level ladder; every other table empty.
inline std::shared_ptr<game::GameConfigModel> MakeBundleOf(
    std::vector<ObjectItemModel> rows, std::shared_ptr<game::LevelsConfig> levels = std::make_shared<game::LevelsConfig>(),
    std::vector<game::InitialFieldStateObjectModel> initial = {}) {
    return std::make_shared<game::GameConfigModel>(
        std::make_shared<game::ObjectsConfig>(std::move(rows), std::vector<game::GenQueueModel>{}, "test"),
        std::make_shared<game::QuestsConfig>(), std::make_shared<game::SideQuestConfig>(),
        std::make_shared<std::vector<game::InitialFieldStateObjectModel>>(std::move(initial)), std::move(levels),
        std::make_shared<game::BackpackConfig>(), std::make_shared<game::ChainAlbumConfig>(),
        std::make_shared<game::ShopSpecialOfferConfig>());
}

inline std::shared_ptr<game::GameConfigModel> MakeBundle(
    std::vector<game::InitialFieldStateObjectModel> initial = {}) {
    return MakeBundleOf(Rows(), std::make_shared<game::LevelsConfig>(), std::move(initial));
}

class FieldTest : public testing_support::RuntimeTest {
protected:
    // The base runtime comes first, then the bundle, because the store receives a plain pointer to
    // it.
    void SetUp() override {
        RuntimeTest::SetUp();
        bundle = MakeBundle();
        store.Initialize(nullptr, {}, false, bundle.get());
    }
    // The store lets go of its objects and subscriptions while the runtime is still up.
    void TearDown() override {
        store.ClearField();
        store.Unsubscribe();
        RuntimeTest::TearDown();
    }
    const ObjectItemModel* RowOf(const std::string& id) { return bundle->ObjectsConfig().GetObjectItemById(id); }
    // Places a new object of the id at the slot through the store.
    std::shared_ptr<game::FieldObjectCell> Put(const std::string& id, int c, int r) {
        // The cell and the store are both told the position, and the two must agree.
        auto cell = std::make_shared<game::FieldObjectCell>(RowOf(id), std::pair{c, r});
        EXPECT_TRUE(store.TryAddObjectOnField(cell, {c, r}));
        return cell;
    }
    // Fills every free slot with wood01.
    void FillField() {
        // Walks 7 columns by 9 rows, 63 slots, and skips taken ones, so place special objects
        // before calling it.
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 7; ++c)
                if (store.IsCellFreeAtIndex(c, r)) Put("wood01", c, r);
    }
    bool Logged(const std::string& text) { return rt->logs().Contains(text); }

    // Declared before the store so that it is destroyed after it.
    std::shared_ptr<game::GameConfigModel> bundle;
    game::GameFieldDataController store;
};

}  // namespace field_test
