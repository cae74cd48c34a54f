#pragma once
// The advertising facade. So far: the process-wide flag others read, whether the facade was made
// (AdsConfigs makes it) and the banner check; ad units and results arrive with the advertising layer.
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

    static bool HasInstance() { return Statics().created; }
    // Made by AdsConfigs::Initialize; a second call keeps the first.
    static void CreateInstance(bool debug);
    static bool IsDebug() { return Statics().debug; }
    // Never shows a banner yet: with a facade, logs and hides it when allowed; answers false.
    static bool CheckShowAdsBanner(bool canShowHide);
    static bool IsBannerHidden() { return Statics().bannerHidden; }

    // Raised when an advertisement opens and when it closes.
    static engine::Event<EAdsType>& onAdOpening() { return Statics().onAdOpening; }
    static engine::Event<EAdsType>& onAdClosed() { return Statics().onAdClosed; }

private:
    struct StaticState {
        engine::Event<EAdsType> onAdOpening;
        engine::Event<EAdsType> onAdClosed;
        bool created = false;
        bool debug = false;
        bool bannerHidden = false;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
    static inline engine::StaticValue<bool> _isShowVideoAd{false};
};

}  // namespace game
