#pragma once
// The rewarded-video unit. Its result on close: Shown when the reward event came, Clicked when the
// ad was also clicked, Skipped otherwise (a click alone earns nothing).
#include "game/shop/BaseApplovinAdsItem.h"

namespace game {

class RewardedApplovinAdsItem : public BaseApplovinAdsItem {
public:
    explicit RewardedApplovinAdsItem(const std::string& unitId);
    EAdsType AdsType() const override { return EAdsType::REWARDED_VIDEO; }
    bool Show() override;

    // The result of a video closed with or without the reward event and a click.
    static EAdsShownResult ResultOnClose(bool rewarded, bool clicked);

protected:
    platform::AdFormat Format() const override { return platform::AdFormat::Rewarded; }
    void OnNetworkEvent(platform::AdEvent event, int code) override;

private:
    std::string _placement;
    bool _sendSuccess = false;
    bool _clicked = false;
};

}  // namespace game
