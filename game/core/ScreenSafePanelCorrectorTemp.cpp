/*
 * Converts the gap between the screen edges and the safe area into offsets for a panel.
 * UpdateSafeArea finds the scaler and the rectangle, reads the current ScreenState and applies the
 * result of Offsets, which is pure arithmetic and depends only on its arguments.
 */
#include "game/core/ScreenSafePanelCorrectorTemp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"

namespace game {

void ScreenSafePanelCorrectorTemp::Reset() {
    auto* parent = gameObject() ? gameObject()->parent() : nullptr;
    canvasScaler = parent ? parent->GetComponentInParent<engine::CanvasScaler>() : nullptr;
    targetRectTransform = gameObject() ? engine::RectTransform::Of(gameObject()) : nullptr;
}

ScreenSafePanelCorrectorTemp::SafeOffsets ScreenSafePanelCorrectorTemp::Offsets(const engine::Rect& safe,
                                                                                  engine::Vector2 screen,
                                                                                  engine::Vector2 reference, bool left,
                                                                                  bool right, bool up, bool bottom) {
    SafeOffsets o;
    // A screen without size would mean dividing by zero, so the default offsets are returned.
    if (screen.x <= 0 || screen.y <= 0) return o;
    const float W = screen.x, H = screen.y;
    // Each inset is taken as a share of the screen and scaled to the reference; the max offsets
    // are negative because they pull inwards. With a 1000x2000 screen, a 500x1000 reference and a
    // safe area at y 100 with height 1850, the bottom is 50 / 2000 * 1000 = 25 and the top is -50.
    o.offsetMin.x = left ? safe.x / W * reference.x : 0;
    o.offsetMin.y = bottom ? (H - safe.height - safe.y) / H * reference.y : 0;
    o.offsetMax.x = right ? -(W - safe.width - safe.x) / W * reference.x : 0;
    o.offsetMax.y = up ? -(safe.y / H * reference.y) : 0;
    return o;
}

void ScreenSafePanelCorrectorTemp::UpdateSafeArea() {
    // Only missing references are looked up, so assigned ones are kept, and a failed lookup is
    // tried again on the next call.
    if (!canvasScaler || !targetRectTransform) {
        auto* parent = gameObject() ? gameObject()->parent() : nullptr;
        if (!canvasScaler && parent) canvasScaler = parent->GetComponentInParent<engine::CanvasScaler>();
        if (!targetRectTransform && gameObject()) targetRectTransform = engine::RectTransform::Of(gameObject());
    }
    auto* scaler = canvasScaler.get();
    auto* rect = targetRectTransform.get();
    if (!scaler || !rect) return;
    const auto& screen = engine::Runtime::Current().Service<engine::ScreenState>();
    auto o = Offsets(screen.safeArea, {static_cast<float>(screen.width), static_cast<float>(screen.height)},
                     scaler->referenceResolution, leftSide, rightSide, upSide, bottomSide);
    rect->set_offsetMin(o.offsetMin);
    rect->set_offsetMax(o.offsetMax);
}

}  // namespace game
