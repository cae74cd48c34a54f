/*
 * Checks which balance name is chosen, how its tables are loaded, and where each table comes from
 * when the balance lacks it. A test usually sets a name source, loads a balance by running the
 * runtime until the operation is done, and then builds a bundle for a game mode. Choosing a name
 * and loading its data are separate steps, so a bundle built too early gets default tables.
 * Fixture rows have distinct ids, and these show which balance supplied a table.
 */
#include <gtest/gtest.h>

#include "engine/app/StateDump.h"
#include "game/config/ConfigServices.h"
#include "game/config/GameConfig.h"
#include "game/core/PrefsManager.h"
#include "game/rewards/GameEventsConfig.h"
#include "support/TestRuntime.h"
#include "BuildPaths.h"

using game::EGameMode;
using game::GameConfig;

namespace {

// A runtime over the small fixture balances: default, alt (every table), partial (quests only,
// an empty initial field), missing (no file) and broken (bad JSON).
class GameConfigTest : public ::testing::Test {
protected:
    // The assets directory has to be in the options before the runtime is constructed, so this
    // fixture builds its own runtime.
    void SetUp() override {
        testing_support::TestRuntimeOptions options;
        options.assetsDir = std::string(BRINDLEMOOR_TEST_DATA) + "/config/assets";
        rt = std::make_unique<testing_support::TestRuntime>(options);
    }
    void Remote(const std::string& value) {
        // Replaces any earlier provider, so a test can change the remote value midway. The text is
        // captured by copy because the provider outlives this call, and keys other than "config"
        // report no value.
        game::ConfigServices::SetRemoteAssetTextProvider(
            [value](const std::string& key) -> std::optional<std::string> {
                if (key == "config") return value;
                return std::nullopt;
            });
    }
    GameConfig& Config() {
        auto* cfg = GameConfig::Instance();
        EXPECT_NE(cfg, nullptr);
        return *cfg;
    }
    // Loading is asynchronous, so the runtime is run until the operation finishes, within a limit
    // of 100. Done does not mean loaded: a missing or broken balance finishes too. A failed ASSERT
    // here leaves only this helper, not the calling test.
    void Load(const std::string& balance) {
        auto op = Config().LoadConfig(balance);
        ASSERT_TRUE(rt->RunUntil([&] { return op->isDone(); }, 100));
    }
    // The first object serves as a fingerprint: leaf1 means the alt table and tool1 the default
    // one.
    static std::string FirstObject(const game::GameConfigModel& m) { return m.ObjectsConfig().ObjectItems().front().Id; }

