#pragma once
// The advertising configuration held by the application root and the loading screen: Initialize
// makes the advertising facade once, over the mediation adapter.
namespace game {

class AdsConfigs {
public:
    // Nothing when the facade exists; otherwise logs "Ads: Initialize" and makes it, with the
    // application root's developer flag as the adapter's debug flag.
    void Initialize();
};

}  // namespace game
