/*
 * Plans local notifications when the game is paused and clears them when it resumes. Pausing
 * schedules the daily retention texts and the energy, generator and leaderboard reminders, then
 * stores the time and the text index; resuming moves that index on by the days away, reports the
 * notification that launched the game and cancels what is still planned. Times are planned in
 * local time and turned into UTC when handed to the platform service, which is polled on wake and
 * in Update. Until Initialize has prepared that service, scheduling does nothing.
 */
#include "game/online/NotificationController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/config/RemoteConfigValues.h"
#include "game/core/AppEventsController.h"
#include "game/core/ApplicationController.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsManager.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/online/AnalyticsController.h"
#include "game/online/PlayFabController.h"
#include "platform/notifications/LocalNotificationService.h"

namespace game {

namespace {

platform::LocalNotificationService& Service() { return platform::LocalNotificationService::Current(); }
engine::IClock& Clock() { return engine::Runtime::Current().Clock(); }

// "dd-MM-yy H:mm:ss zzz"
std::string LogTime(const engine::DateTime& local) {
    // The offset is the one valid at that time, not now, so a time beyond a daylight saving change
    // prints correctly. The sign is written apart from the absolute value: -90 minutes gives
    // "-01:30".
    auto offset = Clock().UtcOffsetAt(Clock().ToUtc(local));
    int minutes = int(std::lround(offset.TotalMinutes()));
    return fmt::format("{:02}-{:02}-{:02} {}:{:02}:{:02} {}{:02}:{:02}", local.Day(), local.Month(), local.Year() % 100,
                       local.Hour(), local.Minute(), local.Second(), minutes < 0 ? '-' : '+', std::abs(minutes) / 60,
                       std::abs(minutes) % 60);
}

}  // namespace

// The switches keep their defaults. The Game entry must stay, since ScheduleNotification falls
// back to it without a further check.
const std::map<ENotificationChannel, NotificationChannel>& NotificationController::Channels() {
    static const std::map<ENotificationChannel, NotificationChannel> channels = {
        {ENotificationChannel::Game, {"Game", "Game", "Game"}},
        {ENotificationChannel::Leaderboard, {"Leaderboard", "Leaderboard", "Leaderboard"}},
    };
    return channels;
}

bool NotificationController::HasNotificationManager() { return engine::Runtime::HasCurrent(); }

// Kept in the prefs, so it can be true in a run where the service is not initialized yet;
// ScheduleNotification checks that separately.
bool NotificationController::CanInitializeLocalNotification() {
    return PrefsManager::GetBool(EPrefsKey::ci_localnotif, false, false);
}

void NotificationController::SetCanInitializeLocalNotification(bool value) {
    PrefsManager::SetBool(EPrefsKey::ci_localnotif, value, false, true);
}

void NotificationController::Initialize() {
    if (!CanNotifications() || !HasNotificationManager()) {
        engine::Log::Error("NotificationManager -> Initialize");
        return;
    }
    // A repeated call ends here, before the cancelling below, and so keeps what is already
    // planned.
    if (Service().IsInitialized()) return;
    engine::Log::Info("NotificationManager -> Initialize");
    try {
        std::vector<std::string> ids;
        for (const auto& [key, channel] : Channels()) ids.push_back(channel.Id);
        Service().Initialize(ids);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "NotificationManager -> Initialize");
    }
    SetCanInitializeLocalNotification(true);
    _initialized = true;
    // Has to follow the service's initialization, because both calls leave the service alone until
    // then.
    CancelAllNotifications();
    DismissAllNotifications();
    engine::Log::Info("NotificationManager -> OnNotificationInitialized");
}

void NotificationController::InitializeAndAllowNext() {
    // Stored first, so it stays set even when Initialize returns early.
    PrefsManager::SetBool(EPrefsKey::request_notification_permission, true, false, true);
    Initialize();
}

