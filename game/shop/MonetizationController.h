#pragma once
// The timing checks an advertising policy would ask (time since the last interstitial or rewarded
// video, session number, game day, each against a remote value). It listens to the app event bus
// but reacts to nothing, and the game asks none of its checks: no interstitial policy is in force.
#include <any>

#include "engine/core/StaticValue.h"
#include "game/config/ERemoteConfigKey.h"
#include "game/core/CreatedSingleton.h"
#include "game/core/EAppEvent.h"

namespace game {

class MonetizationController : public CreatedSingleton<MonetizationController> {
public:
    static inline engine::StaticValue<bool> EnableLogs{true};

    // Subscribes once (remove, then add) to the bus's global tier.
    void Initialize();
    ~MonetizationController() override;

    // Empty by design: the policy's hooks, which no rule fills.
    void OnLevelStart() {}
    void OnLevelFinish() {}
    void OnFromMinimize() {}
    void OnSomeWindowsOpen(const std::any&) {}
    void OnBooster() {}
    void OnInterComlete() {}

    bool CheckInter() { return true; }
    // More than the seconds (local clock) have passed since the last interstitial.
    bool CheckLastInterShowTime(int waitTimeSeconds);
    // The remote value's seconds; -1 switches the check off (false).
    bool CheckLastInterShowTime(ERemoteConfigKey key);
    bool CheckLastRewardedShowTime(int waitTimeSeconds);
    bool CheckLastRewardedShowTime(ERemoteConfigKey key);
    bool CheckSessionStart(int session);
    bool CheckSessionStart(ERemoteConfigKey key);
    bool CheckStartDay(ERemoteConfigKey key);

private:
    // Empty by design: the bus handler reacts to nothing.
    void OnHappenedAction(EAppEvent, const std::any&) {}
    static int RemoteInt(ERemoteConfigKey key);
};

}  // namespace game
