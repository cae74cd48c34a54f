#pragma once
// Stand-in: the timed-event button of the location view. Asked to check whether it
// shows, it logs and raises OnShowRequested; the event's own button comes with the timed events'
// screens.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class UIGameEventButton : public engine::Component {
public:
    engine::Event<> OnShowRequested;
    void TryShowGameEventButton();
    int Checks() const { return _checks; }

private:
    int _checks = 0;
};

}  // namespace game
