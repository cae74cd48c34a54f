// The idle hint: when it looks for a pair, which pair it shows, and how long it waits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/IPrefsStore.h"
#include "engine/ui/RectTransform.h"
#include "game/config/TweenVariablesConfig.h"
#include "game/core/AppEventsController.h"
#include "game/core/GameStateController.h"
#include "game/core/PrefsManager.h"
#include "game/field/FieldController.h"
#include "game/field/GameDataController.h"
#include "game/field/PassiveHintController.h"
#include "game/field/UIFieldController.h"
#include "game/field/UIObjectCell.h"
#include "game/rewards/TutorialController.h"
#include "game/rewards/TutorialData.h"
#include "tests/game/field/FieldFixture.h"
#include "tests/game/field/UIObjectInfoPanelFixture.h"

namespace field_test {
namespace {

using game::ETutorialStep;
using game::PassiveHintController;

// Extends the shared rows with chains of known length, because an object of a chain's last level
// has nothing to merge into and must not be hinted.
std::vector<ObjectItemModel> HintRows() {
    auto v = Rows();
    for (int level = 1; level <= 3; ++level) v.push_back(Row("stone0" + std::to_string(level), "stone", level));
    // A two-level booster chain, so that boosters can pair.
    for (int level = 1; level <= 2; ++level) {
        auto b = Row("boost0" + std::to_string(level), "boost", level);
        b.InventoryItem = EInventoryItem::BOOSTER_ACCEL;
        b.RecoveryTime = 30;
        v.push_back(b);
    }
    return v;
}

// Runs the hint on the store that GameDataController creates, with a test config and a field view.
// A test places its objects first and then calls StartHint, which builds the view and starts the
// search. Time passes only through rt->RunFor.
class PassiveHintTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        bundle = MakeBundleOf(HintRows());
        // The provider returns the bundle for whatever mode is asked, and it reads the member when
        // called, so the bundle must be set before the game data is initialized.
        game::GameDataController::SetConfigProvider(
            [this](game::EGameMode) -> std::shared_ptr<const game::GameConfigModel> { return bundle; });
        game::GameDataController::InitGameDataWithGameMode(game::EGameMode::Default);
        Store().LastActiveDate = rt->runtime().Clock().NowLocal();
        game::GameStateController::Instance()->Initialize();
        // An unfinished tutorial fixes the delay and lets marked objects be hinted, so it is ended
        // before the tests rely on the normal rules.
        EndTutorial();
        auto* tweens = game::TweenVariablesConfig::Instance();
        ASSERT_NE(tweens, nullptr);
        tweens->PassiveHintRepeateDelayDefault = 2;
        // Each entry is the number of shown hints at which its row ends, and -1 has no end. Paired
        // with the delays below: 10 seconds under 5 hints, 30 under 20, and 60 from then on.
        tweens->PassiveHintRepeatesDelaysCount = {5, 20, -1};
        tweens->PassiveHintRepeatesDelays = {10, 30, 60};
        // Takes pointers to the store and the backpack, so it can be made only after the game data
        // exists.
        rules = std::make_unique<game::FieldController>(&Store(), game::GameDataController::BackpackDataController(),
                                                        bundle.get());
    }
    // Takes things down in reverse: the hint uses the view and the store, the rules use the store,
    // and the runtime goes last. The null checks matter because a test may not start a hint, and a
    // failed assertion in SetUp leaves the rules unset.
    void TearDown() override {
        if (hint) hint->Destroy();
        hint.reset();
        if (rules) rules->Reset();
        rules.reset();
        RuntimeTest::TearDown();
    }
    static void EndTutorial() {
        for (auto step : {ETutorialStep::S11_backpack, ETutorialStep::ShopTutorial, ETutorialStep::FeededGenFeed,
                          ETutorialStep::S6_q3_complete})
            game::TutorialData::FinishTutorialStep(step);
    }
    static game::GameFieldDataController& Store() { return *game::GameDataController::GameFieldDataController(); }

    // Sets Active directly and before placement, so the object is already locked when the store
    // first sees it.
    std::shared_ptr<game::FieldObjectCell> Put(const std::string& id, int c, int r, bool active = true) {
        auto cell = std::make_shared<game::FieldObjectCell>(bundle->ObjectsConfig().GetObjectItemById(id), std::pair{c, r});
        cell->Active = active;
        EXPECT_TRUE(Store().TryAddObjectOnField(cell, {c, r}));
        return cell;
    }

