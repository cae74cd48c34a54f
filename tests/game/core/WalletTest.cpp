/*
 * Pins down the player's balances: start values, refused changes, energy regeneration, level
 * rewards, the partial reset and the analytics reports. The tests that need stored values write
 * them through PrefsManager before they build a PlayerDataController, so the wallet finds them. A
 * change can then be seen in the getters, in the prefs, in the change callbacks and in the global
 * app events that the fixture collects. Energy time is driven by feeding minutes into
 * TimeController, which a living wallet listens to.
 */
#include <gtest/gtest.h>

#include <any>
#include <limits>

#include "game/core/AppEventsController.h"
#include "game/core/ApplicationController.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsManager.h"
#include "game/core/TimeController.h"
#include "game/dev/DebugProperties.h"
#include "game/online/AnalyticsController.h"
#include "game/online/NotificationController.h"
#include "game/online/AnalyticsTestRecorder.h"
#include "support/TestRuntime.h"

using game::EAppEvent;
using game::EInventoryItem;
using game::EPrefsKey;
using game::ERewardsReason;
using game::PlayerDataController;
using game::PrefsManager;
using game::TimeController;

namespace {

// Collects the global app events in the order they are posted, as pairs of event and integer
// payload.
class WalletTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // An event without a payload is kept as 0. Any other payload has to be an int, since
        // any_cast throws on a different type.
        game::AppEventsController::onHappenedGlobalAction().Add(this, [this](EAppEvent e, const std::any& d) {
            posted.emplace_back(e, d.has_value() ? std::any_cast<int>(d) : 0);
        });
    }
    // A negative energy, the default, leaves the pref untouched so that the wallet takes its start
    // value, while Make(0) stores a real zero. The pref has to be written before the wallet is
    // built.
    std::unique_ptr<PlayerDataController> Make(int energy = -1) {
        if (energy >= 0) PrefsManager::SetInt(EPrefsKey::energy, energy);
        return std::make_unique<PlayerDataController>();
    }
    std::vector<std::pair<EAppEvent, int>> posted;
};

using Posted = std::vector<std::pair<EAppEvent, int>>;

}  // namespace

TEST_F(WalletTest, StartBalancesComeFromTheRemoteValues) {
    auto w = Make();
    // The shipped remote values: 100 coins and 20 gems; energy full; no experience.
    EXPECT_EQ(w->CoinsCount(), 100);
    EXPECT_EQ(w->GemsCount(), 20);
    EXPECT_EQ(w->EnergyCount(), 100);
    EXPECT_EQ(w->ExpCount(), 0);
    // With no level rewarded yet the current level is 1: it is the last rewarded level plus one.
    EXPECT_EQ(w->CurrentLevel(), 1);
    EXPECT_LE(w->EnergyRecoverTimeLeft(), 0.f);  // full: no regeneration
}

TEST_F(WalletTest, AStoredBalanceBelowZeroReadsAsZeroAndTakesChangesAgain) {
    // The smallest int is included because it has no positive counterpart, so code that negates it
    // would overflow.
    for (int stored : {-1, std::numeric_limits<int>::min()}) {
        // Written again on each pass, since the gain below leaves 5 coins in the prefs.
        for (EPrefsKey key : {EPrefsKey::coins, EPrefsKey::gems, EPrefsKey::energy, EPrefsKey::exp})
            PrefsManager::SetInt(key, stored);
        // Cleared so that the count of four warnings below, one for each balance, covers this pass
        // alone.
        rt->logs().Clear();
        auto w = Make();
        for (EInventoryItem item : {EInventoryItem::COINS, EInventoryItem::GEM, EInventoryItem::ENERGY, EInventoryItem::EXP})
            EXPECT_EQ(w->GetCount(item), 0) << stored;
        EXPECT_EQ(rt->logs().CountLevel(engine::LogLevel::Warning), 4) << stored;
        EXPECT_TRUE(rt->logs().Contains("stored 'coins' is '" + std::to_string(stored) + "', below zero; read as 0"));
        // Read once: a balance of zero is a balance, and a gain lands on it.
        EXPECT_TRUE(w->ChangeCoinsCount(5, false, false, ERewardsReason::NONE));
        // 0 + 5, not -1 + 5: the gain starts from the corrected zero, and the prefs receive the
        // corrected sum too.
        EXPECT_EQ(w->CoinsCount(), 5);
        EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::coins), 5);
        EXPECT_FALSE(w->ChangeGemsCount(-1, false, false, ERewardsReason::NONE));
        EXPECT_EQ(w->GemsCount(), 0);
    }
}

