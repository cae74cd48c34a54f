#pragma once
// A back-end that takes events.
#include <string>

#include "game/core/StringDictionaryExtensions.h"

namespace game {

class IAnalyticsManagerEvent {
public:
    virtual ~IAnalyticsManagerEvent() = default;
    virtual void TrackEvent(const std::string& eventName) = 0;
    // `info` may be null.
    virtual void TrackEvent(const std::string& eventName, const StringObjectDictionary* info) = 0;
};

}  // namespace game
