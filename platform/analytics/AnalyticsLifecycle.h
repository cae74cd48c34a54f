#pragma once
// Writes the analytics back-ends' buffered events when the application pauses or quits, as the
// real back-ends do on their own. Made once, kept across scene loads.
#include "engine/core/Component.h"

namespace platform {

class AnalyticsLifecycle : public engine::Component {
public:
    // Makes the keeper object once per runtime.
    static void Ensure();
    static void FlushAll();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
};

}  // namespace platform
