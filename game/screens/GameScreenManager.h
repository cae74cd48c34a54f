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
    // A ready location quest asks for the location view opened at its slot; the field session
    // ends first.
    void SwitchByQuest(int upgradeObjectId);
    // Reports the end of a field session.
    void TrackLevelFinish();

    bool IsFieldViewShown() const { return _fieldViewShown; }
    bool IsLocationShown() const { return _locationShown; }
    bool IsLevelStarted() const { return _levelStarted; }
    // The slot the last SwitchByQuest asked for; None before any.
    int LastQuestSlot() const { return _lastQuestSlot; }

private:
    engine::Routine ShowLocationLater();

    bool _fieldViewShown = false;
    bool _locationShown = false;
    bool _levelStarted = false;
    int _lastQuestSlot = -1;
};

}  // namespace game
