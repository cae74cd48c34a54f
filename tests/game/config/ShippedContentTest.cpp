/*
 * Checks the game's own content through GameConfig: object chains, generators, quests, an event
 * balance and the language files, mostly by following ids from one table to another. The tests run
 * on the runtime fixture, which supplies the log and the loop that drives loading. Many counts are
 * lower limits, so added content passes, while the main quests must number exactly 160.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "game/config/GameConfig.h"
#include "game/rewards/GameEventsConfig.h"
#include "support/TestRuntime.h"
#include "BuildPaths.h"

using game::EGameMode;
using game::GameConfig;

namespace {

class ShippedContentTest : public testing_support::RuntimeTest {
protected:
    // Dereferences the instance and the asset unchecked, so the balance test asserts that the
    // instance exists before calling it.
    const game::ObjectsConfig& Objects() { return *GameConfig::Instance()->DefaultConfigAsset()->ObjectsConfig(); }
};

TEST_F(ShippedContentTest, DefaultBalanceIsCompleteAndConsistent) {
    auto* cfg = GameConfig::Instance();
    ASSERT_NE(cfg, nullptr);
    auto& objects = Objects();
    // An error logged under this tag fails the test even when the tables below look right.
    EXPECT_FALSE(rt->logs().Contains(engine::LogLevel::Error, "GameConfig"));

    int objectChains = 0, generators = 0;
    for (auto& type : objects.GetAllObjectsTypes()) {
        auto& group = objects.GetObjectGroup(type);
        // Levels run 1..n without gaps.
        for (size_t i = 0; i < group.ObjectItems().size(); ++i)
            EXPECT_EQ(group.ObjectItems()[i]->ChainLevel, static_cast<int>(i) + 1) << type;
        // Stays true only for a type with no generator and no inventory row. Such a type counts as
        // an object chain if it has 6 to 12 levels: 8 levels count, 5 or 13 don't.
        bool plain = true;
        for (auto* row : group.ObjectItems()) {
            // A generator that is also an inventory item is not counted here, but its arrays are
            // still checked below.
            if (row->IsGen && row->InventoryItem == game::EInventoryItem::NONE) {
                ++generators;
                plain = false;
            }
            if (row->InventoryItem != game::EInventoryItem::NONE) plain = false;
            if (row->IsGen) {
                // Equal lengths give each generated object its own probability.
                EXPECT_EQ(row->GenObjectsArray.size(), row->ProbabilityArray.size()) << row->Id;
            }
            // An id that a generator can produce must exist as an object, whichever type it
            // belongs to.
            for (auto& id : row->GenObjectsArray) EXPECT_NE(objects.GetObjectItemById(id), nullptr) << row->Id;
        }
        int levels = static_cast<int>(group.ObjectItems().size());
        if (plain && levels >= 6 && levels <= 12) ++objectChains;
    }
    EXPECT_GE(objectChains, 14);
    EXPECT_GE(generators, 6);

    for (const char* id : {"exp01", "coins03", "gem01", "coins01", "energy01", "wood_box2", "coin_box", "energy_box",
                           "toolbox04", "wt01_screwdriver", "wt02_spatula", "wt03_trowel", "st01_blade",
                           "palletwithmaterials01", "palletwithmaterials04", "wood01", "wood02", "wood03", "wood_box",
                           "chest_basic01"})
        EXPECT_NE(objects.GetObjectItemById(id), nullptr) << id;
    EXPECT_TRUE(objects.GetObjectItemById("toolbox04")->IsGen);
    EXPECT_TRUE(objects.GetObjectItemById("palletwithmaterials04")->IsGen);
    EXPECT_EQ(objects.GetObjectItemById("wood_box")->InventoryItem, game::EInventoryItem::BOX);
    EXPECT_EQ(objects.GetObjectItemById("chest_basic01")->InventoryItem, game::EInventoryItem::CHEST);
    EXPECT_EQ(objects.GetObjectItemById("coins03")->InventoryItem, game::EInventoryItem::COINS);
}

TEST_F(ShippedContentTest, QuestsCoverEveryStepOfEveryLocation) {
    auto& quests = *GameConfig::Instance()->DefaultConfigAsset()->QuestsConfig();
    // Eight locations by five slots by four states make 160, the same grid that the loops below
    // walk.
    EXPECT_EQ(quests.QuestItemModels().size(), 160u);
    for (int loc = 1; loc <= 8; ++loc)
        for (int slot = 0; slot < 5; ++slot)
            for (int state = 0; state < 4; ++state) {
                auto* q = quests.GetQuest(loc, slot, state);
                // Asserted, not expected, because the quest is dereferenced right after; the first
                // gap ends the test.
                ASSERT_NE(q, nullptr) << loc << " " << slot << " " << state;
                EXPECT_GE(q->ObjectsCount, 1);
                EXPECT_LE(q->ObjectsCount, 3);
                EXPECT_FALSE(q->Rewards.empty());
                // Prerequisites are main quests of the table.
                if (!q->Condition1.empty()) {
                    // An empty condition means there is no prerequisite to look up. A filled one
                    // has to name a main quest, so a side quest id would fail here.
                    EXPECT_NE(quests.GetQuest(q->Condition1), nullptr) << q->Id;
                }
            }
    auto& levels = *GameConfig::Instance()->DefaultConfigAsset()->LevelsConfig();
    EXPECT_GE(levels.LevelItems().size(), 40u);
    // A player with no experience is at level 1, not 0.
    EXPECT_EQ(levels.GetLevelByExp(0), 1);
    EXPECT_GE(GameConfig::Instance()->DefaultConfigAsset()->SideQuestsConfig()->Quests().size(), 10u);
    // Locked and out-of-reach cells on the initial field.
    int locked = 0, unavailable = 0;
    for (auto& cell : *GameConfig::Instance()->DefaultConfigAsset()->InitialFieldObjects()) {
        locked += cell.Inactive;
        unavailable += cell.NotAvailable;
    }
    EXPECT_GT(locked, 0);
    EXPECT_GT(unavailable, 0);
}

TEST_F(ShippedContentTest, EventModePlaysItsOwnBalance) {
    auto* events = game::GameEventsConfig::Instance();
    ASSERT_NE(events, nullptr);
    const std::string name = events->GetBalanceNameByMode(EGameMode::VoraZadever);
    auto& keys = GameConfig::Instance()->ConfigKeys();
    // The event table and the config list are separate sources, so the balance name from one has
    // to appear in the other.
    EXPECT_NE(std::find(keys.begin(), keys.end(), name), keys.end()) << name;

    auto op = GameConfig::Instance()->LoadConfig(EGameMode::VoraZadever);
    // Loading finishes only as the runtime runs, so the bundle for the mode is made after the
    // operation reports that it is done.
    ASSERT_TRUE(rt->RunUntil([&] { return op->isDone(); }, 100));
    auto bundle = GameConfig::Instance()->MakeConfigForGameMode(EGameMode::VoraZadever);
    auto* food = bundle->ObjectsConfig().GetObjectItemById("ac_foodhouse01");
    ASSERT_NE(food, nullptr);
    // Has to hold before FeedObjectsArray is dereferenced on the next line.
    ASSERT_TRUE(food->CanBeFeeded());
    EXPECT_EQ(food->FeedObjectsArray->front().List.size(), 1u);
    EXPECT_EQ(bundle->InitialFieldObjects().front().Object, "ac_foodhouse01");
    EXPECT_FALSE(bundle->SideQuestConfig().Quests().empty());
    // No ladder of its own: the main balance's levels.
    EXPECT_EQ(bundle->LevelsConfig().ConfigName(), "default");
    // Default rows stay reachable through the fallback.
    EXPECT_NE(bundle->ObjectsConfig().GetObjectItemById("wood_box"), nullptr);
}

TEST_F(ShippedContentTest, EveryContentTermExistsInEveryLanguage) {
    // Language to the keys that have a non-empty text in it. A key with an empty translation is
    // left out and so counts as missing.
    std::map<std::string, std::set<std::string>> terms;
    for (const char* lang : {"en", "es", "ru"}) {
        std::ifstream in(std::string(BRINDLEMOOR_SOURCE_ASSETS) + "/Localization/" + lang + ".json");
        // Parsing throws on a file that is absent or malformed, which also fails the test.
        auto doc = nlohmann::json::parse(in);
        for (auto& [key, value] : doc["terms"].items())
            if (value.is_string() && !value.get<std::string>().empty()) terms[lang].insert(key);
    }
    // Checks the key in each collected language and goes on after a miss, so one run lists all the
    // gaps as language and key.
    auto expectTerm = [&](const std::string& key) {
        for (auto& [lang, keys] : terms) EXPECT_TRUE(keys.count(key)) << lang << ": " << key;
    };
    auto& asset = *GameConfig::Instance()->DefaultConfigAsset();
    for (auto& row : asset.ObjectsConfig()->ObjectItems()) {
        // Object names and descriptions are terms of the Objects group.
        expectTerm("Objects/" + row.ItemLocName());
        expectTerm("Objects/" + row.ItemLocDesc());
        // The group title is already a full key and takes no "Objects/" prefix, unlike the name
        // and description above.
        expectTerm(row.GroupLocTitle());
    }
    for (auto& q : asset.SideQuestsConfig()->Quests()) expectTerm(q.LocKey);
    // Main quests build their key from the id, so renaming a quest id means renaming its term in
    // the language files. Side quests carry their own key.
    for (auto& q : asset.QuestsConfig()->QuestItemModels()) expectTerm("quest_" + q.Id);
    for (int loc = 1; loc <= 8; ++loc) expectTerm("location_" + std::to_string(loc) + "_name");
    for (auto* e : game::GameEventsConfig::Instance()->AllGameEventsData()) {
        expectTerm(e->EventNameLoc());
        expectTerm(e->EventStartName());
        expectTerm(e->EventDescriptionLoc());
    }
}

}  // namespace
