/*
 * Resolves a page's object and rectangle, switches the page and its title on or off, and places
 * both by anchors. Each switch sets the new state before raising its event, so listeners can
 * already read it, and the event is raised even when the state was the same before.
 */
#include "game/screens/ScrollPaginatorPage.h"

#include "engine/core/GameObject.h"

namespace game {

engine::GameObject* ScrollPaginatorPage::SceneObject() const {
    if (auto* go = _sceneObject.get()) return go;
    return gameObject();
}

engine::RectTransform* ScrollPaginatorPage::Rect() const {
    if (auto* rect = _rectTransform.get()) return rect;
    return gameObject() ? engine::RectTransform::Of(gameObject()) : nullptr;
}

bool ScrollPaginatorPage::IsActive() const {
    engine::GameObject* go = SceneObject();
    return go && go->activeSelf();
}

engine::Vector2 ScrollPaginatorPage::AnchoredCenter() const {
    engine::RectTransform* rect = Rect();
    if (!rect) return {};
    return (rect->anchorMin() + rect->anchorMax()) * 0.5f;
}

void ScrollPaginatorPage::SetActive(bool active) {
    if (auto* go = SceneObject(); go && go->activeSelf() != active) go->SetActive(active);
    if (auto* title = _titleRectTransform.get(); title && title->gameObject()->activeSelf() != active)
        title->gameObject()->SetActive(active);
    onSetActive.Invoke(active);
}

void ScrollPaginatorPage::SetVisible(bool visible) {
    // Hiding through the canvas leaves the object active, so IsActive keeps its answer. Without a
    // canvas the object itself goes off and IsActive turns false.
    if (auto* canvas = _canvas.get()) {
        if (canvas->enabled() != visible) canvas->set_enabled(visible);
    } else if (auto* go = SceneObject(); go && go->activeSelf() != visible) {
        go->SetActive(visible);
    }
    onSetVisible.Invoke(visible);
}

void ScrollPaginatorPage::OnOpen() {
    IsOpen = true;
    ontSetState.Invoke(true);
}

void ScrollPaginatorPage::OnClose() {
    IsOpen = false;
    ontSetState.Invoke(false);
}

void ScrollPaginatorPage::SetAnchored(engine::Vector2 anchorMin, engine::Vector2 anchorMax, bool resetSize) {
    for (engine::RectTransform* rect : {Rect(), _titleRectTransform.get()}) {
        if (!rect) continue;
        rect->SetAnchors(anchorMin, anchorMax);
        // With no offset and no extra size, the rectangle fills exactly the area between its
        // anchors.
        if (resetSize) {
            rect->set_anchoredPosition({0, 0});
            rect->set_sizeDelta({0, 0});
        }
    }
}

}  // namespace game