TEST_F(WalletTest, ChangesPostInOrderAndRefuseAResultBelowZero) {
    PrefsManager::SetInt(EPrefsKey::coins, 10);
    auto w = Make();
    std::vector<std::pair<int, bool>> changes;
    // Hears the new balance together with a flag, which is true for the call made with (true,
    // true) and false for the one made with (false, false).
    w->onChangeCoins.Add(this, [&](int v, bool u) { changes.emplace_back(v, u); });

    // Spending all 10 coins lands exactly on 0, which is still allowed.
    EXPECT_TRUE(w->ChangeCoinsCount(-10, true, true, ERewardsReason::OBJECT_REVERT_SELL, "obj"));
    EXPECT_EQ(w->CoinsCount(), 0);
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::coins), 0);
    // Coins post two events in a fixed order: the first carries the amount without its sign, the
    // second the signed delta.
    EXPECT_EQ(posted, (Posted{{EAppEvent::SpendCoins, 10}, {EAppEvent::ChangeCoins, -10}}));
    EXPECT_TRUE(rt->logs().Contains("PlayerDataManager -> ChangeCoinsCount -> delta = '-10' reason = 'OBJECT_REVERT_SELL'"));

    posted.clear();
    rt->logs().Clear();
    // -1 would take the balance from 0 to below zero, and a delta of 0 is refused as well. A
    // refusal posts no event and writes no log line for the change.
    EXPECT_FALSE(w->ChangeCoinsCount(-1, true, true, ERewardsReason::NONE, ""));
    EXPECT_FALSE(w->ChangeCoinsCount(0, true, true, ERewardsReason::NONE, ""));
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(rt->logs().Contains("ChangeCoinsCount"));

    EXPECT_TRUE(w->ChangeCoinsCount(7, false, false, ERewardsReason::OBJECT_SELL, "obj"));
    // The events go out even though both flags of this call are false.
    EXPECT_EQ(posted, (Posted{{EAppEvent::AddCoins, 7}, {EAppEvent::ChangeCoins, 7}}));
    // The two refused calls left no entry between these two.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {7, false}}));

    posted.clear();
    // The 20 starting gems go to exactly 0, so one more is refused. Experience follows the same
    // rule: 0 + 5 is accepted, then 5 - 6 is not.
    EXPECT_TRUE(w->ChangeGemsCount(-20, true, true, ERewardsReason::OBJECT_SPEED_UP, "gen"));
    EXPECT_FALSE(w->ChangeGemsCount(-1, true, true, ERewardsReason::OBJECT_SPEED_UP, "gen"));
    EXPECT_TRUE(w->ChangeExpCount(5, true, false, ERewardsReason::GAME_NEW_LVL));
    EXPECT_FALSE(w->ChangeExpCount(-6, true, false, ERewardsReason::GAME_NEW_LVL));
    // Gems post a single event, without the separate spend event that coins have.
    EXPECT_EQ(posted, (Posted{{EAppEvent::ChangeGems, -20}}));  // experience posts nothing
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::exp), 5);
}

