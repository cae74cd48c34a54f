/*
 * Gathers the children a layout group arranges, keeps the group's total sizes per axis and works
 * out where its content starts. CalculateLayoutInputHorizontal rebuilds _rectChildren from
 * scratch, so it has to run before the list is used in a pass. The list holds raw pointers and is
 * only as current as the last such call.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void LayoutGroup::RegisterParts(RectTransform::Parts& parts, bool on) {
    std::erase(parts.layoutElements, static_cast<ILayoutElement*>(this));
    if (on) parts.layoutElements.push_back(this);
}

void LayoutGroup::OnEnable() { CanvasUpdateRegistry::Instance().RegisterLayoutController(this, this, this); }

void LayoutGroup::OnDisable() {
    // Find may give null here, unlike Instance in OnEnable; there is then nothing to unregister
    // from.
    if (auto* r = CanvasUpdateRegistry::Find()) r->UnregisterLayoutController(this);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    GameObject* go = gameObject();
    if (!go) return;
    for (auto& ch : go->children()) {
        if (!ch->activeInHierarchy() || ch->IsDestroyed()) continue;
        RectTransform* rt = RectTransform::Of(ch.get());
        if (!rt || LayoutUtility::IgnoresLayout(rt)) continue;
        _rectChildren.push_back(rt);
    }
}

Vector2 LayoutGroup::OwnSize() const {
    auto* rt = rectTransform();
    return rt ? rt->size() : Vector2();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // Needs TextAnchor to be numbered row by row with three columns: value 5 gives 5 % 3 = 2, so
    // 1.0 across, and 5 / 3 = 1, so 0.5 down.
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = axis == 0 ? OwnSize().x : OwnSize().y;
    // Width 200, padding 10 + 10 and content 100 leave a surplus of 80, so centred content starts
    // at 10 + 40 = 50. Oversized content makes the surplus negative, and it overhangs according to
    // the alignment.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (!child) return;
    // The call below joins both anchors at one edge, which makes sizeDelta the child's real size
    // on this axis.
    float size = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    SetChildAlongAxis(child, axis, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

}  // namespace engine
