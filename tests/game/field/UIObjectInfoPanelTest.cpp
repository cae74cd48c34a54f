// The info panel: what it offers for each kind of object, and what its buttons do through the rules.
#include <gtest/gtest.h>

#include "engine/prefs/IPrefsStore.h"

#include "game/config/RemoteConfigController.h"
#include "game/core/ApplicationController.h"
#include "game/core/PrefsManager.h"
#include "game/rewards/TutorialController.h"
#include "game/screens/LocalizationParamsManager.h"
#include "game/screens/UIObjectsChainScreen.h"
#include "game/shop/AdsController.h"
#include "tests/game/shop/AdsFixture.h"
#include "tests/game/field/UIObjectInfoPanelFixture.h"

namespace field_test {
namespace {

using game::ERemoteConfigKey;
using game::ETutorialStep;

// A generator that has given everything and waits `minutesLeft` for its reload.
void Reloading(game::FieldObjectCell& gen, float minutesLeft) {
    // Writes the fields directly. A panel that already shows the generator picks the change up on
    // a later frame or at the next SetupWithObject.
    gen.CurrentCap = 0;
    gen.ReloadingLeftTime = minutesLeft;
}

// A generator can be sold only while another one of its chain is on the field, so the lone tool01
// gets the info button but no price.
TEST_F(InfoPanelTest, TheLastGeneratorOfAChainIsNeverSoldTwoOfThemAre) {
    auto first = Put("tool01", 0, 0);
    panel->SetupWithObject(first.get());
    EXPECT_FALSE(Shown(panel->_coinButton));
    EXPECT_TRUE(Shown(panel->_infoButton));
    EXPECT_EQ(TextOf(panel->_objectNameText), "tool01_name (Level 1)");

    auto second = Put("tool01", 1, 0);
    // Both are checked because the rule holds for either of the two, not just for the one placed
    // last.
    for (auto* gen : {first.get(), second.get()}) {
        panel->SetupWithObject(gen);
        EXPECT_TRUE(Shown(panel->_coinButton));
    }
    // A generator that holds nothing cannot be sold, even with a twin.
    Reloading(*second, 30);
    // The panel works out its buttons anew on each call, so the object is passed in again after
    // its capacity changed.
    panel->SetupWithObject(second.get());
    EXPECT_FALSE(Shown(panel->_coinButton));
    // The twin no longer counts: only generators holding capacity do.
    panel->SetupWithObject(first.get());
    EXPECT_TRUE(Shown(panel->_coinButton));
}

// The undo belongs to the last sale. The 10 coins the sale itself pays do not end it, but the next
// change of the balance does.
TEST_F(InfoPanelTest, ASaleOffersItsUndoUntilTheCoinsChange) {
    auto stone = Put("stone02", 3, 3);
    panel->SetupWithObject(stone.get());
    ASSERT_TRUE(Shown(panel->_coinButton));
    EXPECT_EQ(TextOf(panel->_coinsValue), "10");
    // Read before the press, so the check does not depend on how many coins the fixture handed
    // out.
    const int coins = Wallet().CoinsCount();
    panel->_coinButton->Press();
    EXPECT_EQ(Wallet().CoinsCount(), coins + 10);
    EXPECT_FALSE(Store().GetObject(3, 3));
    EXPECT_TRUE(panel->RevertSellState());
    // The undo button takes the place of the sell button, and the name line turns into its
    // caption.
    EXPECT_TRUE(Shown(panel->_revertSellButton));
    EXPECT_FALSE(Shown(panel->_coinButton));
    EXPECT_EQ(TextOf(panel->_objectNameText), "Undo sale");

    // A single coin is enough: the panel reacts to the change itself, not to its size.
    Wallet().ChangeCoinsCount(1, false, false, game::ERewardsReason::NONE, "");
    EXPECT_FALSE(panel->RevertSellState());
    EXPECT_FALSE(Shown(panel->_revertSellButton));
    // An empty text, not the marker for an unset one: the panel has cleared its name line.
    EXPECT_EQ(TextOf(panel->_objectNameText), "");
}

TEST_F(InfoPanelTest, UndoPutsTheSoldObjectBackAndTakesTheCoins) {
    auto stone = Put("stone03", 2, 5);
    panel->SetupWithObject(stone.get());
    const int coins = Wallet().CoinsCount();
    panel->_coinButton->Press();
    ASSERT_TRUE(Shown(panel->_revertSellButton));
    panel->_revertSellButton->Press();
    // Compares pointers: the very object that was sold returns to its old cell, not a fresh copy
    // with the same id.
    EXPECT_EQ(Store().GetObject(2, 5), stone);
    EXPECT_EQ(Wallet().CoinsCount(), coins);
    EXPECT_FALSE(Shown(panel->_revertSellButton));
    // The field view selects it again, which fills the panel.
    EXPECT_EQ(panel->ShownObject(), stone.get());
    EXPECT_TRUE(Shown(panel->_coinButton));
    ASSERT_NE(view->SelectedObject(), nullptr);
    EXPECT_EQ(view->SelectedObject()->GetFieldObjectCell(), stone.get());
}

// A closed chest has an opening time in place of a price. Pressing the button reports the chest
// through OnOpenChest and starts its timer at the full 60 minutes.
TEST_F(InfoPanelTest, AClosedChestOpensForItsTimeAndThenRunsItsTimer) {
    auto chest = Put("chest01", 4, 4);
    game::FieldObjectCell* opened = nullptr;
    panel->OnOpenChest.Add(this, [&](game::FieldObjectCell* c) { opened = c; });
    panel->SetupWithObject(chest.get());
    ASSERT_TRUE(Shown(panel->_openButton));
    EXPECT_EQ(TextOf(panel->_openText), "60m");
    EXPECT_FALSE(Shown(panel->_coinButton));

    panel->OpenButton()->Press();
    EXPECT_EQ(opened, chest.get());
    EXPECT_FALSE(Shown(panel->_openButton));
    EXPECT_FLOAT_EQ(chest->ReloadingLeftTime, 60.f);
    // The step is in minutes, like the time left, so 60 - 10 leaves 50.
    Rules().OnUpdate(10);
    EXPECT_FLOAT_EQ(chest->ReloadingLeftTime, 50.f);
}

// The bubble costs 3 gems. With a limit of 2 the video is out and the gem button moves to its
// bubble position; with a limit of 5 both buttons show, the gem button stays at its default
// position and carries the pop caption.
TEST_F(InfoPanelTest, ABubblePricedOverTheAdsLimitOffersGemsAloneAtTheBubblePosition) {
    struct Case { const char* limit; bool ads; bool popCaption; };
    for (auto c : {Case{"2", false, false}, Case{"5", true, true}}) {
        // Has to be set before SetupWithObject, which decides there whether the video is offered.
        SetRemote(ERemoteConfigKey::max_gems_canbe_replaced_by_ads, c.limit);
        auto bubble = Put("stone01", 6, 8);
        bubble->SetBubbleState(1.f, game::EInventoryItem::NONE);
        panel->SetupWithObject(bubble.get());
        // Adds the limit to the message of a failed check, as both rounds run through the same
        // lines.
        SCOPED_TRACE(c.limit);
        EXPECT_TRUE(Shown(panel->_gemButtonGO));
        EXPECT_EQ(TextOf(panel->_gemValue), "3");
        EXPECT_EQ(Shown(panel->_adsButton), c.ads);
        EXPECT_EQ(Shown(panel->_gemOpenTextGO), c.popCaption);
        EXPECT_FALSE(Shown(panel->_gemAccelerateTextGO));
        EXPECT_TRUE(Shown(panel->_timerGO));
        const engine::Vector2 expected = c.ads ? panel->_gemDefaultPos : panel->_gemDefaultBubbleItemPos;
        EXPECT_EQ(panel->_gemButtonTransform->anchoredPosition().x, expected.x);
        EXPECT_EQ(panel->_gemButtonTransform->anchoredPosition().y, expected.y);
        // Frees the cell, since the next round puts its own bubble at the same place.
        Rules().RemoveObject(bubble.get());
    }
}

// Seconds are cut, not rounded: 42.7 reads 00:42 and 59.99 stays at 00:59 instead of turning into
// a minute. A single digit is not padded, so 5 reads 00:5.
TEST_F(InfoPanelTest, TheBubbleTimeShowsWholeSecondsWithoutALeadingZero) {
    struct Case { float seconds; const char* text; };
    for (auto c : {Case{42.7f, "00:42"}, Case{5.f, "00:5"}, Case{59.99f, "00:59"}}) {
        auto bubble = Put("stone01", 0, 8);
        // The bubble takes its time in minutes, hence the division by 60.
        bubble->SetBubbleState(c.seconds / 60.f, game::EInventoryItem::NONE);
        panel->SetupWithObject(bubble.get());
        EXPECT_EQ(TextOf(panel->_timeText), c.text) << c.seconds;
        Rules().RemoveObject(bubble.get());
    }
    // The text follows the bubble's time every frame.
    auto bubble = Put("stone01", 0, 8);
    bubble->SetBubbleState(0.5f, game::EInventoryItem::NONE);
    panel->SetupWithObject(bubble.get());
    EXPECT_EQ(TextOf(panel->_timeText), "00:30");
    Rules().RemoveBubble(bubble.get());
    // Gives the shown object a new time without calling SetupWithObject, so the 00:12 below can
    // only come from the panel's own frame update.
    bubble->SetBubbleState(12.f / 60.f, game::EInventoryItem::NONE);
    bubble->PauseBubble = true;  // the field's own tick stays out of the way
    rt->Frames(1);
    EXPECT_EQ(TextOf(panel->_timeText), "00:12");
}

// Which event is sent depends on what the panel saw before. A generator that is already empty when
// it is first shown gives one viewing event; one that was shown with capacity and then runs empty
// gives one discharge event. Showing the same state again sends nothing.
TEST_F(InfoPanelTest, ViewingIsSentOnceForAReloadingGeneratorAndDischargeWhenItEmptiesInView) {
    auto gen = Put("tool01", 1, 1);
    auto twin = Put("tool01", 2, 1);
    Reloading(*gen, 30);
    // Drops whatever was recorded while the objects were placed, so the lists below hold only what
    // the panel sends.
    journal->calls.clear();
    panel->SetupWithObject(gen.get());
    panel->SetupWithObject(gen.get());
    EXPECT_EQ(Actions("lootbox_action"), std::vector<std::string>{"viewing:tool01"});

    journal->calls.clear();
    panel->SetupWithObject(twin.get());  // holds capacity: nothing to say
    EXPECT_TRUE(Actions("lootbox_action").empty());
    // The twin is still the object on show, so this counts as emptying in view and not as a new
    // viewing.
    Reloading(*twin, 60);
    panel->SetupWithObject(twin.get());
    panel->SetupWithObject(twin.get());
    EXPECT_EQ(Actions("lootbox_action"), std::vector<std::string>{"discharge:tool01"});
}

// The price is proportional to the time left: 60 minutes cost 10 gems and 30 minutes cost 5. With
// the limit at 6 the video is missing at first and appears once the price has dropped to 5.
TEST_F(InfoPanelTest, TheSpeedUpPriceFollowsTheReloadWhileThePanelIsOpen) {
    SetRemote(ERemoteConfigKey::dynamic_speedup_price, "true");
    SetRemote(ERemoteConfigKey::max_gems_canbe_replaced_by_ads, "6");
    // Takes the one-gem price of the first speed-up out of the way.
    game::PrefsManager::SetBool(game::EPrefsKey::first_speed_up_sale_done, true);
    auto gen = Put("tool01", 5, 5);
    Reloading(*gen, 60);
    panel->SetupWithObject(gen.get());
    EXPECT_EQ(TextOf(panel->_gemValue), "10");
    EXPECT_TRUE(Shown(panel->_gemAccelerateTextGO));
    EXPECT_FALSE(Shown(panel->_adsButton));  // 10 gems is above the ads limit

    gen->ReloadingLeftTime = 30;
    // One frame is all the panel gets; the object is not passed in again.
    rt->Frames(1);
    EXPECT_EQ(TextOf(panel->_gemValue), "5");
    EXPECT_TRUE(Shown(panel->_adsButton));
    EXPECT_TRUE(Shown(panel->_adsSpeedUpTextObject));
}

TEST_F(InfoPanelTest, AGemSpeedUpRefillsTheGeneratorAndSettlesTheSpeedUpStep) {
    game::TutorialData::FinishTutorialStep(ETutorialStep::FeededGenFeed);
    // Back in the tutorial: the speed-up step is current.
    rt->runtime().Prefs().DeleteKey("_ETutorialStepS11_backpack");
    ASSERT_TRUE(game::TutorialController::Active());
    game::TutorialController::Instance()->SetTutorStep(ETutorialStep::S10_speed_up);
    auto gen = Put("tool01", 3, 0);
    Reloading(*gen, 40);
    int empty = 0;
    // Counts how often the panel reports an empty generator; showing one raises the event once.
    panel->OnGeneratorEmpty.Add(this, [&](game::FieldObjectCell*) { ++empty; });
    panel->SetupWithObject(gen.get());
    EXPECT_EQ(empty, 1);
    const int gems = Wallet().GemsCount();
    panel->GemButton()->Press();
    EXPECT_EQ(gen->CurrentCap, 2);
    EXPECT_EQ(Wallet().GemsCount(), gems - 1);  // the first speed-up costs one gem
    EXPECT_FALSE(Shown(panel->_gemButtonGO));
    // The press settles two things: the generator is full again, and the tutorial step is saved as
    // done and leaves no current step behind.
    EXPECT_TRUE(game::TutorialData::IsDoneTutorialStep(ETutorialStep::S10_speed_up));
    EXPECT_EQ(game::TutorialController::Step(), ETutorialStep::None);
    bool tracked = false;
    // Other calls are in the journal too, and some may have no parameters, so the name and the
    // pointer are checked before the step name is read.
    for (const auto& call : journal->calls)
        tracked |= call.name == "tutorial" && call.params && call.params->at("step_name") == "10_s10_speed_up";
    EXPECT_TRUE(tracked);
}

// The reward comes only after the video has been watched. Until then the generator stays empty,
// and a bubble is paused so that it cannot run out behind the video.
TEST_F(InfoPanelTest, AnAdvertisementSpeedsUpOrPopsOnlyWhenItPays) {
    ads_test::StartAds(*rt);
    auto& network = platform::LocalAdNetwork::Instance();
    SetRemote(ERemoteConfigKey::max_gems_canbe_replaced_by_ads, "20");
    auto gen = Put("tool01", 0, 2);
    Reloading(*gen, 30);
    panel->SetupWithObject(gen.get());
    ASSERT_TRUE(Shown(panel->_adsButton));
    panel->_adsButton->Press();
    ASSERT_TRUE(network.Current());
    rt->Frames(3);
    EXPECT_EQ(gen->CurrentCap, 0);  // the video plays
    network.Watch();
    // The result of the video reaches the panel over the following frames, not inside Watch.
    rt->Frames(3);
    EXPECT_EQ(gen->CurrentCap, 2);
    EXPECT_FALSE(Shown(panel->_adsButton));

    auto bubble = Put("stone01", 1, 2);
    bubble->SetBubbleState(1.f, game::EInventoryItem::NONE);
    panel->SetupWithObject(bubble.get());
    panel->_adsButton->Press();
    EXPECT_TRUE(bubble->PauseBubble);
    // No fill from now on: the next load fails.
    auto settings = network.Settings();
    // Changed while the bubble's video is already running: that one still pays, and only the load
    // after it finds nothing.
    settings.fillRewarded = false;
    network.ChangeSettings(settings);
    network.Watch();
    rt->Frames(3);
    EXPECT_FALSE(bubble->IsBubble());
    EXPECT_FALSE(bubble->PauseBubble);
    EXPECT_FALSE(Shown(panel->_timerGO));

    // No advertisement ready: nothing is paused or asked.
    auto other = Put("stone01", 2, 2);
    other->SetBubbleState(1.f, game::EInventoryItem::NONE);
    panel->SetupWithObject(other.get());
    // Calls the handler directly, so it is the handler itself that has to notice that no video is
    // ready.
    panel->AdsButtonClicked();
    EXPECT_FALSE(other->PauseBubble);
    EXPECT_FALSE(network.Current());
    // The bubble has a whole minute, so it would be gone after this short run only if the click
    // had popped it.
    rt->RunFor(1.2);
    EXPECT_TRUE(other->IsBubble());
}

TEST_F(InfoPanelTest, ALockedObjectIsUnlockedForItsGemPrice) {
    auto stone = Put("stone04", 4, 0);
    // An inactive object is a locked one: the panel offers to unlock it for gems and does not
    // offer to sell it.
    stone->SetActive(false);
    panel->SetupWithObject(stone.get());
    ASSERT_TRUE(Shown(panel->_unlockButton));
    EXPECT_EQ(TextOf(panel->_unlockGemValue), "3");
    EXPECT_FALSE(Shown(panel->_coinButton));
    const int gems = Wallet().GemsCount();
    panel->_unlockButton->Press();
    EXPECT_TRUE(stone->Active);
    EXPECT_EQ(Wallet().GemsCount(), gems - 3);
    // The panel has refreshed itself after the unlock and now treats the object as an ordinary one
    // that can be sold.
    EXPECT_FALSE(Shown(panel->_unlockButton));
    EXPECT_TRUE(Shown(panel->_coinButton));
}

TEST_F(InfoPanelTest, BoostersShowTheirRunTimeAndFeedablesTheirNeeds) {
    auto booster = Put("booster01", 0, 4);
    panel->SetupWithObject(booster.get());
    EXPECT_TRUE(Shown(panel->_boosterAcceleratorPanel));
    EXPECT_FALSE(Shown(panel->_coinButton));  // an idle booster is not for sale
    // The hours and minutes are handed over as separate text parameters, and the caption is put
    // together from them: 0 and 30 give "Works for 0h 30m".
    EXPECT_EQ(panel->_boosterAcceleratorTimerParams->GetParameterValue("h"), "0");
    EXPECT_EQ(panel->_boosterAcceleratorTimerParams->GetParameterValue("m"), "30");
    EXPECT_EQ(TextOf(panel->_boosterAcceleratorTimerParams->target), "Works for 0h 30m");

    // The first feedable of a game takes its richest group: three objects.
    auto feeder = Put("feeder01", 1, 4);
    panel->SetupWithObject(feeder.get());
    EXPECT_FALSE(Shown(panel->_boosterAcceleratorPanel));
    ASSERT_TRUE(Shown(panel->_feededGenPanel));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(panel->_feededGenObjectPanels[i])) << i;
    EXPECT_EQ(TextOf(panel->_feededGenObjectCount[1]), "0/2");
    // The feed counts follow the order of the object panels, so entry 1 shows up in the second
    // one. The count is written directly, which is why the panel is set up again.
    feeder->FeedStates()[1] = 1;
    panel->SetupWithObject(feeder.get());
    EXPECT_EQ(TextOf(panel->_feededGenObjectCount[1]), "1/2");

