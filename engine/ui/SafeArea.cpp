/*
 * Turns the screen's safe rectangle into anchor fractions and applies them with zero offsets,
 * first on enable and then at each horizontal layout call, for which it registers with the canvas
 * update registry.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {

Rect SafeArea::GetScreenSafeArea() { return Runtime::Current().Service<ScreenState>().safeArea; }

Rect SafeArea::GetSafeAreaAnchors() {
    const ScreenState& s = Runtime::Current().Service<ScreenState>();
    // A screen size of zero is replaced by 1, so the divisions below stay finite.
    float w = s.width > 0 ? static_cast<float>(s.width) : 1.f;
    float h = s.height > 0 ? static_cast<float>(s.height) : 1.f;
    Rect a = s.safeArea;
    float x0 = Mathf::Clamp01(a.x / w), x1 = Mathf::Clamp01((a.x + a.width) / w);
    // On a screen 1000 high, y = 100 and height = 850 give y0 = 0.05 and y1 = 0.9.
    float y0 = Mathf::Clamp01((h - a.y - a.height) / h), y1 = Mathf::Clamp01((h - a.y) / h);
    if (x1 < x0) x1 = x0;
    if (y1 < y0) y1 = y0;
    return {x0, y0, x1 - x0, y1 - y0};
}

void SafeArea::OnEnable() {
    CanvasUpdateRegistry::Instance().RegisterLayoutController(this, this, nullptr);
    Apply();
}

void SafeArea::OnDisable() {
    if (auto* r = CanvasUpdateRegistry::Find()) r->UnregisterLayoutController(this);
}

void SafeArea::Apply() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect a = GetSafeAreaAnchors();
    rt->SetLayout({a.x, a.y}, {a.xMax(), a.yMax()}, {0, 0}, {0, 0});
}

}  // namespace engine
