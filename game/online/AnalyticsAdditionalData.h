#pragma once
// The player statistics the analytics events carry: sessions (all and of the current UTC day), the
// install time and the game day, time in the app and since the last quest, quests, payer and
// rewarded-advert flags, the A/B group and level counters. Stored ones are written through at once
// (global keys); some are cached after their first read; a few live only for the run.
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "game/core/PrefsManager.h"

namespace game {

class AnalyticsAdditionalData {
public:
    AnalyticsAdditionalData();

    std::string AbGroup();
    void SetAbGroup(const std::string& value);
    int SessionNumber();
    // A larger number starts a new session: the per-session level count restarts.
    void SetSessionNumber(int value);
    int SessionNumberPerDay();
    void SetSessionNumberPerDay(int value);
    engine::DateTime FirstSessionPerDayStartTime();
    // Restarts the per-day session count.
    void SetFirstSessionPerDayStartTime(const engine::DateTime& value);
    float TimeInGame();
    void SetTimeInGame(float seconds);
    // The stored value plus the time since it was last brought up to date, so it grows while the
    // application runs.
    float TimeFromLastQuest();
    void SetTimeFromLastQuest(float seconds);
    engine::DateTime InstallTime();
    static void SetInstallTime(const engine::DateTime& value);
    int QuestCountCompleted();
    void SetQuestCountCompleted(int value);
    bool WasQuestCompletedDuringLevel();
    void SetWasQuestCompletedDuringLevel(bool value);
    bool WasLevelFinishedSent();
    void SetWasLevelFinishedSent(bool value);
    bool Payer();
    void SetPayer(bool value);
    bool AdsWatcher();
    void SetAdsWatcher(bool value);
    int LevelCount();
    void SetLevelCount(int value);
    int LevelsCompleted();

    // Whole days since installation (0 in the first 24 hours).
    int CurrentGameDay();
    engine::DateTime SessionStartTime() const { return _sessionStartTime; }
    void SetSessionStartTime(const engine::DateTime& value);

    int LevelsCompletedPerSession = 0;
    int InterInSession = 0;
    engine::DateTime InterShowLastTime;
    engine::DateTime RewardedShowLastTime;

    void UpdateTimeInGame();
    float GetTimeInGame(bool update);
    void SetTimeLastQuest();
    void TriggerStartLevelLoading();
    int MeasureLevelStartTime();
    std::string PrintData();
    void OnAppPause(bool pause);
    void OnAppQuit();

    // Keeps the read-through statistics in step with every write of their keys, whoever makes it.
    void OnPrefsChanged(EPrefsKey key, const PrefsValue& value);

private:
    static engine::DateTime UtcNow();

    // Read once, then kept: every event carries them, and a read of the store is slow.
    std::optional<int> _questCountCompleted;
    std::optional<int> _levelCount;
    std::optional<bool> _payer;
    std::optional<bool> _adsWatcher;
    std::optional<bool> _wasQuestCompletedDuringLevel;
    std::optional<engine::DateTime> _installTime;

    std::optional<std::string> _abGroup;
    int _sessionNumber = -1;
    int _sessionNumberPerDay = -1;
    engine::DateTime _firstSessionPerDayStartTime = engine::DateTime::MinValue();
    float _timeInGame = -1;
    float _timeFromLastQuest = -1;
    engine::DateTime _sessionStartTime = engine::DateTime::MinValue();
    engine::DateTime _startLevelLoadingTime = engine::DateTime::MinValue();
    // Shared stamps of the time statistics (UTC), set when the statistics are first used.
    engine::DateTime _pauseDateTime;
    engine::DateTime _lastQuestTime;
};

}  // namespace game
