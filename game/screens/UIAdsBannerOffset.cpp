/*
 * Shifts a rectangle vertically as the advertising banner appears and disappears. Changes arrive
 * through the controller's banner event, and OnEnable reads the current state for a banner that
 * was already up. Both paths go through OnBannerShow, whose flag lets only a real change move the
 * panel.
 */
#include "game/screens/UIAdsBannerOffset.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/screens/UIAdsBannerView.h"
#include "game/shop/AdsController.h"

namespace game {

void UIAdsBannerOffset::Awake() {
    if (!_rectTransform) _rectTransform = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(transform()));
    // The scaler is searched from the moved rectangle, which may belong to another object than
    // this component.
    engine::GameObject* owner = _rectTransform ? _rectTransform->gameObject() : gameObject();
    _canvasScaler = engine::Ref<engine::CanvasScaler>(owner->GetComponentInParent<engine::CanvasScaler>());
    AdsController::onBannerShow().Add(this, &UIAdsBannerOffset::OnBannerShow);
}

void UIAdsBannerOffset::OnEnable() { OnBannerShow(AdsController::IsShowBanner()); }

void UIAdsBannerOffset::OnDestroy() {
    AdsController::onBannerShow().Remove(this, &UIAdsBannerOffset::OnBannerShow);
}

void UIAdsBannerOffset::OnBannerShow(bool show) {
    // Hiding subtracts the height, so a repeated hide would push the panel further down without
    // this check.
    if (show == _bannerShow) return;
    _bannerShow = show;
    CalculateSize(show);
}

void UIAdsBannerOffset::CalculateSize(bool show) {
    engine::Log::Info("CalculateSize: {0}/{1}", AdsController::GetBannerHeight(),
                      _canvasScaler ? _canvasScaler->scaleFactor : 1.f);
    auto* rect = _rectTransform.get();
    if (!rect) return;
    const float h = UIAdsBannerView::BannerHeight(_canvasScaler.get());
    engine::Vector2 pos = rect->anchoredPosition();
    if (show) pos.y = h;
    else pos.y -= h;
    rect->set_anchoredPosition(pos);
}

}  // namespace game