// Picks the text the next retention series starts with. Both inputs come from the prefs, which
// only a pause updates, so a second call without a pause between does not add another step to the
// first.
void NotificationController::AdvanceRotation() {
    int index = PrefsManager::GetInt(EPrefsKey::notif_last_word_index, 0, false);
    auto now = Clock().NowLocal();
    // Without a stored time the default is now, which gives zero days and a step of one.
    auto last = PrefsManager::GetDateTime(EPrefsKey::notif_last_day, now, false);
    if (last != engine::DateTime::MinValue()) {
        // Whole days, counted towards zero; a clock set back still moves on by one text.
        long days = long((now - last).TotalDays());
        // The upper bound is the number of texts planned for one absence, as no more can have been
        // shown. Away for 3.9 days gives 3 days and a step of 4; a month gives RetentionNotifDays.
        long step = std::clamp(days + 1, 1L, long(RetentionNotifDays));
        index += int(step);
    }
    // The second modulo brings a negative remainder back into 0 to RetentionLocCount - 1: were the
    // count 10, -3 would become 7. The result stays in memory until the next pause stores it.
    _currentLocIndex = ((index % RetentionLocCount) + RetentionLocCount) % RetentionLocCount;
}

void NotificationController::OnWake() {
    CreatedComponentSingleton::OnWake();
    // A duplicate stops here without subscribing; _subscribed stays false, so its destruction
    // removes no handlers.
    if (!IsInstance()) return;
    SetDontDestroy();
    Service().onDelivered.Add(this, &NotificationController::OnDelivered);
    Service().onExpired.Add(this, &NotificationController::OnExpired);
    AppEventsController::onHappenedGlobalAction().Add(this, &NotificationController::OnGameEvent);
    _subscribed = true;
    // Those that fell due while the game was closed are delivered now.
    Service().Open(engine::Application::persistentDataPath());
    // The handlers are attached above, so overdue notifications delivered by this first poll reach
    // them.
    Service().Poll(Clock().NowUtc().ToUnixMs());
    AdvanceRotation();
}

void NotificationController::Update() {
    // While the game is in the background its frames still run on a desktop: due ones arrive.
    Service().Poll(Clock().NowUtc().ToUnixMs());
}

void NotificationController::OnDestroyed() {
    // Handlers are removed only if this object added them and a runtime still exists to reach them
    // through.
    if (_subscribed && engine::Runtime::HasCurrent()) {
        Service().onDelivered.Remove(this, &NotificationController::OnDelivered);
        Service().onExpired.Remove(this, &NotificationController::OnExpired);
        AppEventsController::onHappenedGlobalAction().Remove(this, &NotificationController::OnGameEvent);
    }
    _initialized = false;
    CreatedComponentSingleton::OnDestroyed();
}

void NotificationController::OnDelivered(const platform::LocalNotification& n) {
    engine::Log::Info("NotificationManager -> OnLocalNotificationDelivered -> Id = {0}", n.id);
}

void NotificationController::OnExpired(const platform::LocalNotification& n) {
    engine::Log::Info("NotificationManager -> OnLocalNotificationExpired -> Id = {0}", n.id);
}

void NotificationController::OnGameEvent(EAppEvent action, const std::any&) {
    if (action == EAppEvent::AllGensAreEmpty) ShouldSendGeneratorsNotifiication = true;
}

std::pair<std::string, std::string> NotificationController::LaunchInfo(int v) {
    // Retention notifications are scheduled with id k + 1, so subtracting one restores the text
    // number: id 4 names body text 3. A RetentionLocCount above 8 would push ids past this bound.
    if (v <= 9) return {engine::EnumToString(ENotificationId::Days), RetentionDaysBodyLocKey + std::to_string(v - 1)};
    auto id = static_cast<ENotificationId>(v);
    std::string category = engine::EnumToString(id);
    // An id without an enum name is still reported, by its number.
    if (category.empty()) category = std::to_string(v);
    std::string key;
    if (v == 220) key = GensBodyLocKey;
    else if (v == 200) key = EnergyBodyLocKey;
    else if (v == 7777) key = "test";
    return {category, key};
}