TEST_F(WalletTest, ABalanceNeverPassesTheLargestNumber) {
    const int max = std::numeric_limits<int>::max();
    // Each balance starts a known distance below the largest int, and each refused delta goes past
    // it: energy, for one, would reach max - 3 + 4 = max + 1. Such a sum does not fit an int, so
    // the limit has to be checked without adding the two as ints.
    PrefsManager::SetInt(EPrefsKey::coins, max - 1);
    PrefsManager::SetInt(EPrefsKey::gems, max);
    PrefsManager::SetInt(EPrefsKey::exp, max - 2);
    auto w = Make(max - 3);
    EXPECT_FALSE(w->ChangeCoinsCount(max, true, false, ERewardsReason::DEV, ""));
    EXPECT_FALSE(w->ChangeGemsCount(1, true, false, ERewardsReason::DEV, ""));
    EXPECT_FALSE(w->ChangeEnergyCount(4, true, false, ERewardsReason::DEV));
    EXPECT_FALSE(w->ChangeExpCount(3, true, false, ERewardsReason::DEV));
    EXPECT_EQ(w->CoinsCount(), max - 1);
    EXPECT_EQ(w->GemsCount(), max);
    // Landing exactly on the largest int is accepted; only going past it is refused.
    EXPECT_TRUE(w->ChangeCoinsCount(1, true, false, ERewardsReason::DEV, ""));
    EXPECT_EQ(w->CoinsCount(), max);
    // Unlike a result below zero, a refusal at the upper limit leaves a warning with the method
    // and the delta.
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "PlayerDataManager -> ChangeGemsCount -> delta = '1'"));
    EXPECT_TRUE(posted.size() == 2u);  // only the accepted coin change posted
}

TEST_F(WalletTest, UnlimitedSwitchesAnswer9999AndChangeNothing) {
    // 40 differs from the start value of 100, so the last check can tell energy that was kept from
    // energy that was refilled.
    auto w = Make(40);
    game::DebugProperties::UnlimCoins().SetValue(true);
    game::DebugProperties::UnlimGems().SetValue(true);
    game::DebugProperties::UnlimEnergy().SetValue(true);
    EXPECT_EQ(w->CoinsCount(), 9999);
    EXPECT_EQ(w->GemsCount(), 9999);
    EXPECT_EQ(w->EnergyCount(), 9999);
    // The spends report success, so callers carry on as if they had paid, but nothing is taken and
    // no event is posted.
    EXPECT_TRUE(w->ChangeCoinsCount(-5, true, true, ERewardsReason::NONE, ""));
    EXPECT_TRUE(w->ChangeGemsCount(-5, true, true, ERewardsReason::NONE, ""));
    EXPECT_TRUE(w->ChangeEnergyCount(-5, true, true, ERewardsReason::NONE));
    EXPECT_TRUE(posted.empty());
    game::DebugProperties::UnlimCoins().SetValue(false);
    game::DebugProperties::UnlimGems().SetValue(false);
    game::DebugProperties::UnlimEnergy().SetValue(false);
    // With the switches off the real balances show again: 100, 20 and 40, none of them reduced by
    // the spends of 5.
    EXPECT_EQ(w->CoinsCount(), 100);
    EXPECT_EQ(w->GemsCount(), 20);
    EXPECT_EQ(w->EnergyCount(), 40);
}

TEST_F(WalletTest, SpentEnergyComesBackOnFrameTicks) {
    auto w = Make();
    // Going from 100 to 99 drops below the cap and starts the timer at 2 minutes, the time for one
    // point. With a single point missing, the time to full recovery is the same 2 minutes.
    ASSERT_TRUE(w->ChangeEnergyCount(-1, true, true, ERewardsReason::NONE));
    EXPECT_FLOAT_EQ(w->EnergyRecoverTimeLeft(), 2.f);
    EXPECT_FLOAT_EQ(w->TimeTillFullRecovery(), 2.f);
    // Two minutes of frames, a little more than two to absorb the float steps.
    for (int i = 0; i < 2 * 60 * 60 + 10; ++i) TimeController::AddMoreDeltaMinutes(1.f / 3600.f);
    // 7210 steps of 1/3600 minute make about 2.003 minutes, enough for the one missing point. The
    // balance is then full, so the timer stops instead of starting again.
    EXPECT_EQ(w->EnergyCount(), 100);
    EXPECT_LE(w->EnergyRecoverTimeLeft(), 0.f);
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::energy), 100);
}