    std::unique_ptr<testing_support::TestRuntime> rt;
};

TEST_F(GameConfigTest, RemoteNameIsLowerCasedAndItsLoadedBalanceFillsTheBundle) {
    Remote("AlT");
    EXPECT_EQ(GameConfig::BalanceName(), "alt");
    // The name is known at this point, but its data is not there until the load has finished.
    EXPECT_FALSE(Config().HaveBalance());
    Load("alt");
    ASSERT_TRUE(Config().HaveBalance());
    auto m = Config().MakeConfigForGameMode(EGameMode::Default);
    EXPECT_EQ(FirstObject(*m), "leaf1");
    EXPECT_NE(m->QuestsConfig().GetQuest("aq1"), nullptr);
    EXPECT_NE(m->SideQuestConfig().GetQuest("asq1"), nullptr);
    EXPECT_EQ(m->InitialFieldObjects().front().Object, "leaf1");
    EXPECT_EQ(m->LevelsConfig().GetExpRangeByLevel(1).second, 99);
    // Rows the balance lacks come from the default balance.
    ASSERT_NE(m->ObjectsConfig().GetObjectItemById("coin1"), nullptr);
    EXPECT_EQ(m->ObjectsConfig().GetObjectGroup("tool").LastItemLevel(), 3);
    EXPECT_EQ(m->BackpackConfig().DefaultCapacity(), 8);
}

TEST_F(GameConfigTest, FirstNonEmptyNameIsKeptForTheRun) {
    Remote("");
    EXPECT_EQ(GameConfig::BalanceName(), "");
    // The earlier empty answer was not kept, so this name can still be taken; the next one comes
    // too late.
    Remote("alt");
    EXPECT_EQ(GameConfig::BalanceName(), "alt");
    Remote("partial");
    EXPECT_EQ(GameConfig::BalanceName(), "alt");
}

TEST_F(GameConfigTest, StoredPreferenceWinsOverTheRemoteDefault) {
    Remote("alt");
    // The stored name is lower-cased just like a remote one.
    game::PrefsManager::SetString(game::EPrefsKey::config, "Partial", true);
    EXPECT_EQ(GameConfig::BalanceName(), "partial");
}

TEST_F(GameConfigTest, UnknownBalanceFinishesAtOnceAndEverythingIsDefault) {
    Remote("elsewhere");
    auto op = Config().LoadConfig(EGameMode::Default);
    // No frames have run: a name with no known balance has nothing to load, so the operation is
    // complete on return.
    EXPECT_TRUE(op->isDone());
    auto m = Config().MakeConfigForGameMode(EGameMode::Default);
    EXPECT_EQ(FirstObject(*m), "tool1");
    EXPECT_NE(m->QuestsConfig().GetQuest("dq1"), nullptr);
    EXPECT_NE(m->SideQuestConfig().GetQuest("dsq1"), nullptr);
    EXPECT_EQ(m->InitialFieldObjects().front().Object, "tool1");
    EXPECT_EQ(m->LevelsConfig().ConfigName(), "default");
}

TEST_F(GameConfigTest, EachTableFallsBackOnItsOwn) {
    Remote("partial");
    Load("partial");
    ASSERT_TRUE(Config().HaveBalanceCheck("partial"));
    auto m = Config().MakeConfigForGameMode(EGameMode::Default);
    // No objects table: the default one, whose fallback is itself.
    EXPECT_EQ(FirstObject(*m), "tool1");
    EXPECT_EQ(m->ObjectsConfig().FallbackConfig(), &m->ObjectsConfig());
    EXPECT_NE(m->QuestsConfig().GetQuest("pq1"), nullptr);
    // A quests table replaces the default one as a whole, so dq1 is not found. The objects table
    // differs: single rows it lacks are looked up in the default.
    EXPECT_EQ(m->QuestsConfig().GetQuest("dq1"), nullptr);
    // An empty initial field and no levels or side quests: the default balance's.
    EXPECT_EQ(m->InitialFieldObjects().front().Object, "tool1");
    EXPECT_NE(m->SideQuestConfig().GetQuest("dsq1"), nullptr);
    EXPECT_EQ(m->LevelsConfig().ConfigName(), "default");
}

TEST_F(GameConfigTest, EventModeWithoutLevelsTakesTheMainBalancesLevels) {
    Remote("alt");
    Load("alt");
    // The event's own balance is "partial", which must be loaded in addition to the main one.
    auto op = Config().LoadConfig(EGameMode::VoraZadever);
    ASSERT_TRUE(rt->RunUntil([&] { return op->isDone(); }, 100));
    auto m = Config().MakeConfigForGameMode(EGameMode::VoraZadever);
    EXPECT_NE(m->QuestsConfig().GetQuest("pq1"), nullptr);
    // Levels fall back to the main balance, but objects go straight to the default: the first is
    // tool1, not alt's leaf1.
    EXPECT_EQ(m->LevelsConfig().ConfigName(), "alt");
    EXPECT_EQ(FirstObject(*m), "tool1");
}

TEST_F(GameConfigTest, EventBalanceIsLookedUpByItsExactName) {
    // The TestEvent's name "Alt" differs from the balance "alt" in case only: no balance of its own.
    Load("alt");
    auto m = Config().MakeConfigForGameMode(EGameMode::TestEvent);
    EXPECT_EQ(FirstObject(*m), "tool1");
    auto* events = game::GameEventsConfig::Instance();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->GetBalanceNameByMode(EGameMode::VoraZadever), "partial");
    EXPECT_EQ(events->GetBalanceNameByMode(EGameMode::Default), "");
}

