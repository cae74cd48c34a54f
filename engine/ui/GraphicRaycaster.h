#pragma once
// Finds what a screen point hits: canvases from the top of the draw order down, inside each tree
// from the last-drawn object back (children above parents, later siblings above earlier ones).
// A hit needs an enabled graphic with raycastTarget whose rectangle holds the point, under canvas
// groups that all block raycasts and inside every mask above it. Alpha does not matter: a fully
// transparent graphic still takes the touch (that is how full-screen blockers work).
#include <vector>

#include "engine/ui/Affine2D.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

struct ScreenState;

class GraphicRaycaster {
public:
    // The topmost hit at `screenPoint` (pixels, y down); false when nothing is hit.
    static bool Raycast(Vector2 screenPoint, RaycastResult& result);
    // Every hit, topmost first.
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);

private:
    static bool HitTree(GameObject* go, const Affine2D& parent, Vector2 point, bool blocks, bool start,
                        int sortingOrder, std::vector<RaycastResult>* all, RaycastResult& result);
};

}  // namespace engine
