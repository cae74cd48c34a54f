#pragma once
// The UI's part of the frame's Render phase (a runtime service, joined through a phase hook):
//   1. root canvases are placed on the screen (CanvasScaler, render mode);
//   2. layout: layout groups, content size fitters and safe areas, horizontal then vertical, each
//      as "inputs from the deepest up" followed by "rectangles from the top down";
//   3. the draw list: runtime.Service<DrawList>() is rebuilt (cleared, screen size from ScreenState):
//      canvases in draw order (camera canvases by camera depth, then overlays; then sort order, then
//      the order they were enabled), each tree in sibling order, alpha from canvas groups, masks
//      as PushClip/PopClip; before a camera's canvases, what it sees of the world (WorldRenderer).
//      Canvases of a camera that renders to a texture go to that camera's list.
// Layout allocates nothing once the tree is stable: rectangles only change (and only notify their
// children) when a value really changes, and the work lists are reused.
#include <functional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/DrawBuilder.h"

namespace engine {

class Runtime;
class Canvas;
class Camera;
class Component;
class GameObject;
class Transform;
class ILayoutController;
class ILayoutElement;
struct ScreenState;

class CanvasUpdateRegistry {
public:
    CanvasUpdateRegistry();
    ~CanvasUpdateRegistry();
    CanvasUpdateRegistry(const CanvasUpdateRegistry&) = delete;
    CanvasUpdateRegistry& operator=(const CanvasUpdateRegistry&) = delete;

    // The current runtime's registry (made, and hooked into the frame, on first use).
    static CanvasUpdateRegistry& Instance();
    static CanvasUpdateRegistry* Find();

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    // `input` (may be null) gets the CalculateLayoutInput calls; `owner` decides whether it is active.
    void RegisterLayoutController(Component* owner, ILayoutController* controller, ILayoutElement* input);
    void UnregisterLayoutController(ILayoutController* controller);

    // The whole Render-phase step.
    void PerformUpdate();
    // Steps 1 and 2 (the event system runs them before hit tests so rectangles are current).
    void PerformLayout();
    void BuildDrawList(DrawList& list, const ScreenState& screen);
    // Only the canvases `only` picks (from the draw order), into `list`; pictures of a part of the
    // screen. Cameras that render to a texture are not looked at: the picked canvases are drawn.
    void BuildDrawList(DrawList& list, const ScreenState& screen, const std::function<bool(const Canvas*)>& only);
    // What one camera draws, its world and its canvases, into `list` (a picture of that camera).
    void BuildCameraDrawList(DrawList& list, const ScreenState& screen, Camera* camera);

    // Canvases that draw on their own, bottom first, as of the last PerformLayout.
    const std::vector<Canvas*>& DrawOrder() const { return _order; }
    const std::vector<Canvas*>& Canvases() const { return _canvases; }

    // Local -> parent map of a transform; local -> world map of an object (its parents included).
    static Affine2D LocalAffine(const Transform* t);
    static Affine2D WorldAffine(const GameObject* go);
    // The local -> screen map of `go` through the canvas it belongs to.
    static Affine2D LocalToScreen(const GameObject* go, const ScreenState& screen);

private:
    void SortCanvases();
    void SortCameras();
    void DrawWorld(Camera* camera, Vector2 size);
    void DrawTree(GameObject* go, const Affine2D& parent, float alpha, bool start);
    void DrawCanvas(Canvas* canvas, const ScreenState& screen);
    ScreenState& Screen();

    struct LayoutEntry {
        Component* owner = nullptr;
        ILayoutController* controller = nullptr;
        ILayoutElement* input = nullptr;
        int depth = 0;
        bool self = false;
    };
    Runtime* _runtime = nullptr;
    int _hook = 0;
    uint64_t _nextOrder = 1;
    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _order;
    std::vector<Camera*> _cameras;
    std::vector<LayoutEntry> _layout;
    std::vector<LayoutEntry> _active;
    DrawBuilder _builder;
    ScreenState* _screen = nullptr;
    DrawList* _drawList = nullptr;
};

}  // namespace engine
