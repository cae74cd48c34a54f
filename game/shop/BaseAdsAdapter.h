#pragma once
// The mediation adapter the advertising facade talks to: readiness and show of each ad type, and
// the notifications of ads opening, closing and loading.
#include <functional>

#include "engine/core/Event.h"
#include "game/shop/EAdsPlacement.h"
#include "game/shop/EAdsShownResult.h"
#include "game/shop/EAdsType.h"

namespace game {

class BaseAdsAdapter {
public:
    using ShownCallback = std::function<void(EAdsShownResult)>;

    virtual ~BaseAdsAdapter() = default;

    engine::Event<EAdsType> onAdOpened;
    engine::Event<EAdsType> onAdClosed;
    engine::Event<EAdsType> onAdLoaded;

    virtual void Initialize() = 0;
    virtual bool CanInterstitial(EAdsPlacement placement) = 0;
    virtual bool ShowInterstitial(EAdsPlacement placement, ShownCallback callback) = 0;
    virtual bool CanReward(EAdsPlacement placement) = 0;
    virtual bool ShowReward(EAdsPlacement placement, ShownCallback callback) = 0;
    virtual bool CanBanner(EAdsPlacement placement) = 0;
    virtual bool ShowBanner(EAdsPlacement placement, ShownCallback callback) = 0;
    virtual void HideBanner() = 0;

    virtual void OnAdOpened(EAdsType type) {
        if (onAdOpened.Count() > 0) onAdOpened.Invoke(type);
    }
    virtual void OnAdClosed(EAdsType type) {
        if (onAdClosed.Count() > 0) onAdClosed.Invoke(type);
    }
    virtual void OnAdLoaded(EAdsType type) {
        if (onAdLoaded.Count() > 0) onAdLoaded.Invoke(type);
    }
};

}  // namespace game
