/*
 * Converts between screen pixels and rectangles with the local-to-screen transform that
 * CanvasUpdateRegistry gives for an object. ScreenPointToLocalPointInRectangle inverts that
 * transform, and the world point and containment tests build on its result; GetScreenRect applies
 * it forwards. The screen state comes from the current Runtime on each call.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSpace.h"

namespace engine {
namespace {
const ScreenState& Screen() { return Runtime::Current().Service<ScreenState>(); }
}  // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector2& local) {
    local = {};
    if (!rect || !rect->gameObject()) return false;
    Affine2D m = CanvasUpdateRegistry::LocalToScreen(rect->gameObject(), Screen()), inv;
    // A transform that flattens the rectangle, for example by a zero scale, has no inverse; the
    // call then fails and local stays zero.
    if (!m.TryInverse(inv)) return false;
    local = inv.Apply(screenPoint);
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector3& world) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) {
        world = {};
        return false;
    }
    world = rect->TransformPoint(Vector3(local.x, local.y, 0));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    Rect r = rect->rect();
    // Testing in local space follows a rotated rectangle exactly instead of its bounds. Points on
    // any of the four edges count as inside.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Rect RectTransformUtility::GetScreenRect(const RectTransform* rect) {
    if (!rect || !rect->gameObject()) return {};
    Affine2D m = CanvasUpdateRegistry::LocalToScreen(rect->gameObject(), Screen());
    Rect r = rect->rect();
    Vector2 p[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                    m.Apply({r.xMax(), r.yMin()})};
    // Starting from a real corner keeps the screen origin out of the bounds. All four corners are
    // compared, since rotation can make any of them the outermost: a square of 100 pixels turned
    // by 45 degrees gives bounds of about 141 by 141.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (camera) {
        Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The screen height is needed because y points up in the world and down on the screen.
    return ScreenSpace::WorldToScreen({world.x, world.y}, static_cast<float>(Screen().height));
}

}  // namespace engine
