#pragma once
// What the local advertising network draws over the whole window: the ad on screen (shapes, an "Ad"
// caption, its countdown, a close button from the start on a rewarded video, a "Learn more" area
// that clicks it) and the banner strip along the bottom, banner-high. It follows the network every
// frame; headless the same objects exist. Lives in the keep-alive scene.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class UILocalAdsOverlay : public engine::Component {
public:
    // Above every screen and popup of the game.
    static constexpr int SortOrder = 2000;

    // Made once per run.
    static UILocalAdsOverlay* Ensure();
    static UILocalAdsOverlay* Find();

    void LateUpdate() override;
    void Refresh();

    engine::Ref<engine::GameObject> _video;
    engine::Ref<engine::Text> _countdownText;
    engine::Ref<engine::Text> _captionText;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _learnMoreButton;
    engine::Ref<engine::RectTransform> _banner;
    engine::Ref<engine::CanvasScaler> _scaler;
};

}  // namespace game
