/*
 * Turns the network's readiness and events for one ad format into the unit's own events. Listen
 * subscribes and asks for the first load; RetryLater handles a failed one by reporting it and
 * scheduling another LoadAd after a growing pause. The listener doubles as the sign that the unit
 * still exists.
 */
#include "game/shop/BaseApplovinAdsItem.h"

#include <algorithm>
#include <cmath>

#include "game/core/RoutineExecutor.h"

namespace game {

double BaseApplovinAdsItem::RetryDelay(int attempt) { return std::pow(2.0, std::clamp(attempt, 0, 6)); }

bool BaseApplovinAdsItem::CanShow() const { return platform::LocalAdNetwork::Instance().IsReady(Format(), _adUnitId); }

void BaseApplovinAdsItem::OnAdDidLoad() { onAdLoaded.Invoke(AdsType(), CanShow(), std::string()); }
void BaseApplovinAdsItem::OnAdDidClose() { onAdClosed.Invoke(AdsType()); }
void BaseApplovinAdsItem::OnAdDidClick() { onAdClick.Invoke(AdsType()); }
void BaseApplovinAdsItem::OnAdDidFailWithError(const std::string& error) { onAdLoaded.Invoke(AdsType(), false, error); }

void BaseApplovinAdsItem::OnAdShowResult(EAdsShownResult result) {
    _didShown = true;
    onAdShowResult.Invoke(AdsType(), result);
}

void BaseApplovinAdsItem::Listen() {
    _listener = std::make_shared<platform::AdListener>();
    _listener->onEvent = [this](platform::AdEvent event, const std::string&, int code) { OnNetworkEvent(event, code); };
    platform::LocalAdNetwork::Instance().Subscribe(Format(), _listener);
    LoadAd();
}

void BaseApplovinAdsItem::LoadAd() { platform::LocalAdNetwork::Instance().Load(Format(), _adUnitId); }

void BaseApplovinAdsItem::RetryLater(const std::string& error) {
    ++_retryAttempt;
    const double delay = RetryDelay(_retryAttempt);
    OnAdDidFailWithError(error);
    // The delayed call captures this, so it needs a way to notice that the unit is gone: once the
    // listener has died with it, lock() gives null and nothing is loaded.
    std::weak_ptr<platform::AdListener> alive = _listener;
    RoutineExecutor::Perform(
        [this, alive] {
            if (alive.lock()) LoadAd();
        },
        static_cast<float>(delay));
}

}  // namespace game
