// The field screen shell: the session clock and its reports, the mode's buttons, the next-location
// panel, the feeding line of the first feedable selection, rewards flying to the top bar, saves.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AppEventsController.h"
#include "game/core/PrefsManager.h"
#include "game/field/UIBackPackButton.h"
#include "game/locations/LocationDataController.h"
#include "game/locations/LocationItem.h"
#include "game/locations/LocationUpgradesItems.h"
#include "game/locations/NarrativeController.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/GameEventsConfig.h"
#include "game/rewards/TutorialController.h"
#include "game/rewards/TutorialData.h"
#include "game/rewards/UIGameEventRewardButton.h"
#include "game/screens/UIAllQuestButton.h"
#include "game/screens/UIGameManager.h"
#include "game/screens/UITopBarManager.h"
#include "game/shop/UIAddEnergyScreen.h"
#include "game/shop/UIObjectsShopScreen.h"
#include "game/shop/UIShopGemsScreen.h"
#include "game/shop/UIShopScreen.h"
#include "tests/game/field/FieldViewFixture.h"

namespace {

using game::EAppEvent;
using game::EPrefsKey;

// Adds shortcuts for the field screen's manager, the recorded analytics and repeated visits. Tests
// usually prepare prefs, store and board first and then call Open, because much of what they check
// is decided while the screen opens.
class UIGameManagerTest : public field_test::FieldViewTest {
protected:
    // Dereferences the current screen, so it works only after Open. Reopen replaces the screen, so
    // a reference kept from before it must not be used afterwards.
    game::UIGameManager& Shell() { return *screen->Manager(); }
    // The session events the analytics back-end heard, with their time where they carry one.
    std::vector<std::string> Sessions() {
        std::vector<std::string> out;
        for (const auto& c : journal->calls) {
            if (c.name == "level_start") out.push_back("start");
            // The result and the time are joined into one string, for example "finish game_closed
            // 3", so a whole session history can be compared as a list.
            if (c.name == "level_finish" && c.params)
                out.push_back("finish " + c.params->at("result").get<std::string>() + " " +
                              c.params->at("time").dump());
        }
        return out;
    }
    // Closes this visit's screen and opens the next one over the same game state.
    void Reopen() {
        auto* scene = rt->runtime().Scenes().GetActiveScene();
        ASSERT_NE(scene, nullptr);
        // The journal is not cleared here; a test that wants only the new visit's events clears it
        // first.
        screen = game::FieldScreen::OpenNow(game::EGameMode::Default, *scene);
        ASSERT_NE(screen, nullptr);
        ui->Frames(3);
    }
};

TEST_F(UIGameManagerTest, TheSessionClockRunsOnlyWhileTheFieldIsPlayed) {
    Open();
    ASSERT_TRUE(Shell().Started());
    rt->RunFor(2.0, 0.1f);
    // The tolerance of 0.15 covers one frame of 0.1 seconds plus rounding.
    EXPECT_NEAR(Shell().CurrentLevelSessionTime(), 2.0f, 0.15f);
    // A popup stops it and sets it back to 0; it counts from 0 again once the popup closes.
    game::AppEventsController::LogAction(EAppEvent::Popup_Enable);
    rt->RunFor(0.5, 0.1f);
    EXPECT_EQ(Shell().CurrentLevelSessionTime(), 0.f);
    game::AppEventsController::LogAction(EAppEvent::Popup_Disable);
    rt->RunFor(1.0, 0.1f);
    EXPECT_NEAR(Shell().CurrentLevelSessionTime(), 1.0f, 0.15f);
}

TEST_F(UIGameManagerTest, APausedSessionIsReportedAsClosedByTheNextVisit) {
    Open();
    EXPECT_EQ(Sessions(), (std::vector<std::string>{"start"}));
    rt->RunFor(3.0, 0.1f);
    const float played = Shell().CurrentLevelSessionTime();
    // Pausing stores the played time in the prefs. That value is all the next visit needs to
    // report how long the interrupted session lasted.
    Shell().OnApplicationPause(true);
    EXPECT_FLOAT_EQ(game::PrefsManager::GetFloat(EPrefsKey::game_session_time), played);

    // The game is killed while away: the next visit reports the end with the stored time.
    journal->calls.clear();
    Reopen();
    const auto sessions = Sessions();
    ASSERT_EQ(sessions.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(sessions[0].rfind("finish game_closed ", 0), 0u) << sessions[0];
    // The time is the text after the last space. Rounding to whole seconds moves it by at most
    // 0.5, and the extra 0.01 absorbs float error.
    EXPECT_NEAR(std::stof(sessions[0].substr(sessions[0].rfind(' ') + 1)), played, 0.51f) << "whole seconds";
    EXPECT_EQ(sessions[1], "start");

    // A finish that was reported is not reported again.
    game::AnalyticsController::TrackLevelFinish(1, 0, Store(), false, game::EAnalyticsFlags::AppMetrica);
    journal->calls.clear();
    Reopen();
    EXPECT_EQ(Sessions(), (std::vector<std::string>{"start"}));
}

TEST_F(UIGameManagerTest, TheOldFinishFlagMovesIntoTheDefaultField) {
    // The store says the finish was not sent, while the old pref says it was. Opening must let the
    // old value win and delete its key; otherwise a finish would appear before the start.
    Store().WasLevelFinishedSent = false;
    game::PrefsManager::SetBool(EPrefsKey::level_finish_sent, true, false, true);
    Open();
    EXPECT_FALSE(game::PrefsManager::HasKey(EPrefsKey::level_finish_sent));
    EXPECT_EQ(Sessions(), (std::vector<std::string>{"start"})) << "the flag said the finish was sent";
}

TEST_F(UIGameManagerTest, TheModeDecidesWhichButtonsShow) {
    struct Case {
        game::EGameMode mode;
        bool backpackDone;
        bool backpack, allQuests, eventButton;
    };
    // The cases share one game state, so their order matters: the backpack step finished in the
    // second case stays finished in the third. There the backpack is hidden although the step is
    // done, which shows that the mode overrides it.
    for (const Case c : {Case{game::EGameMode::Default, false, false, true, false},
                         Case{game::EGameMode::Default, true, true, true, false},
                         Case{game::EGameMode::VoraZadever, true, false, false, true}}) {
        SCOPED_TRACE(testing::Message() << engine::EnumToString(c.mode) << " backpack step " << c.backpackDone);
        if (c.backpackDone) game::TutorialData::FinishTutorialStep(game::ETutorialStep::S11_backpack);
        // Only the first pass needs the full Open; every pass then opens its own screen for the
        // mode under test.
        if (!screen) Open();
        // The event is activated before the mode's screen opens, so that its button has an event
        // to show.
        if (c.eventButton) game::GameEventsConfig::Instance()->ActivateGameEvent(c.mode);
        auto* scene = rt->runtime().Scenes().GetActiveScene();
        screen = game::FieldScreen::OpenNow(c.mode, *scene);
        ASSERT_NE(screen, nullptr);
        ui->Frames(3);
        // Checked through the whole hierarchy, so a hidden parent also counts as hidden; the other
        // two buttons are judged by their own flag.
        EXPECT_EQ(screen->BackPackButton()->gameObject()->activeInHierarchy(), c.backpack);
        EXPECT_EQ(screen->AllQuestButton()->gameObject()->activeSelf(), c.allQuests);
        EXPECT_EQ(screen->EventRewardButton()->gameObject()->activeSelf(), c.eventButton);
        if (!c.eventButton) continue;
        // The mode's event, counting down under the button.
        auto* events = game::GameEventsConfig::Instance();
        ASSERT_NE(events, nullptr);
        EXPECT_EQ(screen->EventRewardButton()->GetGameEventData(), events->GetEventDataNameByMode(c.mode));
    }
}

TEST_F(UIGameManagerTest, AFullyRenovatedLocationShowsTheNextLocationPanelWithItsPicture) {
    struct Case {
        int locationIndex;
        bool done;
        const char* picture;  // empty: panel hidden
    };
    // The expected picture is the location index minus one, held within the list: 0 and 1 give the
    // first, 2 the second, and 9 stops at the third. An unfinished location shows no panel.
    const Case cases[] = {{1, false, ""}, {0, true, "first"}, {1, true, "first"}, {2, true, "second"}, {9, true, "third"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "location " << c.locationIndex << " done " << c.done);
        auto* location = game::GameDataController::LocationDataController()->CurrentLocationItem();
        ASSERT_NE(location, nullptr);
        // Every slot gets the same state, so the location is either wholly at the fourth stage or
        // wholly at the first.
        game::LocationUpgradesItems upgrades(true);
        for (auto slot : game::LocationUpgradesItems::GetItemKeys())
            upgrades.SetUpgradeState(slot, c.done ? game::EUpgradeState::Fourth : game::EUpgradeState::First);
        location->SetLocationItem(c.locationIndex, upgrades);
        if (!screen) Open();
        else Reopen();
        // The test pictures can be set only once a screen exists, which is after the panel was
        // first prepared; hence the explicit refresh that follows.
        Shell()._locs_sprites = {"first", "second", "third"};
        Shell().OnSwipeToGame();  // refreshes the panel
        engine::GameObject* panel = screen->NextLocationPanel();
        // An empty picture string begins with the zero terminator, so this expects the panel to be
        // hidden.
        EXPECT_EQ(panel->activeSelf(), *c.picture != 0);
        if (*c.picture) {
            EXPECT_EQ(Shell()._nextLocImage->sprite, c.picture);
        }
    }
}

TEST_F(UIGameManagerTest, OnlyTheFirstFeedableSelectionShowsTheFeedingLine) {
    Put("feeder01", 1, 1);
    Put("feeder02", 3, 3);
    Put("wood01", 5, 5);
    std::vector<std::string> lines;
    // Subscribed before the screen opens, so a line requested during opening would be caught too.
    game::NarrativeController::OnShowRequested().Add(this, [&](const std::string& name) { lines.push_back(name); });
    Open();
    Tap(5, 5);
    EXPECT_TRUE(lines.empty()) << "not feedable";
    Tap(1, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"ShowNarrativeTutorialFeededGen"}));
    // The step is recorded as done together with the line, and the second feeder then adds
    // nothing.
    EXPECT_TRUE(game::TutorialData::IsDoneTutorialStep(game::ETutorialStep::FeededGen));
    Tap(3, 3);
    EXPECT_EQ(lines.size(), 1u);
    game::NarrativeController::OnShowRequested().Remove(this);
}

