#pragma once
// Placement of a game object relative to its parent: position, uniform-axis scale, rotation about z.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public ClonableComponent<Transform> {
public:
    bool IsTransform() const override { return true; }

    Vector3 localPosition() const { return _localPosition; }
    virtual void set_localPosition(Vector3 p) { _localPosition = p; MarkDirty(); }
    Vector3 localScale() const { return _localScale; }
    void set_localScale(Vector3 s) { _localScale = s; MarkDirty(); }
    float localRotation() const { return _localRotation; }  // degrees about z
    void set_localRotation(float deg) { _localRotation = deg; MarkDirty(); }

    Vector3 position() const;
    void set_position(Vector3 world);
    Vector3 lossyScale() const;
    float rotation() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Hierarchy, forwarded to the game object.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    Transform* Find(std::string_view path) const;

    // Bumped whenever this transform or an ancestor moves (layout caches read it).
    uint64_t version() const { return _version; }
    virtual void MarkDirty();
    // Copies placement from the transform this one replaces.
    virtual void CopyFrom(const Transform& other);

    // World placement taken just before a re-parenting.
    struct WorldPose {
        Vector3 position;
        Vector3 scale{1, 1, 1};
        float rotation = 0;
    };
    // Called by GameObject::SetParent once the object hangs under its new parent: keeps the world
    // placement `before` (worldPositionStays) or the local one. Rectangles keep their world size too.
    virtual void OnParentChanged(const WorldPose& before, bool worldPositionStays);

protected:
    Vector3 _localPosition{};
    Vector3 _localScale{1, 1, 1};
    float _localRotation = 0;
    uint64_t _version = 0;
};

}  // namespace engine
