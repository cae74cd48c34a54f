// The tutorial's step machine and its field hooks on the field screen: the chain walk, the merge,
// generator, chest, box, speed-up, backpack, shop and feeding steps, the developer completion, and
// what the fingers point at.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsManager.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/UIBackPackButton.h"
#include "game/field/GameFieldDataController.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/GameEventsConfig.h"
#include "game/screens/UIGameManager.h"
#include "game/screens/UIMergeTutorFinger.h"
#include "game/screens/UITutorFinger.h"
#include "game/shop/UIObjectsShopScreen.h"
#include "tests/game/rewards/TutorialFixture.h"

namespace {

using namespace tutorial_test;
using S = ETutorialStep;

// Adds helpers for walking many steps inside one test, where flags and the current step have to be
// put back between cases.
class TutorialStepsTest : public TutorialTest {
protected:
    // Every step flag gone, and nothing current.
    void ResetFlags() {
        // Runs by number up to FeededGenFeed, so a step placed after it in the enumeration would
        // keep its flag from one case to the next.
        for (int s = 1; s <= static_cast<int>(S::FeededGenFeed); ++s)
            rt->runtime().Prefs().DeleteKey(
                game::PrefsManager::GetKey(game::EPrefsKey::ETutorialStep, false, engine::EnumToString(static_cast<S>(s))));
        // Deleting flags does not touch the controller's current step, so it is cleared here and
        // the next CheckNewTutorStep chooses afresh.
        Tutorial().SetTutorStep(S::None);
    }
    bool Done(S step) { return TutorialData::IsDoneTutorialStep(step); }
    // The field opened with `step` current (its predecessors done).
    void OpenAt(S step) {
        // The flags must be in place before the field opens, because opening is what picks the
        // step. A failed ASSERT in this helper leaves only the helper, not the calling test.
        DoneUpTo(step);
        Open();
        ASSERT_EQ(TutorialController::Step(), step);
    }
    // A finger that does not exist counts as not shown, so the negative checks also pass on a
    // missing one.
    bool FingerOn(const game::UIBaseTutorFinger* finger) { return finger && finger->gameObject()->activeSelf(); }
};

TEST_F(TutorialStepsTest, TheChainFindsTheFirstOpenRow) {
    Open();
    struct Case {
        const char* name;
        S doneUpTo;           // None: only the extra flags
        std::vector<S> extra;  // done besides
        std::vector<S> undone;
        bool blade;
        S current;
    };
    // The walk takes the first chain row that is not done, not the one after the last done. With
    // everything before S5_q3_gen1 done but S2_q1_merge2 reopened, it goes back to S2_q1_merge2.
    // The blade rows depend on the field as well: without a st01_blade, S4_q2_merge1 and
    // S4_q2_merge2 are passed and S4_q2_merge3 becomes current.
    const std::vector<Case> cases{
        {"before the location's first line", S::None, {}, {}, false, S::None},
        {"restart mid-chain", S::S4_q2_gen2, {}, {}, false, S::S4_q2_gen2},
        {"blade steps skipped without a blade", S::S4_q2_merge1, {}, {}, false, S::S4_q2_merge3},
        {"blade steps kept with a blade", S::S4_q2_merge1, {}, {}, true, S::S4_q2_merge1},
        {"flags out of order", S::S5_q3_gen1, {}, {S::S2_q1_merge2}, false, S::S2_q1_merge2},
        {"all of the chain", S::FeededGenFeed, {}, {}, false, S::None},
        {"the backpack last", S::S11_backpack, {}, {}, false, S::S11_backpack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetFlags();
        // None must not reach DoneUpTo, which finishes S1_Anna and S1_Dog before it looks at its
        // argument. This case needs them both open.
        if (c.doneUpTo != S::None) DoneUpTo(c.doneUpTo);
        for (S s : c.extra) TutorialData::FinishTutorialStep(s);
        // Comes after DoneUpTo, which would otherwise set these flags again.
        for (S s : c.undone)
            rt->runtime().Prefs().DeleteKey(
                game::PrefsManager::GetKey(game::EPrefsKey::ETutorialStep, false, engine::EnumToString(s)));
        // The blade must lie on the field before the walk, which looks for it there, and is taken
        // off at the end of the case so that the next one starts without it.
        auto blade = c.blade ? Put("st01_blade", 6, 8) : nullptr;
        // Taken after the flags are set, so only what the walk itself reports would show up in the
        // comparison.
        const size_t reports = Reports().size();
        Tutorial().CheckNewTutorStep();
        EXPECT_EQ(TutorialController::Step(), c.current);
        EXPECT_EQ(Reports().size(), reports) << "a skip or a walk reports nothing";
        if (blade) Store().RemoveObjectFromField(blade.get());
    }
    // The skipped blade steps were flagged done.
    ResetFlags();
    // The loop has removed its blade, so this walk goes through the skip once more, this time to
    // look at the flags it leaves.
    DoneUpTo(S::S4_q2_merge1);
    Tutorial().CheckNewTutorStep();
    EXPECT_TRUE(Done(S::S4_q2_merge1));
    EXPECT_TRUE(Done(S::S4_q2_merge2));
    EXPECT_FALSE(Done(S::S4_q2_merge3));
}

TEST_F(TutorialStepsTest, AFreshStartReportsTheDogAndWaitsForTheFirstMerge) {
    // Only S1_Anna is set by hand. DoneUpTo would finish S1_Dog too, and here opening the field
    // has to do that, with its report and its line, before moving on to S1_merge1.
    TutorialData::FinishTutorialStep(S::S1_Anna);
    Open();
    EXPECT_TRUE(Done(S::S1_Dog));
    EXPECT_EQ(Reports(), (std::vector<std::string>{"1_s1_dog"}));
    EXPECT_EQ(TutorialController::Step(), S::S1_merge1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ShowL1Dog1"), 1);
}

TEST_F(TutorialStepsTest, GeneratorsAreBarredExactlyInTheMergeAndQuestSteps) {
    // Keeps S4_q2_merge1 and S4_q2_merge2 in the chain; without a blade the walk would pass them
    // and the step assertion in the loop would fail.
    Put("st01_blade", 6, 8);
    Open();
    // Written out by hand and compared with the whole chain, so a new chain row is expected to
    // allow generators unless it is added here.
    const std::vector<S> barred{S::S2_q1_merge1, S::S2_q1_merge2, S::S3_q1_complete, S::S4_q2_merge1,
                                S::S4_q2_merge2, S::S4_q2_merge3, S::S4_q2_merge4, S::S4_q2_complete,
                                S::S6_q3_merge1, S::S6_q3_merge2, S::S6_q3_complete};
    // A pair of wood01 and a pair of wood02 give the wood merge steps something to merge, as those
    // steps end by themselves when no pair is left.
    Put("wood01", 5, 8);
    Put("wood01", 4, 8);
    Put("wood02", 3, 8);
    Put("wood02", 2, 8);
    for (const auto& row : TutorialController::Chain()) {
        SCOPED_TRACE(engine::EnumToString(row.step));
        ResetFlags();
        DoneUpTo(row.step);
        Tutorial().CheckNewTutorStep();
        ASSERT_EQ(TutorialController::Step(), row.step);
        // A step missing from the list must allow generators, so both directions are checked.
        const bool expected = std::find(barred.begin(), barred.end(), row.step) == barred.end();
        EXPECT_EQ(TutorialController::CanUseGen(), expected);
    }
}

TEST_F(TutorialStepsTest, MergesFinishTheirStepsByResult) {
    Put("st01_blade", 6, 8);
    Open();
    struct Case {
        S step;
        const char* result;
        const char* report;  // null: nothing finished
    };
    // Several steps appear twice, with a result that must not finish them and one that must.
    // S2_q1_merge1 ignores wt03_trowel and ends with wt02_spatula; S6_q3_merge2 ignores wood02 and
    // ends with wood03. In these rows the report is the number after the S, an underscore and the
    // step's name in lower case, so S6_q3_waitPM4 gives 6_s6_q3_waitpm4.
    const std::vector<Case> cases{
        {S::S1_merge1, "wood02", "1_s1_merge1"},
        {S::S1_merge3, "stone03", "1_s1_merge3"},
        {S::S2_q1_merge1, "wt03_trowel", nullptr},
        {S::S2_q1_merge1, "wt02_spatula", "2_s2_q1_merge1"},
        {S::S2_q1_merge2, "wt03_trowel", "2_s2_q1_merge2"},
        {S::S3_q1_complete, "wt03_trowel", nullptr},
        {S::S4_q2_merge1, "st02_saw", "4_s4_q2_merge1"},
        {S::S4_q2_merge4, "wood02", "4_s4_q2_merge4"},
        {S::S6_q3_waitPM4, "palletwithmaterials03", nullptr},
        {S::S6_q3_waitPM4, "palletwithmaterials04", "6_s6_q3_waitpm4"},
        {S::S6_q3_merge1, "wood02", "6_s6_q3_merge1"},
        {S::S6_q3_merge2, "wood02", nullptr},
        {S::S6_q3_merge2, "wood03", "6_s6_q3_merge2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumToString(c.step)) + " " + c.result);
        ResetFlags();
        DoneUpTo(c.step);
        Tutorial().CheckNewTutorStep();
        ASSERT_EQ(TutorialController::Step(), c.step);
        // The result is put on the field and handed to OnMerge directly, so the hook is tested
        // without a drag.
        auto result = Put(c.result, 0, 8);
        // Counted after the object is placed, so that anything its arrival might report is not
        // taken for the work of OnMerge.
        const size_t reports = Reports().size();
        Tutorial().OnMerge(result.get());
        EXPECT_EQ(Done(c.step), c.report != nullptr);
        if (c.report) {
            ASSERT_EQ(Reports().size(), reports + 1);
            EXPECT_EQ(Reports().back(), c.report);
            // Finishing also moves the tutorial on at once, without another CheckNewTutorStep from
            // the test.
            EXPECT_NE(TutorialController::Step(), c.step);
        } else {
            EXPECT_EQ(Reports().size(), reports);
            EXPECT_EQ(TutorialController::Step(), c.step);
        }
        // A result left behind could form a pair or occupy the cell in the next case.
        Store().RemoveObjectFromField(result.get());
    }
}

TEST_F(TutorialStepsTest, TheMergeFingerShowsThePairAndThePlayerMergesIt) {
    Put("wood01", 1, 1);
    Put("wood01", 3, 1);
    OpenAt(S::S1_merge1);
    // The hint finds its pair after its wait; the finger follows once idle passes a second.
    Idle(0.9);
    EXPECT_FALSE(FingerOn(Overlay()._mergeFinger.get()));
    // Generous time for both waits, the hint's own and the idle second.
    Idle(3.0);
    ASSERT_TRUE(Overlay().IsMergeFingerActive());
    const auto cells = Overlay().MergeCells();
    // The cells are indexed below, so a wrong number has to stop the test here.
    ASSERT_EQ(cells.size(), 2u);
    // The drag uses the cells the finger showed, in its order, which proves that following the
    // finger really finishes the step.
    EXPECT_EQ(DragCells(cells[0].first, cells[0].second, cells[1].first, cells[1].second), "merge into wood02");
    EXPECT_TRUE(Done(S::S1_merge1));
    EXPECT_EQ(TutorialController::Step(), S::S1_merge2);
    // The finger has to go as soon as the pair is merged, without waiting for another idle call.
    EXPECT_FALSE(FingerOn(Overlay()._mergeFinger.get()));
}

TEST_F(TutorialStepsTest, TheBladeStepsPointAtTheBladesBeforeAnyOtherPair) {
    // This wood pair competes with the blades. The finger must pass it over while two blades can
    // be merged, and fall back to it afterwards.
    Put("wood01", 0, 0);
    Put("wood01", 1, 0)->SetActive(false);  // a locked twin: the idle hint's first choice otherwise
    Put("st01_blade", 4, 4);
    Put("st01_blade", 6, 6);
    Put("st01_blade", 5, 0)->SetActive(false);  // keeps the blade steps in the chain
    OpenAt(S::S4_q2_merge1);
    Idle(3.0);
    ASSERT_TRUE(Overlay().IsMergeFingerActive());
    const auto cells = Overlay().MergeCells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(DragCells(cells[0].first, cells[0].second, cells[1].first, cells[1].second), "merge into st02_saw");
    // The merge used up two of the three blades. The locked one at (5, 0) still lies on the field,
    // so S4_q2_merge2 is not skipped, but it has no partner.
    EXPECT_EQ(TutorialController::Step(), S::S4_q2_merge2);
    // No blade pair left: any pair.
    Idle(3.0);
    // The order matters: the finger starts at the free wood at (0, 0) and ends on its locked twin
    // at (1, 0).
    EXPECT_EQ(Overlay().MergeCells(), (game::UITutorial::Cells{{0, 0}, {1, 0}}));
}

TEST_F(TutorialStepsTest, TheClickFingerLeadsToTheGeneratorAndItsUseEndsTheStep) {
    auto toolbox = Put("toolbox04", 2, 4);
    OpenAt(S::S2_q1_gen1);
    Idle(0.8);
    EXPECT_FALSE(FingerOn(Overlay()._clickFinger.get())) << "no finger within the first idle second";
    // Together with the 0.8 s above this makes 1.3 s, past the idle second.
    Idle(0.5);
    ASSERT_TRUE(FingerOn(Overlay()._clickFinger.get()));
    EXPECT_EQ(Overlay().ClickCells(), (game::UITutorial::Cells{{2, 4}}));
    Tap(2, 4);
    Tap(2, 4);
    EXPECT_TRUE(Done(S::S2_q1_gen1));
    EXPECT_EQ(Reports().back(), "2_s2_q1_gen1");
    EXPECT_EQ(TutorialController::Step(), S::S2_q1_merge1);
    // The step that follows is a merge step, and those bar generators, so the toolbox that has
    // just been used is now closed.
    EXPECT_FALSE(TutorialController::CanUseGen());
    EXPECT_FALSE(FingerOn(Overlay()._clickFinger.get()));
    // Its line comes a second after the step starts, once.
    Idle(1.2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ShowNarrativeTutorial_Step2_02"), 1);
    // The same step is found again. Were the line scheduled once more, the 1.2 s that follow would
    // be long enough for it to appear and the count would be 2.
    Tutorial().CheckNewTutorStep();
    Idle(1.2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ShowNarrativeTutorial_Step2_02"), 1);
}

TEST_F(TutorialStepsTest, NoPairOfWoodLeftEndsTheMergeStepAtTheNextIdleCall) {
    // The field holds no wood pair, yet the step is still current right after opening: the check
    // for a pair runs in the idle call, not when the step starts.
    OpenAt(S::S6_q3_merge1);
    // Two frames of 0.05 s, enough for both merge steps to end one after the other.
    Idle(0.1);
    // No wood02 pair either: the next idle call ends that step too.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"6_s6_q3_merge1", "6_s6_q3_merge2"}));
    // The walk rests at S6_q3_complete, which does not end for lack of a pair.
    EXPECT_EQ(TutorialController::Step(), S::S6_q3_complete);
}

TEST_F(TutorialStepsTest, ThePalletActivatedAheadFinishesTheWaitStep) {
    auto pallet = Put("palletwithmaterials01", 1, 1);
    Put("palletwithmaterials01", 0, 1)->SetActive(false);  // a pair to merge keeps the next step waiting
    Put("toolbox04", 2, 4);
    OpenAt(S::S5_q3_gen4);
    // The hook is called directly while an earlier step is current. It finishes S6_q3_waitPM1
    // ahead of its turn and must leave the current step alone.
    Tutorial().OnObjectActivate(pallet.get());
    EXPECT_TRUE(Done(S::S6_q3_waitPM1));
    EXPECT_EQ(Reports().back(), "6_s6_q3_waitpm1");
    EXPECT_EQ(TutorialController::Step(), S::S5_q3_gen4);
    Tap(2, 4);
    Tap(2, 4);
    EXPECT_TRUE(Done(S::S5_q3_gen4));
    // When S5_q3_gen4 ends, the walk goes past S6_q3_waitPM1, already done, and lands on
    // S6_q3_waitPM4, which the pallet pair keeps open.
    EXPECT_EQ(TutorialController::Step(), S::S6_q3_waitPM4);
    Idle(2.5);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ShowNarrativeTutorial_Step5_01"), 1);
}

TEST_F(TutorialStepsTest, ThePalletStepsShowTheWayAndNeverWaitForWhatTheFieldCannotGive) {
    // A covered pallet: the finger merges its neighbour with that one's twin, which uncovers it.
    auto covered = Put("palletwithmaterials01", 3, 3);
    // Makes the pallet covered: it is there but cannot be used until a merge happens beside it.
    covered->Available = false;
    Put("wood01", 3, 4);
    Put("wood01", 5, 6);
    auto locked = Put("palletwithmaterials01", 0, 0);
    // The locked pallets prepare the next step: a first-level one to take the uncovered pallet,
    // then a second-level one to take the result of that merge.
    locked->SetActive(false);
    Put("palletwithmaterials02", 1, 0)->SetActive(false);
    OpenAt(S::S6_q3_waitPM1);
    Idle(1.3);
    EXPECT_EQ(TutorialController::Step(), S::S6_q3_waitPM1);
    // The finger goes from (5, 6) to (3, 4) and not the other way round, because the merge takes
    // place in the target cell and only (3, 4) is next to the covered pallet at (3, 3).
    EXPECT_EQ(Overlay().MergeCells(), (game::UITutorial::Cells{{5, 6}, {3, 4}}));
    DragCells(5, 6, 3, 4);
    EXPECT_TRUE(covered->Available);
    // Uncovering the pallet finished S6_q3_waitPM1, though the test never called the activation
    // hook itself.
    EXPECT_EQ(TutorialController::Step(), S::S6_q3_waitPM4);
    // Up the chain: the uncovered pallet onto the locked one, then onto the next.
    Idle(1.3);
    EXPECT_EQ(Overlay().MergeCells(), (game::UITutorial::Cells{{3, 3}, {0, 0}}));
    DragCells(3, 3, 0, 0);
    Idle(1.3);
    // The first merge left a palletwithmaterials02 at (0, 0), which now pairs with the locked one
    // at (1, 0).
    EXPECT_EQ(Overlay().MergeCells(), (game::UITutorial::Cells{{0, 0}, {1, 0}}));
    // Merges below the fourth level do not finish this step.
    EXPECT_EQ(TutorialController::Step(), S::S6_q3_waitPM4);

    struct Case {
        const char* name;
        S step;
        std::vector<const char*> field;  // active objects at (0, 0), (1, 0), ...
        std::vector<std::string> reports;
    };
    // In the first case two uncovered pallets end S6_q3_waitPM1, and as they are a pair,
    // S6_q3_waitPM4 stays open, hence a single report. In the other two the step ends because its
    // pallet is already there, or because a lone palletwithmaterials02 has no partner.
    for (const Case& c : std::vector<Case>{
             {"nothing covered left", S::S6_q3_waitPM1, {"palletwithmaterials01", "palletwithmaterials01"},
              {"6_s6_q3_waitpm1"}},
             {"the fourth pallet made before", S::S6_q3_waitPM4, {"palletwithmaterials04"}, {"6_s6_q3_waitpm4"}},
             {"no pallet pair to merge", S::S6_q3_waitPM4, {"palletwithmaterials02"}, {"6_s6_q3_waitpm4"}},
         }) {
        SCOPED_TRACE(c.name);
        ResetFlags();
        // The field is emptied before the case's own objects go in, as a leftover pallet would
        // change which steps can go on. Empty slots are null and are passed over.
        for (const auto& slot : Store().ObjectCells())
            if (slot) Store().RemoveObjectFromField(slot.get());
        for (size_t i = 0; i < c.field.size(); ++i) Put(c.field[i], static_cast<int>(i), 0);
        DoneUpTo(c.step);
        Tutorial().CheckNewTutorStep();
        ASSERT_EQ(TutorialController::Step(), c.step);
        // Earlier cases have already reported, so only the entries after this position are
        // compared.
        const size_t before = Reports().size();
        Idle(2.0);  // past the last pallet finger's glide
        const auto reports = Reports();
        EXPECT_EQ(std::vector<std::string>(reports.begin() + static_cast<long>(before), reports.end()), c.reports);
        EXPECT_NE(TutorialController::Step(), c.step);
    }
}

TEST_F(TutorialStepsTest, TheChestStepWaitsForTheOpeningNotTheArrival) {
    // The field opens without a chest, so the chest arrives while its step is already current.
    OpenAt(S::S9_open_chest);
    auto chest = Put("chest_basic01", 4, 4);
    // The arrival alone says nothing; the line comes during the idle time and is still there only
    // once after 3 seconds.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ShowDogChest1Tutor"), 0);
    Idle(3.0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ShowDogChest1Tutor"), 1);
    EXPECT_EQ(TutorialController::Step(), S::S9_open_chest);
    // Idle, the interface finger points at the chest's cell once.
    EXPECT_EQ(Overlay().ClickUICells(), (game::UITutorial::Cells{{4, 4}}));
    // Calls the hook for an opened chest directly. It finishes the step, shows the second line and
    // hides the interface finger in the same call.
    Tutorial().ObjectInfoOnOpenChest(chest.get());
    EXPECT_TRUE(Done(S::S9_open_chest));
    EXPECT_EQ(Reports().back(), "9_s9_open_chest");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ShowDogChest2Tutor"), 1);
    EXPECT_FALSE(FingerOn(Overlay()._clickUIFinger.get()));
    EXPECT_EQ(TutorialController::Step(), S::S10_speed_up);
}

TEST_F(TutorialStepsTest, TheBoxStepsEndWithTheBoxAndWithWhatComesOutOfIt) {
    OpenAt(S::S7_get_chest);
    auto wood = Put("wood01", 0, 0);
    EXPECT_EQ(TutorialController::Step(), S::S7_get_chest) << "only a box ends it";
    auto box = Put("wood_box", 1, 0);
    // The box ends the step on arrival, without a tap, and the next step starts with the box as
    // the finger's target.
    EXPECT_EQ(Reports().back(), "7_s7_get_chest");
    EXPECT_EQ(TutorialController::Step(), S::S7_obj_from_chest);
    Idle(1.3);
    EXPECT_EQ(Overlay().ClickCells(), (game::UITutorial::Cells{{1, 0}}));
    // Placed by hand instead of dropped by the box: the step ends with the next object added to
    // the field.
    auto out = Put("wood01", 2, 0);
    EXPECT_EQ(Reports().back(), "7_s7_obj_from_chest");
    // Finishing S7_obj_from_chest is enough for the level screen, while S8_new_level has only just
    // become current.
    EXPECT_TRUE(TutorialController::CanOpenLevelScreen());
    EXPECT_EQ(TutorialController::Step(), S::S8_new_level);
}

TEST_F(TutorialStepsTest, TheSpeedUpStepPointsAtTheGemButtonWhileTheGeneratorIsChosen) {
    auto gen = Put("toolbox04", 2, 2);
    auto other = Put("wood01", 5, 5);
    // An empty generator that is still reloading can be sped up, and the test confirms this with
    // CanSpeedUp before it taps.
    gen->CurrentCap = 0;
    gen->ReloadingLeftTime = 30;
    // The toolbox has a recharge price of 10 gems in the test table, so 50 leaves no shortage to
    // end the step early.
    Wallet().ChangeGemsCount(50, false, false, game::ERewardsReason::DEV);
    OpenAt(S::S10_speed_up);
    ASSERT_TRUE(gen->CanSpeedUp());
    Tap(2, 2);
    // The chosen generator is remembered, which is how a second tap on it can be told from a tap
    // on something else.
    EXPECT_EQ(Tutorial().TempObject(), gen.get());
    EXPECT_TRUE(FingerOn(Overlay()._clickUIFinger.get()));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ShowNarrativeTutorial_Step10_01"), 1);
    Tap(2, 2);
    EXPECT_EQ(TutorialController::Step(), S::S10_speed_up) << "the same generator keeps the step";
    EXPECT_TRUE(FingerOn(Overlay()._clickUIFinger.get()));
    Tap(5, 5);
    EXPECT_TRUE(Done(S::S10_speed_up)) << "another object ends the step";
    // The step is flagged done but not reported, since the player moved away without speeding
    // anything up.
    EXPECT_EQ(std::count(Reports().begin(), Reports().end(), "10_s10_speed_up"), 0);
    EXPECT_EQ(TutorialController::Step(), S::S11_backpack);
    EXPECT_FALSE(FingerOn(Overlay()._clickUIFinger.get()));
}

TEST_F(TutorialStepsTest, TooFewGemsEndTheSpeedUpStepSilently) {
    auto gen = Put("toolbox04", 2, 2);
    gen->CurrentCap = 0;
    gen->ReloadingLeftTime = 30;
    game::PrefsManager::SetBool(game::EPrefsKey::first_speed_up_sale_done, true, false, true);
    // Takes off exactly what is there, so the balance is zero whatever the fixture started with.
    Wallet().ChangeGemsCount(-Wallet().GemsCount(), false, false, game::ERewardsReason::DEV);
    OpenAt(S::S10_speed_up);
    Tap(2, 2);
    // Choosing the generator is enough here: with no gems the step would have no way to go on, so
    // it is closed and the backpack step follows.
    EXPECT_TRUE(Done(S::S10_speed_up));
    EXPECT_EQ(std::count(Reports().begin(), Reports().end(), "10_s10_speed_up"), 0);
    EXPECT_EQ(TutorialController::Step(), S::S11_backpack);
}

TEST_F(TutorialStepsTest, TheFirstObjectAddedSwitchesTheBackpackOn) {
    OpenAt(S::S11_backpack);
    // Any object serves; plain wood is used to show that the step does not ask for a special kind.
    auto wood = Put("wood01", 0, 0);
    EXPECT_TRUE(Done(S::S11_backpack));
    EXPECT_EQ(Reports().back(), "11_s11_backpack");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ShowNarrativeTutorial_Step11_01"), 1);
    // The step is done by now, so another walk must not show its line again.
    Tutorial().CheckNewTutorStep();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ShowNarrativeTutorial_Step11_01"), 1);
    EXPECT_TRUE(View()._backPackButton->gameObject()->activeSelf());
}

TEST_F(TutorialStepsTest, FinishingAllLeavesTheBackpackCurrent) {
    Put("toolbox04", 2, 4);
    OpenAt(S::S2_q1_gen1);
    // Brings the finger up first, so that the last check can show it being taken down by the
    // completion.
    Idle(1.3);
    ASSERT_TRUE(FingerOn(Overlay()._clickFinger.get()));
    Tutorial().FinishAllTutorial();
    // The walk ends on S11_backpack instead of None. ShopTutorial and FeededGenFeed stay open as
    // well, so the tutorial still counts as active after this call.
    EXPECT_EQ(TutorialController::Step(), S::S11_backpack);
    EXPECT_TRUE(Done(S::UpgradeItem));
    EXPECT_TRUE(Done(S::S6_q3_gen7));
    EXPECT_FALSE(Done(S::ShopTutorial));
    EXPECT_FALSE(Done(S::FeededGenFeed));
    EXPECT_FALSE(FingerOn(Overlay()._clickFinger.get()));
}

TEST_F(TutorialStepsTest, TheShopStepOpensTheShopForTheTutorialOnce) {
    // Six completed quests open the shop at the first location, and the count has to be set before
    // the field opens and looks for a parallel step.
    game::AnalyticsController::AdditionalData().SetQuestCountCompleted(6);
    OpenAt(S::S2_q1_gen1);
    // The shop step runs beside the chain: S2_q1_gen1 stays the current step while this one has
    // its own line and finger.
    EXPECT_EQ(TutorialController::ParallelStep(), S::ShopTutorial);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ShowNarrativeTutorialShop1"), 1);
    ASSERT_TRUE(FingerOn(screen->Manager()->_shopTutorialFinger.get()));
    // Puts the shop into the scene, so that the button's request has a popup to open. The step
    // ends when that popup is shown, not at the click.
    game::UIObjectsShopScreen::PlaceInScene(*rt->runtime().Scenes().GetActiveScene());
    std::vector<game::EShopReason> reasons;
    game::UIObjectsShopScreen::OnShowRequested().Add(
        this, [&](game::EShopReason reason, game::EShopReason, bool, bool) { reasons.push_back(reason); });
    screen->ShopButton()->onClick.Invoke();
    Idle(1.5);  // the popup shows, and its shown state ends the step
    screen->ShopButton()->onClick.Invoke();
    // The first click carries the tutorial reason and the second the ordinary one, which shows
    // that the special opening happens once.
    EXPECT_EQ(reasons, (std::vector<game::EShopReason>{game::EShopReason::tutorial, game::EShopReason::tap}));
    EXPECT_TRUE(Done(S::ShopTutorial));
    EXPECT_EQ(TutorialController::ParallelStep(), S::None);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ShowNarrativeTutorialShop2"), 1);
    EXPECT_FALSE(FingerOn(screen->Manager()->_shopTutorialFinger.get()));
    Tutorial().CheckNewTutorStep();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ShowNarrativeTutorialShop1"), 1);
    // The listener writes to a vector local to this test, so it must be removed before that vector
    // goes out of scope.
    game::UIObjectsShopScreen::OnShowRequested().Remove(this);
}

TEST_F(TutorialStepsTest, TheEventModeShowsTheFeedAndEndsAtTheFirstFeeding) {
    // The event is activated and its mode made current before anything is placed, so the objects
    // below go to the event's field and not the default one.
    game::GameEventsConfig::Instance()->ActivateGameEvent(game::EGameMode::VoraZadever);
    game::GameDataController::InitGameDataWithGameMode(game::EGameMode::VoraZadever);
    auto house = Put("ac_foodhouse01", 3, 3);
    auto food = Put("food02", 5, 6);
    Open();
    // None of the main chain is done, yet the feed step is current: in this mode the tutorial does
    // not follow the chain.
    EXPECT_EQ(TutorialController::Step(), S::FeededGenFeed);
    EXPECT_EQ(Tutorial().TempObject(), house.get());
    // The two remembered objects are the ends of the finger's path, from the food to the generator
    // that takes it.
    EXPECT_EQ(Tutorial().TempObject2(), food.get());
    EXPECT_TRUE(TutorialController::CanUseGen());
    // The finger needs no idle time here.
    ui->Frames(1);
    ASSERT_TRUE(Overlay().IsMergeFingerActive());
    EXPECT_EQ(Overlay().MergeCells(), (game::UITutorial::Cells{{5, 6}, {3, 3}}));
    // The test table asks for one food02, so this single drag is a complete feeding and finishes
    // the step.
    const std::string fed = DragCells(5, 6, 3, 3);
    EXPECT_TRUE(Done(S::FeededGenFeed)) << fed;
    // Unlike the chain's steps, this one is finished without a report.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TutorialStepsTest, AnEventFieldWithoutItsFeedShowsNoFingerAndLetsGoOfALeftMode) {
    game::GameEventsConfig::Instance()->ActivateGameEvent(game::EGameMode::VoraZadever);
    game::GameDataController::InitGameDataWithGameMode(game::EGameMode::VoraZadever);
    auto house = Put("ac_foodhouse01", 3, 3);
    Open();
    EXPECT_EQ(Tutorial().TempObject(), house.get());
    // The house is found but there is no food02 on the field, so the finger has no starting point
    // and must stay hidden even after a long idle time.
    EXPECT_EQ(Tutorial().TempObject2(), nullptr);
    Idle(2.0);
    EXPECT_FALSE(FingerOn(Overlay()._mergeFinger.get()));
    // The event's store is no longer the current one: what the tutorial remembered of it goes.
    game::GameDataController::InitGameDataWithGameMode(game::EGameMode::Default);
    // The call comes after the change of mode and passes an object of the old field. The local
    // pointer keeps the house alive, so the null below means that the tutorial let go of it, not
    // that the object died.
    Tutorial().OnMerge(house.get());
    EXPECT_EQ(Tutorial().TempObject(), nullptr);
}

TEST_F(TutorialStepsTest, AFlagOfAnotherKindOrValueIsNotDone) {
    auto& prefs = rt->runtime().Prefs();
    // The same key is rewritten with each kind of value in turn, so every check sees only the
    // latest one.
    const std::string key = game::PrefsManager::GetKey(game::EPrefsKey::ETutorialStep, false, "S1_Dog");
    // The text "-1" and the float -1 look like the right value but have the wrong type. Of the
    // four writes only the integer -1 reads as done.
    prefs.SetString(key, "-1");
    EXPECT_FALSE(Done(S::S1_Dog));
    prefs.SetFloat(key, -1.f);
    EXPECT_FALSE(Done(S::S1_Dog));
    prefs.SetInt(key, 1);
    EXPECT_FALSE(Done(S::S1_Dog));
    prefs.SetInt(key, -1);
    EXPECT_TRUE(Done(S::S1_Dog));
}

}  // namespace
