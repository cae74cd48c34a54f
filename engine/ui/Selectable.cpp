/*
 * Derives one visual state from the pointer and selection flags and fades the target graphic to
 * that state's color. The event handlers change a flag and then call
 * EvaluateAndTransitionToSelectionState, which acts only when the state differs from the one last
 * applied. Select merely asks the event system; hasSelection becomes true in OnSelect.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    UIBehaviour::Awake();
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::set_interactable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    // A disabled widget gives up the selection, but only if the event system still points at this
    // object, so another object's selection is not cleared.
    if (!value && hasSelection)
        if (auto* es = EventSystem::Find(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::GroupsAllowInteraction(gameObject());
}

bool Selectable::IsPressed() const { return IsActive() && IsInteractable() && isPointerDown; }

bool Selectable::IsHighlighted() const { return IsActive() && IsInteractable() && isPointerInside && !isPointerDown; }

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    if (isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransitionToSelectionState(bool instant) {
    if (!IsActive()) return;
    SelectionState s = currentSelectionState();
    // Update comes through here every frame, and without this check it would restart the fade each
    // time. An instant request always passes.
    if (_applied && s == _appliedState && !instant) return;
    _applied = true;
    _appliedState = s;
    DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c;
    switch (state) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    // The multiplier scales alpha as well: with 2, the default disabled alpha of 128/255 becomes
    // about 1.
    float k = colors.colorMultiplier;
    g->CrossFadeColor(Color(c.r * k, c.g * k, c.b * k, c.a * k), instant ? 0.f : colors.fadeDuration, true, true);
}

void Selectable::Select() {
    if (auto* es = EventSystem::Find()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) Select();
    // Set even when not interactable. The state stays Disabled then, because that is tested first,
    // but turns to Pressed if interaction is allowed while the pointer is held.
    isPointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    isPointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect() {
    hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect() {
    hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnEnable() {
    // Forgets the last applied state, so the current one is shown at once without a fade.
    _applied = false;
    EvaluateAndTransitionToSelectionState(true);
}

void Selectable::OnDisable() {
    // Clears hover and press here so that neither flag survives into the next enable.
    isPointerInside = isPointerDown = false;
    if (hasSelection)
        if (auto* es = EventSystem::Find(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    hasSelection = false;
    _applied = false;
    // Calls the transition directly, so the reset to the normal tint does not depend on IsActive
    // and is not recorded as applied.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() { EvaluateAndTransitionToSelectionState(); }

}  // namespace engine
