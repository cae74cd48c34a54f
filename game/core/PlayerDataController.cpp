/*
 * Keeps the player's coins, gems, energy and experience, each loaded from the preferences on first
 * use and saved at each accepted change. The Change... methods check the new balance first, then
 * update memory and preferences, and raise their event last. Energy also refills with time:
 * OnTimeUpdate turns minutes into points and grants them through ChangeEnergyCount, while a
 * countdown holds the time left for the next point. The constructor loads energy before it starts
 * that countdown and subscribes to the ticks.
 */
#include "game/core/PlayerDataController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "game/config/RemoteConfigValues.h"
#include "game/core/AppEventsController.h"
#include "game/core/ApplicationController.h"
#include "game/core/PrefsManager.h"
#include "game/core/TimeController.h"
#include "game/dev/DebugProperties.h"
#include "game/online/AnalyticsController.h"
#include "game/online/NotificationController.h"

namespace game {

namespace {

// Shown in place of the real balance while a debug switch is on; the real one stays untouched.
constexpr int kUnlimited = 9999;

// The keys a partial data reset keeps, by the type they are read and written with.
const EPrefsKey kMainStringKeys[] = {
    EPrefsKey::buildVersion,   EPrefsKey::build_versions,   EPrefsKey::last_session_time,
    EPrefsKey::last_open_game_time, EPrefsKey::last_open_game_date, EPrefsKey::install_time,
    EPrefsKey::first_session_per_day_start_time, EPrefsKey::remote_configs, EPrefsKey::ads_campaign,
    EPrefsKey::inventory_items,
};
// Coins are on this list but gems, energy and experience are not, so a reset removes those three
// from the preferences.
const EPrefsKey kMainIntKeys[] = {
    EPrefsKey::session_number, EPrefsKey::session_number_per_day, EPrefsKey::SocialConnectedTo, EPrefsKey::coins,
    EPrefsKey::locale, EPrefsKey::ci_localnotif, EPrefsKey::debug_log_level, EPrefsKey::debug_stack_level,
    EPrefsKey::ads_inter_number, EPrefsKey::ads_rewarded_number, EPrefsKey::levels_completed_number,
};
const EPrefsKey kMainFloatKeys[] = {EPrefsKey::time_in_app};
const EPrefsKey kMainBoolKeys[] = {
    EPrefsKey::gdpr_accept, EPrefsKey::fb_like, EPrefsKey::fb_login_once, EPrefsKey::set_default_inventory_item,
    EPrefsKey::give_first_coins, EPrefsKey::first_open_shop, EPrefsKey::request_notification_permission,
    EPrefsKey::settings_sound, EPrefsKey::settings_music, EPrefsKey::settings_vibration,
    EPrefsKey::settings_enable_autozoom,
};

// The new balance, or nothing when the change is refused: a zero delta, a result below zero, or
// one past the 32-bit range.
std::optional<int> NewBalance(int balance, int delta) {
    if (delta == 0) return std::nullopt;
    // Added in 64 bits, so the sum itself cannot overflow: 2147483647 plus 1 is seen as too large
    // and refused. A balance of 5 accepts -5, giving 0, but refuses -6.
    int64_t next = static_cast<int64_t>(balance) + delta;
    if (next < 0 || next > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(next);
}

// Speaks up only for a sum that is too large. A zero delta or a spend beyond the balance is an
// ordinary refusal and stays silent.
void WarnOverflow(const char* method, int balance, int delta) {
    if (static_cast<int64_t>(balance) + delta > std::numeric_limits<int>::max())
        engine::Log::Warning("PlayerDataManager -> {0} -> delta = '{1}' would pass the largest balance from '{2}'",
                             method,
                             delta, balance);
}

}  // namespace

PlayerDataController::PlayerDataController() {
    // Called for its side effect: it loads the energy field, which the next call compares without
    // loading it.
    EnergyCount();
    StartRecoveryIfStopped();
    // Not yet ticked: the time away since the last minimize, else since the moment the field's
    // catch-up starts from.
    _tickedBase = PrefsManager::GetDateTime(EPrefsKey::last_minimize_time, engine::DateTime::MaxValue(), false);
    // The pointer is kept so that the destructor leaves the same event it joined here.
    _timeUpdate = &TimeController::OnUpdate();
    _timeUpdate->Add(this, &PlayerDataController::OnTimeUpdate);
}

PlayerDataController::~PlayerDataController() {
    // Without this the next tick would call into a destroyed object.
    if (_timeUpdate) _timeUpdate->Remove(this, &PlayerDataController::OnTimeUpdate);
}

void PlayerDataController::StartRecoveryIfStopped() {
    // A countdown already running is left alone, so spending more energy does not delay the point
    // under way.
    if (_energyCount < EnergyCountStartRecovery && _energyRecoverTimeLeft <= 0)
        _energyRecoverTimeLeft = static_cast<float>(OneEnergyRecoverTimeMin);
}

int PlayerDataController::CoinsCount() {
    // The start count from the remote configuration is only the default for a player with no
    // stored balance.
    if (_coinsCount == NotLoaded) _coinsCount = ReadBalance(EPrefsKey::coins, RemoteConfigValues::start_coins_count());
    return DebugProperties::UnlimCoins().Value() ? kUnlimited : _coinsCount;
}

int PlayerDataController::GemsCount() {
    if (_gemsCount == NotLoaded) _gemsCount = ReadBalance(EPrefsKey::gems, RemoteConfigValues::start_gems_count());
    return DebugProperties::UnlimGems().Value() ? kUnlimited : _gemsCount;
}

int PlayerDataController::EnergyCount() {
    // A new player starts with a full bar, so no countdown runs at first.
    if (_energyCount == NotLoaded) _energyCount = ReadBalance(EPrefsKey::energy, EnergyCountStartRecovery);
    return DebugProperties::UnlimEnergy().Value() ? kUnlimited : _energyCount;
}

int PlayerDataController::ExpCount() {
    if (_expCount == NotLoaded) _expCount = ReadBalance(EPrefsKey::exp, 0);
    return _expCount;
}

// A negative stored value reads as 0 and not as the start count, so damage to the value earns
// nothing.
int PlayerDataController::ReadBalance(EPrefsKey key, int start) {
    const int stored = PrefsManager::GetInt(key, start, false);
    if (stored >= 0) return stored;
    // No change ever stores a balance below zero: the value was damaged or edited.
    engine::Log::Warning("PlayerDataManager -> ReadBalance -> stored '{0}' is '{1}', below zero; read as 0",
                         engine::EnumToString(key), stored);
    return 0;
}

int PlayerDataController::LastRewardedLevel() const { return PrefsManager::GetInt(EPrefsKey::last_rewarded_level, 0, false); }

void PlayerDataController::SetLastRewardedLevel(int value) {
    // Listeners still read the old level during the event.
    if (value != LastRewardedLevel()) onNewLevel.Invoke(value);
    // Saved after the event, and also when the level did not change.
    PrefsManager::SetInt(EPrefsKey::last_rewarded_level, value, false, true);
}

float PlayerDataController::TimeTillFullRecovery() const {
    // The running point plus two minutes for each one after it: at 97 energy with 1.5 minutes
    // left, 1.5 + 198 - 194 = 5.5. The numbers are literals, so a change of
    // OneEnergyRecoverTimeMin does not reach them. The result means something only while the
    // countdown runs.
    return _energyRecoverTimeLeft + static_cast<float>(198 - 2 * _energyCount);
}

int PlayerDataController::GetCount(EInventoryItem item) {
    switch (item) {
        case EInventoryItem::COINS: return CoinsCount();
        case EInventoryItem::GEM: return GemsCount();
        case EInventoryItem::ENERGY: return EnergyCount();
        case EInventoryItem::EXP: return ExpCount();
        default: return 0;
    }
}

bool PlayerDataController::ChangeCoinsCount(int delta, bool update, bool /*playTop*/, ERewardsReason rewardsReason,
                                            const std::string& itemId) {
    // With the debug switch on every change reports success, and nothing is saved, logged or
    // announced.
    if (DebugProperties::UnlimCoins().Value()) return true;
    int balance = CoinsCount();
    auto next = NewBalance(balance, delta);
    if (!next) {
        WarnOverflow("ChangeCoinsCount", balance, delta);
        return false;
    }
    engine::Log::Info("PlayerDataManager -> ChangeCoinsCount -> delta = '{0}' reason = '{1}'", delta,
                      engine::EnumToString(rewardsReason));
    // The spend is reported as a positive amount, so a delta of -30 is logged as 30. This happens
    // before the balance changes; the signed ChangeCoins action follows once it is saved.
    if (delta < 0) AppEventsController::LogAction(EAppEvent::SpendCoins, std::any(-delta));
    else AppEventsController::LogAction(EAppEvent::AddCoins, std::any(delta));
    // A gain with `update` would also play the top bar's count-up, which does nothing.
    _coinsCount = *next;
    PrefsManager::SetInt(EPrefsKey::coins, _coinsCount, false, true);
    AppEventsController::LogAction(EAppEvent::ChangeCoins, std::any(delta));
    AnalyticsController::TrackSoftCurrency(delta, rewardsReason, itemId, EAnalyticsFlags::AppMetrica);
    // Raised after memory and preferences agree, so a listener that reads the balance gets the new
    // one.
    onChangeCoins.Invoke(CoinsCount(), update);
    return true;
}

// Follows the steps of the coins, except that there are no separate spend and add actions and the
// change is tracked as hard currency.
bool PlayerDataController::ChangeGemsCount(int delta, bool update, bool /*playTop*/, ERewardsReason rewardsReason,
                                           const std::string& itemId) {
    if (DebugProperties::UnlimGems().Value()) return true;
    int balance = GemsCount();
    auto next = NewBalance(balance, delta);
    if (!next) {
        WarnOverflow("ChangeGemsCount", balance, delta);
        return false;
    }
    engine::Log::Info("PlayerDataManager -> ChangeGemsCount -> delta = '{0}' reason = '{1}'", delta,
                      engine::EnumToString(rewardsReason));
    _gemsCount = *next;
    PrefsManager::SetInt(EPrefsKey::gems, _gemsCount, false, true);
    AppEventsController::LogAction(EAppEvent::ChangeGems, std::any(delta));
    AnalyticsController::TrackHardCurrency(delta, rewardsReason, itemId, EAnalyticsFlags::AppMetrica);
    onChangeGems.Invoke(GemsCount(), update);
    return true;
}

// Besides the balance this looks after the notification request and the recovery countdown. Both
// spending and the timed refill in OnTimeUpdate come through here.
bool PlayerDataController::ChangeEnergyCount(int delta, bool update, bool /*playTop*/, ERewardsReason rewardsReason) {
    if (DebugProperties::UnlimEnergy().Value()) return true;
    int balance = EnergyCount();
    auto next = NewBalance(balance, delta);
    if (!next) {
        WarnOverflow("ChangeEnergyCount", balance, delta);
        return false;
    }
    engine::Log::Info("PlayerDataManager -> ChangeEnergyCount -> delta = '{0}' reason = '{1}'", delta,
                      engine::EnumToString(rewardsReason));
    // No upper cap: rewards and purchases may raise energy above 100.
    _energyCount = *next;
    PrefsManager::SetInt(EPrefsKey::energy, _energyCount, false, true);
    AppEventsController::LogAction(EAppEvent::ChangeEnergy, std::any(delta));
    // Only energy spent down to 0 in play asks for the energy-recovered notification; anything
    // with a reason, or a full bar, withdraws the request.
    if (auto* notifications = NotificationController::Instance()) {
        if (_energyCount == 0) notifications->ShouldSendEnergyNotifiication = true;
        // Must follow the test for 0, as it may undo it: energy brought to 0 with a reason other
        // than NONE leaves no request.
        if (rewardsReason != ERewardsReason::NONE || _energyCount >= EnergyCountStartRecovery)
            notifications->ShouldSendEnergyNotifiication = false;
    }
    // Runs once the new count is in place, so a spend that takes a full bar below the threshold
    // starts the countdown at once.
    StartRecoveryIfStopped();
    onChangeEnergy.Invoke(EnergyCount(), update);
    return true;
}

// Experience has no debug switch and sends no analytics; otherwise the path is the same.
bool PlayerDataController::ChangeExpCount(int delta, bool update, bool /*playTop*/, ERewardsReason rewardsReason) {
    int balance = ExpCount();
    auto next = NewBalance(balance, delta);
    if (!next) {
        WarnOverflow("ChangeExpCount", balance, delta);
        return false;
    }
    engine::Log::Info("PlayerDataManager -> ChangeExpCount -> delta = '{0}' reason = '{1}'", delta,
                      engine::EnumToString(rewardsReason));
    _expCount = *next;
    PrefsManager::SetInt(EPrefsKey::exp, _expCount, false, true);
    onChangeExp.Invoke(ExpCount(), update);
    return true;
}

void PlayerDataController::ChangeItem(EInventoryItem item, int count, bool update, ERewardsReason reason,
                                      const std::string& itemId) {
    // Always the application's wallet; this one only while the application has none.
    PlayerDataController* wallet = ApplicationController::PlayerDataController_();
    if (!wallet) wallet = this;
    // The result of the change is dropped here. A caller who must know whether a spend went
    // through should use the Change... method itself. Other items are ignored.
    switch (item) {
        case EInventoryItem::COINS: wallet->ChangeCoinsCount(count, update, false, reason, itemId); break;
        case EInventoryItem::GEM: wallet->ChangeGemsCount(count, update, false, reason, itemId); break;
        case EInventoryItem::ENERGY: wallet->ChangeEnergyCount(count, update, false, reason); break;
        case EInventoryItem::EXP: wallet->ChangeExpCount(count, update, false, reason); break;
        default: break;
    }
}

// These four announce the present balance again without changing it; the second flag is unused.
void PlayerDataController::OnChangeCoins(bool update, bool) { onChangeCoins.Invoke(CoinsCount(), update); }
void PlayerDataController::OnChangeGems(bool update, bool) { onChangeGems.Invoke(GemsCount(), update); }
void PlayerDataController::OnChangeEnergy(bool update, bool) { onChangeEnergy.Invoke(EnergyCount(), update); }
void PlayerDataController::OnChangeExp(bool update, bool) { onChangeExp.Invoke(ExpCount(), update); }

// Works in two stages: a catch-up tick is first cut down to the minutes not yet counted, then the
// minutes become energy points. The guard is written as a negated comparison so that it also turns
// away NaN.
void PlayerDataController::OnTimeUpdate(float delta) {
    // A tick is a frame's minutes, or the whole span of an offline catch-up.
    if (!(delta > 0) || !std::isfinite(delta)) return;
    // A catch-up span may overlap minutes that frames have already counted. If the base lies 60
    // minutes back and frames counted 10 of them, a tick of 60 is cut to 50.
    if (TimeController::IsCatchUpTick()) {
        auto& clock = engine::Runtime::Current().Clock();
        const engine::DateTime now = TimeController::GetCurrentTime();
        // MaxValue means no minimize time was stored, so the tick's own length is taken as the
        // time away.
        const double away = _tickedBase == engine::DateTime::MaxValue()
                                ? static_cast<double>(delta)
                                : (clock.NowUtc() - clock.ToUtc(_tickedBase)).TotalMinutes();
        const double missed = away - _tickedMinutes;
        // The base moves on even if nothing was missed, so the next catch-up counts from this
        // moment.
        _tickedBase = now;
        _tickedMinutes = 0;
        if (!(missed > 0)) return;
        // Never more than the tick itself, however far the clock seems to have moved.
        delta = static_cast<float>(std::min<double>(delta, missed));
    } else {
        // Remembered so that the next catch-up can subtract what frames have already counted.
        _tickedMinutes += delta;
    }
    int64_t points = 0;
    double rest = delta;
    double t = _energyRecoverTimeLeft;
    if (t > 0) {
        if (t <= rest) {
            // The running point completes, also when the tick is exactly the time left.
            points = 1;
            rest -= t;
            // Below zero means no countdown is running, which lets the step below start a fresh
            // one.
            _energyRecoverTimeLeft = -1;
            t = -1;
        } else {
            _energyRecoverTimeLeft = static_cast<float>(t - rest);
            t = _energyRecoverTimeLeft;
        }
    }
    if (rest > 0) {
        // Past the cap nothing more is granted, so the count stops growing there.
        double whole = std::min(std::floor(rest), 1e9);
        // If a point took 2 minutes, a tick of 8 with 0.5 left would complete the running point
        // and leave 7.5, which gives 3 more points and a new countdown of 2 - 1.5 = 0.5.
        points += static_cast<int64_t>(whole) / OneEnergyRecoverTimeMin;
        // Set before the points are granted: ChangeEnergyCount then finds a countdown running and
        // does not restart it at full length, which would lose the minutes left over. No countdown
        // starts when the points fill the bar.
        if (_energyCount + points < EnergyCountStartRecovery && t < 0)
            _energyRecoverTimeLeft = static_cast<float>(OneEnergyRecoverTimeMin - std::fmod(rest, OneEnergyRecoverTimeMin));
    }
    if (points > 0 && _energyCount < EnergyCountStartRecovery) {
        // Time never lifts energy past the threshold: with a threshold of 100, five points earned
        // at 98 grant only 2.
        int grant = static_cast<int>(std::min<int64_t>(points, EnergyCountStartRecovery - _energyCount));
        ChangeEnergyCount(grant, true, true, ERewardsReason::NONE);
    }
}

// Reads the values to keep, wipes the preferences and writes those values back, so every read must
// come before the wipe.
void PlayerDataController::ClearData() {
    using Value = std::variant<std::string, int, float, bool>;
    std::vector<std::pair<EPrefsKey, Value>> kept;
    // Keys that were never stored are skipped; writing them back would turn a missing value into a
    // stored default.
    for (auto key : kMainStringKeys)
        if (PrefsManager::HasKey(key)) kept.emplace_back(key, PrefsManager::GetString(key, std::string(), false));
    for (auto key : kMainIntKeys)
        if (PrefsManager::HasKey(key)) kept.emplace_back(key, PrefsManager::GetInt(key, 0, false));
    for (auto key : kMainFloatKeys)
        if (PrefsManager::HasKey(key)) kept.emplace_back(key, PrefsManager::GetFloat(key, 0.f, false));
    for (auto key : kMainBoolKeys)
        if (PrefsManager::HasKey(key)) kept.emplace_back(key, PrefsManager::GetBool(key, false, false));
    PrefsManager::DeleteAll(true);
    for (auto& [key, value] : kept) {
        // The type held in the variant picks the setter, so each value returns in the type it was
        // read with.
        if (auto* s = std::get_if<std::string>(&value)) PrefsManager::SetString(key, *s, false, true);
        else if (auto* i = std::get_if<int>(&value)) PrefsManager::SetInt(key, *i, false, true);
        else if (auto* f = std::get_if<float>(&value)) PrefsManager::SetFloat(key, *f, false, true);
        else PrefsManager::SetBool(key, std::get<bool>(value), false, true);
    }
}

}  // namespace game
