#pragma once
// The game screen shell, so far its start: shows the field view, then either switches to the
// location after 0.25 s (a location shown at once) or marks the level start and posts GameEnable.
#include "engine/core/Routine.h"
#include "game/core/SceneComponentSingleton.h"

namespace game {

class GameScreenManager : public SceneComponentSingleton<GameScreenManager> {
public:
    static constexpr double ShowLocationDelay = 0.25;

    void Initialize();

    bool IsFieldViewShown() const { return _fieldViewShown; }
    bool IsLocationShown() const { return _locationShown; }
    bool IsLevelStarted() const { return _levelStarted; }

private:
    engine::Routine ShowLocationLater();

    bool _fieldViewShown = false;
    bool _locationShown = false;
    bool _levelStarted = false;
};

}  // namespace game
