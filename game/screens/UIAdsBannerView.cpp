/*
 * Resizes a spacer when the advertising banner comes or goes, through a layout element if there is
 * one, otherwise through the rectangle itself. Awake finds the parts and subscribes, OnEnable
 * catches up with the current banner state, and OnBannerShow turns each change of state into a
 * resize, a change of activity or both.
 */
#include "game/screens/UIAdsBannerView.h"

#include "engine/core/GameObject.h"
#include "game/core/ScreenTool.h"
#include "game/shop/AdsController.h"

namespace game {

float UIAdsBannerView::BannerHeight(const engine::CanvasScaler* canvasScaler) {
    const float pixels = AdsController::GetBannerHeight();
    const int screenWidth = ScreenTool::width();
    // Also keeps a zero screen width out of the division below. With a reference width of 1080 on
    // a 720 pixel screen, a 150 pixel banner is 150 * 1080 / 720 = 225 units high.
    if (!canvasScaler || screenWidth <= 0) return pixels;
    return pixels * canvasScaler->referenceResolution.x / static_cast<float>(screenWidth);
}

void UIAdsBannerView::Awake() {
    if (!_rectTransform) _rectTransform = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(transform()));
    if (!_layoutElement) _layoutElement = engine::Ref<engine::LayoutElement>(GetComponent<engine::LayoutElement>());
    // Taking the object's own active flag as the starting state lets OnEnable switch off a spacer
    // that begins active with no banner up.
    if (!_addSize) _bannerShow = gameObject()->activeSelf();
    _canvas = engine::Ref<engine::Canvas>(gameObject()->GetComponentInParent<engine::Canvas>());
    _canvasScaler = engine::Ref<engine::CanvasScaler>(gameObject()->GetComponentInParent<engine::CanvasScaler>());
    AdsController::onBannerShow().Add(this, &UIAdsBannerView::OnBannerShow);
}

void UIAdsBannerView::OnEnable() {
    const bool show = AdsController::IsShowBanner();
    // An active spacer counts as shown from its creation but was never sized: size it now.
    if (show && _bannerShow && !_addSize) CalculateSize(true);
    OnBannerShow(show);
}

// Unsubscribed on destruction and not on disable: a non-additive spacer deactivates itself and
// needs the event to come back.
void UIAdsBannerView::OnDestroy() { AdsController::onBannerShow().Remove(this, &UIAdsBannerView::OnBannerShow); }

void UIAdsBannerView::OnBannerShow(bool show) {
    if (show) {
        if (_bannerShow) return;
        // Set before SetActive, so an OnEnable triggered by the activation finds the state up to
        // date and stops at the check above.
        _bannerShow = true;
        CalculateSize(true);
        if (!_addSize) gameObject()->SetActive(true);
    } else {
        if (!_bannerShow) return;
        _bannerShow = false;
        if (_addSize) CalculateSize(false);
        else gameObject()->SetActive(false);  // keeps its height for the next show
    }
}

// Additive sizes change by h in both directions: a minimum of 40 with h = 225 becomes 265 and
// returns to 40. Non-additive ones are set to h outright, so sizing twice does no harm.
void UIAdsBannerView::CalculateSize(bool show) {
    const float h = BannerHeight(_canvasScaler.get());
    if (auto* layout = _layoutElement.get()) {
        if (show) {
            // An unset size (below 0) grows from nothing.
            const float minHeight = _addSize ? (layout->minHeight() < 0 ? 0 : layout->minHeight()) + h : h;
            const float preferredHeight =
                _addSize ? (layout->preferredHeight() < 0 ? 0 : layout->preferredHeight()) + h : h;
            layout->set_minHeight(minHeight);
            layout->set_preferredHeight(preferredHeight);
        } else {
            layout->set_minHeight(layout->minHeight() - h);
            layout->set_preferredHeight(layout->preferredHeight() - h);
        }
        // The rectangle is left alone when a layout element carries the size.
        return;
    }
    auto* rect = _rectTransform.get();
    if (!rect) return;
    engine::Vector2 size = rect->sizeDelta();
    if (show) size.y = _addSize ? size.y + h : h;
    else size.y -= h;
    rect->set_sizeDelta(size);
}

}  // namespace game
