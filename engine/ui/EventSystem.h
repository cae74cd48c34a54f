#pragma once
// Turns the frame's pointer input into UI events (a runtime service, joined through the Input phase
// hook). Each frame it takes runtime.Service<InputQueue>().pointers in order (and clears them; keys
// stay readable by anyone for the whole frame and are dropped at its end), brings layout up to date,
// hit-tests through GraphicRaycaster and sends:
//   Down   pointer-down to the nearest down handler (or the click handler takes the press);
//          the nearest drag handler becomes the drag target and gets InitializePotentialDrag;
//   Move   enter/exit along the hovered path; while pressed, once the pointer has moved
//          pixelDragThreshold pixels from the press, begin-drag (a handler may hand the drag on by
//          setting pointerDrag: the old target gets end-drag, the new one begin-drag), then drag on
//          every move; a
//          drag that starts on another object than the press sends pointer-up and cancels the click;
//   Up     pointer-up to the pressed object, click when released over the same click handler that
//          took the press (and no drag cancelled it), then end-drag;
//   Cancel end-drag and pointer-up without click, exit everything hovered;
//   Scroll to the nearest scroll handler under the pointer.
// All positions are screen pixels, origin top-left, y down.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Runtime;

class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The current runtime's event system (made, and hooked into the frame, on first use).
    static EventSystem& Instance();
    static EventSystem* Find();

    int pixelDragThreshold = 10;
    // Presses closer together than this (seconds, unscaled) count up clickCount.
    float multiClickTime = 0.3f;
    // Every raw pointer input, before the UI handles it (swipe detectors listen here).
    UiEvent<const PointerInput&> onPointerInput;
    // Something drawn over the whole UI (the developer overlay) may take a pointer input first: a
    // filter answering true keeps the input from the UI and from onPointerInput.
    using PointerFilter = std::function<bool(const PointerInput&)>;
    int AddPointerFilter(PointerFilter filter);
    void RemovePointerFilter(int id);

    // Handles the queued pointer input now (the Input phase calls it).
    void ProcessQueue();
    void Process(const PointerInput& input);

    GameObject* currentSelectedGameObject() const { return _selected.get(); }
    void SetSelectedGameObject(GameObject* go);
    // The pointer is over a UI object that takes hits.
    bool IsPointerOverGameObject(int pointerId = 0) const;
    // The state of one pointer, or null when it never appeared.
    const PointerEventData* GetPointerEventData(int pointerId) const;

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
    };
    PointerState& State(int pointerId);
    RaycastResult Hit(Vector2 position);
    void HandleEnterExit(PointerEventData& data, GameObject* enter);
    void ProcessPress(PointerState& s, const PointerInput& in);
    void ProcessMove(PointerState& s, const PointerInput& in);
    void ProcessRelease(PointerState& s, const PointerInput& in, bool cancelled);
    void ProcessDrag(PointerEventData& data);
    void BeginDrag(PointerEventData& data);

    Runtime* _runtime = nullptr;
    int _hook = 0;
    int _endHook = 0;
    InputQueue* _queue = nullptr;
    std::vector<std::pair<int, PointerFilter>> _filters;
    int _nextFilter = 1;
    std::vector<std::unique_ptr<PointerState>> _pointers;
    Ref<GameObject> _selected;
    bool _selecting = false;
};

}  // namespace engine
