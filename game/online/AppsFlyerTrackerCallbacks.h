#pragma once
// Receives the attribution back-end's callback messages and raises them as events.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class AppsFlyerTrackerCallbacks : public engine::Component {
public:
    engine::Event<const std::string&> onReceiveConversionData;
    engine::Event<const std::string&> onReceiveAppOpenAttribution;

    void onConversionDataSuccess(const std::string& conversionData) { onReceiveConversionData.Invoke(conversionData); }
    void onAppOpenAttribution(const std::string& link) { onReceiveAppOpenAttribution.Invoke(link); }
};

}  // namespace game
