/*
 * Drives the single-quest popup and the all-quests popup by direct calls and button clicks, then
 * checks screen states, quest progress and reward flights. A test starts a game mode, puts goal
 * objects on the field, shows a popup and runs the runtime long enough for it to open or close.
 * The single popup is given a quest and a completion callback; pressing its button runs the
 * callback, and the popup then closes. Callbacks that lead into the all-quests popup let one press
 * update the slot, the rows and the tutorial together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/field/UIRewardQueueController.h"
#include "game/locations/LocationUpgradeCell.h"
#include "game/locations/LocationItem.h"
#include "game/rewards/TutorialController.h"
#include "game/rewards/TutorialData.h"
#include "game/screens/UITutorFinger.h"
#include "game/screens/UIBouncedRedPimp.h"
#include "game/screens/UIChainObjectCell.h"
#include "game/screens/UIObjectsChainScreen.h"
#include "game/screens/UIQuestObjectCell.h"
#include "tests/game/rewards/UIQuestFixture.h"

using game::EGameMode;
using game::EScreenState;
using game::EUpgradeItem;
using game::GameDataController;
using quest_test::LocationQuestId;

namespace {

class UIQuestScreensTest : public quests_view_test::QuestViewsTest {
protected:
    // The popups are placed after the base fixture has made the canvas, and the queue strip goes
    // under that same canvas.
    void SetUp() override {
        QuestViewsTest::SetUp();
        PlacePopups();
        // The field screen's reward-queue strip, so rewards have somewhere to fly.
        engine::GameObject::Create("RewardQueue", canvas)->AddComponent<game::UIRewardQueueController>();
    }
    // Writes the state straight into the current location, without completing a quest, so
    // StartMode has to run first to give a current location.
    static void SetSlot(EUpgradeItem slot, game::EUpgradeState state) {
        GameDataController::LocationDataController()->CurrentLocationItem()->UpgradesItems()->SetUpgradeState(slot,
                                                                                                              state);
    }
    // Reads a running total from the runtime's log. A test that expects 1 at its end therefore
    // also proves that its earlier steps, such as a quest completed directly through the data
    // controller, flew nothing.
    int Flights() const { return rt->logs().Count("rewards fly to the queue"); }
};

// One row per mode: the text keys the popup should pick and the flight total expected after one
// completed quest.
struct ModeCase {
    // Becomes the suffix of the generated test name, so gtest needs it unique, non-empty and free
    // of spaces and dashes.
    const char* name;
    EGameMode mode;
    const char* goalTerm;
    const char* rewardTerm;
    int flights;
};

// The base fixture is already a gtest test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class UIQuestScreenModeTest : public UIQuestScreensTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(UIQuestScreenModeTest, CompletingFromThePopupFliesRewardsOnlyInTheMainGame) {
    const ModeCase& c = GetParam();
    StartMode(c.mode);
    // The event mode can use its quest at once, whereas the main game has to unlock its side quest
    // first, which is why the id is replaced below.
    std::string id = "e3";
    if (c.mode == EGameMode::Default) {
        // The side quest opens with the first environment quest.
        ASSERT_TRUE(GameDataController::Instance()->TryCompleteLocationQuest(Quest(LocationQuestId(1, 0, 0)), true));
        id = "sideA";
    }
    const game::BaseQuestItem* quest = Quest(id);
    ASSERT_NE(quest, nullptr);
    // Puts down the first goal object alone, so that with several goals just cell 0 may carry the
    // mark.
    Put(quest->Objects[0], 0, 0);
    // The quest pointer is captured by value because the popup keeps the callback and runs it
    // later, when the button is pressed.
    QuestScreen()->Show(quest, [quest] { return game::UIQuestPanelItem::CompleteSideQuest(quest); });
    auto* popup = Loaded<game::UIQuestScreen>();
    ASSERT_NE(popup, nullptr);
    rt->RunFor(0.6);
    ASSERT_EQ(popup->ScreenState(), EScreenState::OPEN);
    EXPECT_EQ(popup->GoalTerm(), c.goalTerm);
    EXPECT_EQ(popup->RewardTerm(), c.rewardTerm);
    EXPECT_EQ(popup->TitleTerm(), "sidequest_" + id);
    // One goal cell per object, marked by what the player has; one reward cell per reward.
    const auto goals = popup->GoalCells();
    ASSERT_EQ(goals.size(), quest->Objects.size());
    for (size_t i = 0; i < goals.size(); ++i)
        EXPECT_EQ(goals[i]->_existMark->activeSelf(), i == 0) << i;
    ASSERT_EQ(popup->RewardCells().size(), 1u);
    EXPECT_EQ(popup->RewardCells()[0]->Model().Id, "coins03");
    // Any object cell opens that object's chain.
    std::vector<std::string> chains;
    // Records the requested ids instead of opening a chain popup. The list is compared without
    // running the runtime, so both clicks have to reach this handler synchronously.
    game::UIObjectsChainScreen::OnShowRequested().Add(this, [&](const std::string& id) { chains.push_back(id); });
    goals[0]->_button->onClick();
    popup->RewardCells()[0]->_button->onClick();
    EXPECT_EQ(chains, (std::vector<std::string>{quest->Objects[0], "coins03"}));
    // A quest with one goal is ready after the single Put above; one with two goals still lacks
    // Objects[1] and takes the branch below.
    const bool ready = quest->Objects.size() == 1;
    EXPECT_EQ(popup->CanComplete(), ready);
    if (!ready) {
        Put(quest->Objects[1], 1, 0);
        // Showing the same quest again makes the open popup take in the new field content. The
        // cell count must still equal the goal count: two goals give two cells, not four.
        QuestScreen()->Show(quest, [quest] { return game::UIQuestPanelItem::CompleteSideQuest(quest); });
        ASSERT_TRUE(popup->CanComplete());
        EXPECT_EQ(popup->GoalCells().size(), quest->Objects.size());  // shown again, not added to
    }
    EXPECT_TRUE(popup->_completeButton->interactable());

    // Completion is synchronous: the quest is done and the flight logged before any time passes.
    // The button goes dead in the same call, so it cannot be pressed again while the popup is
    // closing.
    popup->OnCompleteButtonClicked();
    EXPECT_FALSE(popup->_completeButton->interactable());
    EXPECT_TRUE(Quests().IsQuestCompleted(id));
    EXPECT_EQ(Flights(), c.flights);
    // Only the closing takes time, so the state and the emptied cell list are checked after this
    // wait.
    rt->RunFor(0.6);
    EXPECT_EQ(popup->ScreenState(), EScreenState::CLOSE);
    EXPECT_TRUE(popup->GoalCells().empty());  // every cell went back to its pool
}

INSTANTIATE_TEST_SUITE_P(Modes, UIQuestScreenModeTest,
                         ::testing::Values(ModeCase{"Default", EGameMode::Default, "QUEST_SCREEN_GOAL_TEXT",
                                                    "QUEST_SCREEN_REWARD_TEXT", 1},
                                           ModeCase{"Event", EGameMode::VoraZadever, "QUEST_SCREEN_event_GOAL_TEXT",
                                                    "QUEST_SCREEN_event_REWARD_TEXT", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIQuestScreensTest, AFailedCompletionStillClosesThePopup) {
    StartMode(EGameMode::Default);
    // The second number is the slot: 0 is Environment and 1 is First, as the row checks further
    // down show.
    const auto* quest = Quest(LocationQuestId(1, 1, 0));
    bool asked = false;
    // No goal object was put down, yet calling the click handler directly still reaches this
    // callback. Its false answer stands for a completion that was refused.
    QuestScreen()->Show(quest, [&] {
        asked = true;
        return false;
    });
    auto* popup = Loaded<game::UIQuestScreen>();
    rt->RunFor(0.6);
    popup->OnCompleteButtonClicked();
    EXPECT_TRUE(asked);
    // The flight depends on the callback's answer, while the closing checked below does not.
    EXPECT_EQ(Flights(), 0);
    rt->RunFor(0.6);
    EXPECT_EQ(popup->ScreenState(), EScreenState::CLOSE);
}

TEST_F(UIQuestScreensTest, ASlotAtFourthOpensTheWholePopupAnyOtherOnlyItsQuest) {
    StartMode(EGameMode::Default);
    // The state is set before Show, because Show chooses between the two popups from the slot's
    // state at that moment.
    SetSlot(EUpgradeItem::Environment, game::EUpgradeState::Fourth);
    AllQuests()->Show(EUpgradeItem::Environment, true, false);
    auto* all = Loaded<game::UIAllQuestsScreen>();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->ScreenState(), EScreenState::OPENING);
    // Null shows that the single popup was not even loaded, which is stronger than finding it
    // closed.
    EXPECT_EQ(Loaded<game::UIQuestScreen>(), nullptr);
    rt->RunFor(0.6);
    // The whole popup has to be fully closed here, or the CLOSE check after the next Show would
    // prove nothing.
    all->OnCloseClick();
    rt->RunFor(0.6);
    ASSERT_EQ(all->ScreenState(), EScreenState::CLOSE);

    // This slot was not raised to Fourth, so the same call now leads to the single popup with the
    // slot's own quest.
    AllQuests()->Show(EUpgradeItem::First, true, false);
    EXPECT_EQ(all->ScreenState(), EScreenState::CLOSE);
    auto* single = Loaded<game::UIQuestScreen>();
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->Quest(), Quest(LocationQuestId(1, 1, 0)));
}

TEST_F(UIQuestScreensTest, CompletingASlotQuestFromItsPopupFinishesTheSlot) {
    StartMode(EGameMode::Default);
    std::vector<bool> shown;
    AllQuests()->Show(EUpgradeItem::First, true, false);
    auto* all = Loaded<game::UIAllQuestsScreen>();
    // Subscribed after the first Show, so the list holds just the notifications that completing
    // the quest causes.
    all->onShownEvent.Add(this, [&](bool open) { shown.push_back(open); });
    auto* single = Loaded<game::UIQuestScreen>();
    rt->RunFor(0.6);
    Put("wood02", 0, 0);
    // Shown again after the Put so that the popup sees the wood02, and with a callback that goes
    // through the all-quests popup. The quest is read from the popup at the moment of the press,
    // not captured here.
    QuestScreen()->Show(Quest(LocationQuestId(1, 1, 0)), [all] {
        return all->TryCompleteQuest(game::UIQuestScreen::Instance()->Quest(), false);
    });
    ASSERT_TRUE(single->CanComplete());
    single->OnCompleteButtonClicked();
    EXPECT_TRUE(Quests().IsQuestCompleted(LocationQuestId(1, 1, 0)));
    // One completed quest moves the slot to its first state. The item and the state are separate
    // enums that happen to share the name First.
    EXPECT_EQ(GameDataController::LocationDataController()->CurrentLocationItem()->UpgradesItems()->GetStateForItem(
                  EUpgradeItem::First),
              game::EUpgradeState::First);
    EXPECT_EQ(Flights(), 1);
    // The quests popup is brought open at once and closed as by its close button.
    rt->RunFor(0.6);
    EXPECT_EQ(all->ScreenState(), EScreenState::CLOSE);
    // Exactly one open and one close notification, in that order: a popup that stayed closed
    // throughout would have left the list empty.
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

TEST_F(UIQuestScreensTest, RowsBadgesAndAReadyRowThatSwitchesToTheLocation) {
    StartMode(EGameMode::Default);
    // The wood01 makes the Environment quest ready and no other location quest, which is why the
    // badge below reads 1.
    Put("wood01", 0, 0);
    // With None no slot is asked for, so the whole popup opens whatever the slots' states are.
    AllQuests()->Show(EUpgradeItem::None, true, false);
    auto* all = Loaded<game::UIAllQuestsScreen>();
    rt->RunFor(0.6);
    ASSERT_EQ(all->ScreenState(), EScreenState::OPEN);
    EXPECT_EQ(all->_upgradeScreenTitle->text, "Old Farmhouse");
    EXPECT_FALSE(all->SidePanelSelected());  // a location quest is ready
    EXPECT_TRUE(all->_locationQuestsNotification->gameObject()->activeSelf());
    EXPECT_EQ(all->_locationQuestsNotification->_notificationText->text, "1");
    // Side quests stay locked until the first Environment quest is done, so there is nothing to
    // count and the badge is off.
    EXPECT_FALSE(all->_sideQuestsNotification->gameObject()->activeSelf());

    auto* environment = all->_upgradeCells.at(EUpgradeItem::Environment).get();
    auto* third = all->_upgradeCells.at(EUpgradeItem::Third).get();
    EXPECT_TRUE(environment->PreviousCompleteState());
    EXPECT_EQ(environment->ButtonTerm(), "QUESTS_SCREEN_BUTTON_Complete");
    EXPECT_EQ(environment->QuestItemModel(), Quest(LocationQuestId(1, 0, 0)));
    // Slot 3 waits for a side quest: the greyed button instead.
    EXPECT_FALSE(third->BuyButton()->gameObject()->activeSelf());
    EXPECT_TRUE(third->_unavailableButton->activeSelf());

    // A row not ready opens its quest's popup; the ready one leaves for the location view.
    all->_upgradeCells.at(EUpgradeItem::First)->BuyButton()->onClick();
    auto* single = Loaded<game::UIQuestScreen>();
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->Quest(), Quest(LocationQuestId(1, 1, 0)));
    // Puts the single popup away first, so the next click is judged from the all-quests popup
    // alone.
    single->Hide(false, true);
    environment->BuyButton()->onClick();
    // Checked without running the runtime: leaving for the location closes the popup at once,
    // unlike OnCloseClick, after which the tests wait.
    EXPECT_EQ(all->ScreenState(), EScreenState::CLOSE);
    // Slot 0 is Environment, the row that was clicked.
    EXPECT_EQ(screens->LastQuestSlot(), 0);
}

TEST_F(UIQuestScreensTest, SidePanelSaysWhetherSideQuestsAreClosedOrJustDone) {
    StartMode(EGameMode::Default);
    // Each call opens the popup afresh, and the panel it starts on is chosen again from the quests
    // ready at that time.
    auto showAll = [&] {
        AllQuests()->Show(EUpgradeItem::None, true, false);
        rt->RunFor(0.6);
        return Loaded<game::UIAllQuestsScreen>();
    };
    auto closeAll = [&](game::UIAllQuestsScreen* all) {
        all->OnCloseClick();
        rt->RunFor(0.6);
    };
    auto* all = showAll();
    // Nothing is ready yet, so the side panel has to be chosen by hand; on the second opening the
    // popup picks it by itself.
    all->_sideQuestsButton->onClick();
    EXPECT_TRUE(all->SidePanelSelected());
    EXPECT_TRUE(all->_sideQuestPanel->activeSelf());
    EXPECT_FALSE(all->_locationQuestPanel->activeSelf());
    // Two different messages explain an empty list: this one while side quests are still locked,
    // the other once they are open but none is left.
    EXPECT_TRUE(all->_closedSidequestsInfoGO->activeSelf());
    EXPECT_FALSE(all->_noactiveSidequestsInfoGO->activeSelf());
    EXPECT_TRUE(all->SidequestsCells().empty());
    closeAll(all);

    ASSERT_TRUE(GameDataController::Instance()->TryCompleteLocationQuest(Quest(LocationQuestId(1, 0, 0)), true));
    // This object makes sideA ready, while no location quest has its goal on the field.
    Put("booster01", 0, 0);
    all = showAll();
    EXPECT_TRUE(all->SidePanelSelected());  // no location quest ready, a side quest is
    ASSERT_EQ(all->SidequestsCells().size(), 1u);
    auto* row = all->SidequestsCells()[0].get();
    EXPECT_EQ(row->QuestItemModel(), Quest("sideA"));
    EXPECT_TRUE(row->PreviousCompleteState());
    // The first row's back is a fifth taller than the default: a default height of 100 would give
    // 120.
    EXPECT_NEAR(row->_backRectTransform->sizeDelta().y, row->_backDefaultHigh * 1.2f, 0.01f);  // the first row
    EXPECT_FALSE(all->_closedSidequestsInfoGO->activeSelf());
    EXPECT_FALSE(all->_noactiveSidequestsInfoGO->activeSelf());

    EXPECT_TRUE(all->TryCompleteQuest(Quest("sideA"), false));
    EXPECT_TRUE(all->SidequestsCells().empty());
    // The list has dropped the cell, but its object is merely switched off, so the row pointer can
    // still be read here.
    EXPECT_FALSE(row->gameObject()->activeSelf());
    EXPECT_FALSE(all->_closedSidequestsInfoGO->activeSelf());
    EXPECT_TRUE(all->_noactiveSidequestsInfoGO->activeSelf());
    closeAll(all);
    EXPECT_EQ(all->ScreenState(), EScreenState::CLOSE);
}

}  // namespace

namespace {

TEST_F(UIQuestScreensTest, TheTutorialsCompleteStepPointsAtTheButtonAndEndsWithTheQuest) {
    StartMode(EGameMode::Default);
    // Set before the popup is shown, so that the opening popup already finds the step active.
    game::TutorialController::Instance()->SetTutorStep(game::ETutorialStep::S3_q1_complete);
    Put("wood01", 0, 0);
    AllQuests()->Show(EUpgradeItem::None, true, false);
    auto* all = Loaded<game::UIAllQuestsScreen>();
    // Twice the usual wait, because the finger is checked as well as the opened popup.
    rt->RunFor(1.2);
    ASSERT_NE(all->_questCompleteTutorFinger.get(), nullptr);
    EXPECT_TRUE(all->_questCompleteTutorFinger->IsActive());
    EXPECT_EQ(all->_questCompleteTutorFinger->ScreenRect()->anchoredPosition(), all->_quest1PosFinger);

    const auto* quest = Quest(LocationQuestId(1, 0, 0));
    // The callback goes through the all-quests popup, so one press can finish the quest and also
    // end the tutorial step in both popups.
    QuestScreen()->Show(quest, [all, quest] { return all->TryCompleteQuest(quest, false); });
    auto* single = Loaded<game::UIQuestScreen>();
    rt->RunFor(1.2);
    EXPECT_TRUE(single->_questCompleteTutorFinger->IsActive());
    single->OnCompleteButtonClicked();
    EXPECT_TRUE(game::TutorialData::IsDoneTutorialStep(game::ETutorialStep::S3_q1_complete));
    // The press happened in the single popup, yet the finger in the other one must go too.
    EXPECT_FALSE(all->_questCompleteTutorFinger->gameObject()->activeSelf());
    const auto* sent = LastSent("tutorial");
    // Stops the test before the next line dereferences the event or its parameters if nothing was
    // sent.
    ASSERT_TRUE(sent && sent->params);
    EXPECT_EQ(sent->params->at("step_name").get<std::string>(), "3_s3_q1_complete");
}

}  // namespace