TEST_F(GameConfigTest, DeveloperBalanceOnlyForDeveloperUsers) {
    Remote("alt");
    GameConfig::SetUseDevBalance(true);
    game::PrefsManager::SetString(game::EPrefsKey::devConfig, "PaRtIaL", true);
    // The switch and the stored developer name are not enough; the user must also count as a
    // developer. Once both hold, the developer name takes effect at once, even though "alt" was
    // already chosen, and turning the switch off restores "alt".
    EXPECT_EQ(GameConfig::BalanceName(), "alt");
    game::ConfigServices::SetIsDevUserProvider([] { return true; });
    EXPECT_EQ(GameConfig::BalanceName(), "partial");
    GameConfig::SetUseDevBalance(false);
    EXPECT_EQ(GameConfig::BalanceName(), "alt");
}

TEST_F(GameConfigTest, DevBalanceNameDefaultsToDefault) { EXPECT_EQ(GameConfig::DevBalanceName(), "default"); }

TEST_F(GameConfigTest, ConcurrentRequestsShareOneLoad) {
    game::ConfigServices::SetIsDevUserProvider([] { return true; });
    auto first = Config().LoadConfig("alt");
    auto second = Config().LoadConfig("alt");
    // Both callers hold the same operation, so waiting for either one waits for the single load.
    EXPECT_EQ(first, second);
    EXPECT_FALSE(first->isDone());
    // A bundle made while the load runs takes the default tables.
    Remote("alt");
    // No frame has run since the request, so alt is still loading and its leaf1 cannot appear yet.
    EXPECT_EQ(FirstObject(*Config().MakeConfigForGameMode(EGameMode::Default)), "tool1");
    ASSERT_TRUE(rt->RunUntil([&] { return first->isDone() && second->isDone(); }, 100));
    EXPECT_TRUE(Config().HaveBalanceCheck("alt"));
    // One log line confirms that the file was read into a model once for both requests.
    EXPECT_EQ(rt->logs().Count("GameConfigModel -> 'alt' loaded"), 1);
    // A later request gets the finished operation back instead of starting a new load.
    EXPECT_EQ(Config().LoadConfig("alt"), first);
}

TEST_F(GameConfigTest, MissingOrBrokenBalanceStaysUnloadedAndDefaultsServe) {
    // One has no file and the other has bad JSON. Both operations finish, and neither balance is
    // marked as loaded.
    for (const char* name : {"missing", "broken"}) {
        Load(name);
        EXPECT_FALSE(Config().HaveBalanceCheck(name)) << name;
    }
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, "Balances/missing"));
    Remote("broken");
    EXPECT_EQ(FirstObject(*Config().MakeConfigForGameMode(EGameMode::Default)), "tool1");
}

TEST_F(GameConfigTest, UnknownObjectsAreLoggedWithFileAndRow) {
    Load("alt");
    // ghost_item is in neither alt nor the default balance, so the message names the file, table,
    // row and quest id.
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error,
                                    "'Balances/alt' SideQuests row '1' (asq2) -> unknown object 'ghost_item'"));
    // Rows found in the default balance are no problem.
    EXPECT_FALSE(rt->logs().Contains("(asq1)"));
}

TEST_F(GameConfigTest, OfferItemTypesComeFromTheDefaultObjects) {
    auto& offer = *Config().GetShopSpecialOfferConfig()->OfferById(3);
    // The two lists run in parallel, so an item without a type keeps its place as an empty string:
    // "tool" goes with 1 and "" with 2.
    EXPECT_EQ(offer.ItemTypes, (std::vector<std::string>{"tool", ""}));
    EXPECT_EQ(offer.ItemsCount, (std::vector<int32_t>{1, 2}));
}

TEST_F(GameConfigTest, DumpCarriesTheBalanceName) {
    Remote("Alt");
    // The balance name must be registered with the runtime before the dump is built. No balance is
    // loaded here, so the dump reports the chosen name, lower-cased.
    GameConfig::RegisterStateDump(rt->runtime());
    auto dump = engine::StateDump::Of(rt->runtime()).Build(rt->runtime());
    EXPECT_EQ(dump["balance"], "alt");
}

}  // namespace
