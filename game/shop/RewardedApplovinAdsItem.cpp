/*
 * Turns the ad network's events for one rewarded video into load retries, callbacks and a final
 * result. Show clears two flags, the click and reward events set them while the video runs, and
 * the closing event reads both to choose the result. A new video is requested after each close or
 * failed display, so the next Show has something to wait for.
 */
#include "game/shop/RewardedApplovinAdsItem.h"

#include <fmt/format.h>

#include "game/shop/AdsController.h"

namespace game {

RewardedApplovinAdsItem::RewardedApplovinAdsItem(const std::string& unitId) {
    // Asked for even without an id, as the network is.
    _adUnitId = _placement = unitId;
    Listen();
}

bool RewardedApplovinAdsItem::Show() {
    if (!CanShow()) return false;
    // Both flags must be cleared before the network starts, or a reward or click from the previous
    // video would count for this one.
    _sendSuccess = false;
    _clicked = false;
    platform::LocalAdNetwork::Instance().Show(Format(), _adUnitId);
    return true;
}

EAdsShownResult RewardedApplovinAdsItem::ResultOnClose(bool rewarded, bool clicked) {
    if (!rewarded) return EAdsShownResult::Skipped;
    return clicked ? EAdsShownResult::Clicked : EAdsShownResult::Shown;
}

void RewardedApplovinAdsItem::OnNetworkEvent(platform::AdEvent event, int code) {
    using platform::AdEvent;
    switch (event) {
        case AdEvent::Loaded:
            _retryAttempt = 0;
            OnAdDidLoad();
            break;
        case AdEvent::LoadFailed: RetryLater(fmt::format("OnRewardedAdFailedEvent {0}", code)); break;
        case AdEvent::DisplayFailed:
            LoadAd();
            // A failed display reports its result directly, without looking at the reward and
            // click flags.
            OnAdShowResult(EAdsShownResult::Failed);
            AdsController::LogFormat("RewardedApplovinMAXAdsItem OnRewardedAdFailedToDisplayEvent {0}", code);
            break;
        case AdEvent::Displayed: AdsController::Log("RewardedApplovinMAXAdsItem OnRewardedAdDisplayedEvent"); break;
        case AdEvent::Clicked:
            _clicked = true;
            AdsController::Log("RewardedApplovinMAXAdsItem OnRewardedAdClickedEvent");
            OnAdDidClick();
            break;
        case AdEvent::RewardReceived:
            AdsController::Log("RewardedApplovinMAXAdsItem OnRewardedAdReceivedRewardEvent");
            _sendSuccess = true;
            break;
        case AdEvent::Hidden:
            AdsController::Log("RewardedApplovinMAXAdsItem OnRewardedAdDismissedEvent");
            LoadAd();
            OnAdDidClose();
            // The result waits for the close because reward and click arrive as separate events.
            OnAdShowResult(ResultOnClose(_sendSuccess, _clicked));
            break;
    }
}

}  // namespace game
