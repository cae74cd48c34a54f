/*
 * Checks the strip of quest cards on the field screen: the order of the cards, their look when a
 * quest becomes ready, the layout in each game mode, and what taps and completions do. A test
 * starts a mode first, because the strip takes its quests from that mode's data, and then opens
 * the strip. Objects put on the field change which quests are ready, and the strip answers by
 * moving and restyling its cards. Popups are placed just where a tap may open one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/rewards/UIQuestFixture.h"

using game::EGameMode;
using quest_test::LocationQuestId;

namespace {

class UIQuestPanelTest : public quests_view_test::QuestViewsTest {};

// Location 1 at state Empty offers slots 0, 1, 2 and 4 (slot 3 waits for a side quest):
// s0 [wood01], s1 [wood02], s2 [wood01 wood01], s4 [wood02 wood01 wood02].
struct OrderCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // Object ids laid along row 0 from column 0. A repeated id is a second object: slot 2 needs
    // wood01 twice.
    std::vector<std::string> onField;
    std::vector<std::string> expected;  // slots from the front
};

class UIQuestPanelOrderTest : public UIQuestPanelTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(UIQuestPanelOrderTest, ReadyCardsLeadThenCardsWithFoundObjects) {
    StartMode(EGameMode::Default);
    OpenStrip();
    int column = 0;
    // Each object gets its own column, so none lands on the cell of another.
    for (const auto& id : GetParam().onField) Put(id, column++, 0);
    // Refreshes once more with everything in place, so the order is judged on the full set of
    // objects.
    strip->UpdateQuestsStates(nullptr);
    std::vector<std::string> expected;
    for (const auto& slot : GetParam().expected) expected.push_back(LocationQuestId(1, std::stoi(slot), 0));
    EXPECT_EQ(CardOrder(), expected);
}

// Ready cards come first, then cards with some objects found, then the rest. The first two groups
// run backwards through the table and the last keeps table order. With wood01 alone, slot 0 is
// ready, slots 4 and 2 each have one object, and slot 1 has none, giving 0, 4, 2, 1. Adding wood02
// makes slot 1 ready as well, and being later in the table it goes ahead of slot 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIQuestPanelOrderTest,
    ::testing::Values(OrderCase{"NothingFound", {}, {"0", "1", "2", "4"}},
                      OrderCase{"OneReadyTwoPartial", {"wood01"}, {"0", "4", "2", "1"}},
                      OrderCase{"ReadyAndPartial", {"wood02"}, {"1", "4", "0", "2"}},
                      OrderCase{"LastReadyInTableComesFirst", {"wood01", "wood02"}, {"1", "0", "4", "2"}},
                      OrderCase{"AllReady", {"wood01", "wood01", "wood02", "wood02"}, {"4", "2", "1", "0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIQuestPanelTest, ACardBecomingReadyMovesForwardAndCelebratesOnce) {
    StartMode(EGameMode::Default);
    OpenStrip();
    // The pointer is kept through the whole test: the same card is moved and restyled, not
    // rebuilt, when its quest becomes ready.
    auto* card = strip->FindCard(LocationQuestId(1, 1, 0));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->ButtonTerm(), "GAME_SCREEN_BUTTON_Details");
    EXPECT_EQ(card->NameTerm(), "Locations/Location_Upgrade_1_1");
    EXPECT_EQ(card->State(), game::EUpgradeState::Empty);
    EXPECT_EQ(card->UpgradeItem(), game::EUpgradeItem::First);

    Put("wood02", 0, 0);  // the field store's change reaches the strip
    EXPECT_EQ(CardOrder().front(), LocationQuestId(1, 1, 0));
    // Behind the reward slot and the location-end button.
    EXPECT_EQ(strip->RewardObjectTransform()->GetSiblingIndex(), 0);
    EXPECT_EQ(strip->_locEndButton->GetSiblingIndex(), 1);
    EXPECT_EQ(card->transform()->GetSiblingIndex(), 2);
    EXPECT_EQ(card->ButtonTerm(), "GAME_SCREEN_BUTTON_Complete");
    EXPECT_EQ(card->_buttonLoc->text, "Complete");
    EXPECT_TRUE(card->_activeItems->activeSelf());
    EXPECT_FALSE(card->_inactiveItems->activeSelf());
    // Slot 1 asks for a single object, wood02, so its one mark is at index 0.
    EXPECT_TRUE(card->_marksSceneObjects[0]->activeSelf());
    EXPECT_EQ(card->_backImage->sprite, card->_canCompleteBackSprite);
    EXPECT_EQ(card->_objectsBacks[0]->sprite, card->_locCompleteSprite);
    EXPECT_EQ(card->CompleteAnimPlays(), 1);
    EXPECT_TRUE(card->_completeAnim->gameObject()->activeSelf());

    strip->UpdateQuestsStates(nullptr);  // still ready: no second effect
    EXPECT_EQ(card->CompleteAnimPlays(), 1);
    // Runs just past the effect's own length, after which the card must have switched it off.
    rt->RunFor(card->_completeAnimTime + 0.1);
    EXPECT_FALSE(card->_completeAnim->gameObject()->activeSelf());
}

TEST_F(UIQuestPanelTest, EventModeCentresItsSideQuestCardsAndKeepsTheRewardSlotOutside) {
    StartMode(EGameMode::VoraZadever);
    OpenStrip();
    // An ASSERT, since the lines below use the cards found by these ids without a null check.
    ASSERT_EQ(CardOrder(), (std::vector<std::string>{"e1", "e2", "e3"}));
    EXPECT_EQ(strip->_horizontalLayoutGroup->childAlignment, engine::TextAnchor::UpperCenter);
    // In this mode the slot hangs under a fixed parent outside the row, so it neither shifts the
    // centred cards nor scrolls with them.
    EXPECT_TRUE(strip->_rewardLayoutElement->ignoreLayout);
    EXPECT_EQ(strip->RewardObjectTransform()->parent(), strip->_staticRewaredParent.get());
    EXPECT_NE(strip->RewardObjectTransform()->parent(), strip->_questsItemsParrent.get());
    // Side quests have no upgrade level, unlike the location card above, which reports First.
    EXPECT_EQ(strip->FindCard("e1")->UpgradeItem(), game::EUpgradeItem::None);
    EXPECT_EQ(strip->FindCard("e3")->NameTerm(), "sidequest_e3");

    // Centred: the row's free space is split evenly on both sides of the three cards.
    auto* row = strip->_questsItemsParrent.get();
    const float rowWidth = row->rect().width;
    // Starting values far outside any layout, so the first card replaces both.
    float left = 1e9f, right = -1e9f;
    for (const char* id : {"e1", "e2", "e3"}) {
        auto* rect = engine::RectTransform::Of(strip->FindCard(id)->gameObject());
        // The position is that of the pivot, and rect().x is the left edge measured from the
        // pivot. Their sum is the card's left edge in the row's own space, the same space as
        // rowLeft.
        const float x = rect->localPosition().x + rect->rect().x;
        left = std::min(left, x);
        right = std::max(right, x + rect->rect().width);
    }
    const float rowLeft = row->rect().x;
    // (the empty reward-tutorial place after the cards takes one spacing)
    EXPECT_NEAR(left - rowLeft, rowLeft + rowWidth - right, strip->_horizontalLayoutGroup->spacing + 1);
    // Clear of the reward slot at the left edge.
    auto* slot = strip->RewardObjectTransform();
    EXPECT_GE(left - rowLeft, slot->rect().width);
}

TEST_F(UIQuestPanelTest, DefaultModeScrollsTheRewardSlotWithTheCards) {
    StartMode(EGameMode::Default);
    OpenStrip();
    EXPECT_EQ(strip->_horizontalLayoutGroup->childAlignment, engine::TextAnchor::UpperLeft);
    EXPECT_FALSE(strip->_rewardLayoutElement->ignoreLayout);
    // The counterpart of the event mode: here the slot is the row's first child and takes part in
    // its layout.
    EXPECT_EQ(strip->RewardObjectTransform()->parent(), strip->_questsItemsParrent.get());
    EXPECT_EQ(strip->RewardObjectTransform()->GetSiblingIndex(), 0);
}

TEST_F(UIQuestPanelTest, TappingAReadyLocationCardAsksForTheLocationInstead) {
    StartMode(EGameMode::Default);
    PlacePopups();
    OpenStrip();
    Put("wood01", 0, 0);
    auto* ready = strip->FindCard(LocationQuestId(1, 0, 0));
    // The card must already count as ready, or the tap would take the popup route tested further
    // down.
    ASSERT_TRUE(ready->PreviousState());
    // Cleared first, so that finding it set after the tap shows that the tap ended the session.
    Field().SetWasLevelFinishedSent(false);  // a field session is running
    ready->_questButton->onClick();
    EXPECT_EQ(screens->LastQuestSlot(), 0);
    EXPECT_TRUE(Field().WasLevelFinishedSent);  // the field session ends first
    EXPECT_EQ(Loaded<game::UIQuestScreen>(), nullptr);  // the popup was never asked for

    // Slot 1 needs wood02 and the field holds just wood01, so this tap opens the popup with its
    // complete button disabled.
    auto* notReady = strip->FindCard(LocationQuestId(1, 1, 0));
    notReady->_questButton->onClick();
    auto* popup = Loaded<game::UIQuestScreen>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Quest(), notReady->BaseQuestItemModel());
    EXPECT_FALSE(popup->CanComplete());
    EXPECT_FALSE(popup->_completeButton->interactable());
    EXPECT_TRUE(popup->_inActiveButtonObject->activeSelf());
    EXPECT_FALSE(popup->_activeButtonObject->activeSelf());
    // A location quest is completed in the location view, never from a card's popup.
    Put("wood02", 1, 0);
    rt->RunFor(1);
    // Forced on so that the disabled button cannot be what stops the completion. With wood02 now
    // on the field, the refusal has to come from the click handler.
    popup->_completeButton->set_interactable(true);
    popup->OnCompleteButtonClicked();
    EXPECT_FALSE(Quests().IsQuestCompleted(LocationQuestId(1, 1, 0)));
}

TEST_F(UIQuestPanelTest, CompletionsReplaceOrDropTheirCards) {
    StartMode(EGameMode::Default);
    OpenStrip();
    Put("wood01", 0, 0);
    ASSERT_TRUE(game::GameDataController::Instance()->TryCompleteLocationQuest(Quest(LocationQuestId(1, 0, 0)), false));
    // The slot's next quest takes the card's place; the side quest it opened gets its card.
    EXPECT_EQ(strip->FindCard(LocationQuestId(1, 0, 0)), nullptr);
    auto* next = strip->FindCard(LocationQuestId(1, 0, 1));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->State(), game::EUpgradeState::First);
    ASSERT_NE(strip->FindCard("sideA"), nullptr);
    rt->Frames(1);  // the replaced card is gone
    // The place for the reward tutorial stays last in the row even after new cards were added. The
    // frame above comes first because a card being removed could still count as a child.
    EXPECT_EQ(strip->_rewardTutorObjectTransform->GetSiblingIndex(),
              strip->_questsItemsParrent->childCount() - 1);

    Put("booster01", 1, 0);
    ASSERT_TRUE(game::GameDataController::Instance()->TryCompleteSideQuest(Quest("sideA")));
    EXPECT_EQ(strip->FindCard("sideA"), nullptr);
    // Slot 0 kept one card through the replacement and sideA has come and gone, so the count is
    // back to the four location quests offered at the start.
    EXPECT_EQ(strip->ActiveQuests().size(), 4u);
}

}  // namespace
