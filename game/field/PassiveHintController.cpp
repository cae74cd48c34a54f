/*
 * Shows the player a possible merge after a quiet spell by animating two matching objects. Field
 * events stop the current hint and restart WaitRoutine; when its delay runs out, UpdateCells looks
 * for a pair and TryStartOnPair hands it to ScaleRoutine, which repeats the animation until
 * stopped. Both routines take their delay from GetHintDelay and count down only while the game
 * screen is open. Views can vanish at any time, so they are reached through life handles and
 * looked up again after each wait.
 */
#include "game/field/PassiveHintController.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/config/FieldSize.h"
#include "game/config/ObjectMergeState.h"
#include "game/config/ObjectsConfig.h"
#include "game/config/TweenVariablesConfig.h"
#include "game/core/EGameState.h"
#include "game/core/GameStateController.h"
#include "game/core/PrefsManager.h"
#include "game/core/RoutineExecutor.h"
#include "game/field/FieldController.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameFieldDataController.h"
#include "engine/ui/RectTransform.h"
#include "game/field/UIBaseObjectCell.h"
#include "game/field/UIFieldController.h"
#include "game/field/UIObjectCell.h"
#include "game/rewards/TutorialController.h"

namespace game {

namespace {

// Menus, popups and the location screen do not count.
bool InGame() { return GameStateController::CurrentState() == EGameState::Game; }

ObjectMergeState MergeStateOf(const FieldObjectCell& cell) {
    return ObjectMergeState{cell.ItemModel(), cell.IsBubble(), cell.Available, cell.Active, cell.ReloadingLeftTime};
}

template <class... Args>
void Diagnostic(std::string_view templ, Args&&... args) {
    if (PassiveHintController::EnableLogs.Get()) engine::Log::Info(templ, std::forward<Args>(args)...);
}

}  // namespace

PassiveHintController::PassiveHintController() {
    _cells.reserve(FieldSize::Slots);
    // A slot adds at most one pair, stored as two neighbouring entries.
    _pairs.reserve(2 * FieldSize::Slots);
}

PassiveHintController::~PassiveHintController() {
    // The engine may already be shut down at this point; then there is nothing left to unsubscribe
    // from or to stop.
    if (!engine::Runtime::HasCurrent()) return;
    Unsubscribe();
    RoutineExecutor::Stop(_waitRoutine);
    RoutineExecutor::Stop(_scaleRoutine);
}

int PassiveHintController::HintCount() { return PrefsManager::GetInt(EPrefsKey::passive_hint_count, 0, false); }

void PassiveHintController::Initialize(GameFieldDataController* fieldDataController,
                                       UIFieldController* uiFieldController) {
    Diagnostic("PassiveHint Initialize {0}", engine::Time::time());
    // Must run before the pointers change, because it removes the handlers from the old controller
    // and view. This also lets Initialize be called again.
    Unsubscribe();
    _fieldDataController = fieldDataController;
    _uiFieldController = uiFieldController;
    _uiFieldLife = uiFieldController;
    Subscribe();
    _hintsOveralCount = HintCount();
    // Searches at once, so a hint can appear without the usual wait.
    UpdateCells("");
}

void PassiveHintController::Subscribe() {
    if (_subscribed) return;
    // OnNewObjectOnField is overloaded; the typed pointers select the version each event needs.
    // Unsubscribe has to name the same ones to find the handlers.
    void (PassiveHintController::*onView)(UIObjectCell*) = &PassiveHintController::OnNewObjectOnField;
    void (PassiveHintController::*onObject)(FieldObjectCell*) = &PassiveHintController::OnNewObjectOnField;
    if (UIFieldController* view = _uiFieldLife.get()) view->OnAddObject.Add(this, onView);
    if (_fieldDataController) _fieldDataController->OnRemoveObject.Add(this, onObject);
    FieldController::OnMergeOrUnlockObject().Add(this, onObject);
    _subscribed = true;
}

void PassiveHintController::Unsubscribe() {
    if (!_subscribed) return;
    void (PassiveHintController::*onView)(UIObjectCell*) = &PassiveHintController::OnNewObjectOnField;
    void (PassiveHintController::*onObject)(FieldObjectCell*) = &PassiveHintController::OnNewObjectOnField;
    // The view may be gone before the screen destroys the hint.
    if (UIFieldController* view = _uiFieldLife.get()) view->OnAddObject.Remove(this, onView);
    if (_fieldDataController) _fieldDataController->OnRemoveObject.Remove(this, onObject);
    FieldController::OnMergeOrUnlockObject().Remove(this, onObject);
    _subscribed = false;
}

void PassiveHintController::OnNewObjectOnField() {
    StopHint();
    RestartWait();
}
void PassiveHintController::OnNewObjectOnField(UIObjectCell* /*cell*/) { OnNewObjectOnField(); }
void PassiveHintController::OnNewObjectOnField(FieldObjectCell* /*cell*/) { OnNewObjectOnField(); }

// The drag start has already stopped the hint.
void PassiveHintController::OnFinishedDragObject() { RestartWait(); }

void PassiveHintController::RestartWait() {
    // Stopping the old wait first keeps a single countdown running, and each call begins the full
    // delay again.
    RoutineExecutor::Stop(_waitRoutine);
    _waitRoutine = {};
    _waitRoutine = RoutineExecutor::GlobalExecute(WaitRoutine());
}

bool PassiveHintController::Waiting() const { return _waitRoutine.IsRunning(); }
bool PassiveHintController::Hinting() const { return _scaleRoutine.IsRunning(); }

engine::Routine PassiveHintController::WaitRoutine() {
    float t = GetHintDelay();
    Diagnostic("PassiveHint CheckCellForHint {0} {1}", engine::Time::time(), t);
    while (t > 0) {
        co_await engine::NextFrame();
        // Time spent in menus or popups does not use up the delay.
        if (InGame()) t -= engine::Time::deltaTime();
    }
    // If no pair is found the wait ends here, and the next search comes with the next event that
    // calls RestartWait.
    UpdateCells("");
}

// Works in two passes: the first keeps one active cell per id, the second pairs every other
// fitting cell with it. Three active objects with the same id in slots 2, 5 and 9 give the pairs
// (5,2) and (9,2); a locked one in slot 7 adds (7,2), which is tried first. A non-empty id limits
// the search to that object and starts on the first pair that works. Returns true if a hint is
// running afterwards.
bool PassiveHintController::UpdateCells(const std::string& id) {
    _cells.clear();
    _pairs.clear();
    const ObjectsConfig* objects = _fieldDataController ? _fieldDataController->ObjectsConfigOrNull() : nullptr;
    if (!objects) {
        StopHint();
        return false;
    }
    const auto& slots = _fieldDataController->ObjectCells();
    Diagnostic("PassiveHint UpdateCells {0}", slots.size());

    auto mergeable = [objects](const FieldObjectCell& cell) {
        // CanMergeIn lets locked cells through as targets; objects at the top level have nothing
        // to merge into.
        return cell.CanMergeIn() && cell.ItemModel() && !objects->IsMaxLevel(*cell.ItemModel());
    };
    auto firstOf = [this](const std::string& objectId) -> FieldObjectCell* {
        for (FieldObjectCell* c : _cells)
            if (c->Id == objectId) return c;
        return nullptr;
    };
    for (const auto& slot : slots) {
        // Only an active cell can be the partner, since one of the two has to be movable.
        if (!slot || !mergeable(*slot) || !slot->Active || firstOf(slot->Id)) continue;
        _cells.push_back(slot.get());
    }
    const bool hintMarked = TutorialController::CanHintOnMarkedObject();
    for (const auto& slot : slots) {
        if (!slot || !mergeable(*slot)) continue;
        if (!id.empty() && slot->Id != id) continue;
        FieldObjectCell* first = firstOf(slot->Id);
        if (!first || first == slot.get()) continue;
        const ObjectMergeState firstState = MergeStateOf(*first);
        if (!objects->CanBeMerged(MergeStateOf(*slot), &firstState)) continue;
        // A search for a given id does not wait for the ordering below and ignores the marks.
        if (!id.empty() && TryStartOnPair(slot.get(), first)) return true;
        // Pairs with a marked object are left out unless the tutorial allows them.
        if (hintMarked || (!slot->MarkStatus() && !first->MarkStatus())) {
            _pairs.push_back(slot.get());
            _pairs.push_back(first);
        }
    }
    // Merging onto a locked object unlocks it: those pairs come first.
    for (size_t i = 0; i + 1 < _pairs.size(); i += 2)
        if (!_pairs[i]->Active && TryStartOnPair(_pairs[i], _pairs[i + 1])) return true;
    // Takes the remaining pairs in slot order; a pair whose views are missing is passed over.
    for (size_t i = 0; i + 1 < _pairs.size(); i += 2)
        if (TryStartOnPair(_pairs[i], _pairs[i + 1])) return true;
    StopHint();
    return false;
}

bool PassiveHintController::TryStartOnPair(FieldObjectCell* a, FieldObjectCell* b) {
    UIFieldController* view = _uiFieldLife.get();
    if (!view) return false;
    UIObjectCell* viewA = view->FindUICellByData(a);
    UIObjectCell* viewB = view->FindUICellByData(b);
    if (!viewA || !viewB) return false;
    // The same pair found again goes on as it was.
    if (Hinting() && Cell1View() == viewA && Cell2View() == viewB) return true;
    // Has to come before cell1 and cell2 are replaced, because it ends the animation on the views
    // they still point to.
    StopHint();
    cell1 = viewA;
    cell2 = viewB;
    StartHint();
    return true;
}

void PassiveHintController::StopHint() {
    Diagnostic("PassiveHint StopHint {0}", engine::Time::time());
    RoutineExecutor::Stop(_scaleRoutine);
    _scaleRoutine = {};
    if (auto* view = Cell1View()) view->StopPassiveHint();
    if (auto* view = Cell2View()) view->StopPassiveHint();
}

void PassiveHintController::StartHint() {
    Diagnostic("PassiveHint StartHint {0}", engine::Time::time());
    RoutineExecutor::Stop(_scaleRoutine);
    _scaleRoutine = {};
    _scaleRoutine = RoutineExecutor::GlobalExecute(ScaleRoutine());
}

// The raw pointer may outlive its view, so it is handed out only while the life handle is still
// set. Other code should use this and not cell1.
UIObjectCell* PassiveHintController::Cell1View() const { return _cell1Life ? cell1 : nullptr; }
UIObjectCell* PassiveHintController::Cell2View() const { return _cell2Life ? cell2 : nullptr; }

engine::Routine PassiveHintController::ScaleRoutine() {
    // The handles must be renewed for each pair, since they decide whether Cell1View and Cell2View
    // give out the new pointers.
    _cell1Life = cell1;
    _cell2Life = cell2;
    if (!Cell1View() || !Cell2View()) {
        StopHint();
        co_return;
    }
    while (true) {
        if (!InGame()) {
            co_await engine::NextFrame();
            continue;
        }
        // Fetched again in each round, as either view may have been destroyed during the wait.
        UIObjectCell* a = Cell1View();
        UIObjectCell* b = Cell2View();
        if (!a || !b) {
            StopHint();
            co_return;
        }
        // Counts repeats of the animation, not pairs, and moves GetHintDelay along its table.
        // Hints during a tutorial do not count.
        if (!TutorialController::Active()) ++_hintsOveralCount;
        FieldObjectCell* objA = a->GetFieldObjectCell();
        FieldObjectCell* objB = b->GetFieldObjectCell();
        if ((objA && objA->ActiveBooster()) || (objB && objB->ActiveBooster())) {
            // An object running as a booster cannot be merged, so another pair is sought. The
            // routine ends right after, because UpdateCells may have put a new one in
            // _scaleRoutine.
            UpdateCells("");
            co_return;
        }
        Diagnostic("PassiveHint ShowPassiveHint {0}", engine::Time::time());
        a->ShowPassiveHint();
        b->ShowPassiveHint();
        float t = GetHintDelay();
        Diagnostic("PassiveHintController new hint - count: {0} delay:{1}", _hintsOveralCount, t);
        while (t > 0) {
            co_await engine::NextFrame();
            if (InGame()) t -= engine::Time::deltaTime();
        }
    }
}

// Picks the delay for the number of hints shown so far: the first limit above the count wins, and
// -1 matches any count. With limits {3,10,-1} and delays {5,8,20}, counts 0 to 2 give 5, counts 3
// to 9 give 8, and 10 or more give 20. The default applies in a tutorial, past the last limit or
// where the delay list is shorter.
float PassiveHintController::GetHintDelay() {
    TweenVariablesConfig* config = TweenVariablesConfig::Instance();
    const float fallback = config ? config->PassiveHintRepeateDelayDefault : 2.f;
    try {
        // Thrown only to reach the log line in the catch below; the result is then the built-in 2
        // seconds.
        if (!config) throw std::runtime_error("no animation timing asset");
        if (TutorialController::Active()) return fallback;
        const auto& limits = config->PassiveHintRepeatesDelaysCount;
        const auto& delays = config->PassiveHintRepeatesDelays;
        if (limits.empty()) return fallback;
        for (size_t i = 0; i < limits.size(); ++i) {
            if (limits[i] != -1 && limits[i] <= _hintsOveralCount) continue;
            return i < delays.size() ? delays[i] : fallback;
        }
        return fallback;
    } catch (const std::exception& e) {
        engine::Log::Error("PassiveHintController GetHintDelay error {0}", e.what());
        return fallback;
    }
}

// The count reaches the preferences only here, and the destructor does not call this, so the owner
// has to call Destroy or SaveOnExit to keep it.
void PassiveHintController::SaveOnExit() {
    PrefsManager::SetInt(EPrefsKey::passive_hint_count, _hintsOveralCount, false, true);
}

void PassiveHintController::Destroy() {
    SaveOnExit();
    // Done before the routines are stopped, so no field event can start a new wait afterwards.
    Unsubscribe();
    RoutineExecutor::Stop(_waitRoutine);
    _waitRoutine = {};
    RoutineExecutor::Stop(_scaleRoutine);
    _scaleRoutine = {};
    // The routine is already stopped; this call also ends the animation on views that still exist.
    StopHint();
}

}  // namespace game
