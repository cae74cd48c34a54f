/*
 * Keeps player statistics in memory and writes them to the preferences store. Getters of cached
 * values load on first use, with -1, MinValue or an empty optional marking a value not read yet,
 * and the matching setters normally update the cache and the store together. Time statistics are a
 * saved total plus the span since a UTC stamp, so a total and its stamp have to move together in
 * UpdateTimeInGame, OnAppPause and SetTimeLastQuest. OnPrefsChanged brings in writes that did not
 * pass through the setters.
 */
#include "game/online/AnalyticsAdditionalData.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/PrefsManager.h"

namespace game {

namespace {

// Formats as days:hours:minutes:seconds.milliseconds. For 93784.5 seconds, ms is 93784500, which
// gives "1:02:03:04.500".
std::string SpanText(double seconds) {
    // The negated test also catches NaN, which would make the cast to an integer undefined.
    if (!(seconds > 0)) seconds = 0;
    int64_t ms = static_cast<int64_t>(seconds * 1000.0);
    return fmt::format("{}:{:02}:{:02}:{:02}.{:03}", ms / 86400000, ms / 3600000 % 24, ms / 60000 % 60, ms / 1000 % 60,
                       ms % 1000);
}

}  // namespace

engine::DateTime AnalyticsAdditionalData::UtcNow() { return engine::Runtime::Current().Clock().NowUtc(); }

AnalyticsAdditionalData::AnalyticsAdditionalData() {
    auto local = engine::Runtime::Current().Clock().NowLocal();
    // Dated a day back, so the first comparison with these stamps sees no advert shown today. They
    // use local time, unlike the UTC stamps below.
    InterShowLastTime = local.Date().AddDays(-1);
    RewardedShowLastTime = InterShowLastTime;
    _pauseDateTime = UtcNow();
    _lastQuestTime = _pauseDateTime;
}

std::string AnalyticsAdditionalData::AbGroup() {
    // An optional rather than an empty string marks "not read", because an empty group is a valid
    // stored value and must not cause a new read each time.
    if (!_abGroup) _abGroup = PrefsManager::GetString(EPrefsKey::app_abgroup, std::string(), false);
    return *_abGroup;
}
void AnalyticsAdditionalData::SetAbGroup(const std::string& value) {
    _abGroup = value;
    PrefsManager::SetString(EPrefsKey::app_abgroup, value, false, true);
}

int AnalyticsAdditionalData::SessionNumber() {
    if (_sessionNumber < 0) _sessionNumber = PrefsManager::GetInt(EPrefsKey::session_number, 0, false);
    return _sessionNumber;
}
void AnalyticsAdditionalData::SetSessionNumber(int value) {
    // The comparison goes through the getter so that the stored number is loaded first, and it
    // must precede the assignment below. An equal or smaller value is saved without starting a new
    // session.
    if (SessionNumber() < value) {
        LevelsCompletedPerSession = 0;
        SetSessionStartTime(UtcNow());
    }
    _sessionNumber = value;
    PrefsManager::SetInt(EPrefsKey::session_number, value, false, true);
}

int AnalyticsAdditionalData::SessionNumberPerDay() {
    if (_sessionNumberPerDay < 0) _sessionNumberPerDay = PrefsManager::GetInt(EPrefsKey::session_number_per_day, 0, false);
    return _sessionNumberPerDay;
}
void AnalyticsAdditionalData::SetSessionNumberPerDay(int value) {
    _sessionNumberPerDay = value;
    PrefsManager::SetInt(EPrefsKey::session_number_per_day, value, false, true);
}

engine::DateTime AnalyticsAdditionalData::FirstSessionPerDayStartTime() {
    if (_firstSessionPerDayStartTime == engine::DateTime::MinValue())
        _firstSessionPerDayStartTime = PrefsManager::GetDateTime(EPrefsKey::first_session_per_day_start_time, UtcNow(), false);
    return _firstSessionPerDayStartTime;
}
void AnalyticsAdditionalData::SetFirstSessionPerDayStartTime(const engine::DateTime& value) {
    // The day's count restarts together with its start time, so a caller counting the current
    // session must raise the per-day number after this call.
    SetSessionNumberPerDay(0);
    _firstSessionPerDayStartTime = value;
    PrefsManager::SetDateTime(EPrefsKey::first_session_per_day_start_time, value, false, true);
}

void AnalyticsAdditionalData::SetSessionStartTime(const engine::DateTime& value) {
    _sessionStartTime = value;
    // Compares UTC dates, not elapsed hours: a session at 23:50 and another at 00:10 belong to
    // different days, and the second one resets the per-day count.
    if (FirstSessionPerDayStartTime().Date() != UtcNow().Date()) SetFirstSessionPerDayStartTime(value);
}

float AnalyticsAdditionalData::TimeInGame() {
    if (_timeInGame < 0) _timeInGame = PrefsManager::GetFloat(EPrefsKey::time_in_app, 0.f, false);
    return _timeInGame;
}
void AnalyticsAdditionalData::SetTimeInGame(float seconds) {
    _timeInGame = seconds;
    PrefsManager::SetFloat(EPrefsKey::time_in_app, seconds, false, true);
}

float AnalyticsAdditionalData::TimeFromLastQuest() {
    if (_timeFromLastQuest < 0) _timeFromLastQuest = PrefsManager::GetFloat(EPrefsKey::last_quest, 0.f, false);
    // The elapsed part is added on reading and not saved. With 100 saved and a stamp 20 seconds
    // old the result is 120.
    return _timeFromLastQuest + static_cast<float>((UtcNow() - _lastQuestTime).TotalSeconds());
}
// Sets the saved part only. The caller must also move _lastQuestTime, or the span since the old
// stamp is added again on the next read.
void AnalyticsAdditionalData::SetTimeFromLastQuest(float seconds) {
    _timeFromLastQuest = seconds;
    PrefsManager::SetFloat(EPrefsKey::last_quest, seconds, false, true);
}

engine::DateTime AnalyticsAdditionalData::InstallTime() {
    if (!_installTime) _installTime = PrefsManager::GetDateTime(EPrefsKey::install_time, UtcNow(), false);
    return *_installTime;
}
// Being static, it cannot reach _installTime; a value already cached is replaced through
// OnPrefsChanged when the write is announced.
void AnalyticsAdditionalData::SetInstallTime(const engine::DateTime& value) {
    PrefsManager::SetDateTime(EPrefsKey::install_time, value, false, true);
}

namespace {

// Shared read-through for the int and bool statistics; the type of T picks the store call, so
// another type would end up in GetInt.
template <class T>
T Cached(std::optional<T>& cache, EPrefsKey key, T defaultValue) {
    if (!cache) {
        if constexpr (std::is_same_v<T, bool>) cache = PrefsManager::GetBool(key, defaultValue, false);
        else cache = PrefsManager::GetInt(key, defaultValue, false);
    }
    return *cache;
}

template <class T>
void Take(std::optional<T>& cache, const PrefsValue& value) {
    if (auto* v = std::get_if<T>(&value)) cache = *v;
    else cache.reset();  // written as another type: read it again next time
}

}  // namespace

// Session, time and first-session keys are not handled here, so once those values are cached they
// must be changed through their setters. A newly cached statistic that is written elsewhere needs
// its own case.
void AnalyticsAdditionalData::OnPrefsChanged(EPrefsKey key, const PrefsValue& value) {
    switch (key) {
        case EPrefsKey::questcount_completed: Take(_questCountCompleted, value); break;
        case EPrefsKey::level_count: Take(_levelCount, value); break;
        case EPrefsKey::payer: Take(_payer, value); break;
        case EPrefsKey::ads_watch: Take(_adsWatcher, value); break;
        case EPrefsKey::quest_completed_in_lvl: Take(_wasQuestCompletedDuringLevel, value); break;
        case EPrefsKey::install_time: Take(_installTime, value); break;
        case EPrefsKey::app_abgroup: Take(_abGroup, value); break;
        default: break;
    }
}

int AnalyticsAdditionalData::QuestCountCompleted() { return Cached(_questCountCompleted, EPrefsKey::questcount_completed, 0); }
void AnalyticsAdditionalData::SetQuestCountCompleted(int value) {
    _questCountCompleted = value;
    PrefsManager::SetInt(EPrefsKey::questcount_completed, value, false, true);
}
bool AnalyticsAdditionalData::WasQuestCompletedDuringLevel() {
    return Cached(_wasQuestCompletedDuringLevel, EPrefsKey::quest_completed_in_lvl, false);
}
void AnalyticsAdditionalData::SetWasQuestCompletedDuringLevel(bool value) {
    _wasQuestCompletedDuringLevel = value;
    PrefsManager::SetBool(EPrefsKey::quest_completed_in_lvl, value, false, true);
}
// Not cached, so both the read and the write go straight to the store.
bool AnalyticsAdditionalData::WasLevelFinishedSent() { return PrefsManager::GetBool(EPrefsKey::level_finish_sent, false, false); }
void AnalyticsAdditionalData::SetWasLevelFinishedSent(bool value) {
    PrefsManager::SetBool(EPrefsKey::level_finish_sent, value, false, true);
}
bool AnalyticsAdditionalData::Payer() { return Cached(_payer, EPrefsKey::payer, false); }
void AnalyticsAdditionalData::SetPayer(bool value) {
    _payer = value;
    PrefsManager::SetBool(EPrefsKey::payer, value, false, true);
}
bool AnalyticsAdditionalData::AdsWatcher() { return Cached(_adsWatcher, EPrefsKey::ads_watch, false); }
void AnalyticsAdditionalData::SetAdsWatcher(bool value) {
    _adsWatcher = value;
    PrefsManager::SetBool(EPrefsKey::ads_watch, value, false, true);
}
int AnalyticsAdditionalData::LevelCount() { return Cached(_levelCount, EPrefsKey::level_count, 0); }
void AnalyticsAdditionalData::SetLevelCount(int value) {
    _levelCount = value;
    PrefsManager::SetInt(EPrefsKey::level_count, value, false, true);
}
int AnalyticsAdditionalData::LevelsCompleted() { return PrefsManager::GetInt(EPrefsKey::levels_completed_number, 0, false); }

int AnalyticsAdditionalData::CurrentGameDay() {
    // Counts full 24-hour spans rather than calendar dates: 47 hours after installation is 1.95
    // days and gives 1.
    return static_cast<int>(std::trunc((UtcNow() - InstallTime()).TotalDays()));
}

// Folds the time since the stamps into the saved totals and then moves the stamps to now. Leaving
// a stamp behind would count the same span again at the next update.
void AnalyticsAdditionalData::UpdateTimeInGame() {
    engine::DateTime now = UtcNow();
    SetTimeInGame(TimeInGame() + static_cast<float>((now - _pauseDateTime).TotalSeconds()));
    _pauseDateTime = now;
    // The getter already includes the elapsed span, so saving its result is the fold; it has to
    // run before _lastQuestTime moves.
    SetTimeFromLastQuest(TimeFromLastQuest());
    _lastQuestTime = now;
}

// Without the update the result is the total as of the last fold, not the live time.
float AnalyticsAdditionalData::GetTimeInGame(bool update) {
    if (update) UpdateTimeInGame();
    return TimeInGame();
}

void AnalyticsAdditionalData::SetTimeLastQuest() {
    SetTimeFromLastQuest(0.f);
    _lastQuestTime = UtcNow();
}

void AnalyticsAdditionalData::TriggerStartLevelLoading() { _startLevelLoadingTime = engine::Runtime::Current().Clock().NowLocal(); }

int AnalyticsAdditionalData::MeasureLevelStartTime() {
    double ms = (engine::Runtime::Current().Clock().NowLocal() - _startLevelLoadingTime).TotalMilliseconds();
    // Clamped before the cast because converting a double beyond the int range is undefined. A
    // slow load is logged below but still returned.
    int result = ms >= 2147483647.0 ? 2147483647 : static_cast<int>(ms);
    if (ms > 60000.0)
        engine::Log::Error("AnalyticsAdditionalData -> MeasureLevelStartTime -> big levelstartLoading {0}ms", result);
    return result;
}

std::string AnalyticsAdditionalData::PrintData() {
    // Brings the totals up to date first, so printing also writes to the store.
    UpdateTimeInGame();
    std::string text;
    auto line = [&](const std::string& l) { text += l + "\n"; };
    line("InstallTime: " + InstallTime().ToString());
    line(fmt::format("CurrentGameDay: {}", CurrentGameDay()));
    line("TimeInGame: " + SpanText(TimeInGame()));
    line(fmt::format("LevelsCompleted: {}", LevelsCompleted()));
    line(fmt::format("LevelsCompletedPerSession: {}", LevelsCompletedPerSession));
    line(fmt::format("SessionNumber: {}", SessionNumber()));
    line("SessionStartTime: " + SessionStartTime().ToString());
    line(fmt::format("SessionNumberPerDay: {}", SessionNumberPerDay()));
    line("FirstSessionPerDayStartTime: " + FirstSessionPerDayStartTime().ToString());
    line("InterShowLastTime: " + InterShowLastTime.ToString());
    line(fmt::format("InterInSession: {}", InterInSession));
    line("RewardedShowLastTime: " + RewardedShowLastTime.ToString());
    line(fmt::format("QuestCountCompleted: {}", QuestCountCompleted()));
    line(fmt::format("TimeFromLastQuest: {}", TimeFromLastQuest()));
    // The energy shop's, the field's, the idle hint's and the bubble generator's lines join this
    // dump with their subsystems.
    engine::Log::Info("AnalyticsAdditionalData -> PrintData \r\n'{0}'", text);
    return text;
}

// Going to the background saves the active time; coming back only restarts the stamps, so the time
// away is not counted. With 60 seconds of play and 600 seconds in the background, 60 are added.
void AnalyticsAdditionalData::OnAppPause(bool pause) {
    if (pause) {
        UpdateTimeInGame();
        return;
    }
    _pauseDateTime = UtcNow();
    _lastQuestTime = _pauseDateTime;
}

void AnalyticsAdditionalData::OnAppQuit() { UpdateTimeInGame(); }

}  // namespace game
