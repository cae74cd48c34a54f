/*
 * Walks the canvases in reverse draw order and descends each tree with an accumulated
 * local-to-screen matrix, testing the point in the local space of each rectangle. Raycast passes
 * HitTree no list, so the walk ends at the first hit; RaycastAll passes one, and the same walk
 * carries on and collects. Both reset their output first and find nothing when there is no canvas
 * registry.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine {
namespace {
// Takes the point back through the inverse matrix, so a rotated or scaled rectangle needs only a
// plain range test, edges included. A matrix without an inverse, such as one with zero scale,
// counts as a miss and leaves `local` unwritten.
bool Inside(const Affine2D& m, const Rect& r, Vector2 screen, Vector2* local) {
    Affine2D inv;
    if (!m.TryInverse(inv)) return false;
    Vector2 p = inv.Apply(screen);
    if (local) *local = p;
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}
}  // namespace

// `blocks` carries the canvas-group state gathered from the ancestors, and `start` marks the
// canvas's own object, which skips the nested-canvas check. With a list given, the return value
// only tells whether `go` itself was hit.
bool GraphicRaycaster::HitTree(GameObject* go, const Affine2D& parent, Vector2 point, bool blocks, bool start,
                               int sortingOrder, std::vector<RaycastResult>* all, RaycastResult& result) {
    if (!go->activeInHierarchy()) return false;
    Transform* t = go->transform();
    Affine2D m = parent * CanvasUpdateRegistry::LocalAffine(t);
    RectTransform* rt = RectTransform::Of(t);
    if (rt) {
        const auto& p = rt->parts();
        // A nested canvas that is disabled or sorts by itself drops out of this walk with its
        // whole subtree.
        if (!start && p.canvas && (!p.canvas->enabled() || p.canvas->overrideSorting)) return false;
        // One non-blocking group switches off everything below it until a group with
        // ignoreParentGroups starts afresh: parent false and child true give false, but true when
        // the child ignores its parents.
        if (p.canvasGroup && p.canvasGroup->enabled())
            blocks = p.canvasGroup->ignoreParentGroups ? p.canvasGroup->blocksRaycasts
                                                       : blocks && p.canvasGroup->blocksRaycasts;
        // Missing a mask rules out the whole subtree. Missing an unmasked rectangle does not, so
        // children that stick out of their parent can still be hit.
        if (p.mask && p.mask->enabled() && !Inside(m, rt->rect(), point, nullptr)) return false;
    }
    const auto& children = go->children();
    for (size_t i = children.size(); i-- > 0;)
        if (HitTree(children[i].get(), m, point, blocks, false, sortingOrder, all, result) && !all) return true;
    // This has to follow the children, since a group further down may turn blocking back on.
    if (!rt || !blocks) return false;
    Graphic* g = rt->parts().graphic;
    if (!g || !g->enabled() || !g->raycastTarget) return false;
    Vector2 local;
    if (!Inside(m, rt->rect(), point, &local) || !g->IsRaycastLocationValid(local)) return false;
    RaycastResult hit;
    hit.gameObject = Ref<GameObject>(go);
    hit.screenPosition = point;
    hit.sortingOrder = sortingOrder;
    if (all) all->push_back(hit);
    else result = hit;
    return true;
}

bool GraphicRaycaster::Raycast(Vector2 screenPoint, RaycastResult& result) {
    result = RaycastResult{};
    auto* reg = CanvasUpdateRegistry::Find();
    if (!reg) return false;
    const ScreenState& screen = Runtime::Current().Service<ScreenState>();
    const auto& order = reg->DrawOrder();
    for (size_t i = order.size(); i-- > 0;) {
        Canvas* c = order[i];
        Camera* cam = c->EffectiveCamera();
        if (cam && cam->renderToTexture) continue;  // not on the screen
        GameObject* go = c->gameObject();
        if (!go || !go->activeInHierarchy() || !c->enabled()) continue;
        // The matrix and `blocks` stop at the parent because HitTree applies the canvas object's
        // own transform and group itself; including them here would count them twice.
        Affine2D parent = c->WorldToScreen(screen) * CanvasUpdateRegistry::WorldAffine(go->parent());
        bool blocks = go->parent() ? CanvasGroup::GroupsBlockRaycasts(go->parent()) : true;
        if (HitTree(go, parent, screenPoint, blocks, true, c->sortingOrder, nullptr, result)) return true;
    }
    return false;
}

void GraphicRaycaster::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    auto* reg = CanvasUpdateRegistry::Find();
    if (!reg) return;
    const ScreenState& screen = Runtime::Current().Service<ScreenState>();
    const auto& order = reg->DrawOrder();
    // Only fills HitTree's reference parameter, which is left alone while a list is given.
    RaycastResult unused;
    for (size_t i = order.size(); i-- > 0;) {
        Canvas* c = order[i];
        Camera* cam = c->EffectiveCamera();
        if (cam && cam->renderToTexture) continue;
        GameObject* go = c->gameObject();
        if (!go || !go->activeInHierarchy() || !c->enabled()) continue;
        Affine2D parent = c->WorldToScreen(screen) * CanvasUpdateRegistry::WorldAffine(go->parent());
        bool blocks = go->parent() ? CanvasGroup::GroupsBlockRaycasts(go->parent()) : true;
        HitTree(go, parent, screenPoint, blocks, true, c->sortingOrder, &results, unused);
    }
}

}  // namespace engine
