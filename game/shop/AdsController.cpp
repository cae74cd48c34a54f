#include "game/shop/AdsController.h"

#include "engine/core/Log.h"
#include "game/shop/ApplovinAdsManager.h"

namespace game {

void AdsController::CreateInstance(bool debug) {
    auto& s = Statics();
    if (s.created) return;
    s.created = true;
    s.debug = debug;
    // The facade starts the mediation adapter it sits on, then checks the banner.
    ApplovinAdsManager::Initialize();
    CheckShowAdsBanner(true);
}

bool AdsController::CheckShowAdsBanner(bool canShowHide) {
    auto& s = Statics();
    if (!s.created) return false;
    const bool canShowAdsBanner = false;
    engine::Log::Info("AdsManager -> CheckShowAdsBanner -> canShowAdsBanner = '{0}' canShowHide = '{1}'",
                      canShowAdsBanner ? "True" : "False", canShowHide ? "True" : "False");
    if (canShowHide) s.bannerHidden = true;
    return false;
}

}  // namespace game
