#pragma once
// A panel that moves up by the advertising banner's height while the banner is up.
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace game {

class UIAdsBannerOffset : public engine::ClonableComponent<UIAdsBannerOffset> {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::CanvasScaler> _canvasScaler;
    bool _bannerShow = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = UIAdsBannerOffset;
        return std::tuple{&T::_rectTransform, &T::_canvasScaler};
    }

    void OnBannerShow(bool show);
    void CalculateSize(bool show);
    void ForceShow() { OnBannerShow(true); }
    void ForceHide() { OnBannerShow(false); }
};

}  // namespace game
