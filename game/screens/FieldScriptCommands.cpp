/*
 * Turns the script commands for taps and drags into queued pointer events on the open field
 * screen. Each gesture first works out from the rules' data what it should mean, waits for
 * anything covering the slot to go, then pushes one event at a time and runs a frame after it so
 * that the event system can act. Afterwards it compares the outcome with the expectation and
 * corrects the report. A frame may stop the run or close the screen, so both are checked after
 * each one.
 */
#include "game/screens/FieldScriptCommands.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/script/ScriptCommands.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/config/FieldSize.h"
#include "game/field/FieldController.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/UIFieldController.h"
#include "game/field/UIObjectCell.h"
#include "game/screens/FieldScreen.h"

namespace game {

namespace {

struct CellArgs {
    int column = 0, row = 0;
};
struct DragArgs {
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
};

// Accepts 0 up to the last index of the column or row range; any other word gives nullopt, and the
// command is not run.
std::optional<int> Coord(const std::string& word, bool column, std::string& error) {
    auto v = engine::ScriptCommands::Integer(word, column ? "C" : "R", 0,
                                             column ? FieldSize::Columns - 1 : FieldSize::Rows - 1, error);
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

// Screen pixels a drag onto its own slot swings out by.
constexpr float kOwnSlotDetour = 40;

engine::ScriptResult NoField() {
    return engine::ScriptResult::Fail("no field is open (the game has not started yet: add a wait before it)");
}

// " (covered by 'NAME')" when something other than an object view takes a press at `point`.
std::string CoveredBy(engine::Vector2 point) {
    engine::RaycastResult hit;
    if (!engine::GraphicRaycaster::Raycast(point, hit) || !hit.gameObject) return " (nothing takes a press there)";
    // The press may land on a child graphic of an object view, so the parents are searched as
    // well. When a view does take the press, nothing is added, since covering is not why the
    // gesture missed.
    for (engine::GameObject* g = hit.gameObject.get(); g; g = g->parent())
        if (g->GetComponent<UIObjectCell>()) return {};
    return " (covered by '" + hit.gameObject->name() + "')";
}

// The event is only queued here. The callers run a frame after each push, which keeps press, moves
// and release in separate frames.
void PushPointer(engine::PointerEventKind kind, engine::Vector2 point) {
    engine::PointerInput in;
    in.kind = kind;
    in.position = point;
    engine::Runtime::Current().Service<engine::InputQueue>().pointers.push_back(in);
}

// Something above the field (a splash, a popup) takes presses at `point`.
bool Covered(const FieldScreen& screen, engine::Vector2 point) {
    engine::RaycastResult hit;
    // Where nothing takes the press there is nothing to wait for, so this counts as uncovered; the
    // miss is reported after the gesture instead.
    if (!engine::GraphicRaycaster::Raycast(point, hit) || !hit.gameObject) return false;
    // Anything under the field screen's own canvas counts as the field, its panels and buttons
    // included, so the wait is only for objects outside that canvas.
    for (engine::GameObject* g = hit.gameObject.get(); g; g = g->parent())
        if (g == screen.CanvasRoot()) return false;
    return true;
}

// Runs frames while `point` is covered, for a few seconds at most; false when the run must stop.
bool WaitUncovered(FieldScreen& screen, engine::Vector2 point, const FieldScriptCommands::FrameStep& frame) {
    engine::Ref<FieldScreen> self(&screen);
    // The cover is tested before each frame, so a free point costs no frames. When the limit runs
    // out with the point still covered, the result is true all the same: the gesture is made and
    // can report what covers the slot.
    for (int i = 0; i < FieldScriptCommands::MaxCoveredFrames && self && Covered(*self, point); ++i)
        if (!frame() || !self) return false;
    return static_cast<bool>(self);
}

}  // namespace

bool FieldScriptCommands::TapCell(FieldScreen& screen, int column, int row, const FrameStep& frame, std::string& what) {
    if (!screen.Rules() || !screen.FieldView()) {
        what = "no field";
        return false;
    }
    engine::Vector2 point;
    if (!screen.CellScreenPoint(column, row, point)) {
        what = "no cell";
        return false;
    }
    auto* store = screen.Rules()->GameFieldDataController();
    // The shared pointer keeps the object alive through the frames below, so its Id can still be
    // read if the field drops it in the meantime.
    auto cell = store ? store->GetObject(column, row) : nullptr;
    // What the tap is going to mean, said before the finger lands.
    if (!cell) what = "empty slot";
    else if (screen.SelectedObject() == cell.get()) what = "activate " + cell->Id;
    else if (!cell->Available) what = "unavailable " + cell->Id;
    else what = "select " + cell->Id;
    // This has to be decided before the press, because the tap itself changes the selection.
    const bool selecting = cell && cell->Available && screen.SelectedObject() != cell.get();
    // A finger waits for the splash or popup over the field to go.
    if (!WaitUncovered(screen, point, frame)) return false;

    // The screen may close while the frames run; nothing of it is touched after that.
    engine::Ref<FieldScreen> self(&screen);
    PushPointer(engine::PointerEventKind::Down, point);
    if (!frame() || !self) return false;
    PushPointer(engine::PointerEventKind::Up, point);
    if (!frame() || !self) return false;
    // Only a tap meant to select is verified, by looking at whether the selection moved to the
    // object. An activation keeps the text chosen above.
    if (selecting && self->SelectedObject() != cell.get()) {
        what = "missed " + cell->Id + CoveredBy(point);
        return false;
    }
    // A tap on an empty slot or an unavailable object is still made, as a finger could do it, but
    // returns false.
    return cell && cell->Available;
}

bool FieldScriptCommands::Drag(FieldScreen& screen, int c1, int r1, int c2, int r2, const FrameStep& frame,
                               std::string& what) {
    if (!screen.Rules() || !screen.FieldView()) {
        what = "no field";
        return false;
    }
    engine::Vector2 from, to;
    if (!screen.CellScreenPoint(c1, r1, from) || !screen.CellScreenPoint(c2, r2, to)) {
        what = "no cell";
        return false;
    }
    auto* store = screen.Rules()->GameFieldDataController();
    auto cell = store ? store->GetObject(c1, r1) : nullptr;
    // This is the expected outcome. The finger moves even for an empty slot or an object that
    // cannot be dragged, and the text is replaced below only on a merge or a missed pick-up.
    if (!cell) what = "empty slot";
    else if (!cell->ActiveAndAvailbale()) what = "not draggable " + cell->Id;
    else what = "drop " + cell->Id;

    // The rules report a merge or a feed; the field view then selects the absorbing object.
    std::string mergedInto;
    bool merged = false;
    int token = 0;
    // The address of the local token is the key of this subscription, and the callback writes to
    // locals by reference. Each way out of the function therefore has to remove it first. The Id
    // is copied inside the callback, so the target need not outlive it.
    FieldController::OnMergeOrUnlockObject().Add(&token, [&](FieldObjectCell* target) {
        merged = true;
        mergedInto = target ? target->Id : std::string();
    });
    engine::Ref<FieldScreen> self(&screen);
    if (!WaitUncovered(screen, from, frame)) {
        FieldController::OnMergeOrUnlockObject().Remove(&token);
        return false;
    }
    PushPointer(engine::PointerEventKind::Down, from);
    // Once `ok` is false no further event is pushed and the screen is not touched again; control
    // falls through to the removal of the subscription.
    bool ok = frame() && self;
    // The drag starts once the finger has moved past the event system's threshold, as a finger's
    // would; a drop on its own slot swings out and back, or the event system would see a tap.
    std::vector<engine::Vector2> path;
    // On its own slot both points are the same and the distance would be zero, which the division
    // below could not take. The sideways detour gives it a length of 40.
    const engine::Vector2 span = c1 == c2 && r1 == r2 ? engine::Vector2{kOwnSlotDetour, 0} : to - from;
    const float length = std::sqrt(span.x * span.x + span.y * span.y);
    const float start = static_cast<float>(engine::EventSystem::Instance().pixelDragThreshold) + 2;
    // The first move goes two pixels past the threshold but not beyond the target. With a
    // threshold of 10 and a distance of 100, it lands at 12 / 100 of the way; with a distance of 8
    // it lands on the target.
    path.push_back(from + span * (std::min(start, length) / length));
    if (c1 == c2 && r1 == r2) {
        path.push_back(from + span);
        path.push_back(from);
    } else {
        // The last step has the factor 8 / 8 = 1, so the finger is on the target slot one frame
        // before the release.
        for (int step = 1; step <= DragSteps; ++step) path.push_back(from + span * (static_cast<float>(step) / DragSteps));
    }
    bool picked = false;
    for (size_t i = 0; ok && i < path.size(); ++i) {
        PushPointer(engine::PointerEventKind::Move, path[i]);
        ok = frame() && self;
        UIFieldController* view = ok ? self->FieldView() : nullptr;
        UIObjectCell* cellView = view && cell ? view->FindUICellByData(cell.get()) : nullptr;
        // Once seen, the pick-up stays noted, so a view that stops dragging later in the path does
        // not turn the report into a miss.
        picked = picked || (cellView && cellView->Dragging());
    }
    if (ok) {
        PushPointer(engine::PointerEventKind::Up, to);
        ok = frame() && self;
    }
    FieldController::OnMergeOrUnlockObject().Remove(&token);
    // The object is asked again after the gesture, so one that still cannot be dragged returns
    // false here with its "not draggable" text kept.
    if (!ok || !cell || !cell->ActiveAndAvailbale()) return false;
    if (merged) what = "merge into " + mergedInto;
    else if (!picked) what = "missed " + cell->Id + CoveredBy(from);
    return true;
}

void FieldScriptCommands::Register(engine::ScriptCommands& commands) {
    commands.Register<CellArgs>(
        "tap-cell", "tap-cell C R",
        [](const engine::ScriptWords& w, std::string& e) -> std::optional<CellArgs> {
            if (!engine::ScriptCommands::ExpectCount(w, 2, e)) return std::nullopt;
            auto c = Coord(w[0], true, e);
            auto r = c ? Coord(w[1], false, e) : std::nullopt;
            if (!c || !r) return std::nullopt;
            return CellArgs{*c, *r};
        },
        [](engine::ScriptContext& context, const CellArgs& a) {
            auto* field = FieldScreen::Instance();
            if (!field) return NoField();
            std::string what;
            bool stopped = false;
            // The step function returns true while the run may go on and notes a stop on the way.
            // If Frame() returns false, `stopped` becomes true and the step returns false, which
            // makes the gesture return early. The flag is needed because TapCell also returns
            // false for an ordinary miss.
            TapCell(*field, a.column, a.row, [&] { return (stopped = !context.Frame()) == false; }, what);
            engine::Log::Info("Script -> tap-cell {0} {1} -> {2}", a.column, a.row, what);
            if (stopped) return engine::ScriptResult::Quit(context.StopReason());
            return engine::ScriptResult::Next();
        });
    commands.Register<DragArgs>(
        "drag", "drag C1 R1 C2 R2",
        [](const engine::ScriptWords& w, std::string& e) -> std::optional<DragArgs> {
            if (!engine::ScriptCommands::ExpectCount(w, 4, e)) return std::nullopt;
            DragArgs a;
            int* out[] = {&a.c1, &a.r1, &a.c2, &a.r2};
            for (int i = 0; i < 4; ++i) {
                // The index picks the range: positions 0 and 2 are columns, 1 and 3 are rows.
                auto v = Coord(w[static_cast<size_t>(i)], i % 2 == 0, e);
                if (!v) return std::nullopt;
                *out[i] = *v;
            }
            return a;
        },
        [](engine::ScriptContext& context, const DragArgs& a) {
            auto* field = FieldScreen::Instance();
            if (!field) return NoField();
            std::string what;
            bool stopped = false;
            Drag(*field, a.c1, a.r1, a.c2, a.r2, [&] { return (stopped = !context.Frame()) == false; }, what);
            engine::Log::Info("Script -> drag {0} {1} {2} {3} -> {4}", a.c1, a.r1, a.c2, a.r2, what);
            // A stopped run ends the script with its reason, while a drag that failed on the field
            // is only logged and the next command follows.
            if (stopped) return engine::ScriptResult::Quit(context.StopReason());
            return engine::ScriptResult::Next();
        });
}

}  // namespace game