TEST_F(WalletTest, ATickOfExactlyTheTimeLeftCompletesThePoint) {
    auto w = Make(90);
    ASSERT_FLOAT_EQ(w->EnergyRecoverTimeLeft(), 2.f);
    // 2, 1.5 and 0.5 are all exact in binary floating point, so the next tick meets the time left
    // with no rounding. That tests the boundary itself: a comparison that needs more than the time
    // left would miss the point.
    TimeController::AddMoreDeltaMinutes(1.5f);
    ASSERT_FLOAT_EQ(w->EnergyRecoverTimeLeft(), 0.5f);
    TimeController::AddMoreDeltaMinutes(0.5f);  // exactly what was left
    EXPECT_EQ(w->EnergyCount(), 91);
    // The timer starts over at the full 2 minutes, not at 0, which would read as stopped.
    EXPECT_FLOAT_EQ(w->EnergyRecoverTimeLeft(), 2.f);
    // And regeneration goes on.
    TimeController::AddMoreDeltaMinutes(2.f);
    EXPECT_EQ(w->EnergyCount(), 92);
    EXPECT_FLOAT_EQ(w->EnergyRecoverTimeLeft(), 2.f);
}

TEST_F(WalletTest, CatchUpAfterAbsencesOfAnyLength) {
    // A point takes 2 minutes. In the first case 0.8 have run, so 1.2 of the 90.5 finish the
    // running point and 89.3 remain; 44 whole points use 88 of them, and the last 1.3 leave 2 -
    // 1.3 = 0.7 on the timer. Energy is 50 + 1 + 44 = 95.
    struct Case {
        int energy;
        float partial;  // minutes already run on the first point
        float away;     // minutes of the catch-up
        int energyAfter;
        float timerAfter;  // below or at 0: stopped
    } cases[] = {
        {50, 0.8f, 90.5f, 95, 0.7f},     // 1 running point + 44 whole ones
        {98, 0.8f, 90.5f, 100, -1.f},    // capped, regeneration stops
        {0, 0.f, 43200.f, 100, -1.f},    // a month
        {10, 0.f, 1e12f, 100, -1.f},     // absurdly long: capped, no overflow
        {99, 0.f, 1.f, 99, 1.f},         // not yet a point
        {70, 0.f, 3.f, 71, 1.f},         // the running point and half of the next
    };
    for (auto& c : cases) {
        // Wipes what the previous pass stored. It has to come before Make, which writes this
        // case's energy.
        PrefsManager::DeleteAll();
        auto w = Make(c.energy);
        // Runs as a tick of its own, so the catch-up meets a timer that is already part of the way
        // down.
        if (c.partial > 0) TimeController::AddMoreDeltaMinutes(c.partial);
        TimeController::AddMoreDeltaMinutes(c.away);
        EXPECT_EQ(w->EnergyCount(), c.energyAfter) << c.energy << " away " << c.away;
        // The tolerance absorbs float rounding in the subtractions. A stopped timer has no exact
        // value to compare, only the rule that it is not above 0.
        if (c.timerAfter > 0) EXPECT_NEAR(w->EnergyRecoverTimeLeft(), c.timerAfter, 1e-3) << c.energy << " away " << c.away;
        else EXPECT_LE(w->EnergyRecoverTimeLeft(), 0.f) << c.energy << " away " << c.away;
    }
}

TEST_F(WalletTest, EnergyAboveTheCapDoesNotRegenerate) {
    auto w = Make();
    // The cap limits regeneration, not gains: 100 + 20 is kept as 120.
    ASSERT_TRUE(w->ChangeEnergyCount(20, true, false, ERewardsReason::ENERGY_BUY));
    EXPECT_EQ(w->EnergyCount(), 120);
    // Half an hour would be worth 15 points if regeneration ran.
    TimeController::AddMoreDeltaMinutes(30.f);
    EXPECT_EQ(w->EnergyCount(), 120);
    // 120 - 30 = 90 falls below the cap, and the timer starts with a full 2 minutes.
    ASSERT_TRUE(w->ChangeEnergyCount(-30, true, true, ERewardsReason::NONE));
    EXPECT_FLOAT_EQ(w->EnergyRecoverTimeLeft(), 2.f);
}

