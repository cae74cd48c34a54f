/*
 * Resizes a rectangle to its own minimum or preferred layout size, one axis per call, for as long
 * as the component is enabled and registered with the layout pass.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::OnEnable() { CanvasUpdateRegistry::Instance().RegisterLayoutController(this, this, nullptr); }

void ContentSizeFitter::OnDisable() {
    if (auto* r = CanvasUpdateRegistry::Find()) r->UnregisterLayoutController(this);
}

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    RectTransform* rt = rectTransform();
    if (mode == FitMode::Unconstrained || !rt) return;
    // Unconstrained has already returned above, so any mode other than MinSize here is
    // PreferredSize.
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
