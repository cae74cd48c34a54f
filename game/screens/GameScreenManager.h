#pragma once
// The game screen shell, so far its start: shows the field view, then marks the level start and
// posts GameEnable, at once or, when the location is to be shown at once, after 0.25 s (until the
// location view exists, the player then stays on the field with a warning).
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
