/*
 * Runs the UI's per-frame layout and turns the canvases into draw lists. Canvases and layout
 * controllers register here; in the render phase a layout pass places root canvases, sorts the
 * canvases that draw on their own and runs the controllers, after which the tree of each sorted
 * canvas is walked into the builder. The sorted order is shared state: the list builders read it
 * without refreshing it, so a layout pass has to come first. The same builder serves each list in
 * turn, one Begin and End at a time.
 */
#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScreenSpace.h"
#include "engine/world/WorldRenderer.h"

namespace engine {
namespace {


// Number of ancestors: 0 for a scene root, and also for null.
int Depth(const GameObject* go) {
    int d = 0;
    for (auto* g = go ? go->parent() : nullptr; g; g = g->parent()) ++d;
    return d;
}

// Camera canvases first (by camera depth), overlays after; then sort order; then enable order.
bool DrawsBefore(Canvas* a, Canvas* b) {
    Camera* ca = a->EffectiveCamera();
    Camera* cb = b->EffectiveCamera();
    if ((ca != nullptr) != (cb != nullptr)) return ca != nullptr;
    if (ca && cb && ca->depth != cb->depth) return ca->depth < cb->depth;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->registrationOrder() < b->registrationOrder();
}

}  // namespace

CanvasUpdateRegistry::CanvasUpdateRegistry() {
    // Made inside the runtime's registry: only the hook here, services are looked up later.
    _runtime = &Runtime::Current();
    _hook = _runtime->AddPhaseHook(FramePhase::Render, [this] { PerformUpdate(); });
}

// The hook captures this object, so it must not outlive it.
CanvasUpdateRegistry::~CanvasUpdateRegistry() {
    if (_runtime) _runtime->RemovePhaseHook(_hook);
}

CanvasUpdateRegistry& CanvasUpdateRegistry::Instance() { return Runtime::Current().Service<CanvasUpdateRegistry>(); }

// For callers such as a canvas being disabled, which have nothing to do when no registry exists.
CanvasUpdateRegistry* CanvasUpdateRegistry::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().Singletons().Find<CanvasUpdateRegistry>() : nullptr;
}

ScreenState& CanvasUpdateRegistry::Screen() {
    if (!_screen) _screen = &_runtime->Service<ScreenState>();
    return *_screen;
}

// Registering twice keeps the first place. A canvas that was unregistered gets a new, higher
// number, so among equals it then draws last.
void CanvasUpdateRegistry::RegisterCanvas(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), canvas) != _canvases.end()) return;
    canvas->_order = _nextOrder++;
    _canvases.push_back(canvas);
}

// The sorted order holds raw pointers between layout passes, so the canvas has to leave it as
// well.
void CanvasUpdateRegistry::UnregisterCanvas(Canvas* canvas) {
    std::erase(_canvases, canvas);
    std::erase(_order, canvas);
}

void CanvasUpdateRegistry::RegisterLayoutController(Component* owner, ILayoutController* controller,
                                                    ILayoutElement* input) {
    for (auto& e : _layout)
        if (e.controller == controller) return;
    // The depth of 0 is a placeholder; each layout pass works out the real one on its own copy.
    _layout.push_back(LayoutEntry{owner, controller, input, 0, controller->IsSelfController()});
}

// The working copy of the last pass is cleared of it too, so it keeps no pointer to a removed
// controller.
void CanvasUpdateRegistry::UnregisterLayoutController(ILayoutController* controller) {
    std::erase_if(_layout, [&](const LayoutEntry& e) { return e.controller == controller; });
    std::erase_if(_active, [&](const LayoutEntry& e) { return e.controller == controller; });
}

Affine2D CanvasUpdateRegistry::LocalAffine(const Transform* t) {
    if (!t) return {};
    Vector3 p = t->localPosition(), s = t->localScale();
    return Affine2D::FromTRS({p.x, p.y}, t->localRotation(), {s.x, s.y});
}

