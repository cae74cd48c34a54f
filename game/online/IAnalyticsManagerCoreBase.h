/*
 * Answers the flag test for back-ends: one bit shared with Flag() is enough.
 */
#pragma once
#include "game/online/IAnalyticsManagerCore.h"

namespace game {

class IAnalyticsManagerCoreBase : public IAnalyticsManagerCore {
public:
    bool ManagerInFlags(EAnalyticsFlags flags) const override { return (flags & Flag()) != EAnalyticsFlags::NONE; }
};

}  // namespace game
