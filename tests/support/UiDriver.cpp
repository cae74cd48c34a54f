/*
 * Finds UI objects by path, works out where they are on screen and puts pointer events into the
 * runtime's input queue. Presses, moves, releases and scrolls each queue one event and then run a
 * frame so that the engine can handle it. Pending layout is carried out before a rectangle or a
 * hit is read. The reading helpers give a neutral value when the object is missing.
 */
#include "support/UiDriver.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace testing_support {

using namespace engine;

GameObject* UiDriver::Find(const std::string& path) const {
    for (Scene* s : _rt.runtime().Scenes().AllScenes())
        if (GameObject* g = s->Find(path); g && !g->IsDestroyed()) return g;
    return nullptr;
}

Rect UiDriver::ScreenRect(const std::string& path) const {
    GameObject* go = Find(path);
    auto* rt = RectTransform::Of(go);
    if (!rt) return {};
    // Without this, a change made since the last layout would give the old rectangle.
    if (auto* reg = CanvasUpdateRegistry::Find()) reg->PerformLayout();
    return RectTransformUtility::GetScreenRect(rt);
}

Vector2 UiDriver::ScreenCenter(const std::string& path) const { return ScreenRect(path).center(); }

GameObject* UiDriver::HitAt(Vector2 point) const {
    if (auto* reg = CanvasUpdateRegistry::Find()) reg->PerformLayout();
    RaycastResult r;
    return GraphicRaycaster::Raycast(point, r) ? r.gameObject.get() : nullptr;
}

bool UiDriver::IsTappable(const std::string& path) const {
    GameObject* go = Find(path);
    if (!go || !go->activeInHierarchy()) return false;
    // Climbs from the hit object through its parents, so a hit on a label inside a button counts
    // for the button, while a hit on something covering it does not.
    for (GameObject* g = HitAt(ScreenCenter(path)); g; g = g->parent())
        if (g == go) return true;
    return false;
}

bool UiDriver::Tap(const std::string& path) {
    if (!IsTappable(path)) return false;
    TapAt(ScreenCenter(path));
    return true;
}

void UiDriver::Push(PointerEventKind kind, Vector2 point, int pointerId) {
    PointerInput in;
    in.kind = kind;
    in.position = point;
    in.pointerId = pointerId;
    _rt.runtime().Service<InputQueue>().pointers.push_back(in);
}

void UiDriver::TapAt(Vector2 point) {
    // Down and up go into separate frames, so a tap takes two frames.
    Press(point);
    Release(point);
}

void UiDriver::Press(Vector2 point, int pointerId) {
    Push(PointerEventKind::Down, point, pointerId);
    Frames();
}

void UiDriver::Move(Vector2 point, int pointerId) {
    Push(PointerEventKind::Move, point, pointerId);
    Frames();
}

void UiDriver::Release(Vector2 point, int pointerId) {
    Push(PointerEventKind::Up, point, pointerId);
    Frames();
}

void UiDriver::Drag(Vector2 from, Vector2 to, int steps) {
    Press(from);
    // Keeps the division below valid and still makes one move to the end point. With 4 steps the
    // moves land at 25, 50, 75 and 100 percent of the way.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) Move(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
    Release(to);
}

void UiDriver::Scroll(Vector2 point, Vector2 delta) {
    // Filled in here because Push has no parameter for the scroll distance.
    PointerInput in;
    in.kind = PointerEventKind::Scroll;
    in.position = point;
    in.scrollDelta = delta;
    _rt.runtime().Service<InputQueue>().pointers.push_back(in);
    Frames();
}

std::string UiDriver::TextOf(const std::string& path) const {
    GameObject* go = Find(path);
    Text* t = go ? go->GetComponentInChildren<Text>(true) : nullptr;
    return t ? t->text : std::string();
}

std::string UiDriver::SpriteOf(const std::string& path) const {
    GameObject* go = Find(path);
    Image* img = go ? go->GetComponent<Image>() : nullptr;
    return img ? img->sprite : std::string();
}

Color UiDriver::ColorOf(const std::string& path) const {
    GameObject* go = Find(path);
    Graphic* g = go ? go->GetComponent<Graphic>() : nullptr;
    return g ? g->drawColor() : Color::white();
}

float UiDriver::AlphaOf(const std::string& path) const {
    GameObject* go = Find(path);
    if (!go || !go->activeInHierarchy()) return 0;
    Graphic* g = go->GetComponent<Graphic>();
    // Without a graphic the groups alone decide, so the start value is 1; a disabled graphic gives
    // 0. A graphic alpha of 0.5 under a group alpha of 0.5 gives 0.25.
    float a = g ? (g->enabled() ? g->drawColor().a : 0.f) : 1.f;
    return a * CanvasGroup::GetGroupAlpha(go);
}

bool UiDriver::IsActive(const std::string& path) const {
    GameObject* go = Find(path);
    return go && go->activeInHierarchy();
}

const engine::DrawList& UiDriver::DrawList() const { return _rt.runtime().Service<engine::DrawList>(); }

}  // namespace testing_support