// Each parent's map is multiplied on the left, so the child's applies first. A child at (10, 0)
// under a parent at (100, 0) with scale 2 has its origin at 100 + 2 * 10 = 120.
Affine2D CanvasUpdateRegistry::WorldAffine(const GameObject* go) {
    Affine2D m;
    for (const GameObject* g = go; g; g = g->parent()) m = LocalAffine(g->transform()) * m;
    return m;
}

// Uses the nearest enabled canvas at or above the object; with none, the object is mapped as if on
// an overlay.
Affine2D CanvasUpdateRegistry::LocalToScreen(const GameObject* go, const ScreenState& screen) {
    Canvas* canvas = nullptr;
    for (const GameObject* g = go; g && !canvas; g = g->parent()) {
        auto* r = RectTransform::Of(g);
        if (r && r->parts().canvas && r->parts().canvas->enabled()) canvas = r->parts().canvas;
    }
    Affine2D world = WorldAffine(go);
    if (!canvas) return ScreenSpace::OverlayWorldToScreen(static_cast<float>(screen.height)) * world;
    return canvas->WorldToScreen(screen) * world;
}

// Collects the canvases that start a tree of their own. Inactive ones and those below a disabled
// canvas are left out, and a nested canvas without its own sorting is drawn by the walk through
// its parent.
void CanvasUpdateRegistry::SortCanvases() {
    _order.clear();
    for (Canvas* c : _canvases) {
        GameObject* go = c->gameObject();
        if (!go || !go->activeInHierarchy() || !c->enabled()) continue;
        bool hidden = false, nested = false;
        // Goes up to the scene root even after finding an enabled canvas, since a disabled one
        // higher up still hides this one.
        for (GameObject* g = go->parent(); g; g = g->parent()) {
            auto* rt = RectTransform::Of(g);
            Canvas* above = rt ? rt->parts().canvas : nullptr;
            if (!above) continue;
            if (!above->enabled()) hidden = true;
            else nested = true;
        }
        if (hidden || (nested && !c->overrideSorting)) continue;
        // A world canvas is seen only through its camera.
        if (c->rootCanvas()->renderMode == RenderMode::WorldSpace && !c->EffectiveCamera()) continue;
        _order.push_back(c);
    }
    // Insertion sort: stable, no allocation, and the list is short.
    for (size_t i = 1; i < _order.size(); ++i) {
        Canvas* c = _order[i];
        size_t j = i;
        while (j > 0 && DrawsBefore(c, _order[j - 1])) {
            _order[j] = _order[j - 1];
            --j;
        }
        _order[j] = c;
    }
}

// Roots are placed first because the rectangles below depend on theirs. Then widths are settled
// completely before heights, so that a height can depend on a final width.
void CanvasUpdateRegistry::PerformLayout() {
    ScreenState& screen = Screen();
    // Indexing with a fresh size keeps the loop valid if placing a canvas adds another to the
    // list.
    for (size_t i = 0; i < _canvases.size(); ++i) {
        Canvas* c = _canvases[i];
        if (c->gameObject() && c->gameObject()->activeInHierarchy() && c->isRootCanvas())
            Guarded("CanvasUpdateRegistry -> PlaceRoot", [&] { c->PlaceRoot(screen); });
    }
    SortCanvases();

    // The pass works on copies of the active entries, with depths taken now because objects may
    // have been reparented since the last pass.
    _active.clear();
    for (auto& e : _layout) {
        if (!e.owner || !e.owner->isActiveAndEnabled()) continue;
        LayoutEntry a = e;
        a.depth = Depth(e.owner->gameObject());
        _active.push_back(a);
    }
    auto before = [](const LayoutEntry& a, const LayoutEntry& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.owner->gameObject() == b.owner->gameObject()) return a.self && !b.self;
        return false;
    };
    // Insertion sort by depth, which puts a parent ahead of its descendants; the two directions of
    // the loops below rely on that.
    for (size_t i = 1; i < _active.size(); ++i) {
        LayoutEntry e = _active[i];
        size_t j = i;
        while (j > 0 && before(e, _active[j - 1])) {
            _active[j] = _active[j - 1];
            --j;
        }
        _active[j] = e;
    }
    const size_t n = _active.size();
    // Inputs run backwards, deepest first, so that a parent's input can build on those of its
    // children.
    for (size_t i = n; i-- > 0;)
        if (_active[i].input)
            Guarded("CanvasUpdateRegistry -> CalculateLayoutInputHorizontal",
                    [&] { _active[i].input->CalculateLayoutInputHorizontal(); });
    // Controllers run forwards, parents first, so a child is arranged inside a width that is
    // already set.
    for (size_t i = 0; i < _active.size(); ++i)
        Guarded("CanvasUpdateRegistry -> SetLayoutHorizontal", [&] { _active[i].controller->SetLayoutHorizontal(); });
    // The same two steps again for heights, now with the widths in place.
    for (size_t i = _active.size(); i-- > 0;)
        if (_active[i].input)
            Guarded("CanvasUpdateRegistry -> CalculateLayoutInputVertical",
                    [&] { _active[i].input->CalculateLayoutInputVertical(); });
    for (size_t i = 0; i < _active.size(); ++i)
        Guarded("CanvasUpdateRegistry -> SetLayoutVertical", [&] { _active[i].controller->SetLayoutVertical(); });
}

