/*
 * Runs one interstitial ad unit: a show request goes to the ad network, and the network's events
 * report the result and trigger the next load.
 */
#include "game/shop/InterApplovinAdsItem.h"

#include <fmt/format.h>

#include "game/shop/AdsController.h"

namespace game {

InterApplovinAdsItem::InterApplovinAdsItem(const std::string& unitId) {
    _adUnitId = _placement = unitId;
    if (_adUnitId.empty()) return;
    Listen();
}

bool InterApplovinAdsItem::CanShow() const { return !_adUnitId.empty() && BaseApplovinAdsItem::CanShow(); }

// True means only that the request reached the network; whether the ad was displayed is told by
// OnNetworkEvent.
bool InterApplovinAdsItem::Show() {
    if (!CanShow()) return false;
    platform::LocalAdNetwork::Instance().Show(Format(), _adUnitId);
    return true;
}

void InterApplovinAdsItem::OnNetworkEvent(platform::AdEvent event, int code) {
    using platform::AdEvent;
    switch (event) {
        case AdEvent::Loaded:
            _retryAttempt = 0;
            OnAdDidLoad();
            break;
        case AdEvent::LoadFailed: RetryLater(fmt::format("OnInterstitialFailedEvent {0}", code)); break;
        // The ad never opened, so the result is Failed and OnAdDidClose is not called; a
        // replacement is still loaded.
        case AdEvent::DisplayFailed:
            OnAdShowResult(EAdsShownResult::Failed);
            AdsController::LogFormat("InterApplovinMAXAdsItem InterstitialFailedToDisplayEvent {0}", code);
            LoadAd();
            break;
        case AdEvent::Hidden:
            OnAdShowResult(EAdsShownResult::Shown);
            LoadAd();
            OnAdDidClose();
            break;
        default: break;
    }
}

}  // namespace game