TEST_F(WalletTest, OnlyPlaySpendingToZeroAsksForTheEnergyNotification) {
    auto w = Make(3);
    auto* notifications = game::NotificationController::Instance();
    // Two conditions meet here: the balance reaches 0 and the reason is NONE, which marks energy
    // spent by playing.
    ASSERT_TRUE(w->ChangeEnergyCount(-3, true, true, ERewardsReason::NONE));
    EXPECT_TRUE(notifications->ShouldSendEnergyNotifiication);
    // Energy above zero takes the request back.
    ASSERT_TRUE(w->ChangeEnergyCount(5, true, false, ERewardsReason::SHOP_ADS_ENERGY));
    EXPECT_FALSE(notifications->ShouldSendEnergyNotifiication);
    ASSERT_TRUE(w->ChangeEnergyCount(-5, true, true, ERewardsReason::DEV));  // to 0, but with a reason
    EXPECT_FALSE(notifications->ShouldSendEnergyNotifiication);
}

TEST_F(WalletTest, ANewLevelIsAnnouncedBeforeItIsStored) {
    auto w = Make();
    std::vector<std::pair<int, int>> heard;  // (announced, stored while announcing)
    // Reads the stored level from inside the callback, which shows the order of the two steps: a
    // listener still sees the old level, 0, while 3 is announced.
    w->onNewLevel.Add(this, [&](int level) { heard.emplace_back(level, w->LastRewardedLevel()); });
    w->SetLastRewardedLevel(3);
    // Setting the same level again is not announced, so only one pair is heard.
    w->SetLastRewardedLevel(3);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{3, 0}}));
    EXPECT_EQ(w->CurrentLevel(), 4);
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::last_rewarded_level), 3);
}

TEST_F(WalletTest, ChangeItemGoesToTheApplicationsWallet) {
    auto* app = engine::GameObject::Create("Root")->AddComponent<game::ApplicationController>();
    app->InitAfterFRC();
    auto* appWallet = game::ApplicationController::PlayerDataController_();
    ASSERT_NE(appWallet, nullptr);
    // A second wallet beside the application's. ChangeItem called on it lands on the application's
    // wallet, so a caller must not expect its own instance to change.
    auto other = Make();
    other->ChangeItem(EInventoryItem::COINS, 5, true, ERewardsReason::DEFAULT, "x");
    other->ChangeItem(EInventoryItem::EXP, 2, true, ERewardsReason::DEFAULT);
    // A chest is not a balance the wallet keeps: the call changes nothing, and its count reads 0.
    other->ChangeItem(EInventoryItem::CHEST, 2, true, ERewardsReason::DEFAULT);
    // The starting 100 plus the 5 given through the other wallet.
    EXPECT_EQ(appWallet->CoinsCount(), 105);
    EXPECT_EQ(appWallet->ExpCount(), 2);
    EXPECT_EQ(appWallet->GetCount(EInventoryItem::COINS), 105);
    EXPECT_EQ(appWallet->GetCount(EInventoryItem::CHEST), 0);
}

TEST_F(WalletTest, TheRootMakesOneWalletUntilItIsReplaced) {
    auto* app = engine::GameObject::Create("Root")->AddComponent<game::ApplicationController>();
    app->InitAfterFRC();
    auto* first = game::ApplicationController::PlayerDataController_();
    // A repeated init must keep the wallet, so that pointers handed out earlier stay valid.
    app->InitAfterFRC();
    EXPECT_EQ(game::ApplicationController::PlayerDataController_(), first);

    engine::GameObject::Destroy(app->gameObject());
    rt->Frames(1);
    auto* second = engine::GameObject::Create("Root2")->AddComponent<game::ApplicationController>();
    second->InitAfterFRC();
    ASSERT_NE(game::ApplicationController::PlayerDataController_(), nullptr);
    // The old wallet stopped listening: one tick reaches one wallet.
    EXPECT_EQ(TimeController::OnUpdate().Count(), 1);
    // Dropping the wallet also ends its listening, so the count falls to 0 and no tick reaches a
    // destroyed object.
    game::ApplicationController::DropPlayerData();
    EXPECT_EQ(game::ApplicationController::PlayerDataController_(), nullptr);
    EXPECT_EQ(TimeController::OnUpdate().Count(), 0);
}

