#pragma once
// The root of a drawn UI tree. A root canvas is sized to the screen (divided by its scale factor)
// and draws its subtree; canvases draw in sort order, overlay canvases above camera canvases.
// A nested canvas draws with its parent unless it overrides the sorting, then it draws on its own.
//
// Placement of a root canvas (its rectangle is driven, whatever was set on it):
//   overlay: world origin at the screen's bottom-left corner, one world unit per pixel, so the
//            canvas is (screen / scaleFactor) units large and scaled by scaleFactor;
//   camera:  centred on the camera, `planeDistance` in front of it, scaled to fill its view
//            (without a camera it behaves as an overlay);
//   world:   not placed at all: it stands in the world where its transform puts it, as large as
//            its rectangle, and its camera draws it with the camera's other canvases (without a
//            camera nothing draws it).
// A root canvas is placed as if it were a scene root: keep its parents at the origin.
#include <tuple>

#include "engine/core/Object.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
struct ScreenState;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public ClonableComponent<Canvas, UIBehaviour> {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases: draw on their own in sort order
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    // Canvas units -> pixels; the canvas scaler sets it each frame.
    float scaleFactor = 1;

    bool isRootCanvas() const;
    // The topmost canvas above, enabled or not (or this one).
    Canvas* rootCanvas() const;
    // Draws on its own: a root canvas, or a nested one that overrides the sorting.
    bool IsDrawRoot() const;
    // The camera a root canvas draws through, or null for an overlay (and for a world canvas
    // without a camera, which draws nowhere).
    Camera* EffectiveCamera() const;
    // World -> screen pixels for this canvas's tree (through its root's mode and camera).
    Affine2D WorldToScreen(const ScreenState& screen) const;
    // Drives the rectangle of a root canvas from the screen and the scaler.
    void PlaceRoot(const ScreenState& screen);

    void OnEnable() override;
    void OnDisable() override;
    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() { return std::tuple{&Canvas::worldCamera}; }

    // Registration order, the last tie-break of the draw order.
    uint64_t registrationOrder() const { return _order; }

protected:
    void RegisterParts(RectTransform::Parts& parts, bool on) override;

private:
    uint64_t _order = 0;
    friend class CanvasUpdateRegistry;
};

}  // namespace engine
