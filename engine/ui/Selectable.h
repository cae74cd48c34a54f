#pragma once
// Base of the interactive widgets (buttons, toggles, sliders). Tracks the pointer (inside, down) and
// the selection, and shows its state by cross-fading the tint of its target graphic:
// disabled (not interactable, itself or through a canvas group) > pressed > selected > highlighted >
// normal. Subclasses may override the pointer handlers and the state transition.
#include <tuple>

#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{245 / 255.f, 245 / 255.f, 245 / 255.f, 1};
    Color pressedColor{200 / 255.f, 200 / 255.f, 200 / 255.f, 1};
    Color selectedColor{245 / 255.f, 245 / 255.f, 245 / 255.f, 1};
    Color disabledColor{200 / 255.f, 200 / 255.f, 200 / 255.f, 128 / 255.f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds of unscaled time
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic that shows the state; the object's own graphic when left empty.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return _interactable; }
    void set_interactable(bool value);
    // The own flag and every canvas group above.
    virtual bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool IsPressed() const;
    bool IsHighlighted() const;
    // Makes this the event system's selected object.
    void Select();

    virtual void DoStateTransition(SelectionState state, bool instant);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows canvas-group changes (interactable) that nothing announces.
    void Update() override;
    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() { return std::tuple{&Selectable::targetGraphic}; }

protected:
    void EvaluateAndTransitionToSelectionState(bool instant = false);

    bool isPointerInside = false;
    bool isPointerDown = false;
    bool hasSelection = false;

private:
    bool _interactable = true;
    bool _applied = false;
    SelectionState _appliedState = SelectionState::Normal;
};

}  // namespace engine
