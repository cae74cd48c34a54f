#pragma once
// Reads the layout sizes of a rectangle from the layout elements on its object.
#include "engine/ui/RectTransform.h"

namespace engine {

class ILayoutElement;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }
    // The winning value of `property` among the object's active layout elements, or `defaultValue`.
    static float GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&),
                                   float defaultValue);
    // A child a layout group leaves alone (LayoutElement.ignoreLayout).
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine
