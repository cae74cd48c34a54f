/*
 * Builds a default-mode game around one FieldController, so that a test can place cells, act on
 * them and read the outcome from the store, wallet, analytics journal or log. SetUp makes the
 * config bundle from the virtual TableRows, offers it through a provider, initialises the mode's
 * data and only then creates the application root. The controller is left out of SetUp: Rules()
 * builds it on first use, which lets a test prepare dates, prefs and cells that its construction
 * will act on. TearDown takes the controller down before the runtime it listens to.
 */
#pragma once
// The field tests' table plus a six-level chain, currency objects and an energy-using generator,
// a game-state root over it, a wallet on the application root and a rules object on the root's field.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/config/RemoteConfigController.h"
#include "game/core/ApplicationController.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsManager.h"
#include "game/field/BackpackDataController.h"
#include "game/field/FieldController.h"
#include "game/field/GameDataController.h"
#include "game/field/RewardQueueDataController.h"
#include "tests/game/field/FieldFixture.h"
#include "tests/game/online/AnalyticsTestRecorder.h"

namespace field_test {

inline std::vector<ObjectItemModel> ControllerRows() {
    auto v = Rows();
    for (int level = 1; level <= 6; ++level) {
        auto r = Row("stone0" + std::to_string(level), "stone", level);
        // Level 2 gives a coin price of 10 (5 * 2), the amount a sold stone02 pays. The gem price
        // is 3 at each level, so 2 gems fall just short and 3 pay exactly.
        r.CoinPrice = 5 * level;
        r.GemPrice = 3;
        v.push_back(r);
    }
    auto exp = Row("exp01", "exp", 1);
    exp.InventoryItem = EInventoryItem::EXP;
    exp.Count = 5;
    v.push_back(exp);
    auto gem = Row("gem01", "gem", 1);
    gem.InventoryItem = EInventoryItem::GEM;
    gem.Count = 2;
    v.push_back(gem);
    auto coins = Row("coins01", "coins", 1);
    coins.InventoryItem = EInventoryItem::COINS;
    coins.Count = 10;
    v.push_back(coins);
    // A manual generator that costs 1 energy a tap; two items, then a 60-minute reload.
    auto tool = Row("tool01", "tool", 1);
    tool.IsGen = true;
    tool.CapSize = 2;
    tool.MaxCapSize = 2;
    tool.RecoveryTime = 60;
    tool.EnergyGen = 1;
    tool.RechargeGemsPrice = 10;
    // With a single candidate the outcome of a tap is certain, so tests can count stone01 without
    // controlling the random choice.
    tool.GenObjectsArray = {"stone01"};
    tool.ProbabilityArray = {1};
    v.push_back(tool);
    // Copied once the fields above are filled in, so both levels generate alike; only the id and
    // chain level differ, which makes two tool01 merge into tool02.
    auto tool2 = tool;
    tool2.Id = "tool02";
    tool2.ChainLevel = 2;
    v.push_back(tool2);
    return v;
}

class FieldControllerTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Shared with the recording backend: what the backend logs is what Actions() reads later.
        journal = std::make_shared<analytics_test::Journal>();
        game::AnalyticsManager::PlaceInScene(rt->runtime().Scenes().DontDestroyScene())
            ->Initialize({std::make_shared<analytics_test::RecordingEventBackend>(journal)});
        bundle = std::make_shared<game::GameConfigModel>(
            std::make_shared<game::ObjectsConfig>(TableRows(), std::vector<game::GenQueueModel>{}, "test"),
            std::make_shared<game::QuestsConfig>(), std::make_shared<game::SideQuestConfig>(),
            std::make_shared<std::vector<game::InitialFieldStateObjectModel>>(),
            std::make_shared<game::LevelsConfig>(), std::make_shared<game::BackpackConfig>(),
            std::make_shared<game::ChainAlbumConfig>(), std::make_shared<game::ShopSpecialOfferConfig>());
        // The mode argument is ignored, so a test that switches modes still gets this same bundle.
        game::GameDataController::SetConfigProvider(
            [this](game::EGameMode) -> std::shared_ptr<const game::GameConfigModel> { return bundle; });
        game::GameDataController::InitGameDataWithGameMode(game::EGameMode::Default);
        Store().LastActiveDate = rt->runtime().Clock().NowLocal();  // no catch-up unless a test asks
        app = engine::GameObject::Create("Root")->AddComponent<game::ApplicationController>();
        app->InitAfterFRC();
        // No drops unless a test asks for them.
        SetRemote(game::ERemoteConfigKey::exp_after_merge_level, "99");
        SetRemote(game::ERemoteConfigKey::bubble_level, "99");
    }
    // The objects table of the test's bundle.
    virtual std::vector<ObjectItemModel> TableRows() { return ControllerRows(); }
    // A test may already have closed the controller itself, hence the null check. Reset comes
    // before destruction, and both come before the runtime is torn down.
    void TearDown() override {
        if (controller) controller->Reset();
        controller.reset();
        RuntimeTest::TearDown();
    }
    // Remote values are text, so a level is passed as "1" or "99". A drop stays off while the
    // player's level is below its value.
    static void SetRemote(game::ERemoteConfigKey key, const std::string& value) {
        game::RemoteConfigController::RemoteConfig_().SetValue(key, value, true);
    }
    // The first call constructs the controller, and construction runs the catch-up: cells placed
    // earlier age by the time away, cells placed later do not. Further calls return the same
    // object until a test resets the pointer.
    game::FieldController& Rules() {
        if (!controller) controller = std::make_unique<game::FieldController>(&Store(), game::GameDataController::BackpackDataController(),
                                                                bundle.get());
        return *controller;
    }
    static game::GameFieldDataController& Store() { return *game::GameDataController::GameFieldDataController(); }
    static game::RewardQueueDataController& Queue() { return *game::GameDataController::RewardQueueDataController(); }
    static game::BackpackDataController& Backpack() { return *game::GameDataController::BackpackDataController(); }
    game::PlayerDataController& Wallet() { return *game::ApplicationController::PlayerDataController_(); }
    const ObjectItemModel* RowOf(const std::string& id) { return bundle->ObjectsConfig().GetObjectItemById(id); }
    // Writes straight to the store, past the rules, so no merge, swap or unlock can happen on the
    // way. The store shares the returned cell, so a test can still change its state after placing
    // it.
    std::shared_ptr<game::FieldObjectCell> Put(const std::string& id, int c, int r) {
        auto cell = std::make_shared<game::FieldObjectCell>(RowOf(id), std::pair{c, r});
        EXPECT_TRUE(Store().TryAddObjectOnField(cell, {c, r}));
        return cell;
    }
    // Covers 7 columns by 9 rows, 63 slots, and leaves occupied ones alone: with two cells already
    // placed it adds 61.
    void FillField(const std::string& id = "wood01") {
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 7; ++c)
                if (Store().IsCellFreeAtIndex(c, r)) Put(id, c, r);
    }
    int CountOnField(const std::string& id) {
        int n = 0;
        // Free slots come through as null entries, so the pointer is tested before the id.
        for (const auto& c : Store().ObjectCells()) n += (c && c->Id == id) ? 1 : 0;
        return n;
    }
    bool Logged(const std::string& text) { return rt->logs().Contains(text); }
    // "event:action:id" of every analytics event that names an action.
    std::vector<std::string> Actions(const std::string& event) {
        std::vector<std::string> out;
        for (const auto& c : journal->calls)
            if (c.name == event && c.params && c.params->count("action")) {
                std::string id;
                // The keys are tried in this order and a later match replaces an earlier one; with
                // none present the entry ends in a bare colon, as in "open:".
                for (const char* key : {"lootbox_id", "booster_id", "drop_type"})
                    if (c.params->count(key)) {
                        const auto& v = c.params->at(key);
                        // Dumping a JSON string would wrap it in quotes, so strings are taken as
                        // they are and only other types are dumped.
                        id = v.is_string() ? v.get<std::string>() : v.dump();
                    }
                out.push_back(c.params->at("action").get<std::string>() + ":" + id);
            }
        return out;
    }

    std::shared_ptr<analytics_test::Journal> journal;
    // The controller is given a raw pointer to this. Being declared before the controller, it is
    // also destroyed after it.
    std::shared_ptr<game::GameConfigModel> bundle;
    game::ApplicationController* app = nullptr;
    std::unique_ptr<game::FieldController> controller;
};

}  // namespace field_test