TEST_F(WalletTest, APartialResetKeepsTheListedKeys) {
    auto w = Make();
    ASSERT_TRUE(w->ChangeCoinsCount(50, false, false, ERewardsReason::DEV, ""));
    // Stores 15 gems, so that the 20 at the end can only come from a removed key.
    ASSERT_TRUE(w->ChangeGemsCount(-5, false, false, ERewardsReason::DEV, ""));
    PrefsManager::SetBool(EPrefsKey::settings_sound, false);
    PrefsManager::SetFloat(EPrefsKey::time_in_app, 12.5f);
    PrefsManager::SetDateTime(EPrefsKey::install_time, *engine::DateTime::FromCivil(2024, 1, 2));
    PrefsManager::SetInt(EPrefsKey::level_count, 4);
    PrefsManager::SetInt(EPrefsKey::coins, 150, true);  // a per-user copy is lost
    PlayerDataController::ClearData();
    EXPECT_EQ(PrefsManager::GetInt(EPrefsKey::coins), 150);
    // The fallback passed is true, so reading false proves that the stored value survived.
    EXPECT_FALSE(PrefsManager::GetBool(EPrefsKey::settings_sound, true));
    EXPECT_FLOAT_EQ(PrefsManager::GetFloat(EPrefsKey::time_in_app), 12.5f);
    EXPECT_EQ(PrefsManager::GetDateTime(EPrefsKey::install_time), *engine::DateTime::FromCivil(2024, 1, 2));
    // Keys outside the kept list are gone altogether, not set to zero. That matters for gems,
    // where a missing key brings the start value back and a stored zero would not.
    EXPECT_FALSE(PrefsManager::HasKey(EPrefsKey::level_count));
    EXPECT_FALSE(PrefsManager::HasKey(EPrefsKey::gems));
    EXPECT_EQ(Make()->GemsCount(), 20);  // the remote start value again
}

TEST_F(WalletTest, AcceptedCurrencyChangesReachAnalyticsWithTheNewBalance) {
    auto journal = std::make_shared<analytics_test::Journal>();
    auto* manager = game::AnalyticsManager::PlaceInScene(rt->runtime().Scenes().DontDestroyScene());
    // The recording backend is in place before the application makes its wallet.
    manager->Initialize({std::make_shared<analytics_test::RecordingEventBackend>(journal)});
    auto* app = engine::GameObject::Create("Root")->AddComponent<game::ApplicationController>();
    app->InitAfterFRC();
    auto* w = game::ApplicationController::PlayerDataController_();
    // Drops whatever was recorded during start-up, so calls[0] is the first currency change below.
    journal->calls.clear();
    ASSERT_TRUE(w->ChangeCoinsCount(-30, true, true, ERewardsReason::OBJECT_REVERT_SELL, "obj_1"));
    ASSERT_TRUE(w->ChangeGemsCount(4, true, false, ERewardsReason::APP_SHOP_ITEM, "pack"));
    ASSERT_FALSE(w->ChangeGemsCount(-100, true, false, ERewardsReason::OBJECT_SPEED_UP, "gen"));
    ASSERT_TRUE(w->ChangeEnergyCount(-1, true, false, ERewardsReason::NONE));
    // Four changes, two reports: the refused gem spend and the energy change send nothing.
    ASSERT_EQ(journal->Names(), (std::vector<std::string>{"soft_currency", "hard_currency"}));
    auto& soft = *journal->calls[0].params;
    EXPECT_EQ(soft.at("value"), -30);
    // The reason travels as its enum name in lower case.
    EXPECT_EQ(soft.at("category"), "object_revert_sell");
    EXPECT_EQ(soft.at("item_id"), "obj_1");
    // The balance sent is the one after the change: 100 - 30 = 70 coins, and 20 + 4 = 24 gems
    // below.
    EXPECT_EQ(soft.at("soft_balance"), 70);
    EXPECT_EQ(journal->calls[1].params->at("hard_balance"), 24);
}
