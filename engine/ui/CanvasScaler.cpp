/*
 * Turns a screen size into the canvas scale factor, either fixed or from the ratios of screen to
 * reference size.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    // Keeps zero sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float rw = screen.x / referenceResolution.x;
    float rh = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(rw, rh);
        case ScreenMatchMode::Shrink: return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            float t = Mathf::Clamp01(matchWidthOrHeight);
            // Ratios 2 and 0.5 at t = 0.5 blend to 2^0 = 1, where a plain average would give 1.25.
            float logW = std::log2(rw), logH = std::log2(rh);
            return std::pow(2.f, Mathf::LerpUnclamped(logW, logH, t));
        }
    }
}

}  // namespace engine
