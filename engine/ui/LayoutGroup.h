#pragma once
// Base of the layout groups: places the active children of its rectangle (those not ignoring
// layout) inside its padding, aligned by childAlignment. As a layout element it reports the size its
// children need. Children's anchors, positions (and, when the group controls them, sizes) are
// driven: whatever is set on them is replaced in the next layout pass.
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;  // collects the children
    float minWidth() const override { return _totalMin[0]; }
    float preferredWidth() const override { return _totalPreferred[0]; }
    float flexibleWidth() const override { return _totalFlexible[0]; }
    float minHeight() const override { return _totalMin[1]; }
    float preferredHeight() const override { return _totalPreferred[1]; }
    float flexibleHeight() const override { return _totalFlexible[1]; }
    bool IsLayoutActive() const override { return enabled() && !IsDestroyed(); }

    void OnEnable() override;
    void OnDisable() override;
    const std::vector<RectTransform*>& rectChildren() const { return _rectChildren; }

protected:
    void RegisterParts(RectTransform::Parts& parts, bool on) override;
    float GetTotalMinSize(int axis) const { return _totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where content `requiredSpaceWithoutPadding` long starts on `axis` (from the left / top edge).
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child `pos` from the left (axis 0) or top (axis 1) edge, with or without its size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    Vector2 OwnSize() const;

    std::vector<RectTransform*> _rectChildren;

private:
    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};
};

}  // namespace engine
