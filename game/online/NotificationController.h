#pragma once
// Stand-in: the local-notification scheduler's flag the wallet sets: while it is set, the
// notifications scheduled on pause include the energy-recovered one. Scheduling comes with the
// notification service.
#include "engine/core/StaticValue.h"
#include "game/core/CreatedComponentSingleton.h"

namespace game {

class NotificationController : public CreatedComponentSingleton<NotificationController> {
public:
    bool ShouldSendEnergyNotifiication = false;

    // Whether notifications may be used at all (a switch; there is no notification manager yet).
    static bool CanNotifications() { return _canNotifications.Get(); }
    static void SetCanNotifications(bool value) { _canNotifications = value; }
    // Starts the service only when notifications are allowed and a manager is present.
    void InitializeIfAllowed() {
        if (!CanNotifications() || !HasNotificationManager()) return;
        _initialized = true;
    }
    bool IsInitialized() const { return _initialized; }
    // The platform's notification manager arrives with the notification service.
    static bool HasNotificationManager() { return false; }

    void OnWake() override {
        CreatedComponentSingleton::OnWake();
        if (IsInstance()) SetDontDestroy();
    }

private:
    bool _initialized = false;
    static inline engine::StaticValue<bool> _canNotifications{true};
};

}  // namespace game
