#pragma once
// The connectivity probe. So far only what analytics reads: whether the network was found
// reachable. The ping checks that set it come with the probe itself; until then nothing was
// checked, so there is no connection to report.
#include "engine/core/StaticValue.h"

namespace game {

class InternetConectionController {
public:
    static bool HasConection() { return _hasConection.Get(); }
    static void SetHasConection(bool value) { _hasConection = value; }

private:
    static inline engine::StaticValue<bool> _hasConection{false};
};

}  // namespace game
