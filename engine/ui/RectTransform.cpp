/*
 * Turns anchors, pivot, anchored position and size delta into a size and a local position inside
 * the parent's rectangle. The setters store their input and call MarkDirty, which runs Recompute
 * before the base class step, so _size and the x and y of _localPosition follow from the other
 * values. Changes that touch several values go through SetLayout, which leads to a single update.
 * Code that starts from a wanted size or position solves Recompute's formulas backwards.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

RectTransform::RectTransform(const RectTransform& o)
    : ClonableComponent<RectTransform, Transform>(o),
      _anchorMin(o._anchorMin),
      _anchorMax(o._anchorMax),
      _pivot(o._pivot),
      _anchoredPosition(o._anchoredPosition),
      _sizeDelta(o._sizeDelta),
      _size(o._size) {
    // Parts stay empty: the copy's own components register when they wake.
}

RectTransform* RectTransform::Create(std::string name, GameObject* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const GameObject* go) {
    return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
}

Rect RectTransform::GetParentRect() const {
    if (auto* p = Of(parent())) return p->rect();
    // With an empty parent rectangle the anchors have no effect: the size is sizeDelta and the
    // reference point is the origin.
    return {};
}

// The point between the anchors, weighted by the pivot, in the parent's local space. For a parent
// at x -100 with width 200, anchors 0 and 0.5 and pivot 0.5, t is 0.25 and x is -50.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    Vector2 t{Mathf::LerpUnclamped(_anchorMin.x, _anchorMax.x, _pivot.x),
              Mathf::LerpUnclamped(_anchorMin.y, _anchorMax.y, _pivot.y)};
    return {pr.x + pr.width * t.x, pr.y + pr.height * t.y};
}

void RectTransform::Recompute() {
    Rect pr = GetParentRect();
    // The size is the span between the anchors plus sizeDelta: parent width 200, anchors 0 and 1
    // and a sizeDelta of -20 give 180.
    _size = {pr.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
             pr.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    Vector2 ref = AnchorReference(pr);
    _localPosition.x = ref.x + _anchoredPosition.x;
    _localPosition.y = ref.y + _anchoredPosition.y;
}

void RectTransform::MarkDirty() {
    // Goes first so that the base class step already works with the new size and local position.
    Recompute();
    Transform::MarkDirty();
}

void RectTransform::set_anchorMin(Vector2 v) {
    if (v == _anchorMin) return;
    _anchorMin = v;
    MarkDirty();
}

void RectTransform::set_anchorMax(Vector2 v) {
    if (v == _anchorMax) return;
    _anchorMax = v;
    MarkDirty();
}

void RectTransform::set_pivot(Vector2 v) {
    if (v == _pivot) return;
    _pivot = v;
    MarkDirty();
}

void RectTransform::set_anchoredPosition(Vector2 v) {
    if (v == _anchoredPosition) return;
    _anchoredPosition = v;
    MarkDirty();
}

void RectTransform::set_sizeDelta(Vector2 v) {
    if (v == _sizeDelta) return;
    _sizeDelta = v;
    MarkDirty();
}

void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
    if (anchorMin == _anchorMin && anchorMax == _anchorMax) return;
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    MarkDirty();
}

void RectTransform::SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta) {
    // Writing the same values again, as repeated layout passes do, costs no update.
    if (anchorMin == _anchorMin && anchorMax == _anchorMax && anchoredPosition == _anchoredPosition &&
        sizeDelta == _sizeDelta)
        return;
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = sizeDelta;
    MarkDirty();
}

Vector2 RectTransform::offsetMin() const {
    return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot);
}

void RectTransform::set_offsetMin(Vector2 v) {
    // Moves the lower-left corner and leaves the upper-right one in place. On one axis with pivot
    // 0.5, position 0 and sizeDelta 100, offsetMin is -50; setting -30 gives offset 20, position
    // 10 and sizeDelta 80, and the far corner stays at 10 + 40 = 50.
    Vector2 offset = v - offsetMin();
    SetLayout(_anchorMin, _anchorMax, _anchoredPosition + Vector2::Scale(offset, Vector2::one() - _pivot),
              _sizeDelta - offset);
}

Vector2 RectTransform::offsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::one() - _pivot);
}

void RectTransform::set_offsetMax(Vector2 v) {
    // The pivot moves by its share of the growth, which keeps the lower-left corner where it was.
    Vector2 offset = v - offsetMax();
    SetLayout(_anchorMin, _anchorMax, _anchoredPosition + Vector2::Scale(offset, _pivot), _sizeDelta + offset);
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    Rect r = rect();
    corners[0] = Vector3(r.xMin(), r.yMin());
    corners[1] = Vector3(r.xMin(), r.yMax());
    corners[2] = Vector3(r.xMax(), r.yMax());
    corners[3] = Vector3(r.xMax(), r.yMin());
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    GetLocalCorners(corners);
    for (auto& c : corners) c = TransformPoint(c);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = GetParentRect();
    Vector2 sd = _sizeDelta;
    // Recompute's size formula solved for sizeDelta: size 150 in a parent 200 wide with anchors 0
    // and 0.5 gives 50.
    if (axis == Axis::Horizontal) sd.x = size - pr.width * (_anchorMax.x - _anchorMin.x);
    else sd.y = size - pr.height * (_anchorMax.y - _anchorMin.y);
    set_sizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.f : 0.f;
    Vector2 amin = _anchorMin, amax = _anchorMax, pos = _anchoredPosition, sd = _sizeDelta;
    // The references pick x or y once, so the lines below serve both axes and the other axis
    // passes through unchanged.
    float& minA = vertical ? amin.y : amin.x;
    float& maxA = vertical ? amax.y : amax.x;
    float& p = vertical ? pos.y : pos.x;
    float& s = vertical ? sd.y : sd.x;
    float pv = vertical ? _pivot.y : _pivot.x;
    // Joined anchors span nothing of the parent, so sizeDelta alone is the size.
    minA = maxA = anchor;
    s = size;
    // Places the pivot, not the edge: inset 10, size 100 and pivot 0.5 give 60 from the left edge,
    // or -60 from the right, where positive points out of the parent.
    p = end ? -inset - size * (1 - pv) : inset + size * pv;
    SetLayout(amin, amax, pos, sd);
}

void RectTransform::set_localPosition(Vector3 p) {
    // x and y are kept as an anchored position, because MarkDirty derives _localPosition from it
    // again; z has no such source and is stored directly.
    Vector2 ref = AnchorReference(GetParentRect());
    _anchoredPosition = Vector2(p.x, p.y) - ref;
    _localPosition.z = p.z;
    MarkDirty();
}

void RectTransform::CopyFrom(const Transform& other) {
    _localScale = other.localScale();
    _localRotation = other.localRotation();
    _localPosition.z = other.localPosition().z;
    if (auto* r = dynamic_cast<const RectTransform*>(&other)) {
        _anchorMin = r->_anchorMin;
        _anchorMax = r->_anchorMax;
        _pivot = r->_pivot;
        _anchoredPosition = r->_anchoredPosition;
        _sizeDelta = r->_sizeDelta;
        // Replacing the object's own rectangle keeps its components; a copy's components register anew.
        if (r->gameObject() == gameObject()) _parts = r->_parts;
    } else {
        // A plain Transform has no anchors, so find the anchored position that gives the same
        // local position under the anchors held here.
        Vector3 p = other.localPosition();
        _anchoredPosition = Vector2(p.x, p.y) - AnchorReference(GetParentRect());
    }
    MarkDirty();
}

void RectTransform::OnParentChanged(const WorldPose& before, bool worldPositionStays) {
    if (!worldPositionStays) {
        MarkDirty();  // anchors, anchored position and size delta stay: the local placement
        return;
    }
    // _size still holds the size under the old parent: keep it (the world size, with the scale below).
    Vector2 oldSize = _size;
    auto* par = parent();
    Vector3 ps = par ? par->lossyScale() : Vector3::one();
    float pr = par ? par->rotation() : 0.f;
    // A parent scale of zero divides by 1 instead, which avoids infinite or NaN scales.
    auto safe = [](float v) { return v == 0 ? 1.f : v; };
    _localScale = {before.scale.x / safe(ps.x), before.scale.y / safe(ps.y), before.scale.z / safe(ps.z)};
    _localRotation = before.rotation - pr;
    Rect prect = GetParentRect();
    // Chosen so that Recompute arrives at the old size again under the new parent.
    _sizeDelta = {oldSize.x - prect.width * (_anchorMax.x - _anchorMin.x),
                  oldSize.y - prect.height * (_anchorMax.y - _anchorMin.y)};
    MarkDirty();
    // The world position comes last, once scale, rotation and size are settled for the new parent.
    set_position(before.position);
}

}  // namespace engine
