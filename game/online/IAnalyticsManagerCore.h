#pragma once
// A tracking back-end as the dispatcher sees it.
#include <string>

#include "game/online/EAnalyticsFlags.h"

namespace game {

class IAnalyticsManagerCore {
public:
    virtual ~IAnalyticsManagerCore() = default;
    virtual EAnalyticsFlags Flag() const = 0;
    virtual std::string Name() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool ManagerInFlags(EAnalyticsFlags flags) const = 0;
};

}  // namespace game
