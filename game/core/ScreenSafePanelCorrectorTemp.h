#pragma once
// Fits a panel into the screen's safe area through its offsets, side by side.
//
// The safe area is in screen pixels with the origin at the top-left corner and y down, so its y
// is the top inset and H - h - y the bottom inset; the offsets are in the scaler's reference units.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ScreenSafePanelCorrectorTemp : public engine::Component {
public:
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::RectTransform> targetRectTransform;
    bool leftSide = true;
    bool rightSide = true;
    bool upSide = true;
    bool bottomSide = true;

    void UpdateSafeArea();
    // Picks the parent's scaler and the own rectangle.
    void Reset();
    struct SafeOffsets {
        engine::Vector2 offsetMin;
        engine::Vector2 offsetMax;
    };
    // The offsets for a safe area `safe` on a screen of `screen` pixels.
    static SafeOffsets Offsets(const engine::Rect& safe, engine::Vector2 screen, engine::Vector2 reference,
                                   bool left, bool right, bool up, bool bottom);

    void Awake() override { UpdateSafeArea(); }
};

}  // namespace game
