#pragma once
// A layout spacer that makes room for the advertising banner: banner-high while the banner is up.
// Non-additive, it is active only while the banner shows; additive, it grows by the banner's height.
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace game {

class UIAdsBannerView : public engine::ClonableComponent<UIAdsBannerView> {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::LayoutElement> _layoutElement;  // optional
    bool _addSize = false;
    engine::Ref<engine::CanvasScaler> _canvasScaler;
    engine::Ref<engine::Canvas> _canvas;
    bool _bannerShow = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = UIAdsBannerView;
        return std::tuple{&T::_rectTransform, &T::_layoutElement, &T::_canvasScaler, &T::_canvas};
    }

    void OnBannerShow(bool show);
    void CalculateSize(bool show);

    // The banner's height in interface units: its pixels scaled by the reference width over the
    // screen width (no scaler: the pixels).
    static float BannerHeight(const engine::CanvasScaler* canvasScaler);
};

}  // namespace game
