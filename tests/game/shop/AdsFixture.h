#pragma once
// The advertising facade over the mediation adapter and the local network, as the game makes it,
// with unit ids of the test's choosing; and the network's ad on screen at the test's hands.
#include <memory>
#include <string>

#include "game/shop/AdsConfigs.h"
#include "game/shop/AdsController.h"
#include "game/shop/ApplovinAdsManager.h"
#include "platform/ads/LocalAdNetwork.h"
#include "support/TestRuntime.h"

namespace ads_test {

struct Units {
    std::string inter = "inter-unit";
    std::string rewarded = "rewarded-unit";
    std::string banner = "banner-unit";
};

// Makes the facade (no latency unless asked) and runs until the SDK has started and the rewarded
// ad is loaded (when it can be).
inline std::shared_ptr<game::AdsConfigs> StartAds(testing_support::TestRuntime& rt, const Units& units = {},
                                                  double latency = 0) {
    auto& network = platform::LocalAdNetwork::Instance();
    auto settings = network.Settings();
    settings.latency = latency;
    network.ChangeSettings(settings);
    auto configs = std::make_shared<game::AdsConfigs>();
    configs->AndroidKeys()._applovinInter = units.inter;
    configs->AndroidKeys()._applovinRewarded = units.rewarded;
    configs->AndroidKeys()._applovinBanner = units.banner;
    configs->MarkLoaded();
    configs->Initialize();
    rt.RunUntil([] { return game::ApplovinAdsManager::IsInitialized(); });
    // A facade made earlier (by the application root) asked with its own latency: wait for it.
    if (settings.fillRewarded)
        rt.RunUntil([] {
            auto* a = game::AdsController::Adapter();
            return !a || a->CanReward(game::EAdsPlacement::default_);
        }, 600);
    return configs;
}

inline game::ApplovinAdsManager* Adapter() {
    return dynamic_cast<game::ApplovinAdsManager*>(game::AdsController::Adapter());
}

}  // namespace ads_test
