/*
 * Asks the tutorial's static questions without a field screen: which steps are done, whether the
 * tutorial is running, and what the player may open or use. Answers come mostly from step flags in
 * the prefs, which the tests set through TutorialData::FinishTutorialStep or write directly. The
 * shop question also depends on game mode, location and completed quests, so its test sets up game
 * data first.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/prefs/IPrefsStore.h"
#include "game/core/PrefsManager.h"
#include "game/field/GameDataController.h"
#include "game/locations/LocationDataController.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/TutorialController.h"
#include "game/rewards/TutorialData.h"
#include "tests/game/field/FieldFixture.h"
#include "tests/support/TestRuntime.h"

using game::ETutorialStep;
using game::TutorialController;
using game::TutorialData;

namespace {

class TutorialQuestionsTest : public testing_support::RuntimeTest {};

TEST_F(TutorialQuestionsTest, AStepIsDoneOnlyWhenItsGlobalKeyHoldsMinusOne) {
    int raised = 0;
    // Counts completion events, so that finishing a step can be told from merely writing its flag.
    TutorialData::onTutorComplete().Add(this, [&](ETutorialStep) { ++raised; });
    EXPECT_FALSE(TutorialData::IsDoneTutorialStep(ETutorialStep::S1_Dog));
    TutorialData::FinishTutorialStep(ETutorialStep::S1_Dog);
    EXPECT_EQ(engine::Runtime::Current().Prefs().GetInt("_ETutorialStepS1_Dog", 0), -1);
    EXPECT_TRUE(TutorialData::IsDoneTutorialStep(ETutorialStep::S1_Dog));
    EXPECT_EQ(raised, 1);
    // A key that exists with another value does not count as done; the value itself is compared.
    engine::Runtime::Current().Prefs().SetInt("_ETutorialStepS1_merge1", 1);
    EXPECT_FALSE(TutorialData::IsDoneTutorialStep(ETutorialStep::S1_merge1));
    // None is never done and finishing it writes nothing.
    engine::Runtime::Current().Prefs().SetInt("_ETutorialStepNone", -1);
    EXPECT_FALSE(TutorialData::IsDoneTutorialStep(ETutorialStep::None));
    // The key planted above must go first, or HasKey below could not show whether finishing None
    // wrote it.
    engine::Runtime::Current().Prefs().DeleteKey("_ETutorialStepNone");
    TutorialData::FinishTutorialStep(ETutorialStep::None);
    EXPECT_FALSE(engine::Runtime::Current().Prefs().HasKey("_ETutorialStepNone"));
    // Still the one event of S1_Dog: None raises nothing either.
    EXPECT_EQ(raised, 1);
}

TEST_F(TutorialQuestionsTest, LocationsMapToTheirFirstDialogueSteps) {
    struct Case { int index; bool immediate; ETutorialStep step; };
    // Locations 1, 2 and 10 each give a step, while 0 and 11, on the outer sides of that range,
    // give None. Index 3 is asked only with immediate false.
    for (auto c : {Case{1, true, ETutorialStep::S1_Anna}, Case{2, true, ETutorialStep::FirstL2Narrative},
                   Case{10, true, ETutorialStep::FirstL10Narrative}, Case{11, true, ETutorialStep::None},
                   Case{0, true, ETutorialStep::None}, Case{3, false, ETutorialStep::None}})
        EXPECT_EQ(TutorialData::GetStepByLocation(c.index, c.immediate), c.step) << c.index;
}

TEST_F(TutorialQuestionsTest, TheTutorialEndsOnlyWithItsThreeLastSteps) {
    EXPECT_TRUE(TutorialController::Active());
    // With S1_Anna not done the tutorial has not started, and the location is to start it.
    EXPECT_TRUE(TutorialController::ForceStartWithLocation());
    EXPECT_FALSE(TutorialController::StartedTutorial());
    TutorialController::Instance()->SetTutorStep(ETutorialStep::S4_q2_gen2);
    EXPECT_EQ(TutorialController::Step(), ETutorialStep::S4_q2_gen2);
    TutorialData::FinishTutorialStep(ETutorialStep::S11_backpack);
    TutorialData::FinishTutorialStep(ETutorialStep::ShopTutorial);
    // Two of the three closing steps are not enough; the next one, FeededGenFeed, ends the
    // tutorial.
    EXPECT_TRUE(TutorialController::Active());
    TutorialData::FinishTutorialStep(ETutorialStep::FeededGenFeed);
    EXPECT_FALSE(TutorialController::Active());
    // S4_q2_gen2 was set above and never finished, yet Step answers None once the tutorial is
    // over. The limits on generators and speed-up fall away with it, and so does the marked-object
    // hint.
    EXPECT_EQ(TutorialController::Step(), ETutorialStep::None);
    EXPECT_TRUE(TutorialController::CanUseGen());
    EXPECT_TRUE(TutorialController::CanSpeedUp());
    EXPECT_FALSE(TutorialController::CanHintOnMarkedObject());
}

TEST_F(TutorialQuestionsTest, TheShopOpensOutsideTheDefaultModeFromLocationTwoOrAfterSixQuests) {
    auto bundle = field_test::MakeBundle();
    // The lambda holds its own copy of bundle, and the provider is set before the first data
    // initialization below.
    game::GameDataController::SetConfigProvider([bundle](game::EGameMode) { return bundle; });
    struct Case { game::EGameMode mode; int location; int quests; bool open; };
    // In the default mode at location 1, five quests keep the shop closed and the sixth opens it.
    // Location 2 opens it with no quests, and the event mode does so with no location at all, id
    // -1.
    for (auto c : {Case{game::EGameMode::Default, 1, 0, false}, Case{game::EGameMode::Default, 1, 5, false},
                   Case{game::EGameMode::Default, 1, 6, true}, Case{game::EGameMode::Default, 2, 0, true},
                   Case{game::EGameMode::VoraZadever, -1, 0, true}}) {
        game::GameDataController::InitGameDataWithGameMode(c.mode);
        auto* locations = game::GameDataController::LocationDataController();
        // An id of -1 means there is no location to advance from, so the loop must stop there. The
        // assertion after it catches a walk that ended somewhere else.
        while (locations->CurrentLocationId() != -1 && locations->CurrentLocationId() < c.location)
            locations->IncLocation();
        ASSERT_EQ(locations->CurrentLocationId(), c.location);
        game::AnalyticsController::AdditionalData().SetQuestCountCompleted(c.quests);
        EXPECT_EQ(TutorialController::CanOpenShop(), c.open) << c.location << " " << c.quests;
    }
}

TEST_F(TutorialQuestionsTest, SpeedUpAndLevelScreenWaitForTheirSteps) {
    EXPECT_FALSE(TutorialController::CanSpeedUp());
    EXPECT_FALSE(TutorialController::CanOpenLevelScreen());
    EXPECT_TRUE(TutorialController::CanHintOnMarkedObject());
    // The steps are finished out of chain order, since these questions look at flags and not at
    // the current step. The answers are read only after all five are done, so the test does not
    // show which flag opens what.
    TutorialData::FinishTutorialStep(ETutorialStep::S8_new_level);
    TutorialData::FinishTutorialStep(ETutorialStep::S7_obj_from_chest);
    TutorialData::FinishTutorialStep(ETutorialStep::S6_q3_complete);
    TutorialData::FinishTutorialStep(ETutorialStep::S2_q1_gen1);
    TutorialData::FinishTutorialStep(ETutorialStep::S1_Anna);
    EXPECT_TRUE(TutorialController::CanSpeedUp());
    EXPECT_TRUE(TutorialController::CanOpenLevelScreen());
    EXPECT_FALSE(TutorialController::CanHintOnMarkedObject());
    EXPECT_TRUE(TutorialController::StartedTutorial());
    EXPECT_FALSE(TutorialController::ForceStartWithLocation());
}

}  // namespace
