#pragma once
// Sets its canvas's scale factor from the screen size: the layouts are authored for a portrait
// reference resolution of 1080x1920 and scaled to the window, matching its width, its height or a
// blend of the two (on a log scale, so 0.5 sits halfway between the two ratios).
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasScaler : public ClonableComponent<CanvasScaler, UIBehaviour> {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0: match the width, 1: match the height
    float scaleFactor = 1;         // ConstantPixelSize
    float referencePixelsPerUnit = 100;

    // The scale factor for a screen of `screenSize` pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;
};

}  // namespace engine