TEST_F(UIGameManagerTest, CollectedCurrencyFliesToTheTopBarWithItsChainLevel) {
    // The bar is placed before the field opens, and in the scene that survives loading, so it is
    // present when the reward is collected.
    game::UITopBarManager::RegisterTemplate(rt->runtime());
    game::UITopBarManager::PlaceInScene(rt->runtime().Scenes().DontDestroyScene());
    Put("coins01", 2, 2);
    Open();
    std::vector<std::pair<game::EInventoryItem, int>> flown;
    auto* bar = game::UITopBarManager::Instance();
    ASSERT_NE(bar, nullptr);
    bar->OnFlyInventoryItem.Add(this, [&](game::EInventoryItem item, int count, engine::Vector3, bool world) {
        EXPECT_TRUE(world);
        flown.emplace_back(item, count);
    });
    const int coins = Wallet().CoinsCount();
    // The first tap selects the coins and the second collects them.
    Tap(2, 2);
    Tap(2, 2);
    ui->Frames(5);
    // The number sent with the flight is 1, the chain level of coins01, not the amount earned. The
    // wallet is therefore checked separately, and only for growth.
    EXPECT_EQ(flown, (std::vector<std::pair<game::EInventoryItem, int>>{{game::EInventoryItem::COINS, 1}}));
    EXPECT_GT(Wallet().CoinsCount(), coins);
}