void CanvasUpdateRegistry::PerformUpdate() {
    PerformLayout();
    if (!_drawList) _drawList = &_runtime->Service<DrawList>();
    BuildDrawList(*_drawList, Screen());
}

// The map and alpha passed on stop at the canvas's parent, because DrawTree applies the object's
// own transform and group itself; including them here would count them twice.
void CanvasUpdateRegistry::DrawCanvas(Canvas* canvas, const ScreenState& screen) {
    GameObject* go = canvas->gameObject();
    Affine2D parent = canvas->WorldToScreen(screen) * WorldAffine(go->parent());
    float alpha = go->parent() ? CanvasGroup::GetGroupAlpha(go->parent()) : 1.f;
    DrawTree(go, parent, alpha, true);
}

// Sorts a copy, leaving the cameras' own list in enable order, which the choice of the main camera
// depends on. Equal depths keep their enable order.
void CanvasUpdateRegistry::SortCameras() {
    _cameras.clear();
    for (Camera* cam : Camera::allCameras()) _cameras.push_back(cam);
    for (size_t i = 1; i < _cameras.size(); ++i) {
        Camera* c = _cameras[i];
        size_t j = i;
        while (j > 0 && c->depth < _cameras[j - 1]->depth) {
            _cameras[j] = _cameras[j - 1];
            --j;
        }
        _cameras[j] = c;
    }
}

void CanvasUpdateRegistry::DrawWorld(Camera* camera, Vector2 size) {
    if (auto* world = WorldRenderer::Find(); world && world->HasWork(*camera)) world->Draw(*camera, _builder, size);
}

void CanvasUpdateRegistry::BuildDrawList(DrawList& list, const ScreenState& screen) {
    Vector2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    SortCameras();
    // Each camera's world comes first, then its canvases; deeper cameras over shallower ones,
    // overlays over them all.
    size_t nextWorld = 0;
    // Draws the worlds not yet drawn, up to the depth of the given camera, or all the rest for
    // null. With cameras at depths 0, 1 and 2 and a first canvas on depth 1, worlds 0 and 1 go
    // before that canvas and world 2 waits. Cameras of equal depth all draw their worlds before
    // the canvases of any of them. The shared index ensures that no world is drawn twice.
    auto worldUpTo = [&](const Camera* cam) {
        for (; nextWorld < _cameras.size() && (!cam || _cameras[nextWorld]->depth <= cam->depth); ++nextWorld)
            if (!_cameras[nextWorld]->renderToTexture) DrawWorld(_cameras[nextWorld], size);
    };
    _builder.Begin(list, size);
    for (Canvas* c : _order) {
        Camera* cam = c->EffectiveCamera();
        // Left for the loop over texture cameras further down.
        if (cam && cam->renderToTexture) continue;
        worldUpTo(cam);
        DrawCanvas(c, screen);
    }
    // Covers cameras deeper than the last canvas's camera, and the case of no canvases at all.
    worldUpTo(nullptr);
    _builder.End();
    // Each texture camera gets its own list, holding its world and then its canvases in the common
    // order. This starts only after End because the builder is shared.
    for (Camera* cam : _cameras) {
        if (!cam->renderToTexture) continue;
        _builder.Begin(cam->targetDrawList(), size);
        DrawWorld(cam, size);
        for (Canvas* c : _order)
            if (c->EffectiveCamera() == cam) DrawCanvas(c, screen);
        _builder.End();
    }
}

