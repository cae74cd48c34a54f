/*
 * Checks how quests react to the game mode, to objects on the field and in the backpack, and to a
 * new location, when all of it is reached through GameDataController. SetUp installs the quest
 * bundle, each test picks a mode with InitGameDataWithGameMode, and Quests() then gives that
 * mode's controller. After changing a bubble or the backpack, a test calls OnChangeObjectsState
 * itself to have the quests evaluated again.
 */
#include <gtest/gtest.h>

#include "game/field/BackpackDataController.h"
#include "tests/game/field/GameDataFixture.h"
#include "tests/game/field/QuestDataFixture.h"

using game::EGameMode;
using game::GameDataController;
using quest_test::LocationQuestId;

namespace {

// The quest table in both modes, under the game-state root.
class QuestRootTest : public gamedata_test::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // Both modes share one model, so a difference between them comes from the mode and not
        // from the rows.
        bundle = quest_test::MakeQuestBundle();
        eventBundle = bundle;
    }
    static void SideQuests(bool enable) {
        game::PrefsManager::SetString(game::EPrefsKey::remote_configs,
                                      std::string(R"({"enable_sidequests":")") + (enable ? "true" : "false") + "\"}");
        game::RemoteConfigController::Initialize();
    }
    // Fetched anew on each call, so no reference is kept across a change of mode.
    static game::QuestDataController& Quests() { return *GameDataController::QuestDataController(); }
    static std::vector<std::string> ActiveSide() {
        std::vector<std::string> ids;
        for (const auto* q : Quests().ActiveSideQuests()) ids.push_back(q->Id);
        return ids;
    }
};

TEST_F(QuestRootTest, AnEventModeHasItsSideQuestsWhateverTheSwitch) {
    SideQuests(false);
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    EXPECT_TRUE(ActiveSide().empty());
    GameDataController::InitGameDataWithGameMode(EGameMode::VoraZadever);
    // Only side1 is open at the start: side2 waits for side1, and side3 for L1_s0_l0.
    EXPECT_EQ(ActiveSide(), std::vector<std::string>{"side1"});
    // One wood02 is all that side1 asks for, so it can be completed at once.
    Put("wood02", 0, 0);
    EXPECT_EQ(Quests().SideQuestsCanCompleteCount(), 1);
    EXPECT_EQ(Quests().LocationQuestsCanCompleteCount(), 0);  // no location outside the main game
}

TEST_F(QuestRootTest, CopiesInTheBackpackCountButBubblesDoNot) {
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    Field().ClearField();
    const std::string twoWood = LocationQuestId(1, 2, 0);  // [wood01, wood01]
    Put("wood01", 0, 0);
    // With this copy in a bubble only the one at (0, 0) counts, so the quest has 1 of its 2
    // wood01.
    Put("wood01", 1, 0)->SetBubbleState(30, game::EInventoryItem::NONE);
    GameDataController::Instance()->OnChangeObjectsState(nullptr);
    EXPECT_FALSE(Quests().GetQuestState(twoWood));

    // The object goes through the field into the backpack and is then taken off the field, which
    // leaves one plain copy in each place: 1 + 1 = 2.
    auto stored = Put("wood01", 2, 0);
    auto* backpack = GameDataController::BackpackDataController();
    // Set before AddObject, so that there is room for the object.
    backpack->BackpackCapacity = 12;
    ASSERT_TRUE(backpack->AddObject(stored));
    Field().RemoveObjectFromFieldByBackPack(stored.get());
    GameDataController::Instance()->OnChangeObjectsState(nullptr);
    EXPECT_TRUE(Quests().GetQuestState(twoWood));
    EXPECT_TRUE(stored->MarkStatus());
}

TEST_F(QuestRootTest, ANewLocationReEvaluatesTheRoot) {
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    int updates = 0;
    // Subscribed after the mode is initialized, so the count covers IncLocation alone.
    GameDataController::Instance()->OnFieldStateUpdate.Add(this, [&] { ++updates; });
    GameDataController::LocationDataController()->IncLocation();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(GameDataController::LocationDataController()->CurrentLocationId(), 2);
    // Location 2's only quest is now the one evaluated for the first slot.
    auto ids = Quests().ActiveQuests();
    EXPECT_NE(std::find(ids.begin(), ids.end(), LocationQuestId(2, 0, 0)), ids.end());
}

}  // namespace