TEST_F(UIGameManagerTest, TheShopButtonFollowsTheTutorialAndOpensTheObjectsShop) {
    Open();
    ASSERT_FALSE(game::TutorialController::CanOpenShop());
    EXPECT_FALSE(screen->ShopButton()->gameObject()->activeSelf());
    // Six completed quests open the shop.
    game::AnalyticsController::AdditionalData().SetQuestCountCompleted(6);
    ASSERT_TRUE(game::TutorialController::CanOpenShop());
    // The button's state is checked on a new visit, after the quest count has opened the shop.
    Reopen();
    ASSERT_TRUE(screen->ShopButton()->gameObject()->activeSelf());
    // The popup goes into the scene after the reopening, so that the button has an instance to
    // show.
    game::UIObjectsShopScreen::PlaceInScene(*rt->runtime().Scenes().GetActiveScene());
    std::vector<game::EShopReason> opened;
    game::UIObjectsShopScreen::OnShowRequested().Add(this, [&](game::EShopReason shop, game::EShopReason common, bool, bool) {
        EXPECT_EQ(common, game::EShopReason::normal);
        opened.push_back(shop);
    });
    // The first opening is the tutorial's shop step; the next ones are the player's.
    const auto button =
        engine::RectTransformUtility::GetScreenRect(engine::RectTransform::Of(screen->ShopButton()->gameObject())).center();
    ui->TapAt(button);
    rt->RunFor(1.5, 0.05f);  // the popup shows, and its shown state ends the step
    // The popup must be closed before the second tap, or it would still lie over the field. The
    // short run afterwards gives it time to disappear.
    game::UIObjectsShopScreen::Instance()->Hide(false, true);
    rt->RunFor(0.5, 0.05f);
    ui->TapAt(button);
    EXPECT_EQ(opened, (std::vector<game::EShopReason>{game::EShopReason::tutorial, game::EShopReason::tap}));
    game::UIObjectsShopScreen::OnShowRequested().Remove(this);
}

