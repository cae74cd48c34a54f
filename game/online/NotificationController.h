#pragma once
// The local-notification scheduler. So far only the flag the wallet sets: while it is set, the
// notifications scheduled on pause include the energy-recovered one. Scheduling comes with the
// notification service.
#include "game/core/CreatedComponentSingleton.h"

namespace game {

class NotificationController : public CreatedComponentSingleton<NotificationController> {
public:
    bool ShouldSendEnergyNotifiication = false;

    void OnWake() override {
        CreatedComponentSingleton::OnWake();
        if (IsInstance()) SetDontDestroy();
    }
};

}  // namespace game
