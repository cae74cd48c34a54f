#pragma once
// A panel that moves up by the advertising banner's height while the banner is up.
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
    void RemapRefs(const engine::CloneMap& map) override;

    void OnBannerShow(bool show);
    void CalculateSize(bool show);
    void ForceShow() { OnBannerShow(true); }
    void ForceHide() { OnBannerShow(false); }
};

}  // namespace game
