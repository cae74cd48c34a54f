#pragma once
// The interstitial unit; without a unit id it stays off (no events, no load).
#include "game/shop/BaseApplovinAdsItem.h"

namespace game {

class InterApplovinAdsItem : public BaseApplovinAdsItem {
public:
    explicit InterApplovinAdsItem(const std::string& unitId);
    EAdsType AdsType() const override { return EAdsType::INTERSTITIAL; }
    bool CanShow() const override;
    bool Show() override;

protected:
    platform::AdFormat Format() const override { return platform::AdFormat::Interstitial; }
    void OnNetworkEvent(platform::AdEvent event, int code) override;

private:
    std::string _placement;
};

}  // namespace game
