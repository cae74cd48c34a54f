/*
 * Drives the chest popup on the test clock from an accepted request to its close, then tests the
 * parts behind it on their own. A request is granted when it is accepted, so the popup tests read
 * the wallet right after Show and again at the end, where a claim must have added nothing. In
 * between they run the clock until the popup reaches a state, press its handlers directly and
 * count how often the open and finish callbacks ran. The later tests need no popup: they check how
 * a look or filling is picked, how numbers are formatted, and how a bare chest controller treats
 * its callbacks.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PrefsManager.h"
#include "game/core/PrefsTransactionScope.h"
#include "game/rewards/ChestChipsRewardItem.h"
#include "game/rewards/ChestController.h"
#include "game/rewards/ChestItemUI.h"
#include "game/rewards/ERewardType.h"
#include "game/rewards/FillingItemUI.h"
#include "game/rewards/RewardModel.h"
#include "game/rewards/UIChestOpenScreen.h"
#include "game/shop/AdsController.h"
#include "tests/game/field/RewardFieldFixture.h"

using game::EChestStyle;
using game::EInventoryItem;
using game::ERewardsReason;
using game::EScreenState;
using game::RewardModel;
using game::UIChestOpenScreen;

namespace {

// The uid is what the queue test compares to tell which request is on show. Style matters to the
// look test, so the popup tests keep the default.
std::shared_ptr<RewardModel> Bundle(const std::string& uid, std::map<EInventoryItem, int> items,
                                    EChestStyle style = EChestStyle::GOLD) {
    return std::make_shared<RewardModel>(uid, "r_" + uid, style, items);
}

class ChestOpenScreenTest : public field_test::RewardFieldTest {
protected:
    void SetUp() override {
        RewardFieldTest::SetUp();
        // The facade answers the doubling itself, a second later.
        game::AdsController::DevelopmentRun = true;
        canvas = engine::RectTransform::Create("Canvas")->gameObject();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        // The popup has to be placed under a canvas before the first request, since Popup() is
        // what every request goes through.
        UIChestOpenScreen::PlaceUnder(canvas);
    }
    void TearDown() override {
        // The advert result is static and outlives the test, so a refusal set by one test would
        // otherwise reach the next.
        game::AdsController::EditorAdsResult = game::EAdsShownResult::Shown;
        RewardFieldTest::TearDown();
    }
    // What callers hold: the placeholder until the popup loads, the popup afterwards.
    static UIChestOpenScreen* Popup() { return UIChestOpenScreen::Instance(); }
    // Null while the slot is empty or still holds the placeholder. Tests that touch buttons or the
    // queue go through this, because those belong to the loaded popup.
    static UIChestOpenScreen* Loaded() {
        auto* p = game::ScreenSingletonSlot<UIChestOpenScreen>::Registered();
        return p && !p->IsResourcesWrapper() ? p : nullptr;
    }
    // Runs until the claim button can be pressed.
    bool RunUntilClaimable() {
        // Interactable alone is not enough: the screen must also have reached OPEN. The bound of
        // 1200 makes a popup that gets stuck fail the test instead of hanging it.
        return rt->RunUntil([] {
            auto* p = Loaded();
            return p && p->_openButton && p->_openButton->interactable() && p->ScreenState() == EScreenState::OPEN;
        }, 1200);
    }
    // A request as callers make it: Show, then the two handlers, each counting its runs.
    void Request(const std::shared_ptr<RewardModel>& bundle, ERewardsReason reason, int& opened, int& finished) {
        // A failed ASSERT leaves this helper but not the calling test, which then goes on with no
        // handlers attached. The counters are captured by reference and must outlive the handlers.
        ASSERT_TRUE(Popup()->Show(bundle, reason, true, false));
        Popup()->OnChestOpen([&opened] { ++opened; });
        Popup()->OnOpenFinish([&finished] { ++finished; });
    }
    int Coins() const { return wallet->CoinsCount(); }
    int Gems() const { return wallet->GemsCount(); }

    engine::GameObject* canvas = nullptr;
};

TEST_F(ChestOpenScreenTest, ASecondRequestWaitsItsTurnAndEachIsGrantedOnceWhenAccepted) {
    const int coins = Coins(), gems = Gems();
    int opened1 = 0, finished1 = 0, opened2 = 0, finished2 = 0;
    Request(Bundle("b1", {{EInventoryItem::COINS, 30}}), ERewardsReason::GAME_DAILY_TASK, opened1, finished1);
    Request(Bundle("b2", {{EInventoryItem::GEM, 4}}), ERewardsReason::GAME_ACHIEVEMENT, opened2, finished2);
    // Both are granted as they are accepted; the second neither replaced the first nor its handlers.
    EXPECT_EQ(Coins(), coins + 30);
    EXPECT_EQ(Gems(), gems + 4);
    ASSERT_NE(Loaded(), nullptr);
    // The count includes the request on show, hence 2 and not 1 before anything is claimed.
    EXPECT_EQ(Loaded()->QueuedRequests(), 2u);

    ASSERT_TRUE(RunUntilClaimable());
    EXPECT_EQ(Loaded()->Current()->bundle->UID(), "b1");
    EXPECT_EQ(opened1, 1);
    EXPECT_EQ(opened2, 0);
    Loaded()->OnClaimClick();
    // The second click must not carry over to b2, which would then be claimed before it was seen.
    Loaded()->OnClaimClick();
    // This wait reaches b2 only if the first click already took away the button or the OPEN state;
    // otherwise it could return with b1 still current.
    ASSERT_TRUE(RunUntilClaimable());
    EXPECT_EQ(Loaded()->Current()->bundle->UID(), "b2");
    EXPECT_EQ(finished1, 1);
    EXPECT_EQ(opened2, 1);
    Loaded()->OnClaimClick();
    ASSERT_TRUE(rt->RunUntil([] { return Loaded()->ScreenState() == EScreenState::CLOSE; }, 600));
    EXPECT_EQ(finished2, 1);
    EXPECT_EQ(Loaded()->QueuedRequests(), 0u);
    // Same totals as at acceptance: claiming both chests added nothing, so 30 coins and 4 gems
    // were granted once.
    EXPECT_EQ(Coins(), coins + 30);
    EXPECT_EQ(Gems(), gems + 4);
}

TEST_F(ChestOpenScreenTest, ClosedWithoutAClaimThePresentationStillEndsOnceAndTheGrantStays) {
    const int coins = Coins();
    int opened = 0, finished = 0;
    Request(Bundle("b", {{EInventoryItem::COINS, 12}}), ERewardsReason::APP_DAILY7_CHEST, opened, finished);
    // Loaded() is used unchecked here, so the popup must have replaced the placeholder by the time
    // Show returns, as the first test asserts.
    ASSERT_TRUE(rt->RunUntil([] { return Loaded()->ScreenState() == EScreenState::OPEN; }, 600));
    Loaded()->OnCloseClick();
    ASSERT_TRUE(rt->RunUntil([] { return Loaded()->ScreenState() == EScreenState::CLOSE; }, 600));
    // Two more seconds after the close give a late second finish the chance to show up in the
    // counter.
    rt->RunFor(2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Coins(), coins + 12);
}

TEST_F(ChestOpenScreenTest, AGrantInsideARolledBackTransactionIsUndoneWithTheTakenMark) {
    const int coins = Coins();
    {
        // The taken mark and the grant are written inside one scope, so undoing it must take back
        // both. If the mark alone stayed, the chest would be spent without its 9 coins.
        game::PrefsTransactionScope grant;
        game::PrefsManager::SetInt(game::EPrefsKey::daily7_open_chests, 3, false, true);
        ASSERT_TRUE(Popup()->Show(Bundle("b", {{EInventoryItem::COINS, 9}}), ERewardsReason::APP_DAILY7_CHEST, true,
                                  false));
        grant.Rollback();
    }
    EXPECT_EQ(game::PrefsManager::GetInt(game::EPrefsKey::daily7_open_chests, 0, false), 0);
    // The wallet reads back what was kept.
    game::ApplicationController::DropPlayerData();
    engine::GameObject::Create("Root2")->AddComponent<game::ApplicationController>()->InitAfterFRC();
    // The inherited wallet pointer still refers to the dropped player data, so it is fetched again
    // before Coins() reads through it.
    wallet = game::ApplicationController::PlayerDataController_();
    EXPECT_EQ(Coins(), coins);
}

TEST_F(ChestOpenScreenTest, ADoublingGrantsTheTotalsOnceHoweverOftenItIsTapped) {
    struct Case {
        const char* name;
        ERewardsReason reason;
        int atAccept;  // coins granted when the request is accepted
    };
    // NONE grants nothing on acceptance, yet the doubling grants the bundle's totals once.
    for (const Case& c : {Case{"granted", ERewardsReason::GAME_DAILY_TASK, 25}, Case{"none", ERewardsReason::NONE, 0}}) {
        SCOPED_TRACE(c.name);
        // Read afresh in each pass, because the first pass leaves its coins in the wallet.
        const int coins = Coins();
        int opened = 0, finished = 0;
        Request(Bundle("b", {{EInventoryItem::COINS, 25}}), c.reason, opened, finished);
        EXPECT_EQ(Coins(), coins + c.atAccept);
        ASSERT_TRUE(rt->RunUntil([] {
            auto* p = Loaded();
            return p && p->_openWithAdsButton && p->_openWithAdsButton->gameObject()->activeInHierarchy() &&
                   p->ScreenState() == EScreenState::OPEN;
        }, 1200));
        // The advert answers a second later; taps meanwhile and after change nothing.
        Loaded()->OnDoubleClick();
        Loaded()->OnDoubleClick();
        // Half a second falls inside the advert's one-second wait, so the next tap arrives while
        // the answer is still pending.
        rt->RunFor(0.5);
        Loaded()->OnDoubleClick();
        ASSERT_TRUE(rt->RunUntil([] { return Loaded()->ScreenState() == EScreenState::CLOSE; }, 1200));
        Loaded()->OnDoubleClick();
        rt->RunFor(2);
        // For "granted" this is 25 at acceptance plus 25 for the doubling, 50 in all; for "none"
        // it is 0 plus 25. Four taps must not add more.
        EXPECT_EQ(Coins(), coins + c.atAccept + 25);
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(ChestOpenScreenTest, ARefusedAdvertLeavesTheButtonsAndTheWalletAsTheyWere) {
    game::AdsController::EditorAdsResult = game::EAdsShownResult::Failed;
    const int coins = Coins();
    int opened = 0, finished = 0;
    Request(Bundle("b", {{EInventoryItem::COINS, 8}}), ERewardsReason::GAME_DAILY_TASK, opened, finished);
    ASSERT_TRUE(RunUntilClaimable());
    Loaded()->OnDoubleClick();
    // Two seconds outlast the one-second answer, so the refusal has arrived before the checks.
    rt->RunFor(2);
    EXPECT_EQ(Loaded()->ScreenState(), EScreenState::OPEN);
    EXPECT_TRUE(Loaded()->_openWithAdsButton->interactable());
    EXPECT_TRUE(Loaded()->_openButton->interactable());
    EXPECT_EQ(Coins(), coins + 8);
    EXPECT_EQ(finished, 0);
}

// A null bundle is still accepted: Show returns true and the popup opens and stays open.
TEST_F(ChestOpenScreenTest, AShowWithoutABundleOpensEmptyAndGrantsNothing) {
    const int coins = Coins();
    ASSERT_TRUE(Popup()->Show(nullptr, ERewardsReason::GAME_DAILY_TASK, true, false));
    rt->RunFor(3);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Loaded()->ScreenState(), EScreenState::OPEN);
}

// Looks and fillings: the best score wins, the last of equal scores.
TEST(ChestVariantsTest, TheClosestLookAndTheSmallestCoveringFillingShow) {
    auto look = [](EChestStyle s) {
        game::ChestItemUI l;
        l._style = s;
        return l;
    };
    std::vector<game::ChestItemUI> looks = {look(EChestStyle::GOLD), look(EChestStyle::SILVER), look(EChestStyle::BLUE)};
    // The result is an index into the list. SILVER stands at 1; once a second SILVER is added at
    // 3, the two tie and the later one wins.
    EXPECT_EQ(game::ChestController::SetChestFilling(looks, *Bundle("s", {}, EChestStyle::SILVER)), 1);
    looks.push_back(look(EChestStyle::SILVER));
    EXPECT_EQ(game::ChestController::SetChestFilling(looks, *Bundle("s", {}, EChestStyle::SILVER)), 3);
    // NONE matches none of the four looks, yet 0 comes back and not 3, so a miss is not handled as
    // a tie that the last look wins.
    EXPECT_EQ(game::ChestController::SetChestFilling(looks, *Bundle("n", {}, EChestStyle::NONE)), 0);

    auto filling = [](std::vector<EInventoryItem> kinds) {
        game::FillingItemUI f;
        f._items = std::move(kinds);
        return f;
    };
    std::vector<game::FillingItemUI> fillings = {
        filling({EInventoryItem::COINS}), filling({EInventoryItem::COINS, EInventoryItem::GEM}),
        filling({EInventoryItem::COINS, EInventoryItem::GEM, EInventoryItem::ENERGY})};
    // Index 0 lacks the gem, index 1 covers both kinds exactly, and index 2 covers them too but
    // adds energy, so 1 wins.
    EXPECT_EQ(game::ChestController::SetChestFilling(
                  fillings, *Bundle("cg", {{EInventoryItem::COINS, 1}, {EInventoryItem::GEM, 1}})), 1);
    // No filling holds CHEST. Here the last index is the answer, unlike the unmatched look above,
    // which gave the first.
    EXPECT_EQ(game::ChestController::SetChestFilling(fillings, *Bundle("c", {{EInventoryItem::CHEST, 1}})), 2);
}

TEST(ChestVariantsTest, ChipBurstsAndRewardNumbers) {
    const game::ChestChipsRewardItem::Limits limits{3, 10, 100};
    // The count runs in a straight line from 3 to 10 as the value goes up to 100: 3 + 7 * 50 / 100
    // = 6.5. Beyond 100 it stays at 10, so 500 does not give 38.
    EXPECT_EQ(game::ChestChipsRewardItem::BurstCount(50, limits), 6);  // 6.5 rounds to even
    EXPECT_EQ(game::ChestChipsRewardItem::BurstCount(500, limits), 10);
    struct Case {
        game::ERewardType type;
        int value;
        const char* text;
    };
    // 3725 is 1 * 3600 + 2 * 60 + 5. Hours are left out below 3600 seconds and minutes below 60,
    // so 45 stands without a colon.
    const Case cases[] = {{game::ERewardType::TIME, 3725, "01:02:05"}, {game::ERewardType::TIME, 125, "02:05"},
                          {game::ERewardType::TIME, 45, "45"},         {game::ERewardType::X, 3, "x3"},
                          {game::ERewardType::PLUS, 20, "+20"},        {game::ERewardType::DEFAULT, 7, "7"}};
    for (const Case& c : cases) EXPECT_EQ(game::FormatReward(c.type, c.value), c.text) << c.value;
}

class ChestControllerTest : public testing_support::RuntimeTest {};

TEST_F(ChestControllerTest, OnlyTheLastRequestsCallbacksRunAndAChestWithoutAnimatorReportsAtOnce) {
    auto* parent = engine::RectTransform::Create("Parent")->gameObject();
    auto* chest = game::ChestController::BuildView(parent, "Chest", {0, 0}, 200);
    int first = 0, second = 0, finished = 0;
    chest->Open(Bundle("a", {{EInventoryItem::COINS, 1}}), false, [&] { ++first; }, nullptr);
    // Opening again before the clock moves replaces the pending callbacks, so the first request's
    // never run.
    chest->Open(Bundle("b", {{EInventoryItem::COINS, 1}}), false, [&] { ++second; }, [&] { ++finished; });
    rt->RunFor(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(finished, 1);
    // A finish with nothing pending only switches the animator off.
    chest->OnChestAnimatorEventHandler("finish");
    EXPECT_EQ(finished, 1);

    // With the animator reference emptied there are no animation events to wait for. Open and
    // ChangeChest must then call back before they return, which is why the clock is not run below.
    chest->_chestAnimator = engine::Ref<engine::Animator>();
    int invoked = 0, done = 0;
    chest->Open(Bundle("c", {{EInventoryItem::GEM, 1}}), false, [&] { ++invoked; }, [&] { ++done; });
    EXPECT_EQ(invoked, 1);
    EXPECT_EQ(done, 1);
    int changed = 0;
    chest->ChangeChest(Bundle("d", {{EInventoryItem::GEM, 1}}), false, [&] { ++changed; }, nullptr);
    EXPECT_EQ(changed, 1);
}

}  // namespace
