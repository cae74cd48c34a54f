/*
 * Follows rewards through the strip beside the field: from the queue onto the button, and by a tap
 * from the button to a cell. Rewards reach the strip in two ways, by being queued and by being
 * announced with SentRewardsToQueue, and the order of the two decides what the button shows while
 * pictures are flying. An announced object flies to the button and makes the next queue change
 * wait, while currency goes to a top bar instead. The fixture records those currency flights, and
 * the tests step time around the flight time from the config.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/config/TweenVariablesConfig.h"
#include "game/core/AppEventsController.h"
#include "game/core/GameStateController.h"
#include "game/rewards/ERewardsReason.h"
#include "game/screens/SpriteDataConfigs.h"
#include "game/screens/UILocationManager.h"
#include "game/screens/UILocationTopBar.h"
#include "game/screens/UITopBarManager.h"
#include "game/screens/UITutorFinger.h"
#include "tests/game/field/StripFixture.h"

namespace {

using game::EInventoryItem;
using game::ETutorialStep;
using game::TutorialData;

// One recorded currency flight. The listeners fill it by position, so the fields keep the order of
// the event's arguments.
struct Fly {
    EInventoryItem item;
    int count;
    engine::Vector3 position;
    bool worldPos;
};

class RewardQueueStripTest : public strips_test::StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        // The top bar manager is placed and given a frame before its Instance is used for the
        // listener below.
        game::UITopBarManager::PlaceInScene(rt->runtime().Scenes().DontDestroyScene());
        rt->Frames(1);
        game::UITopBarManager::Instance()->OnFlyInventoryItem.Add(
            this, [this](EInventoryItem i, int c, engine::Vector3 p, bool w) { topBar.push_back({i, c, p, w}); });
        // Both bars are listened to, so a test can check that a flight went to one of them and
        // also that it did not go to the other.
        game::UILocationManager::Build(*rt->runtime().Scenes().GetActiveScene())->LocationTopBarUI()->OnFlyInventoryItem.Add(
            this, [this](EInventoryItem i, int c, engine::Vector3 p, bool w) { locationBar.push_back({i, c, p, w}); });
    }
    // Only queues the reward and announces nothing, so on its own it starts no flight to the
    // button.
    void Enqueue(const std::string& id) { Queue().AddRewardObject(id, false, game::ERewardsReason::DEFAULT); }
    // True means that the tap hit the button, not that a reward was placed: it also holds with a
    // full field or during a flight.
    bool TapButton() { return ui->Tap("Canvas/RewardQueue/RewardItem"); }
    std::string Sprite(const std::string& id) {
        return game::SpriteDataConfigs::Instance()->GetObjectSprite(RowOf(id)->IconPath());
    }
    // Taken from the config, so the waits in the tests move along when the flight is tuned.
    static float Wait() { return game::TweenVariablesConfig::Instance()->RewardMaxFlyInQueueTimeAndDelay(); }
    // One flag for each flight picture, in the order of the pictures.
    std::vector<bool> PicturesShown() const {
        std::vector<bool> out;
        for (const auto& p : queue->_flyRewardsToQueue) out.push_back(p->gameObject()->activeSelf());
        return out;
    }

    std::vector<Fly> topBar;
    std::vector<Fly> locationBar;
};

TEST_F(RewardQueueStripTest, FollowsTheQueueFromTheStart) {
    // Queued before the strip opens, so the button has to take its first picture from the queue
    // and not from a change event.
    Enqueue("wood02");
    Open();
    EXPECT_TRUE(queue->ButtonShown());
    EXPECT_EQ(queue->_rewardItemImage->sprite, Sprite("wood02"));
    EXPECT_FALSE(queue->_flyRewardItemImage->gameObject()->activeSelf());
    EXPECT_FALSE(queue->_uiTutorFinger->gameObject()->activeSelf());

    // The list is emptied directly, which raises nothing, so the change is announced by hand.
    // Adding a reward needs no such call.
    Queue().ObjectRewardsQueue().clear();
    Queue().OnRewardQueueChanged();
    EXPECT_FALSE(queue->ButtonShown());
    Enqueue("stone03");
    EXPECT_TRUE(queue->ButtonShown());
    EXPECT_EQ(queue->_rewardItemImage->sprite, Sprite("stone03"));
}

// A quest queues its rewards first and announces them afterwards.
TEST_F(RewardQueueStripTest, QuestChestFliesInCoinsFlyToTheTopBarAndTheNextChangeWaits) {
    Open();
    Enqueue("chest01");
    ASSERT_TRUE(queue->ButtonShown());
    EXPECT_EQ(queue->_rewardItemImage->sprite, Sprite("chest01"));

    const engine::Vector3 chestFrom{10, 20, 0}, coinFrom{30, 40, 0};
    // Positions belong to rewards by index: the chest starts from the first and the coins from the
    // second.
    queue->SentRewardsToQueue({"chest01", "coins01"}, {chestFrom, coinFrom});
    EXPECT_TRUE(queue->ShouldDelay());
    ASSERT_EQ(topBar.size(), 1u);
    EXPECT_EQ(topBar[0].item, EInventoryItem::COINS);
    // The number of coins comes from the chain level of the row.
    EXPECT_EQ(topBar[0].count, RowOf("coins01")->ChainLevel);
    EXPECT_EQ(topBar[0].position, coinFrom);
    EXPECT_TRUE(topBar[0].worldPos);
    EXPECT_TRUE(locationBar.empty());
    auto* chestPicture = queue->_flyRewardsToQueue[0].get();
    EXPECT_TRUE(chestPicture->gameObject()->activeSelf());
    EXPECT_EQ(chestPicture->sprite, Sprite("chest01"));
    EXPECT_EQ(chestPicture->transform()->position(), chestFrom);
    // Pictures go by the index of the reward. The coins are second in the list, so the second
    // picture stays unused.
    EXPECT_FALSE(queue->_flyRewardsToQueue[1]->gameObject()->activeSelf());

    rt->RunFor(Wait() + 0.1);
    EXPECT_EQ(PicturesShown(), std::vector<bool>(queue->_flyRewardsToQueue.size(), false));

    // The tap that places the chest empties the queue; the button waits before it hides.
    ASSERT_TRUE(TapButton());
    EXPECT_EQ(CountOnField("chest01"), 1);
    EXPECT_TRUE(Queue().ObjectRewardsQueue().empty());
    // The change caused by the tap has used up the delay, but the button is still waiting to hide.
    EXPECT_FALSE(queue->ShouldDelay());
    EXPECT_TRUE(queue->ButtonShown());
    rt->RunFor(Wait() - 0.1);
    // A tap during the fly-out would be ignored anyway, so the flight has to be over for the next
    // tap to test the empty queue.
    ASSERT_FALSE(queue->FlyOutRunning());
    EXPECT_TRUE(queue->ButtonShown());
    // Still shown over an empty queue: a tap does nothing.
    ASSERT_TRUE(TapButton());
    EXPECT_EQ(CountOnField("chest01"), 1);
    EXPECT_FALSE(queue->FlyOutRunning());
    EXPECT_FALSE(queue->_flyRewardItemImage->gameObject()->activeSelf());
    // Together with the wait above this makes Wait() + 0.1, just past the moment the button hides.
    rt->RunFor(0.2);
    EXPECT_FALSE(queue->ButtonShown());
}

// A new level announces its rewards before it queues them.
TEST_F(RewardQueueStripTest, LevelRewardsShowOnTheButtonWhenTheyLand) {
    Open();
    // Announced first, so the change raised by Enqueue is held back until the picture has landed.
    // The checks sit 0.1 before and 0.1 after that moment.
    queue->SentRewardsToQueue({"wood02"}, {{0, 0, 0}});
    Enqueue("wood02");
    EXPECT_FALSE(queue->ButtonShown());
    rt->RunFor(Wait() - 0.1);
    EXPECT_FALSE(queue->ButtonShown());
    rt->RunFor(0.2);
    EXPECT_TRUE(queue->ButtonShown());
    EXPECT_EQ(queue->_rewardItemImage->sprite, Sprite("wood02"));
}

TEST_F(RewardQueueStripTest, TapFliesThePictureToThePlacedObjectAndShowsItsView) {
    Enqueue("stone02");
    Open();
    ASSERT_TRUE(TapButton());
    ASSERT_EQ(CountOnField("stone02"), 1);
    std::shared_ptr<game::FieldObjectCell> placed;
    // The tap does not say where the object went, so it is looked up by id. Cells can be empty,
    // hence the null check.
    for (const auto& c : Store().ObjectCells())
        if (c && c->Id == "stone02") placed = c;
    game::UIObjectCell* view = field->FindCell(placed->Collumn(), placed->Row());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(queue->ClickedObject(), "stone02");
    EXPECT_TRUE(queue->FlyOutRunning());
    // The object is on the field already, but its view stays hidden until the picture arrives, so
    // it is not seen twice.
    EXPECT_FALSE(view->ViewShown());
    auto* picture = queue->_flyRewardItemImage.get();
    EXPECT_TRUE(picture->gameObject()->activeSelf());
    EXPECT_EQ(picture->sprite, Sprite("stone02"));
    // The last object taken out hides the button at once when nothing was announced.
    EXPECT_FALSE(queue->ButtonShown());

    ASSERT_TRUE(rt->RunUntil([&] { return !queue->FlyOutRunning(); }, 120));
    EXPECT_FALSE(picture->gameObject()->activeSelf());
    EXPECT_TRUE(view->ViewShown());
    // The picture keeps its last position after it is hidden, so the end of the flight can still
    // be compared with the cell.
    const engine::Vector3 end = picture->transform()->position(), anchor = view->GetCellPosition();
    EXPECT_NEAR(end.x, anchor.x, 0.01f);
    EXPECT_NEAR(end.y, anchor.y, 0.01f);
}

TEST_F(RewardQueueStripTest, SecondTapDuringTheFlyOutIsIgnored) {
    Enqueue("wood01");
    Enqueue("wood02");
    Open();
    ASSERT_TRUE(TapButton());
    ASSERT_TRUE(queue->FlyOutRunning());
    // This tap hits the button as well, but the strip drops it while wood01 is flying, and wood02
    // stays in the queue.
    ASSERT_TRUE(TapButton());
    EXPECT_EQ(CountOnField("wood01"), 1);
    EXPECT_EQ(CountOnField("wood02"), 0);
    ASSERT_EQ(Queue().ObjectRewardsQueue().size(), 1u);
    EXPECT_TRUE(rt->logs().Contains("OnRewardItemClicked -> ignored"));

    ASSERT_TRUE(rt->RunUntil([&] { return !queue->FlyOutRunning(); }, 120));
    ASSERT_TRUE(TapButton());
    EXPECT_EQ(CountOnField("wood02"), 1);
}

TEST_F(RewardQueueStripTest, TapWithAFullFieldChangesNothing) {
    Enqueue("wood02");
    FillField("stone01");
    Open();
    ASSERT_TRUE(TapButton());
    // With no free cell the reward must not be lost: it stays at the front of the queue and on the
    // button.
    ASSERT_EQ(Queue().ObjectRewardsQueue().size(), 1u);
    EXPECT_EQ(Queue().ObjectRewardsQueue().front(), "wood02");
    EXPECT_TRUE(queue->ButtonShown());
    EXPECT_EQ(queue->_rewardItemImage->sprite, Sprite("wood02"));
    EXPECT_FALSE(queue->FlyOutRunning());
    EXPECT_FALSE(queue->_flyRewardItemImage->gameObject()->activeSelf());
}

TEST_F(RewardQueueStripTest, UnknownIdsAreSkippedAndExtraRewardsFlyUnseen) {
    Open();
    const size_t pictures = queue->_flyRewardsToQueue.size();
    std::vector<std::string> rewards{"no_such_object"};
    std::vector<engine::Vector3> from{{0, 0, 0}};
    // The unknown id is already in front, so reward i lands at index i + 1 and the gems of i = 2
    // at index 3. That makes pictures + 3 rewards, three more than there are pictures. The strip
    // needs at least four pictures for the expectations below.
    for (size_t i = 0; i < pictures + 2; ++i) {
        rewards.push_back(i == 2 ? "gem01" : "wood01");
        from.push_back({float(i), 0, 0});
    }
    queue->SentRewardsToQueue(rewards, from);

    std::vector<bool> expected(pictures, true);
    expected[0] = false;  // the unknown id
    expected[3] = false;  // the gems went to the top bar
    EXPECT_EQ(PicturesShown(), expected);
    ASSERT_EQ(topBar.size(), 1u);
    EXPECT_EQ(topBar[0].item, EInventoryItem::GEM);
    EXPECT_TRUE(rt->logs().Contains("SentRewardsToQueue -> '" + std::to_string(rewards.size()) + "' rewards for '" +
                                    std::to_string(pictures) + "' pictures"));
    EXPECT_TRUE(queue->ShouldDelay());

    // Fewer positions than rewards: those without one fly unseen.
    queue->ResetFlyingRewards();
    queue->SentRewardsToQueue({"wood01", "wood02"}, {{0, 0, 0}});
    EXPECT_TRUE(queue->_flyRewardsToQueue[0]->gameObject()->activeSelf());
    EXPECT_FALSE(queue->_flyRewardsToQueue[1]->gameObject()->activeSelf());
    EXPECT_TRUE(rt->logs().Contains("SentRewardsToQueue -> '1' positions for '2' rewards"));
}

// Currency and unknown ids put no picture in flight, so there is nothing for the button to wait
// for.
TEST_F(RewardQueueStripTest, OneRewardDelaysOnlyWhenItFliesIntoTheButton) {
    Open();
    queue->SentRewardToQueue("exp01", {5, 5, 0});
    EXPECT_FALSE(queue->ShouldDelay());
    ASSERT_EQ(topBar.size(), 1u);
    EXPECT_EQ(topBar[0].item, EInventoryItem::EXP);
    queue->SentRewardToQueue("no_such_object", {5, 5, 0});
    EXPECT_FALSE(queue->ShouldDelay());
    queue->SentRewardToQueue("wood01", {5, 5, 0});
    EXPECT_TRUE(queue->ShouldDelay());
    // The two calls before it have used up no picture, so this one gets the first.
    EXPECT_TRUE(queue->_flyRewardsToQueue[0]->gameObject()->activeSelf());
}

TEST_F(RewardQueueStripTest, CurrencyFliesToTheLocationTopBarOutsideTheField) {
    Open();
    game::GameStateController::Instance()->Initialize();
    // Moves the game state from the field to the location, and from then on the strip picks the
    // other bar for currency.
    game::AppEventsController::LogAction(game::EAppEvent::LocationEnable);
    queue->SentRewardsToQueue({"coins01"}, {{1, 2, 0}});
    EXPECT_TRUE(topBar.empty());
    ASSERT_EQ(locationBar.size(), 1u);
    EXPECT_EQ(locationBar[0].item, EInventoryItem::COINS);
}

// The finger shows only after S6_q3_complete is done and while S7_get_chest is not. CheckTutorStep
// is called by hand after each change.
TEST_F(RewardQueueStripTest, TutorialFingerBetweenQuestThreeAndTheChest) {
    Open();
    auto* finger = queue->_uiTutorFinger.get();
    queue->CheckTutorStep();
    EXPECT_FALSE(finger->gameObject()->activeSelf());

    TutorialData::FinishTutorialStep(ETutorialStep::S6_q3_complete);
    queue->CheckTutorStep();
    EXPECT_TRUE(finger->gameObject()->activeSelf());
    EXPECT_TRUE(finger->IsActive());

    TutorialData::FinishTutorialStep(ETutorialStep::S7_get_chest);
    queue->CheckTutorStep();
    EXPECT_FALSE(finger->gameObject()->activeSelf());

    // Once the tutorial is over the finger is left alone.
    finger->Show(true, game::EFingerGesture::Click, 0, true);
    TutorialData::FinishTutorialStep(ETutorialStep::ShopTutorial);
    TutorialData::FinishTutorialStep(ETutorialStep::FeededGenFeed);
    queue->CheckTutorStep();
    EXPECT_TRUE(finger->gameObject()->activeSelf());
}

}  // namespace
