/*
 * Converts between local and world placement by walking up the parent chain on each call; no world
 * value is stored. Hierarchy calls are forwarded to the game object, which owns the tree. Changes
 * to the local values end in MarkDirty, which raises the version of this transform and its
 * descendants so that caches can notice.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Turns counterclockwise about z with z unchanged: (1, 0) by 90 degrees gives (0, 1). Zero returns
// early, which keeps unrotated values exact.
Vector3 Rotate(Vector3 v, float deg) {
    if (deg == 0) return v;
    float r = deg * Mathf::PI / 180.f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotation, then offset. With scale 2, rotation 90 and position (5, 0, 0), local
    // (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0).
    Vector3 p = Rotate(Vector3::Scale(local, _localScale), _localRotation) + _localPosition;
    if (auto* par = parent()) return par->TransformPoint(p);
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = world;
    // Undoes TransformPoint in reverse, so the outermost ancestor is removed first and this
    // transform's own offset, rotation and scale last.
    if (auto* par = parent()) p = par->InverseTransformPoint(world);
    p = Rotate(p - _localPosition, -_localRotation);
    // A zero scale is divided as 1 to avoid infinities; on that axis the original local value
    // cannot be recovered.
    auto safe = [](float v) { return v == 0 ? 1.f : v; };
    return {p.x / safe(_localScale.x), p.y / safe(_localScale.y), p.z / safe(_localScale.z)};
}

Vector3 Transform::position() const {
    if (auto* par = parent()) return par->TransformPoint(_localPosition);
    return _localPosition;
}

void Transform::set_position(Vector3 world) {
    // Stored through the virtual set_localPosition, so a subclass that overrides it sees world
    // moves as well.
    if (auto* par = parent()) set_localPosition(par->InverseTransformPoint(world));
    else set_localPosition(world);
}

Vector3 Transform::lossyScale() const {
    // Multiplies scales axis by axis up the chain and leaves rotation out of account.
    Vector3 s = _localScale;
    if (auto* par = parent()) s = Vector3::Scale(s, par->lossyScale());
    return s;
}

float Transform::rotation() const {
    // A plain sum of degrees that is not wrapped: 270 under a parent at 180 gives 450.
    float r = _localRotation;
    if (auto* par = parent()) r += par->rotation();
    return r;
}

Transform* Transform::parent() const {
    auto* go = gameObject();
    return go && go->parent() ? go->parent()->transform() : nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (auto* go = gameObject()) go->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return gameObject() ? gameObject()->childCount() : 0; }

Transform* Transform::GetChild(int index) const {
    auto* c = gameObject() ? gameObject()->GetChild(index) : nullptr;
    return c ? c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return gameObject() ? gameObject()->GetSiblingIndex() : 0; }
void Transform::SetSiblingIndex(int index) {
    if (auto* go = gameObject()) go->SetSiblingIndex(index);
}
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
// Larger than any real child count, so this relies on the game object to bring the index into
// range.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
    auto* c = gameObject() ? gameObject()->Find(path) : nullptr;
    return c ? c->transform() : nullptr;
}

void Transform::MarkDirty() {
    // Descendants are included because their world placement depends on this one, even though
    // their local values are unchanged.
    ++_version;
    if (auto* go = gameObject())
        for (auto& ch : go->children())
            if (auto* t = ch->transform()) t->MarkDirty();
}

void Transform::OnParentChanged(const WorldPose& before, bool worldPositionStays) {
    if (!worldPositionStays) {
        // The local values stay, but the new parent gives them a different world placement, so
        // caches must still be told.
        MarkDirty();
        return;
    }
    auto* par = parent();
    Vector3 ps = par ? par->lossyScale() : Vector3::one();
    float pr = par ? par->rotation() : 0.f;
    auto safe = [](float v) { return v == 0 ? 1.f : v; };
    // Takes the new parent's share out: world scale 6 under a parent of scale 2 becomes 3, and
    // world rotation 30 under a parent at 90 becomes -60.
    set_localScale({before.scale.x / safe(ps.x), before.scale.y / safe(ps.y), before.scale.z / safe(ps.z)});
    set_localRotation(before.rotation - pr);
    set_position(before.position);
}

void Transform::CopyFrom(const Transform& other) {
    // Fields are written directly, so a single MarkDirty covers all three; the version is not
    // copied and keeps counting for this transform.
    _localPosition = other._localPosition;
    _localScale = other._localScale;
    _localRotation = other._localRotation;
    MarkDirty();
}

}  // namespace engine
