#pragma once
#include "game/shop/EAdsShownResult.h"

namespace game {

// The one rule every caller uses to decide whether an advertisement earned its reward.
struct EAdsShownResultExtension {
    static constexpr bool CanReward(EAdsShownResult result) {
        return result == EAdsShownResult::Shown || result == EAdsShownResult::Clicked;
    }
};

}  // namespace game
