#pragma once
// Stand-in: the monetisation controller's start: it listens to the app event bus's global tier.
// What it does with the events comes with the shop and advertising work.
#include <any>

#include "game/core/CreatedSingleton.h"
#include "game/core/EAppEvent.h"

namespace game {

class MonetizationController : public CreatedSingleton<MonetizationController> {
public:
    bool EnableLogs = false;

    // Subscribes once (remove, then add).
    void Initialize();
    int HeardEvents() const { return _heard; }

    ~MonetizationController() override;

private:
    void OnHappenedAction(EAppEvent action, const std::any& data);
    int _heard = 0;
};

}  // namespace game
