#pragma once
// The advertising facade. The process-wide flags others read, the facade's existence and the
// banner check; the facade's units and results arrive with the advertising layer.
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticValue.h"
#include "game/shop/EAdsType.h"

namespace game {

class AdsController {
public:
    // True from the moment a full-screen advertisement is asked to show until its result arrives.
    static bool IsShowVideoAd() { return _isShowVideoAd.Get(); }
    static void SetIsShowVideoAd(bool value) { _isShowVideoAd = value; }

    // Raised when an advertisement opens and when it closes.
    static engine::Event<EAdsType>& onAdOpening() { return Statics().onAdOpening; }
    static engine::Event<EAdsType>& onAdClosed() { return Statics().onAdClosed; }

    // The facade, made by AdsConfigs::Initialize over the mediation adapter: starts the adapter and
    // checks the banner.
    static bool HasInstance() { return Statics().exists; }
    static void Create(bool debug);
    static bool IsDebug() { return Statics().debug; }

    // No banner is ever wanted here: false without a facade; with one, logs, hides the banner when
    // `canShowHide` and answers false.
    static bool CheckShowAdsBanner(bool canShowHide);
    static bool IsShowBanner() { return Statics().isShowBanner; }
    static bool IsHideBanner() { return Statics().isHideBanner; }

private:
    struct StaticState {
        engine::Event<EAdsType> onAdOpening;
        engine::Event<EAdsType> onAdClosed;
        bool exists = false;
        bool debug = false;
        bool isShowBanner = false;
        bool isHideBanner = false;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
    static inline engine::StaticValue<bool> _isShowVideoAd{false};
};

}  // namespace game
