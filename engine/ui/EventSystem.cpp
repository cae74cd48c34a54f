/*
 * Drains the queued pointer input and turns each entry into handler calls on UI objects. An input
 * passes the filters, then onPointerInput, then a press, move, release or scroll step that
 * hit-tests and updates hovering. Those steps work on a PointerState kept per pointer id: a press
 * stores the press and drag targets that later moves and the release act on, so one pointer's
 * inputs must be processed in order. The selection, by contrast, is shared by all pointers.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {
namespace {
// Nearest shared ancestor, where an object counts as its own ancestor: for Panel/Row/A and
// Panel/Row/B it is Row. Null when the trees are separate or either argument is null.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent())
        for (GameObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}
}  // namespace

EventSystem::EventSystem() {
    // Made inside the runtime's registry: only the hook here, services are looked up later.
    _runtime = &Runtime::Current();
    _hook = _runtime->AddPhaseHook(FramePhase::Input, [this] { ProcessQueue(); });
    _endHook = _runtime->AddPhaseHook(FramePhase::EndOfFrame, [this] {
        // _queue stays null until ProcessQueue has run for the first time.
        if (_queue) _queue->keys.clear();
    });
}

// Both hooks capture this, so they must be removed before the object is gone.
EventSystem::~EventSystem() {
    if (_runtime) {
        _runtime->RemovePhaseHook(_hook);
        _runtime->RemovePhaseHook(_endHook);
    }
}

EventSystem& EventSystem::Instance() { return Runtime::Current().Service<EventSystem>(); }

EventSystem* EventSystem::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().Singletons().Find<EventSystem>() : nullptr;
}

// Finds or creates the state of a pointer. States are held by unique_ptr so that a reference stays
// valid when a handler processes input of a new pointer and the vector grows.
EventSystem::PointerState& EventSystem::State(int pointerId) {
    for (auto& p : _pointers)
        if (p->data.pointerId == pointerId) return *p;
    _pointers.push_back(std::make_unique<PointerState>());
    _pointers.back()->data.pointerId = pointerId;
    return *_pointers.back();
}

const PointerEventData* EventSystem::GetPointerEventData(int pointerId) const {
    for (auto& p : _pointers)
        if (p->data.pointerId == pointerId) return &p->data;
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = GetPointerEventData(pointerId);
    return d && d->pointerEnter;
}

void EventSystem::ProcessQueue() {
    if (!_queue) _queue = &_runtime->Service<InputQueue>();
    if (_queue->pointers.empty()) return;
    if (auto* reg = CanvasUpdateRegistry::Find()) reg->PerformLayout();
    // Handlers may queue more input; it is handled in this pass too.
    for (size_t i = 0; i < _queue->pointers.size(); ++i) {
        // Copied, and the loop runs by index, because input queued by a handler can reallocate the
        // vector.
        PointerInput in = _queue->pointers[i];
        Process(in);
    }
    _queue->pointers.clear();
}

RaycastResult EventSystem::Hit(Vector2 position) {
    RaycastResult r;
    GraphicRaycaster::Raycast(position, r);
    return r;
}

// Ids start at 1 and only count up, so 0 can serve callers as "no filter".
int EventSystem::AddPointerFilter(PointerFilter filter) {
    _filters.emplace_back(_nextFilter, std::move(filter));
    return _nextFilter++;
}

void EventSystem::RemovePointerFilter(int id) {
    _filters.erase(std::remove_if(_filters.begin(), _filters.end(), [id](const auto& f) { return f.first == id; }),
                   _filters.end());
}

void EventSystem::Process(const PointerInput& in) {
    for (size_t i = 0; i < _filters.size(); ++i) {
        bool taken = false;
        // Runs a copy, so a filter that removes itself does not destroy the function being
        // executed. Filters are asked in the order they were added, and the first true ends the
        // processing.
        auto filter = _filters[i].second;
        Guarded("EventSystem -> PointerFilter", [&] { taken = filter(in); });
        if (taken) return;
    }
    onPointerInput.Invoke(in);
    PointerState& s = State(in.pointerId);
    s.data.Reset();
    switch (in.kind) {
        case PointerEventKind::Down:
            if (s.pressed) ProcessRelease(s, in, true);  // the previous press never ended
            ProcessPress(s, in);
            break;
        case PointerEventKind::Move: ProcessMove(s, in); break;
        case PointerEventKind::Up: ProcessRelease(s, in, false); break;
        case PointerEventKind::Cancel: ProcessRelease(s, in, true); break;
        case PointerEventKind::Scroll: {
            PointerEventData& d = s.data;
            d.delta = in.position - d.position;
            d.position = in.position;
            d.scrollDelta = in.scrollDelta;
            d.pointerCurrentRaycast = Hit(in.position);
            HandleEnterExit(d, d.pointerCurrentRaycast.gameObject.get());
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject.get(),
                                                            [&](IScrollHandler& h) { h.OnScroll(d); });
            break;
        }
    }
}

// Handlers may destroy objects on the spot, so objects are held through Refs across handler calls.

void EventSystem::ProcessPress(PointerState& s, const PointerInput& in) {
    PointerEventData& d = s.data;
    d.position = in.position;
    d.delta = {};
    d.pointerCurrentRaycast = Hit(in.position);
    Ref<GameObject> current = d.pointerCurrentRaycast.gameObject;
    HandleEnterExit(d, current.get());

    // Set before any handler runs and renewed on each press, so a handler can change them for this
    // press alone, for example clear useDragThreshold to start dragging at once.
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = in.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;

    // Pressing inside the selected object keeps the selection without a deselect and select round.
    // This step only clears; it selects nothing itself.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(current.get()) != _selected.get()) SetSelectedGameObject(nullptr);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        current.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Without a down handler the click handler becomes the pressed object, so plain clickable
    // objects still get their click on release.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current.get());

    double now = Time::unscaledTime();
    // The time is measured from the previous press, not the first of the series. With
    // multiClickTime at 0.3, presses on one object at 1.0, 1.2 and 1.4 s count 1, 2, 3, and one at
    // 1.8 s starts again at 1.
    if (pressed && pressed == d.lastPress.get() && now - d.clickTime < multiClickTime) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;

    d.pointerPress = Ref<GameObject>(pressed);
    d.rawPointerPress = current;
    // Looked up from the hit object independently of the press target, so a button can hold the
    // press while the list around it becomes the drag target.
    d.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(current.get()));
    if (GameObject* drag = d.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    // Set even when nothing was hit, so the matching release takes the full path and clears the
    // press data.
    s.pressed = true;
}

void EventSystem::ProcessMove(PointerState& s, const PointerInput& in) {
    PointerEventData& d = s.data;
    d.delta = in.position - d.position;
    d.position = in.position;
    d.pointerCurrentRaycast = Hit(in.position);
    HandleEnterExit(d, d.pointerCurrentRaycast.gameObject.get());
    if (s.pressed) ProcessDrag(d);
}

// Sends begin-drag until the target stays the same. If A hands the drag to B, the calls are A
// begin, A end, B begin. The hop limit stops handlers that keep passing the drag back and forth.
void EventSystem::BeginDrag(PointerEventData& d) {
    GameObject* target = d.pointerDrag.get();
    for (int hop = 0; target && hop < 8; ++hop) {
        ExecuteEvents::Execute<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        GameObject* now = d.pointerDrag.get();
        if (now == target) break;
        // Handed on (to a parent scroll view, say): the first target is done, the new one begins.
        ExecuteEvents::Execute<IEndDragHandler>(target, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        target = now;
    }
    d.dragging = true;
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    if (!d.pointerDrag) return;
    if (!d.dragging) {
        Vector2 moved = d.position - d.pressPosition;
        float t = static_cast<float>(pixelDragThreshold);
        // Compares squared lengths to spare the root. With a threshold of 10, a move of (6, 8)
        // gives 100 and starts the drag; (6, 7) gives 85 and does not.
        if (!d.useDragThreshold || moved.x * moved.x + moved.y * moved.y >= t * t) BeginDrag(d);
    }
    if (!d.dragging) return;
    // The drag belongs to another object than the press, so the press ends here. Clearing
    // pointerPress keeps later moves and the release from sending a second pointer-up. When both
    // are the same object, the click stays possible.
    if (d.pointerPress.get() != d.pointerDrag.get()) {
        if (GameObject* press = d.pointerPress.get())
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    if (GameObject* drag = d.pointerDrag.get())
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

// Ends a press in a fixed order: last drag step, pointer-up, click, end-drag, clearing of the
// press data, then hovering.
void EventSystem::ProcessRelease(PointerState& s, const PointerInput& in, bool cancelled) {
    PointerEventData& d = s.data;
    d.delta = in.position - d.position;
    d.position = in.position;
    // The last stretch of a drag arrives with the release.
    if (s.pressed && !cancelled && d.IsPointerMoving()) ProcessDrag(d);
    d.pointerCurrentRaycast = Hit(in.position);
    // A cancel counts as being over nothing, which makes HandleEnterExit leave all hovered
    // objects.
    Ref<GameObject> current = cancelled ? Ref<GameObject>() : d.pointerCurrentRaycast.gameObject;
    // A release without a press only refreshes hovering.
    if (!s.pressed) {
        HandleEnterExit(d, current.get());
        return;
    }
    if (GameObject* press = d.pointerPress.get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    if (!cancelled) {
        GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current.get());
        // Read again, because the pointer-up handler may have destroyed the object. The click
        // needs the object that took the press to be the nearest click handler under the release:
        // a child with only a down handler takes the press, so its clickable parent gets no click.
        GameObject* press = d.pointerPress.get();
        if (press && press == upHandler && d.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging)
        if (GameObject* drag = d.pointerDrag.get())
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Must be saved before pointerPress is cleared; the next press compares against it to count
    // clicks. A drag that ended the press leaves it null, so counting restarts.
    d.lastPress = d.pointerPress;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    s.pressed = false;
    HandleEnterExit(d, current.get());
}

// Moves hovering from the old object to `enter`, calling only the part of the path that differs.
// From Panel/Row/A to Panel/Row/B, A gets exit and B gets enter, while Row and Panel hear nothing.
void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* enter) {
    Ref<GameObject> newEnter(enter);
    // Also taken when the hovered object was destroyed: its surviving parents are left through the
    // list, and the whole new path is entered afresh below.
    if (!newEnter || !d.pointerEnter) {
        // Moved into a local, so an exit handler that changes d.hovered cannot disturb this loop.
        auto hovered = std::move(d.hovered);
        d.hovered.clear();
        for (auto& h : hovered)
            if (GameObject* g = h.get())
                ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        if (!newEnter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    GameObject* old = d.pointerEnter.get();
    if (old == newEnter.get()) return;
    Ref<GameObject> common(FindCommonRoot(old, newEnter.get()));
    // Exits from the deepest object up to, but not including, the common ancestor; with no common
    // ancestor it goes on to the root.
    for (Ref<GameObject> t(old); t && t != common;) {
        GameObject* g = t.get();
        std::erase_if(d.hovered, [g](const Ref<GameObject>& r) { return r.get() == g || !r; });
        ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        t = t ? Ref<GameObject>(t->parent()) : Ref<GameObject>();
    }
    if (!newEnter) {  // an exit handler destroyed it
        d.pointerEnter = nullptr;
        return;
    }
    // Set before the enter calls, so their handlers already see the new object, whereas the exit
    // handlers above still saw the old one.
    d.pointerEnter = newEnter;
    for (Ref<GameObject> t = newEnter; t && t != common;) {
        d.hovered.push_back(t);
        ExecuteEvents::Execute<IPointerEnterHandler>(t.get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
        t = t ? Ref<GameObject>(t->parent()) : Ref<GameObject>();
    }
}

// Null just deselects. Handlers that try to change the selection from within OnSelect or
// OnDeselect are refused with an error, which prevents recursion.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (_selecting) {
        Log::Error("EventSystem -> SetSelectedGameObject -> already selecting, '{0}' ignored", go ? go->name() : "");
        return;
    }
    if (go == _selected.get()) return;
    _selecting = true;
    if (GameObject* old = _selected.get())
        ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // Switched between the two calls: OnDeselect still sees the old selection as current, OnSelect
    // the new one.
    _selected = Ref<GameObject>(go);
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
    _selecting = false;
}

}  // namespace engine
