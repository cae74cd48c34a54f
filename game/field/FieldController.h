#pragma once
// The field rules. So far only the diagnostic switch the object timers read.
#include "engine/core/StaticValue.h"

namespace game {

class FieldController {
public:
    static bool EnableLogs() { return _enableLogs.Get(); }
    static void SetEnableLogs(bool value) { _enableLogs = value; }

private:
    static inline engine::StaticValue<bool> _enableLogs{false};
};

}  // namespace game
