#pragma once
// Flags carried from the code that asks for a scene switch to the scene that arrives.
#include "engine/core/StaticValue.h"

namespace game {

class CrossSceneController {
public:
    static bool ShowImmediateLocation() { return _showImmediateLocation.Get(); }
    static void SetShowImmediateLocation(bool value) { _showImmediateLocation = value; }
    static bool ManualFadeout() { return _manualFadeout.Get(); }
    static void SetManualFadeout(bool value) { _manualFadeout = value; }
    static bool IsRestart() { return _isRestart.Get(); }
    static void SetIsRestart(bool value) { _isRestart = value; }

private:
    static inline engine::StaticValue<bool> _showImmediateLocation{false};
    static inline engine::StaticValue<bool> _manualFadeout{false};
    static inline engine::StaticValue<bool> _isRestart{false};
};

}  // namespace game
