#pragma once
// The advertising facade. Only the process-wide flag that others read exists so far; the facade's
// units and results arrive with the advertising layer.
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

private:
    struct StaticState {
        engine::Event<EAdsType> onAdOpening;
        engine::Event<EAdsType> onAdClosed;
    };
    static StaticState& Statics() { return engine::Runtime::Current().Singletons().Get<StaticState>(); }
    static inline engine::StaticValue<bool> _isShowVideoAd{false};
};

}  // namespace game