// Pausing plans before it stores, and resuming reads the stored values before it clears.
void NotificationController::OnAppPause(bool paused) {
    if (!CanNotifications()) return;
    if (paused) {
        GenerateNotifications();
        // The moment of leaving and the index of the first planned text are what the next
        // AdvanceRotation starts from.
        PrefsManager::SetDateTime(EPrefsKey::notif_last_day, Clock().NowLocal(), false, true);
        PrefsManager::SetInt(EPrefsKey::notif_last_word_index, _currentLocIndex, false, true);
        return;
    }
    AdvanceRotation();
    // Read before the clearing below, so the report does not depend on what that does to the last
    // notification.
    if (const auto& last = Service().LastNotification()) {
        auto [category, key] = LaunchInfo(last->id);
        AnalyticsController::TrackNotificationLaunch(category, key, EAnalyticsFlags::AppMetrica);
    }
    CancelAllNotifications();
    DismissAllNotifications();
    // The flags count for one absence only and must be raised again before the next pause.
    ShouldSendEnergyNotifiication = false;
    ShouldSendGeneratorsNotifiication = false;
}

void NotificationController::GenerateNotifications() {
    if (!CanInitializeLocalNotification()) return;
    ScheduleRetentionNotifications();
    ScheduleGameEventsNotifications();
    ScheduleLeaderboardNotifications();
}

void NotificationController::ScheduleRetentionNotifications() {
    if (!RemoteConfigValues::notif_ret_enable()) return;
    // One local hour and minute for each day ahead. The table needs RetentionNotifDays rows; a
    // missing one would be zeros and mean midnight.
    static const int times[RetentionNotifDays][2] = {{15, 10}, {20, 20}, {11, 11}, {18, 40}, {11, 40}, {19, 45}};
    auto today = Clock().NowLocal().Date();
    for (int i = 0; i < RetentionNotifDays; ++i) {
        // Text numbers run from 1 to RetentionLocCount and wrap: index 0 gives text 1 first, then
        // text 2.
        int k = (_currentLocIndex + i) % RetentionLocCount + 1;
        // Counted from midnight today, so the first falls tomorrow at 15:10 and the second the day
        // after at 20:20.
        auto when = today.AddDays(i + 1).AddHours(times[i][0]).AddMinutes(times[i][1]);
        // The id follows the text, not the day, and LaunchInfo relies on that. Ids stay distinct
        // as long as RetentionNotifDays does not exceed RetentionLocCount.
        ScheduleNotification(k + 1, ENotificationId::Days, when, RetentionDaysTitleLocKey + std::to_string(k),
                             RetentionDaysBodyLocKey + std::to_string(k), ENotificationChannel::Game);
    }
}