    // The field view over the objects placed so far, then the hint on it.
    void StartHint() {
        BuildView();
        hint = std::make_unique<PassiveHintController>();
        hint->Initialize(&Store(), view);
    }
    void BuildView() { view = BuildTestFieldView(nullptr, rules.get()); }
    game::UIObjectCell* ViewOf(const std::shared_ptr<game::FieldObjectCell>& obj) {
        return view->FindUICellByData(obj.get());
    }
    // The order matters: the first argument must be Cell1. In these tests that is the locked
    // object, or else the later of the two in slot order.
    bool HintOn(const std::shared_ptr<game::FieldObjectCell>& a, const std::shared_ptr<game::FieldObjectCell>& b) {
        return hint->Hinting() && hint->Cell1() == ViewOf(a) && hint->Cell2() == ViewOf(b);
    }
    // Only the event is sent; no popup is created, as the event is enough to pause the hint.
    static void SetPopupOpen(bool open) {
        game::AppEventsController::LogAction(open ? game::EAppEvent::Popup_Enable : game::EAppEvent::Popup_Disable);
    }

    std::shared_ptr<game::GameConfigModel> bundle;
    std::unique_ptr<game::FieldController> rules;
    // Null until BuildView is called, and not deleted by this fixture.
    game::UIFieldController* view = nullptr;
    std::unique_ptr<PassiveHintController> hint;
};

TEST_F(PassiveHintTest, WithoutAPairTheWaitEndsInASearchThatFindsNothing) {
    Put("wood01", 0, 0);
    Put("wood02", 1, 0);
    Put("stone03", 2, 0);  // the chain's last level never pairs
    Put("stone03", 3, 0);
    StartHint();
    EXPECT_FALSE(hint->Hinting());
    hint->OnNewObjectOnField();
    EXPECT_TRUE(hint->Waiting());
    // Just over the 10 seconds of the first delay, so the wait has ended and its search has run.
    rt->RunFor(10.5);
    EXPECT_FALSE(hint->Waiting());
    EXPECT_FALSE(hint->Hinting());
    EXPECT_EQ(hint->Cell1(), nullptr);
}

TEST_F(PassiveHintTest, ALockedCandidateIsPreferredOtherwiseTheFirstPairInSlotOrder) {
    auto woodA = Put("wood01", 0, 0);
    auto woodB = Put("wood01", 1, 0);
    auto stoneA = Put("stone01", 2, 0);
    auto stoneLocked = Put("stone01", 3, 0, false);
    StartHint();
    // The wood pair comes first in slot order, but the locked stone wins.
    EXPECT_TRUE(HintOn(stoneLocked, stoneA));

    // With nothing locked any more, slot order decides, and the wood objects in slots 0 and 1 come
    // first.
    stoneLocked->SetActive(true);
    EXPECT_TRUE(hint->UpdateCells(""));
    EXPECT_TRUE(HintOn(woodB, woodA));
}

TEST_F(PassiveHintTest, QuestMarkedPairsAreSkippedOnceTheTutorialNoLongerAllowsThem) {
    auto marked = Put("wood01", 0, 0);
    auto partner = Put("wood01", 1, 0);
    auto stoneA = Put("stone01", 5, 5);
    auto stoneB = Put("stone01", 6, 5);
    // Only one of the two is marked, and that is enough to rule out the pair.
    marked->SetMark(true);
    StartHint();
    EXPECT_TRUE(HintOn(stoneB, stoneA));

    // While the tutorial is on before its third quest, marked objects are hinted too.
    rt->runtime().Prefs().DeleteKey("_ETutorialStepS6_q3_complete");
    rt->runtime().Prefs().DeleteKey("_ETutorialStepS11_backpack");
    ASSERT_TRUE(game::TutorialController::CanHintOnMarkedObject());
    EXPECT_TRUE(hint->UpdateCells(""));
    EXPECT_TRUE(HintOn(partner, marked));
}

TEST_F(PassiveHintTest, ASearchForOneIdFindsOnlyThatIdsPair) {
    auto woodA = Put("wood01", 0, 0);
    auto woodB = Put("wood01", 1, 0);
    Put("stone01", 2, 0);
    StartHint();
    // There is only one stone01. The failed search also ends the wood hint that was showing,
    // although that pair is still valid.
    EXPECT_FALSE(hint->UpdateCells("stone01"));
    EXPECT_FALSE(hint->Hinting());
    EXPECT_TRUE(hint->UpdateCells("wood01"));
    EXPECT_TRUE(HintOn(woodB, woodA));
    EXPECT_FALSE(hint->UpdateCells("coins03"));
    EXPECT_FALSE(hint->Hinting());
}

TEST_F(PassiveHintTest, PunchesRepeatAfterEachDelayAndCountOnlyInTheGame) {
    Put("wood01", 0, 0);
    Put("wood01", 1, 0);
    StartHint();
    EXPECT_EQ(hint->HintsOveralCount(), 1);  // the first punch comes at once
    rt->RunFor(10.2);
    EXPECT_EQ(hint->HintsOveralCount(), 2);

    SetPopupOpen(true);
    // Long enough for two more punches. None is counted while the popup is open, but the hint
    // stays on its pair.
    rt->RunFor(25);
    EXPECT_EQ(hint->HintsOveralCount(), 2);
    EXPECT_TRUE(hint->Hinting());
    SetPopupOpen(false);
    rt->RunFor(10.2);
    EXPECT_EQ(hint->HintsOveralCount(), 3);
}

