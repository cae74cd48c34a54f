#include "game/dev/AppDevMethodsDevGUI.h"

#if BRINDLEMOOR_DEV_TOOLS
namespace game {

const char* AppDevMethodsDevGUI::DevName() const { return ""; }
void AppDevMethodsDevGUI::DrawContent() {}

// No header of its own: one box with the notification section. The notification scheduler is not
// part of this build yet, so its buttons stay disabled.
void AppDevMethodsDevGUI::DrawDevGUI() {
    using G = GUIExtensions;
    G::BeginBox();
    if (Section("Notifications", _isShowNotificationSection)) {
        G::SetEnabled(false);
        G::Button("5s notification");
        G::Button("5s notif gens");
        G::Button("5s notif enegy");
        G::Button("Set retention notifs");
        G::Button("Set games notifs");
        G::SetEnabled(true);
        G::Label("SendEnergy:False");
        G::Label("SendRegen:False");
    }
    G::EndBox();
}

}  // namespace game
#endif
