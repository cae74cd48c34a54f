#include <gtest/gtest.h>

#include "game/core/TimeController.h"
#include "tests/game/field/FieldControllerFixture.h"

using namespace field_test;

namespace {

class CatchUpTest : public FieldControllerTest {
protected:
    void SetEnergy(int energy) {
        Wallet().ChangeEnergyCount(energy - Wallet().EnergyCount(), false, false, game::ERewardsReason::DEV);
    }
    void CloseField() {
        controller->Reset();
        controller.reset();
    }
};

TEST_F(CatchUpTest, AMenuRoundTripWithLiveTicksRegeneratesEnergyOnce) {
    SetEnergy(50);
    Rules();
    auto tool = Put("toolbox01", 0, 0);
    tool->CurrentCap = 0;
    tool->ReloadingLeftTime = 50.f;
    CloseField();

    rt->RunFor(30 * 60, 0.25f);  // the menu: live ticks reach the wallet only
    const int afterMenu = Wallet().EnergyCount();
    EXPECT_NEAR(afterMenu, 65, 1);
    EXPECT_FLOAT_EQ(tool->ReloadingLeftTime, 50.f);

    Rules();  // back on the field: it catches up its own absence, the wallet nothing
    EXPECT_EQ(Wallet().EnergyCount(), afterMenu);
    EXPECT_NEAR(tool->ReloadingLeftTime, 20.f, 0.05f);
}

TEST_F(CatchUpTest, TheWalletStillGetsTheTimeAwaySinceTheLastMinimize) {
    const auto now = rt->runtime().Clock().NowLocal();
    game::PrefsManager::SetDateTime(game::EPrefsKey::last_minimize_time, now.AddMinutes(-60), false, true);
    game::PrefsManager::SetInt(game::EPrefsKey::energy, 50);
    app->ReInitPlayerData();
    Store().LastActiveDate = now.AddMinutes(-60);
    rt->RunFor(10, 0.25f);  // the loading screen ticks before the field opens
    Rules();
    // 2 minutes on the running point, then one point per 2 minutes of the 60 (and the 10 s).
    EXPECT_EQ(Wallet().EnergyCount(), 80);
}

// A first session killed before any pause stored no minimize time: the wallet then counts from
// where the field's catch-up starts, and regains what it does after a minimize (above).
TEST_F(CatchUpTest, AKilledFirstSessionRegainsEnergyAsAPausedOneDoes) {
    const auto now = rt->runtime().Clock().NowLocal();
    game::PrefsManager::SetInt(game::EPrefsKey::energy, 50);
    app->ReInitPlayerData();
    Store().LastActiveDate = now.AddMinutes(-60);
    rt->RunFor(10, 0.25f);
    Rules();
    EXPECT_EQ(Wallet().EnergyCount(), 80);
}

TEST_F(CatchUpTest, AReturnFromPauseGivesBothThePause) {
    SetEnergy(50);
    Rules();
    auto tool = Put("toolbox01", 0, 0);
    tool->CurrentCap = 0;
    tool->ReloadingLeftTime = 50.f;
    rt->RunFor(60, 0.25f);
    EXPECT_EQ(Wallet().EnergyCount(), 50);  // the first point is due after 2 minutes
    rt->AdvanceWallClock(engine::TimeSpan::FromMinutes(20));
    game::TimeController::OnFromPause().Invoke();
    EXPECT_EQ(Wallet().EnergyCount(), 60);
    EXPECT_NEAR(tool->ReloadingLeftTime, 29.f, 0.05f);
}

}  // namespace
