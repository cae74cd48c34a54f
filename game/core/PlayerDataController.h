#pragma once
// The player's wallet: coins, gems, energy and experience and the last rewarded level, cached in
// memory and written through to the preferences on every change. Every balance change goes through
// one Change...Count operation, which refuses a result below zero (or past the 32-bit range), logs,
// posts bus events, reports currency to analytics and raises a change event. Energy regenerates one
// point every 2 minutes up to 100 on the time service's ticks.
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "game/core/EPrefsKey.h"
#include "game/rewards/EInventoryItem.h"
#include "game/rewards/ERewardsReason.h"

namespace game {

class PlayerDataController {
public:
    static constexpr int EnergyCountStartRecovery = 100;
    static constexpr int OneEnergyRecoverTimeMin = 2;

    // (new balance, the caller's update flag)
    engine::Event<int, bool> onChangeCoins;
    engine::Event<int, bool> onChangeGems;
    engine::Event<int, bool> onChangeEnergy;
    engine::Event<int, bool> onChangeExp;
    engine::Event<int> onNewLevel;

    PlayerDataController();
    ~PlayerDataController();
    PlayerDataController(const PlayerDataController&) = delete;
    PlayerDataController& operator=(const PlayerDataController&) = delete;

    int CoinsCount();
    int GemsCount();
    int EnergyCount();
    int ExpCount();
    int LastRewardedLevel() const;
    void SetLastRewardedLevel(int value);
    int CurrentLevel() const { return LastRewardedLevel() + 1; }
    float EnergyRecoverTimeLeft() const { return _energyRecoverTimeLeft; }
    float TimeTillFullRecovery() const;
    int GetCount(EInventoryItem item);

    bool ChangeCoinsCount(int delta, bool update, bool playTop, ERewardsReason rewardsReason, const std::string& itemId = {});
    bool ChangeGemsCount(int delta, bool update, bool playTop, ERewardsReason rewardsReason, const std::string& itemId = {});
    bool ChangeEnergyCount(int delta, bool update, bool playTop, ERewardsReason rewardsReason);
    bool ChangeExpCount(int delta, bool update, bool playTop, ERewardsReason rewardsReason);
    // On the application's wallet: the four balances go to their change (playTop false); other
    // kinds are ignored.
    void ChangeItem(EInventoryItem item, int count, bool update, ERewardsReason reason, const std::string& itemId = {});

    // Raise the change event with the current balance, so screens can refresh.
    void OnChangeCoins(bool update, bool playTop);
    void OnChangeGems(bool update, bool playTop);
    void OnChangeEnergy(bool update, bool playTop);
    void OnChangeExp(bool update, bool playTop);

    // Deletes every preference except the kept lists, which are written back.
    static void ClearData();

private:
    void OnTimeUpdate(float delta);
    void LoadCaches();
    void StartRecoveryIfStopped();

    // A balance read below zero is read as 0, so a cached one is never below zero but here.
    static constexpr int NotLoaded = -1;
    static int ReadBalance(EPrefsKey key, int start);

    int _coinsCount = NotLoaded;
    int _gemsCount = NotLoaded;
    int _energyCount = NotLoaded;
    int _expCount = NotLoaded;
    float _energyRecoverTimeLeft = 0;
    engine::Event<float>* _timeUpdate = nullptr;  // the tick it subscribed to
    // The wall time up to which energy has regenerated: the base plus the minutes ticked since.
    // A catch-up tick gives only the minutes after it, so a field screen rebuilt within one run
    // does not regenerate again what the live ticks already did. The maximum date: no minimize
    // was stored (a first session killed), so the first catch-up's own start is the base.
    engine::DateTime _tickedBase = engine::DateTime::MinValue();
    double _tickedMinutes = 0;
};

}  // namespace game
