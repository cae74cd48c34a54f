#include <gtest/gtest.h>

#include <fstream>

#include "game/config/QuestItemModel.h"
#include "game/field/BackpackDataController.h"
#include "game/field/RewardQueueDataController.h"
#include "tests/game/field/GameDataFixture.h"

using namespace gamedata_test;
using game::EGameMode;
using game::GameDataController;

namespace {

// Compares the written document with its golden file; a mismatch leaves the text beside the test
// binary's temporary files so a deliberate change can be reviewed and copied over.
void ExpectGolden(const std::string& name) {
    const std::string text = GameDataController::GetCurrentStateSaveString(GameDataController::Instance());
    const std::string golden = ReadData(name);
    EXPECT_EQ(text, golden) << name;
    if (text != golden) std::ofstream(testing::TempDir() + name) << text << "\n";
}

TEST_F(GameDataTest, AFreshDefaultDocumentMatchesItsGoldenFile) {
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    ExpectGolden("gamedata_fresh_default.json");
}

TEST_F(GameDataTest, ADefaultDocumentInPlayMatchesItsGoldenFile) {
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    Put("wood02", 2, 2);
    auto bag = Put("booster01", 3, 3);
    auto* backpack = GameDataController::BackpackDataController();
    backpack->BackpackCapacity = 12;
    ASSERT_TRUE(backpack->AddObject(bag));
    Field().RemoveObjectFromFieldByBackPack(bag.get());
    bag->BaseObjectCellData::ChangePostition(-1, -1, false);  // off the field, as the backpack holds it
    GameDataController::RewardQueueDataController()->AddRewardObjects({"chest01", "wood01"});
    Field().LastActiveDate = *engine::DateTime::FromCivil(2026, 3, 14, 9, 30, 15, 250);
    Field().SetMaxOpenedObject("wood02");
    game::QuestItemModel quest;
    quest.Id = "q1";
    quest.UpgradeObjectId = 0;
    ASSERT_TRUE(GameDataController::Instance()->TryCompleteLocationQuest(&quest, true));
    ExpectGolden("gamedata_in_play.json");

    // Read back, the document writes itself again unchanged.
    GameDataController::Instance()->ClearProgress();
    Store("Default", ReadData("gamedata_in_play.json"));
    GameDataController::InitGameDataWithGameMode(EGameMode::Default);
    ExpectGolden("gamedata_in_play.json");
    EXPECT_EQ(BackupText(), "");
}

TEST_F(GameDataTest, AnEventDocumentHasNoLocationAndMatchesItsGoldenFile) {
    GameDataController::InitGameDataWithGameMode(EGameMode::VoraZadever);
    ExpectGolden("gamedata_event.json");
}

}  // namespace
