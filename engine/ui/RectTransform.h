#pragma once
// The placement of a UI object: a rectangle inside its parent's rectangle.
//
// Canvas space is y-up (see ScreenSpace.h): anchor (0,0) is the parent's bottom-left corner and (1,1)
// its top-right. The anchors pick a reference rectangle in the parent; sizeDelta is how much larger
// this rectangle is than that reference, anchoredPosition is where the pivot sits relative to the
// pivot-weighted reference point. localPosition is derived from these and kept up to date whenever
// this rectangle or one of its parents changes, so Transform's maths (TransformPoint, position)
// work unchanged. Adding a RectTransform replaces the object's plain Transform.
#include <array>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class Mask;
class LayoutElement;
class ILayoutElement;

class RectTransform : public ClonableComponent<RectTransform, Transform> {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() = default;
    RectTransform(const RectTransform& o);
    RectTransform& operator=(const RectTransform&) = delete;

    // A new object with a RectTransform under `parent` (or a root of the active scene).
    static RectTransform* Create(std::string name, GameObject* parent = nullptr);
    // The RectTransform of an object, or null when it has a plain Transform.
    static RectTransform* Of(const GameObject* go);
    static RectTransform* Of(Transform* t) { return dynamic_cast<RectTransform*>(t); }

    Vector2 anchorMin() const { return _anchorMin; }
    void set_anchorMin(Vector2 v);
    Vector2 anchorMax() const { return _anchorMax; }
    void set_anchorMax(Vector2 v);
    Vector2 pivot() const { return _pivot; }
    void set_pivot(Vector2 v);
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    void set_anchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return _sizeDelta; }
    void set_sizeDelta(Vector2 v);
    // Corners relative to the anchor corners: lower-left and upper-right.
    Vector2 offsetMin() const;
    void set_offsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void set_offsetMax(Vector2 v);
    // Several values in one step (one update of the children).
    void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
    void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);

    // In own local space: x/y is the lower-left corner relative to the pivot.
    Rect rect() const { return Rect(-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y); }
    Vector2 size() const { return _size; }
    // Lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;

    // The size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors this rectangle to one edge of the parent, `inset` from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // localPosition writes move the anchored position (z is kept as is).
    void set_localPosition(Vector3 p) override;
    void MarkDirty() override;
    void CopyFrom(const Transform& other) override;
    void OnParentChanged(const WorldPose& before, bool worldPositionStays) override;

    // The parent's rectangle in the parent's local space (zero at the origin for a plain parent).
    Rect GetParentRect() const;

    // UI components of this object, registered by themselves while awake (engine/ui internal).
    struct Parts {
        Canvas* canvas = nullptr;
        CanvasGroup* canvasGroup = nullptr;
        Graphic* graphic = nullptr;
        Mask* mask = nullptr;
        LayoutElement* layoutElement = nullptr;
        std::vector<ILayoutElement*> layoutElements;
    };
    Parts& parts() { return _parts; }
    const Parts& parts() const { return _parts; }

private:
    void Recompute();
    Vector2 AnchorReference(const Rect& parentRect) const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    Vector2 _size{100, 100};
    Parts _parts;
};

}  // namespace engine