TEST_F(UIGameManagerTest, WhatTheRulesLackOpensThePopupThatSellsIt) {
    Open();
    std::vector<std::string> opened;
    game::UIAddEnergyScreen::OnShowRequested().Add(this, [&](game::EShopReason r, bool, bool) {
        opened.push_back("energy " + engine::EnumToString(r));
    });
    game::UIShopGemsScreen::OnShowRequested().Add(this, [&](game::FieldObjectCell* g, game::EShopReason r, bool, bool) {
        // The cell can be null, and a dash then stands in for its id.
        opened.push_back("gems " + (g ? g->Id : std::string("-")) + " " + engine::EnumToString(r));
    });
    game::UIShopScreen::OnShowRequested().Add(
        this, [&](game::EInventoryItem i, game::EShopReason a, game::EShopReason b, bool, bool) {
            opened.push_back("shop " + engine::EnumToString(i) + " " + engine::EnumToString(a) + " " +
                             engine::EnumToString(b));
        });
    // Both balances go to zero, so each attempt below fails for lack of funds and has to open a
    // popup.
    Wallet().ChangeEnergyCount(-Wallet().EnergyCount(), false, false, game::ERewardsReason::DEV);
    Wallet().ChangeGemsCount(-Wallet().GemsCount(), false, false, game::ERewardsReason::DEV);
    auto tool = Put("tool01", 0, 8);
    // Tried before the tool's capacity is set to 0, so the missing energy is what stops it, not
    // the reload.
    ScreenRules().TryActivateFieldObject(tool.get());
    // An empty tool with 50 seconds of reloading left gives the gem speed-up something to sell.
    // This case opens the gems popup for the tool, while the two gem purchases below lead to the
    // general shop.
    tool->CurrentCap = 0;
    tool->ReloadingLeftTime = 50.f;
    ScreenRules().TrySpeedUpByGems(tool.get());
    auto locked = Put("stone02", 1, 8);
    locked->Active = false;
    ScreenRules().TrySetActiveObjectByGems(locked.get());
    auto bubble = Put("stone03", 2, 8);
    bubble->SetBubbleState(1.f, game::EInventoryItem::NONE);
    ScreenRules().TryRemoveBubbleWithGems(bubble.get());
    // One list collects from all three popups, so it proves the order and also that no attempt
    // opened a second popup.
    EXPECT_EQ(opened, (std::vector<std::string>{"energy no_energy_on_object", "gems tool01 no_energy_on_object",
                                                "shop GEM low_hard activate_object", "shop GEM low_hard remove_bubble"}));
    game::UIAddEnergyScreen::OnShowRequested().Remove(this);
    game::UIShopGemsScreen::OnShowRequested().Remove(this);
    game::UIShopScreen::OnShowRequested().Remove(this);
}

TEST_F(UIGameManagerTest, PauseAndFocusLossSaveTheFieldWithItsLastActiveTime) {
    Put("wood01", 4, 4);
    Open();
    rt->RunFor(30.0, 0.5f);  // past the save throttles
    Shell().OnApplicationFocus(false);
    // The default is an empty string, so a save that was never written fails the search below.
    const auto saved = game::PrefsManager::GetString(EPrefsKey::game_save_data, "Default", std::string());
    EXPECT_NE(saved.find("wood01"), std::string::npos);
    // Exact equality works because no frame runs between the save and this comparison, so the test
    // clock has not moved.
    EXPECT_EQ(Store().LastActiveDate, rt->runtime().Clock().NowLocal());
}

}  // namespace

namespace {

TEST_F(UIGameManagerTest, TheDeveloperSwitchesFlipTheBackdropAndTheListedObjectsTogether) {
    Open();
    auto& shell = Shell();
    ASSERT_FALSE(shell._chromokeyObject->activeSelf());
    shell.SwitchChromakey();
    EXPECT_TRUE(shell._chromokeyObject->activeSelf());
    shell.SwitchChromakey();
    EXPECT_FALSE(shell._chromokeyObject->activeSelf());

    // The first object decides: all follow the opposite of its state, mixed or not.
    ASSERT_GE(shell._turnOffUIObjects.size(), 2u);
    // Makes the list mixed: the first object is on and the second is off. Flipping each one
    // separately would turn the second on, whereas following the first turns all of them off, and
    // the next call turns all of them on.
    shell._turnOffUIObjects[1]->SetActive(false);
    shell.SwitchUIObjects();
    for (auto& o : shell._turnOffUIObjects) EXPECT_FALSE(o->activeSelf());
    shell.SwitchUIObjects();
    for (auto& o : shell._turnOffUIObjects) EXPECT_TRUE(o->activeSelf());
    // With an empty list there is no first object to read a state from, so the call has to return
    // without touching one.
    shell._turnOffUIObjects.clear();
    shell.SwitchUIObjects();  // nothing listed: nothing to do
}

}  // namespace
