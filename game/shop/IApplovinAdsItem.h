/*
 * Declares what an ad unit can be asked and the events by which it reports back to its owner.
 */
#pragma once
// One ad unit of the mediation adapter.
#include <string>

#include "engine/core/Event.h"
#include "game/shop/EAdsShownResult.h"
#include "game/shop/EAdsType.h"

namespace game {

class IApplovinAdsItem {
public:
    virtual ~IApplovinAdsItem() = default;
    virtual const std::string& Placement() const = 0;
    virtual EAdsType AdsType() const = 0;
    // (type, success, error)
    engine::Event<EAdsType, bool, std::string> onAdLoaded;
    engine::Event<EAdsType> onAdClosed;
    // Tells how the show ended, which the bool returned by Show cannot express.
    engine::Event<EAdsType, EAdsShownResult> onAdShowResult;
    engine::Event<EAdsType> onAdClick;
    virtual bool CanShow() const = 0;
    virtual bool Show() = 0;
};

}  // namespace game
