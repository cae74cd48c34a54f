/*
 * Turns the children's sizes into a size request for the group, then divides the size it really
 * got among them. CalcAlongAxis adds the sizes up along the stacking direction and takes the
 * largest across it; SetChildrenAlongAxis reads those stored totals back, so the calculation for
 * an axis must come first. Both take their figures from GetChildSizes, which keeps request and
 * placement consistent.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // Without size control the child's sizeDelta serves as both minimum and preferred size, so it
    // cannot shrink or grow.
    if (!controlSize) {
        min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Only raises the share: a child with flexible size 3 keeps 3. A child whose size is not
    // controlled gets a larger slot, not a larger rectangle.
    if (forceExpand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when `axis` runs across the stacking direction: the vertical axis of a row or the
    // horizontal axis of a column.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : _rectChildren) {
        float mn, pr, fl;
        GetChildSizes(child, axis, controlSize, forceExpand, mn, pr, fl);
        if (alongOtherAxis) {
            totalMin = std::max(mn + combinedPadding, totalMin);
            totalPreferred = std::max(pr + combinedPadding, totalPreferred);
            totalFlexible = std::max(fl, totalFlexible);
        } else {
            totalMin += mn + spacing;
            totalPreferred += pr + spacing;
            totalFlexible += fl;
        }
    }
    // The loop added a gap after each child, but the last one has none: three children of 50 with
    // spacing 10 total 170. An empty group added no gap, so none may be removed.
    if (!alongOtherAxis && !_rectChildren.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps the range that the set pass interpolates over from turning negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = axis == 0 ? OwnSize().x : OwnSize().y;
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    const size_t n = _rectChildren.size();
    auto childAt = [&](size_t i) { return _rectChildren[i]; };
    if (alongOtherAxis) {
        float inner = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (size_t i = 0; i < n; ++i) {
            RectTransform* child = childAt(i);
            float mn, pr, fl;
            GetChildSizes(child, axis, controlSize, forceExpand, mn, pr, fl);
            // A flexible child fills the inner size, others stop at their preferred size, and the
            // minimum holds even if it overflows. With inner 200, minimum 50 and preferred 120,
            // the result is 200 or 120.
            float required = Mathf::Clamp(inner, mn, fl > 0 ? size : pr);
            float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                // The child keeps its size and alignment divides the rest of the slot: own size 80
                // in a slot of 200 at alignment 0.5 shifts it by 60.
                SetChildAlongAxis(child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0;
    // Room beyond the preferred total either moves the whole block by the alignment, when no child
    // is flexible, or is shared by flexible size: a surplus of 90 over shares 1 and 2 gives 30 and
    // 60.
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                           static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Below the preferred total all children grow by the same fraction of their own range: totals
    // 100 and 300 with size 200 give 0.5, so a child with 20 and 60 gets 40. Equal totals skip the
    // division by zero, and a size under the minimum clamps to 0, letting the children overflow.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (size_t i = 0; i < n; ++i) {
        RectTransform* child = childAt(i);
        float mn, pr, fl;
        GetChildSizes(child, axis, controlSize, forceExpand, mn, pr, fl);
        float childSize = Mathf::LerpUnclamped(mn, pr, minMaxLerp) + fl * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the slot and not by the child's own size, so uncontrolled children spread
        // out when they are forced to expand.
        pos += childSize + spacing;
    }
}

}  // namespace engine