    // This one needs a single object, so the panels left over from the three before it have to be
    // hidden again.
    auto single = Put("feeder02", 2, 4);
    panel->SetupWithObject(single.get());
    EXPECT_TRUE(Shown(panel->_feededGenObjectPanels[0]));
    EXPECT_FALSE(Shown(panel->_feededGenObjectPanels[1]));
    EXPECT_EQ(TextOf(panel->_feededGenObjectCount[0]), "0/1");
}

TEST_F(InfoPanelTest, ThePanelFollowsItsObjectUntilItLeaves) {
    int chains = 0;
    std::string chainId;
    // Stands in for the chain screen: it records how often the screen was asked for and for which
    // id.
    game::UIObjectsChainScreen::OnShowRequested().Add(this, [&](const std::string& id) {
        ++chains;
        chainId = id;
    });
    app->IsDevUser = true;
    auto stone = Put("stone01", 5, 0);
    panel->SetupWithObject(stone.get());
    panel->_infoButton->Press();
    EXPECT_EQ(chains, 1);
    EXPECT_EQ(chainId, "stone01");

    stone->SetActive(false);  // raises the view refresh
    EXPECT_TRUE(Shown(panel->_unlockButton));
    // Removing the object through the rules is enough to empty the panel; nobody tells the panel
    // directly.
    Rules().RemoveObject(stone.get());
    EXPECT_EQ(panel->ShownObject(), nullptr);
    EXPECT_FALSE(Shown(panel->_infoButton));
    EXPECT_TRUE(Logged("Reset object info"));
    // With nothing shown the buttons do nothing.
    panel->GemsButtonClicked();
    panel->CoinsButtonClicked();
    panel->OpenObject();
    panel->InfoButtonClicked();
    EXPECT_EQ(chains, 1);
}

}  // namespace
}  // namespace field_test