void NotificationController::ScheduleGameEventsNotifications() {
    if (!RemoteConfigValues::notif_game_enable()) return;
    auto now = Clock().NowLocal();
    auto* wallet = ApplicationController::PlayerDataController_();
    bool hasData = GameDataController::HasInstance() && GameDataController::GameFieldDataController();
    float regenMinutes = 0;
    // Time left for the current unit plus two minutes for each further one up to
    // EnergyCountStartRecovery. Were that 100, with 40 energy and 1.5 minutes left: 1.5 + 198 - 80
    // = 119.5, which is 1.5 + 59 * 2.
    if (wallet)
        regenMinutes = wallet->EnergyRecoverTimeLeft() + float(PlayerDataController::EnergyCountStartRecovery * 2 - 2) -
                       2.f * float(wallet->EnergyCount());
    if (ApplicationController::DevUser() && hasData) {
        engine::Log::Info(
            "NotificationController -> ScheduleGameEventsNotifications -> GameEvents {0}, SendRegen {1}, Regen energy time "
            "{2}, Max regen time {3}",
            ShouldSendEnergyNotifiication, ShouldSendGeneratorsNotifiication, regenMinutes,
            GameDataController::GameFieldDataController()->GetMaxRegenTimeInMin());
    }
    // Without an energy reminder this stays at MinValue, so far from the generators' time that the
    // spacing test below passes.
    engine::DateTime energyTime = engine::DateTime::MinValue();
    if (ShouldSendEnergyNotifiication && wallet) {
        energyTime = now.AddMinutes(regenMinutes);
        // A time at a bad hour is dropped, not moved as the leaderboard reminders are.
        if (IsGoodHour(energyTime))
            ScheduleNotification(ENotificationId::EnergyRecovery, energyTime, EnergyTitleLocKey, EnergyBodyLocKey,
                                 ENotificationChannel::Game);
    }
    if (!hasData) return;
    auto ready = now.AddMinutes(GameDataController::GameFieldDataController()->GetMaxRegenTimeInMin());
    double hoursFromEnergy = std::abs((ready - energyTime).TotalHours());
    if (ApplicationController::DevUser())
        engine::Log::Info("NotificationController -> ScheduleGameEventsNotifications -> SendGenerators {0}, Diff with "
                          "energy {1}, GoodFireDate {2}",
                          LogTime(ready), hoursFromEnergy, IsGoodHour(ready));
    // Generators ready within an hour of the energy time, before or after, get no reminder: 45
    // minutes apart is 0.75 and fails, 90 minutes is 1.5 and passes. With nothing left to
    // regenerate, ready equals now and fails too.
    if (IsGoodHour(ready) && ready > now && hoursFromEnergy > 1 && (ready - now).TotalMinutes() > 0) {
        ScheduleNotification(ENotificationId::GeneratorsRecovery, ready, GensTitleLocKey, GensBodyLocKey,
                             ENotificationChannel::Game);
        ShouldSendGeneratorsNotifiication = false;
    }
}

// Exactly one hour ahead is enough. Local readings could be an hour off across a daylight saving
// change.
bool NotificationController::IsAnHourAhead(const engine::DateTime& plannedLocal) {
    // Instants, not readings: the planned local time back in UTC against UTC now + 1 h.
    return Clock().ToUtc(plannedLocal) >= Clock().NowUtc().AddHours(1);
}

// Moves a time into the hours 9 to 21 of the same day and keeps its minutes: 03:25 becomes 09:25,
// and 23:40 becomes 21:40.
engine::DateTime NotificationController::ClampSilentTime(const engine::DateTime& local) {
    int hour = local.Hour();
    if (hour < 9) return local.AddHours(9 - hour);
    if (hour > 21) return local.AddHours(-(hour - 21));
    return local;
}

void NotificationController::ScheduleLeaderboardNotifications() {
    if (!PlayFabController::IsAvailable() || !PlayFabController::HasInstance()) return;
    auto* service = PlayFabController::Instance();
    // Without the player's row or its reset time there is nothing to count from.
    if (!service || !service->CurrentLeaderboardUserStats || !service->CurrentLeaderboardUserStats->ResetTime) return;
    const auto& row = *service->CurrentLeaderboardUserStats;
    auto resetLocal = Clock().ToLocal(*row.ResetTime);
    auto endNear = ClampSilentTime(resetLocal.AddDays(-1));
    // The clamp can pull a time back by up to two hours, so the lead is tested on the clamped
    // time.
    if (IsAnHourAhead(endNear) && CanInitializeLocalNotification())
        ScheduleNotification(ENotificationId::Leaderboard_EndNear, endNear,
                             LocalizationManager::GetLocalization(ELocalizationItem::Notification_Leaderboard_EndNear_Title),
                             LocalizationManager::GetLocalization(ELocalizationItem::Notification_Leaderboard_EndNear_Body),
                             ENotificationChannel::Leaderboard);
    // TryAddReward writes this key when it pays, so a claimed week is not announced again.
    if (!PrefsManager::HasKey(EPrefsKey::leaderboard_claim_reward, std::to_string(row.Version)) &&
        PlayFabController::GetLeaderboardReward(-1, row.Score)) {
        auto rewarded = ClampSilentTime(resetLocal.AddDays(2));
        if (IsAnHourAhead(rewarded) && CanInitializeLocalNotification())
            ScheduleNotification(
                ENotificationId::Leaderboard_Rewarded, rewarded,
                LocalizationManager::GetLocalization(ELocalizationItem::Notification_Leaderboard_Rewarded_Title),
                LocalizationManager::GetLocalization(ELocalizationItem::Notification_Leaderboard_Rewarded_Body),
                ENotificationChannel::Leaderboard);
    }
}