// Draws the camera whether or not it renders to a texture. A null camera gives an empty list.
void CanvasUpdateRegistry::BuildCameraDrawList(DrawList& list, const ScreenState& screen, Camera* camera) {
    Vector2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    _builder.Begin(list, size);
    if (camera) {
        DrawWorld(camera, size);
        for (Canvas* c : _order)
            if (c->EffectiveCamera() == camera) DrawCanvas(c, screen);
    }
    _builder.End();
}

// No camera's world is drawn here. The filter is asked only about canvases in the sorted order, so
// a nested canvas without its own sorting comes along with the canvas it belongs to.
void CanvasUpdateRegistry::BuildDrawList(DrawList& list, const ScreenState& screen,
                                         const std::function<bool(const Canvas*)>& only) {
    Vector2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    _builder.Begin(list, size);
    if (only)
        for (Canvas* c : _order)
            if (only(c)) DrawCanvas(c, screen);
    _builder.End();
}

// Draws an object and then its children in order, so children cover their parent and later
// siblings cover earlier ones. The map and alpha are passed by value of the parent's state, so
// siblings do not affect each other.
void CanvasUpdateRegistry::DrawTree(GameObject* go, const Affine2D& parent, float alpha, bool start) {
    if (!go->activeInHierarchy()) return;
    Transform* t = go->transform();
    Affine2D m = parent * LocalAffine(t);
    RectTransform* rt = RectTransform::Of(t);
    // An object without a rectangle draws nothing itself but still passes its transform and the
    // alpha on.
    if (!rt) {
        for (auto& ch : go->children()) DrawTree(ch.get(), m, alpha, false);
        return;
    }
    const RectTransform::Parts& p = rt->parts();
    // A nested canvas with its own sorting has its own entry in the order, and a disabled one
    // hides its subtree. The canvas the walk starts from is exempt, or an overriding canvas would
    // never draw.
    if (!start && p.canvas && (!p.canvas->enabled() || p.canvas->overrideSorting)) return;
    // Groups of 0.5 inside 0.5 give 0.25; an inner group of 0.8 that ignores its parents gives
    // 0.8.
    if (p.canvasGroup && p.canvasGroup->enabled())
        alpha = p.canvasGroup->ignoreParentGroups ? p.canvasGroup->alpha : alpha * p.canvasGroup->alpha;
    const Rect r = rt->rect();
    // Kept in a constant so that the pop at the end matches the push even if the mask is switched
    // while drawing.
    const bool clip = p.mask && p.mask->enabled();
    // Set before the bounds are asked for, since those calls pass only the local rectangle.
    _builder.localToScreen = m;
    if (clip) _builder.PushClip(_builder.ScreenBounds(r));
    Graphic* g = p.graphic;
    // A mask whose graphic is hidden still clips its children. The culling and alpha tests skip
    // only this graphic: a child may lie outside its parent's rectangle, or sit in a group that
    // ignores a parent's alpha of 0.
    if (g && g->enabled() && alpha > 0 && g->drawColor().a > 0 && (!clip || p.mask->showMaskGraphic) &&
        (!g->CullWithRect() || _builder.Visible(_builder.ScreenBounds(r)))) {
        _builder.alpha = alpha;
        Guarded("Graphic -> OnPopulateDraw", [&] { g->OnPopulateDraw(_builder, r); });
    }
    for (auto& ch : go->children()) DrawTree(ch.get(), m, alpha, false);
    // Popped after the children, so the clip covers the whole subtree but not the next sibling.
    if (clip) _builder.PopClip();
}

}  // namespace engine
