#pragma once
// The banner unit: a strip along the bottom of the screen; without a unit id it stays off. It never
// reports a load.
#include "game/shop/BaseApplovinAdsItem.h"

namespace game {

class BannerApplovinAdsItem : public BaseApplovinAdsItem {
public:
    explicit BannerApplovinAdsItem(const std::string& unitId);
    EAdsType AdsType() const override { return EAdsType::BANNER; }
    bool CanShow() const override { return true; }
    bool Show() override;
    void HideBanner();

protected:
    platform::AdFormat Format() const override { return platform::AdFormat::Banner; }
    void OnNetworkEvent(platform::AdEvent, int) override {}

private:
    std::string _placement;
};

}  // namespace game