void NotificationController::ScheduleNotification(int id, ENotificationId type, const engine::DateTime& deliveryTimeLocal,
                                                  const std::string& titleKey, const std::string& bodyKey,
                                                  ENotificationChannel channel) {
    if (!Service().IsInitialized()) return;
    auto def = Channels().find(channel);
    // An unknown channel is delivered through Game instead of being lost.
    if (def == Channels().end()) def = Channels().find(ENotificationChannel::Game);
    platform::LocalNotification n;
    n.id = id;
    n.type = int(type);
    n.group = def->second.Id;
    // Texts are resolved while planning, so a later language change does not alter a notification
    // already scheduled.
    n.title = LocalizationManager::GetLocalization(titleKey);
    n.body = LocalizationManager::GetLocalization(bodyKey);
    n.smallIcon = "icon_0";
    n.largeIcon = type == ENotificationId::GeneratorsRecovery ? "notif_gens"
                  : type == ENotificationId::EnergyRecovery   ? "notif_energy"
                                                              : "notif_default";
    // UTC milliseconds, the same scale as the time passed to Poll.
    n.deliveryUnixMs = Clock().ToUtc(deliveryTimeLocal).ToUnixMs();
    Service().Schedule(n);
    engine::Log::Info("NotificationManager -> ScheduleNotification: {0} - {1}\r\n{2}", LogTime(deliveryTimeLocal), titleKey,
                      bodyKey);
}

void NotificationController::ScheduleNotification(ENotificationId id, const std::vector<engine::DateTime>& times,
                                                  const std::string& titleKey, const std::string& bodyKey,
                                                  ENotificationChannel channel) {
    // Each time takes the next id after the type's value: three times from 100 use 100, 101 and
    // 102. A type whose value lies in that range would share an id.
    for (size_t i = 0; i < times.size(); ++i) ScheduleNotification(int(id) + int(i), id, times[i], titleKey, bodyKey, channel);
}

void NotificationController::Schedule1DayRetentionNotification(ENotificationId id, const std::vector<engine::DateTime>& times,
                                                               ENotificationChannel channel) {
    if (!CanInitializeLocalNotification()) return;
    // The enum names themselves serve as localization keys.
    ScheduleNotification(id, times, engine::EnumToString(ELocalizationItem::Notification_SecondDay_Title),
                         engine::EnumToString(ELocalizationItem::Notification_SecondDay_Body), channel);
}

// Does not ask for the stored permission flag, but still needs an initialized service.
void NotificationController::TestNotification(int seconds, ENotificationId type) {
    ScheduleNotification(int(type), type, Clock().NowLocal().AddSeconds(seconds), "Test notification",
                         "Some test Notification", ENotificationChannel::Game);
}

// The log line appears even when the service is not initialized and nothing was cancelled.
void NotificationController::CancelAllNotifications() {
    if (Service().IsInitialized()) Service().CancelAll();
    engine::Log::Info("NotificationManager -> CancelAllNotifications");
}

void NotificationController::DismissAllNotifications() {
    if (Service().IsInitialized()) Service().DismissAll();
    engine::Log::Info("NotificationManager -> DismissAllNotifications");
}

}  // namespace game
