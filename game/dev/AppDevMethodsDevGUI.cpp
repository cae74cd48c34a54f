#include "game/dev/AppDevMethodsDevGUI.h"

#if BRINDLEMOOR_DEV_TOOLS
#include <string>

#include "game/online/NotificationController.h"

namespace game {

const char* AppDevMethodsDevGUI::DevName() const { return ""; }
void AppDevMethodsDevGUI::DrawContent() {}

// No header of its own: one box with the notification section.
void AppDevMethodsDevGUI::DrawDevGUI() {
    using G = GUIExtensions;
    G::BeginBox();
    if (Section("Notifications", _isShowNotificationSection)) {
        auto* notifications = NotificationController::Instance();
        G::SetEnabled(notifications != nullptr);
        if (G::Button("5s notification") && notifications) notifications->TestNotification(5, ENotificationId::Days);
        if (G::Button("5s notif gens") && notifications)
            notifications->TestNotification(5, ENotificationId::GeneratorsRecovery);
        if (G::Button("5s notif enegy") && notifications) notifications->TestNotification(5, ENotificationId::EnergyRecovery);
        if (G::Button("Set retention notifs") && notifications) notifications->ScheduleRetentionNotifications();
        if (G::Button("Set games notifs") && notifications) notifications->ScheduleGameEventsNotifications();
        G::SetEnabled(true);
        auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
        G::Label("SendEnergy:" + flag(notifications && notifications->ShouldSendEnergyNotifiication));
        G::Label("SendRegen:" + flag(notifications && notifications->ShouldSendGeneratorsNotifiication));
    }
    G::EndBox();
}

}  // namespace game
#endif
