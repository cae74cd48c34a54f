#pragma once
// The game's local notifications: on a pause it plans up to six return reminders (one a day, the
// texts rotating through eight), the energy-full and generators-ready reminders and the two
// leaderboard reminders; on the return it reports the one that opened the game and cancels and
// removes everything planned. Kept across scene loads; the service is our stand-in
// (platform::LocalNotificationService).
#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/StaticValue.h"
#include "game/core/CreatedComponentSingleton.h"
#include "game/core/EAppEvent.h"
#include "game/online/ENotificationChannel.h"
#include "game/online/ENotificationId.h"
#include "game/online/NotificationChannel.h"

namespace platform {
struct LocalNotification;
}

namespace game {

class NotificationController : public CreatedComponentSingleton<NotificationController> {
public:
    static constexpr int RetentionNotifDays = 6;
    static constexpr int RetentionLocCount = 8;
    static constexpr const char* RetentionDaysTitleLocKey = "notifR_title_";
    static constexpr const char* RetentionDaysBodyLocKey = "notifR_body_";
    static constexpr const char* EnergyTitleLocKey = "notif_energyTitle";
    static constexpr const char* EnergyBodyLocKey = "notif_energyBody";
    static constexpr const char* GensTitleLocKey = "notif_generatorsTitle";
    static constexpr const char* GensBodyLocKey = "notif_generatorsBody";

    bool ShouldSendEnergyNotifiication = false;
    bool ShouldSendGeneratorsNotifiication = false;

    static bool CanNotifications() { return _canNotifications.Get(); }
    static void SetCanNotifications(bool value) { _canNotifications = value; }
    static const std::map<ENotificationChannel, NotificationChannel>& Channels();
    // The service exists (it is our stand-in, always there while the game runs).
    static bool HasNotificationManager();
    bool IsAllowed() const { return CanNotifications() && HasNotificationManager(); }

    void InitializeIfAllowed() {
        if (IsAllowed()) Initialize();
    }
    void Initialize();
    void InitializeAndAllowNext();
    bool IsInitialized() const { return _initialized; }
    static bool CanInitializeLocalNotification();
    static void SetCanInitializeLocalNotification(bool value);
    int CurrentLocIndex() const { return _currentLocIndex; }

    void GenerateNotifications();
    void ScheduleRetentionNotifications();
    void ScheduleGameEventsNotifications();
    void ScheduleLeaderboardNotifications();
    void ScheduleNotification(int id, ENotificationId type, const engine::DateTime& deliveryTimeLocal,
                              const std::string& titleKey, const std::string& bodyKey, ENotificationChannel channel);
    void ScheduleNotification(ENotificationId id, const engine::DateTime& deliveryTimeLocal, const std::string& titleKey,
                              const std::string& bodyKey, ENotificationChannel channel) {
        ScheduleNotification(int(id), id, deliveryTimeLocal, titleKey, bodyKey, channel);
    }
    void ScheduleNotification(ENotificationId id, const std::vector<engine::DateTime>& times, const std::string& titleKey,
                              const std::string& bodyKey, ENotificationChannel channel);
    void Schedule1DayRetentionNotification(ENotificationId id, const std::vector<engine::DateTime>& times,
                                           ENotificationChannel channel);
    void TestNotification(int seconds, ENotificationId type);
    void TestOnApplicationPause() { OnAppPause(true); }
    void TestOnApplicationFocus() { OnAppPause(false); }
    void CancelAllNotifications();
    void DismissAllNotifications();

    // Quiet hours: before 09:00 moves to 09:00, after 21:xx back to 21:xx (local).
    static engine::DateTime ClampSilentTime(const engine::DateTime& local);
    // A planned local time at least an hour after now, compared as instants.
    static bool IsAnHourAhead(const engine::DateTime& plannedLocal);
    // 08:00 to 21:59 local.
    static bool IsGoodHour(const engine::DateTime& local) { return local.Hour() > 7 && local.Hour() <= 21; }
    // The analytics category and text key of the notification that opened the game.
    static std::pair<std::string, std::string> LaunchInfo(int id);

    void OnAppPause(bool paused);
    void OnWake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override { OnAppPause(paused); }
    void OnDestroyed() override;

private:
    void AdvanceRotation();
    void OnGameEvent(EAppEvent action, const std::any& data);
    void OnDelivered(const platform::LocalNotification& n);
    void OnExpired(const platform::LocalNotification& n);

    int _currentLocIndex = 0;
    bool _initialized = false;
    bool _subscribed = false;
    static inline engine::StaticValue<bool> _canNotifications{true};
};

}  // namespace game
