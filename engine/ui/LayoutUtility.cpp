/*
 * Decides which layout size counts when one object carries several layout elements. Each query
 * hands a small reader function to GetLayoutProperty, which scans the elements registered in the
 * rectangle's parts. Axis 0 is horizontal; other values are taken as vertical.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&),
                                       float defaultValue) {
    // A null rectangle gives 0, whatever defaultValue is.
    if (!rect) return 0;
    float value = defaultValue;
    int priority = INT_MIN;
    for (const ILayoutElement* e : rect->parts().layoutElements) {
        if (!e->IsLayoutActive()) continue;
        float v = property(*e);
        // Negative means unset: the element drops out for this property even if its priority is
        // the highest.
        if (v < 0) continue;
        int p = e->layoutPriority();
        // A higher priority wins even with a smaller value, and equal priorities take the larger
        // one. Values 50, 200 and 80 with priorities 1, 0 and 1 give 80.
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    if (axis == 0) return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0);
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    // The preferred size never drops below the minimum: minimum 120 and preferred 80 give 120. The
    // two lookups may be won by different elements.
    if (axis == 0)
        return std::max(GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0),
                        GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0));
    return std::max(GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0),
                    GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    if (axis == 0) return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0);
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    const LayoutElement* le = rect ? rect->parts().layoutElement : nullptr;
    return le && le->IsLayoutActive() && le->ignoreLayout;
}

}  // namespace engine
