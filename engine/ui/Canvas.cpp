/*
 * Finds the root of a canvas tree, maps that tree to screen pixels, and fits a root canvas's
 * rectangle to the screen. Nested canvases take mode, camera and plane distance from their root,
 * so the root search underlies the mapping. Enabling registers the canvas for layout and drawing
 * and places a root at once; later layout passes place it again.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenSpace.h"

namespace engine {

// The first canvas registered on an object holds the slot, and only that one can clear it.
void Canvas::RegisterParts(RectTransform::Parts& parts, bool on) {
    if (on) {
        if (!parts.canvas) parts.canvas = this;
    } else if (parts.canvas == this) {
        parts.canvas = nullptr;
    }
}

void Canvas::OnEnable() {
    CanvasUpdateRegistry::Instance().RegisterCanvas(this);
    EventSystem::Instance();  // a canvas on screen takes input
    if (isRootCanvas()) PlaceRoot(Runtime::Current().Service<ScreenState>());
}

void Canvas::OnDisable() {
    if (auto* r = CanvasUpdateRegistry::Find()) r->UnregisterCanvas(this);
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

// Goes all the way up without stopping, so the last canvas met is the topmost.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent()) {
        auto* rt = RectTransform::Of(g);
        // A disabled canvas above still counts: hiding a popup's canvas must not turn the canvases
        // inside it into screen-filling roots.
        if (Canvas* c = rt ? rt->parts().canvas : nullptr) root = c;
    }
    return const_cast<Canvas*>(root);
}

bool Canvas::IsDrawRoot() const { return overrideSorting || isRootCanvas(); }

// A missing or inactive camera gives null, which makes a camera canvas fall back to overlay
// placement and mapping.
Camera* Canvas::EffectiveCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* cam = root->worldCamera.get();
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

Affine2D Canvas::WorldToScreen(const ScreenState& screen) const {
    Camera* cam = EffectiveCamera();
    if (!cam) return ScreenSpace::OverlayWorldToScreen(static_cast<float>(screen.height));
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) {
        // A world canvas has no plane distance of its own in use, so the distance is its root's z
        // measured from the camera's.
        const float z = root->transform() ? root->transform()->position().z : 0.f;
        return cam->WorldToScreenMap(z - (cam->transform() ? cam->transform()->position().z : 0.f));
    }
    return cam->WorldToScreenMap(root->planeDistance);
}

// With the default scaler a 540x960 screen gives a scale factor of 0.5, so the rectangle is
// 1080x1920 units and an overlay is scaled by 0.5 to cover the screen.
void Canvas::PlaceRoot(const ScreenState& screen) {
    auto* rt = rectTransform();
    if (!rt || renderMode == RenderMode::WorldSpace) return;
    Vector2 px{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    auto* scaler = GetComponent<CanvasScaler>();
    if (scaler && scaler->enabled()) scaleFactor = scaler->ComputeScaleFactor(px);
    // Written as a negated test so that NaN is replaced too, before the division below.
    if (!(scaleFactor > 0)) scaleFactor = 1;
    Vector2 size = px / scaleFactor;
    Vector3 centre{px.x / 2, px.y / 2, 0};
    float worldScale = scaleFactor;
    if (Camera* cam = EffectiveCamera()) {
        Vector3 c = cam->transform()->position();
        float k = cam->UnitsPerPixel(planeDistance);
        centre = {c.x, c.y, c.z + planeDistance};
        // The size in units times this scale is the pixel size times k, which is what the camera
        // sees at planeDistance.
        worldScale = scaleFactor * k;
    }
    rt->SetLayout({0, 0}, {0, 0}, {centre.x, centre.y}, size);
    rt->set_pivot({0.5f, 0.5f});
    // Scale, rotation and depth are written only when they differ, so a canvas already in place is
    // not set again on each pass.
    if (rt->localScale() != Vector3(worldScale, worldScale, worldScale))
        rt->set_localScale({worldScale, worldScale, worldScale});
    if (rt->localRotation() != 0) rt->set_localRotation(0);
    if (rt->localPosition().z != centre.z) rt->set_localPosition({rt->localPosition().x, rt->localPosition().y, centre.z});
}

}  // namespace engine