TEST_F(PassiveHintTest, TheWaitDoesNotAdvanceWhileAPopupIsOpen) {
    Put("wood01", 0, 0);
    StartHint();
    Put("wood01", 4, 4);  // a new view restarts the wait
    EXPECT_FALSE(hint->Hinting());
    EXPECT_TRUE(hint->Waiting());
    SetPopupOpen(true);
    // Three times the delay; if the time counted, the wait would be over.
    rt->RunFor(30);
    EXPECT_TRUE(hint->Waiting());
    SetPopupOpen(false);
    rt->RunFor(10.2);
    EXPECT_FALSE(hint->Waiting());
    EXPECT_TRUE(hint->Hinting());
}

TEST_F(PassiveHintTest, APairThatBecomesARunningBoosterStartsANewSearch) {
    auto boostA = Put("boost01", 0, 0);
    auto boostB = Put("boost01", 1, 0);
    auto woodA = Put("wood01", 3, 3);
    auto woodB = Put("wood01", 4, 3);
    StartHint();
    ASSERT_TRUE(HintOn(boostB, boostA));
    // Set directly on the object, with no call to the hint. By the end of the next delay the hint
    // must have left this pair and found the wood one.
    boostA->ReloadingLeftTime = 30;  // started
    rt->RunFor(10.2);
    EXPECT_TRUE(HintOn(woodB, woodA));
}

TEST_F(PassiveHintTest, TheDelayClimbsTheLadderWithTheHintsShown) {
    struct Case { int shown; float delay; };
    // The values sit on both sides of each limit: 4 hints still wait 10 seconds, 5 already wait
    // 30, 19 wait 30 and 20 wait 60.
    for (auto c : {Case{0, 10}, Case{4, 10}, Case{5, 30}, Case{19, 30}, Case{20, 60}, Case{5000, 60}}) {
        // Stored before Initialize, which takes the count over from the preferences.
        game::PrefsManager::SetInt(game::EPrefsKey::passive_hint_count, c.shown);
        PassiveHintController h;
        // The delay depends on the count and the config alone, so no view is needed.
        h.Initialize(&Store(), nullptr);
        EXPECT_FLOAT_EQ(h.GetHintDelay(), c.delay) << c.shown;
        h.Destroy();
    }
    auto* tweens = game::TweenVariablesConfig::Instance();
    PassiveHintController h;
    tweens->PassiveHintRepeatesDelays = {10};  // no delay for the second row
    // Seven hints fall in the second row (5 to 19), which has no delay now, so the default of 2 is
    // used. The config is read at each call, so the changes below work without another Initialize.
    game::PrefsManager::SetInt(game::EPrefsKey::passive_hint_count, 7);
    h.Initialize(&Store(), nullptr);
    EXPECT_FLOAT_EQ(h.GetHintDelay(), 2);
    tweens->PassiveHintRepeatesDelaysCount = {};
    EXPECT_FLOAT_EQ(h.GetHintDelay(), 2);
    tweens->PassiveHintRepeatesDelaysCount = {3};
    EXPECT_FLOAT_EQ(h.GetHintDelay(), 2);  // no row matches
    tweens->PassiveHintRepeatesDelaysCount = {-1};
    EXPECT_FLOAT_EQ(h.GetHintDelay(), 10);
    rt->runtime().Prefs().DeleteKey("_ETutorialStepS11_backpack");
    EXPECT_FLOAT_EQ(h.GetHintDelay(), 2);  // the tutorial's fixed delay
    h.Destroy();
}

TEST_F(PassiveHintTest, TheCountSurvivesToTheNextVisitAndTheLogsFollowTheSwitch) {
    Put("wood01", 0, 0);
    Put("wood01", 1, 0);
    game::PrefsManager::SetInt(game::EPrefsKey::passive_hint_count, 40);
    // Switched on before StartHint, because Initialize already writes one of the expected lines.
    PassiveHintController::EnableLogs = true;
    StartHint();
    // The stored 40 plus the punch that comes at once. 41 lies in the last row, hence the delay of
    // 60 in the log.
    EXPECT_EQ(hint->HintsOveralCount(), 41);
    EXPECT_TRUE(rt->logs().Contains("PassiveHint Initialize "));
    EXPECT_TRUE(rt->logs().Contains("PassiveHint StartHint "));
    EXPECT_TRUE(rt->logs().Contains("PassiveHintController new hint - count: 41 delay:60"));
    hint->Destroy();
    hint.reset();
    EXPECT_EQ(PassiveHintController::HintCount(), 41);

    PassiveHintController again;
    // Without a view there is nothing to punch, so the count stays at 41.
    again.Initialize(&Store(), nullptr);
    EXPECT_EQ(again.HintsOveralCount(), 41);
    again.Destroy();
}

}  // namespace
}  // namespace field_test
