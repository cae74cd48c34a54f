#include "game/shop/BannerApplovinAdsItem.h"

namespace game {

BannerApplovinAdsItem::BannerApplovinAdsItem(const std::string& unitId) {
    _adUnitId = _placement = unitId;
    if (_adUnitId.empty()) return;
    // Bottom centre; the background (0.549, 0.286, 0.102, 0) is the strip's own colour.
    platform::LocalAdNetwork::Instance().CreateBanner(_adUnitId);
}

bool BannerApplovinAdsItem::Show() {
    platform::LocalAdNetwork::Instance().ShowBanner(_adUnitId);
    return true;
}

void BannerApplovinAdsItem::HideBanner() { platform::LocalAdNetwork::Instance().HideBanner(_adUnitId); }

}  // namespace game
