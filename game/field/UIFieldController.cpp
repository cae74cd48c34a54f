/*
 * Joins the field's objects and rules to pooled views. An object gets its view in AddObjectCell
 * and loses it in PutUICellToPool, which also takes the view out of the selection, the hover and
 * the working lists. Initialize needs the scene references in place; it fills the pool, builds
 * views for the stored objects and then subscribes to later ones. A first tap selects, a second
 * activates, and a drag ends in a call to the rules. Time ticks feed the idle clock and the views'
 * own updates.
 */
#include "game/field/UIFieldController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/config/FieldSize.h"
#include "game/config/GameConfigModel.h"
#include "game/core/EGameMode.h"
#include "game/core/EPrefsKey.h"
#include "game/core/PoolManager.h"
#include "game/core/PrefsManager.h"
#include "game/core/TimeController.h"
#include "game/field/FieldController.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/field/PassiveHintController.h"
#include "game/field/UIBackPackButton.h"
#include "game/field/UIObjectCell.h"
#include "game/field/UIObjectInfoPanel.h"
#include "game/rewards/ETutorialStep.h"
#include "game/rewards/TutorialData.h"
#include "game/screens/SpriteDataConfigs.h"

namespace game {

namespace {
// Kept in the current runtime's singletons, not in a static, so each runtime has its own field
// view.
struct Slot {
    engine::Ref<UIFieldController> instance;
};
Slot& TheSlot() { return engine::Runtime::Current().Singletons().Get<Slot>(); }

// Squared and without depth: limits compared with the result must be squared too, and views on
// different depths still count as close.
float SqrDistanceXY(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

engine::Vector3 PositionOf(const engine::Component* view) {
    return view && view->transform() ? view->transform()->position() : engine::Vector3::zero();
}

std::string ObjectSprite(const std::string& iconPath) {
    auto* sprites = SpriteDataConfigs::Instance();
    return sprites ? sprites->GetObjectSprite(iconPath) : std::string();
}

// No further merge up the chain of the current game mode's objects table.
bool IsAtMaxLevel(const FieldObjectCell& obj) {
    const GameConfigModel* bundle = GameDataController::GameConfigModel();
    // Without a config or an item model the object counts as fully merged, so it is never offered
    // as a merge partner during a drag.
    if (!bundle || !obj.ItemModel()) return true;
    return bundle->ObjectsConfig().IsMaxLevel(*obj.ItemModel());
}
}  // namespace

UIFieldController::UIFieldController() {
    _activeObjectCells.reserve(InitialActiveRoom);
    _sameObjects.reserve(InitialSameObjectsRoom);
}

UIFieldController::~UIFieldController() = default;

UIFieldController* UIFieldController::Instance() {
    return engine::Runtime::HasCurrent() ? TheSlot().instance.get() : nullptr;
}

engine::RectTransform* UIFieldController::CanvasRect() const { return _canvasRect.get(); }
UIBaseObjectCell* UIFieldController::SelectedObject() const { return _selectedObject.get(); }

void UIFieldController::Awake() {
    TheSlot().instance = engine::Ref<UIFieldController>(this);
    // Added here and not in Initialize, so the idle clock runs even before the rules are known.
    TimeController::OnUpdate().Add(this, &UIFieldController::TimeControllerOnUpdate);
}

void UIFieldController::Initialize(FieldController* rules) {
    if (!rules) {
        engine::Log::Error("UIFieldController -> Initialize -> no field rules");
        return;
    }
    // A second run would replace the pool while views of the first are still in use, and add
    // another view for each stored object.
    if (_fieldController) {
        engine::Log::Error("UIFieldController -> Initialize -> already initialised");
        return;
    }
    if (!_uiObjectCellTemplate || !_objectCellsParent) {
        engine::Log::Error("UIFieldController -> Initialize -> the view template or its parent is missing");
        return;
    }
    // A wrong anchor count is logged but does not stop the setup: GetPosFromIndex and
    // FindNearestCells check the vector's size themselves.
    if (_emptyCells.size() != static_cast<size_t>(FieldSize::Slots))
        engine::Log::Error("UIFieldController -> Initialize -> '{0}' cell anchors instead of '{1}'", _emptyCells.size(),
                           FieldSize::Slots);
    _fieldController = rules;
    _objectCellsPool =
        std::make_shared<PoolManager<UIObjectCell>>(_uiObjectCellTemplate.get(), _objectCellsParent->transform());
    _objectCellsPool->CreateObjects(FieldSize::Slots);

    GameFieldDataController* store = rules->GameFieldDataController();
    if (store) {
        for (int i = 0; i < FieldSize::Slots; ++i) {
            // The subscription to OnAddObject follows further down, so objects already in the
            // store get their views here.
            auto cell = store->GetObject(FieldController::CollumnByIndex(i), FieldController::RowByIndex(i));
            if (cell) AddObjectCell(cell.get());
        }
    }
    if (_backPackButton) _backPackButton->Init();
    if (store) {
        store->OnObjectGenerated.Add(this, &UIFieldController::AnimateDropObject);
        store->OnAddObject.Add(this, &UIFieldController::AddObjectCell);
        _subscribedStore = store;
    }
    // This event is static and belongs to no single rules object, so it has to be removed even
    // when there was no store to subscribe to.
    FieldController::OnCreateObjectFromSource().Add(this, &UIFieldController::AnimateDropObject);
    _subscribed = true;
    HideSelection();
}

void UIFieldController::AddObjectCell(FieldObjectCell* obj) {
    if (!obj || !_objectCellsPool) return;
    UIObjectCell* view = _objectCellsPool->GetObject(_objectCellsParent ? _objectCellsParent->transform() : nullptr, true);
    if (!view) {
        engine::Log::Error("UIFieldController -> AddObjectCell -> no view for '{0}'", obj->Id);
        return;
    }
    _activeObjectCells.push_back(view);
    // The views may outlive this component by a frame; their delegates check it is still there.
    engine::Ref<UIFieldController> self(this);
    view->Initialize(
        _canvasRect.get(), &ObjectSprite, obj,
        [self](int column, int row) { return self ? self->GetPosFromIndex(column, row) : engine::Vector3::zero(); },
        [self](engine::Vector3 p) { return self ? self->FindNearestCells(p) : std::pair<int, int>{0, 0}; },
        [self](UIBaseObjectCell* v) {
            if (self) self->PutUICellToPool(v);
        },
        [self](UIBaseObjectCell* v) {
            if (self) self->OnClickedObject(v);
        });
    view->SetDragDelegates(
        [self](UIBaseObjectCell* v) {
            if (self) self->OnCellDragEnd(v);
        },
        [self](UIBaseObjectCell* v) {
            if (self) self->OnCellDragBegin(v);
        },
        [self](UIBaseObjectCell* v) {
            if (self) self->OnDrag(v);
        });
    view->transform()->SetAsLastSibling();
    // Raised last, so listeners receive a view that is bound to its object, has its delegates and
    // is in the active list.
    OnAddObject(view);
}

// Views of another type than UIObjectCell are ignored, as they do not come from this pool.
void UIFieldController::PutUICellToPool(UIBaseObjectCell* view) {
    auto* cell = dynamic_cast<UIObjectCell*>(view);
    if (!cell || !_objectCellsPool) return;
    cell->CancelDrag();
    // A pooled view must not stay selected: its next object's first tap would count as a second one.
    if (_selectedObject.get() == view) {
        _selectedObject.reset();
        HideSelection();
    }
    if (_currentHoveredObject == cell) _currentHoveredObject = nullptr;
    _sameObjects.erase(std::remove(_sameObjects.begin(), _sameObjects.end(), cell), _sameObjects.end());
    // This changes the active list, so a loop over that list must not release views;
    // TimeControllerOnUpdate walks a copy for this reason.
    _activeObjectCells.erase(std::remove(_activeObjectCells.begin(), _activeObjectCells.end(), cell),
                             _activeObjectCells.end());
    // Comes last, when the selection, the hover and the lists no longer hold the view and the pool
    // may give it to another object.
    _objectCellsPool->EnqueueCreatedObject(cell, true, true);
}

engine::Vector3 UIFieldController::GetPosFromIndex(int column, int row) {
    const int index = FieldSize::Index(column, row);
    // Contains is tested before the index is used, so an index computed from a column or row
    // outside the field never reaches the vector.
    if (!FieldSize::Contains(column, row) || index >= static_cast<int>(_emptyCells.size()) ||
        !_emptyCells[static_cast<size_t>(index)]) {
        engine::Log::Error("UIFieldController -> GetPosFromIndex -> no anchor at '{0}', '{1}'", column, row);
        return engine::Vector3::zero();
    }
    return _emptyCells[static_cast<size_t>(index)]->transform()->position();
}

std::pair<int, int> UIFieldController::FindNearestCells(engine::Vector3 position) {
    // A squared distance, so anchors 1000 units away or more are not considered. When no anchor
    // qualifies, the result stays at column 0, row 0; callers cannot tell this from a real hit on
    // that slot.
    float best = 1000000.f;
    std::pair<int, int> result{0, 0};
    const int count = std::min(static_cast<int>(_emptyCells.size()), FieldSize::Slots);
    for (int i = 0; i < count; ++i) {
        const auto& anchor = _emptyCells[static_cast<size_t>(i)];
        if (!anchor) continue;
        // Strictly nearer only: a tie keeps the lower slot index. Distances within float noise of
        // each other are a tie, whatever the layout's scale.
        const float s = SqrDistanceXY(anchor->transform()->position(), position);
        // With a best of 4, a later anchor has to come below 3.99996 to win.
        if (s < best * (1.f - 1e-5f)) {
            best = s;
            result = FieldController::PosByIndex(i);
        }
    }
    return result;
}

UIObjectCell* UIFieldController::FindCell(int column, int row) {
    for (UIObjectCell* view : _activeObjectCells) {
        // Null once the view's object is gone, so such a view matches no position.
        FieldObjectCell* obj = view->GetFieldObjectCell();
        if (obj && obj->SamePosition(column, row)) return view;
    }
    return nullptr;
}

// Compares the object itself and not its position, unlike FindCell.
UIObjectCell* UIFieldController::FindUICellByData(FieldObjectCell* obj) {
    if (!obj) return nullptr;
    for (UIObjectCell* view : _activeObjectCells)
        if (view->GetFieldObjectCell() == obj) return view;
    return nullptr;
}

void UIFieldController::OnClickedObject(UIBaseObjectCell* view) {
    FieldObjectCell* obj = view ? view->GetFieldObjectCell() : nullptr;
    if (!obj) return;
    ResetIdleState();
    // The selection survives the activation unless the view was released, so a third tap activates
    // again.
    if (_selectedObject.get() == view) {
        if (_fieldController) _fieldController->TryActivateFieldObject(obj);
        // The activation may have taken the object away (a collected currency object).
        if (_objectInfoPanel) _objectInfoPanel->SetupWithObject(view->GetFieldObjectCell());
        return;
    }
    if (!obj->Available) return;
    // Raised before _selectedObject changes: a listener that asks SelectedObject() still gets the
    // earlier value. Listeners get null when the view is not a UIObjectCell.
    OnSelectObject(dynamic_cast<UIObjectCell*>(view));
    _selectedObject = engine::Ref<UIBaseObjectCell>(view);
    if (_objectInfoPanel) _objectInfoPanel->SetupWithObject(obj);
    PutSelectionInObject(view);
}

void UIFieldController::SelectObject(UIBaseObjectCell* view) {
    if (!view) return;
    // Cleared first, so that OnClickedObject takes its selecting branch. Selecting the view that
    // is already selected would otherwise activate its object.
    _selectedObject.reset();
    OnClickedObject(view);
}

void UIFieldController::SelectObject(FieldObjectCell* obj) {
    if (!obj) return;
    // The view is looked up by position. When none is there, the call ends without touching the
    // current selection.
    SelectObject(static_cast<UIBaseObjectCell*>(FindCell(obj->Collumn(), obj->Row())));
}

void UIFieldController::PutSelectionInObject(UIBaseObjectCell* view) {
    if (!_selectionRect || !view) return;
    _selectionRect->gameObject()->SetActive(true);
    // The frame is placed once and does not follow the view, which is why a drag hides it.
    _selectionRect->transform()->set_position(PositionOf(view));
}

void UIFieldController::HideSelection() {
    if (_selectionRect) _selectionRect->gameObject()->SetActive(false);
}

void UIFieldController::OnCellDragBegin(UIBaseObjectCell* view) {
    if (!view) return;
    ResetIdleState();
    if (_passiveHint) _passiveHint->StopHint();
    // The true keeps the world position, so the view does not jump when its parent changes.
    if (_dragParent) view->transform()->SetParent(_dragParent->transform(), true);
    // Update measures the hover against the selected view, so the dragged view has to be the
    // selected one.
    SelectObject(view);
    // Has to follow SelectObject, which has just shown the frame.
    HideSelection();
    // The candidates are gathered once per drag; OnDrag then only measures distances to them.
    CollectSameObjects(view);
}

void UIFieldController::CollectSameObjects(UIBaseObjectCell* dragged) {
    _sameObjects.clear();
    FieldObjectCell* draggedObj = dragged ? dragged->GetFieldObjectCell() : nullptr;
    if (!draggedObj) return;
    for (UIObjectCell* view : _activeObjectCells) {
        if (view == dragged) continue;
        FieldObjectCell* obj = view->GetFieldObjectCell();
        // A candidate must accept merges, have the same Id as the dragged object and still have a
        // level above it.
        if (!obj || !obj->CanMergeIn() || obj->Id != draggedObj->Id || IsAtMaxLevel(*obj)) continue;
        _sameObjects.push_back(view);
    }
}

void UIFieldController::SwitchHover(UIObjectCell* view, bool on) {
    if (view) view->SetActiveHoverAnim(on);
}

void UIFieldController::OnDrag(UIBaseObjectCell* view) {
    if (!view) return;
    // With the default 0.1 the limit is 0.01. A candidate 0.06 and 0.07 away on the two axes gives
    // 0.0085 and is hovered; 0.08 and 0.07 gives 0.0113 and is not.
    const float d2 = _sameObjectAnimDistance * _sameObjectAnimDistance;
    const engine::Vector3 at = PositionOf(view);
    for (UIObjectCell* candidate : _sameObjects) {
        if (SqrDistanceXY(PositionOf(candidate), at) >= d2) continue;
        // The old view is switched off before the new one takes over, so one view at most is
        // hovered. With several candidates in range, the last in the list keeps the hover.
        if (_currentHoveredObject && _currentHoveredObject != candidate) SwitchHover(_currentHoveredObject, false);
        _currentHoveredObject = candidate;
        SwitchHover(candidate, true);
    }
}

void UIFieldController::Update() {
    if (!_currentHoveredObject) return;
    const float d2 = _sameObjectAnimDistance * _sameObjectAnimDistance;
    UIBaseObjectCell* selected = _selectedObject.get();
    // OnDrag only moves the hover to views in range. Ending it by distance happens here, as does
    // ending it when nothing is selected any more.
    if (!selected || SqrDistanceXY(PositionOf(_currentHoveredObject), PositionOf(selected)) >= d2) {
        SwitchHover(_currentHoveredObject, false);
        _currentHoveredObject = nullptr;
    }
}

void UIFieldController::OnCellDragEnd(UIBaseObjectCell* view) {
    FieldObjectCell* obj = view ? view->GetFieldObjectCell() : nullptr;
    if (!obj) return;
    if (_objectCellsParent) view->transform()->SetParent(_objectCellsParent->transform(), true);
    // Read before the rules run, since they may move or release the view.
    const engine::Vector3 dropAt = PositionOf(view);
    // The hover belongs to the drag.
    SwitchHover(_currentHoveredObject, false);
    _currentHoveredObject = nullptr;
    _sameObjects.clear();

    auto* draggable = dynamic_cast<UIDraggableObjectCell*>(view);
    // The backpack is tested against the pointer, while the field drop below uses the view's own
    // position. The two differ by the offset at which the view was grabbed.
    const engine::Vector2 pointer = draggable ? draggable->LastPointerPosition() : engine::Vector2::zero();
    engine::RectTransform* backpackRect = _backPackButton ? _backPackButton->ButtonRect() : nullptr;
    // A drop counts for the backpack only after the S1_merge2 step, on a visible button, in the
    // default game mode and for an object that is not a bubble. In all other cases it is treated
    // as a drop on the field, even over the button.
    const bool backpackDrop = TutorialData::IsDoneTutorialStep(ETutorialStep::S1_merge2) && backpackRect &&
                              _backPackButton->gameObject()->activeInHierarchy() &&
                              engine::RectTransformUtility::RectangleContainsScreenPoint(backpackRect, pointer) &&
                              !obj->IsBubble() && GameDataController::GameMode() == EGameMode::Default;

    UIBaseObjectCell* toSelect = view;
    if (backpackDrop) {
        // Once the backpack has taken the object, there is nothing on the field to select.
        if (_fieldController && _fieldController->PutObjectInBackPack(obj)) return;
        // The refused object keeps its slot: it is given its own column and row again.
        obj->ChangePostition(obj->Collumn(), obj->Row(), true);
    } else {
        const std::pair<int, int> anchor = FindNearestCells(dropAt);
        FieldObjectCell* target = nullptr;
        if (_fieldController) _fieldController->TryPutObjectInCell(anchor, obj, target);
        if (_passiveHint) _passiveHint->OnFinishedDragObject();
        // When the rules name a target, its view is selected in place of the dragged one. FindCell
        // may return null here, which SelectObject ignores.
        if (target) toSelect = FindCell(target->Collumn(), target->Row());
    }
    SelectObject(toSelect);
}

float UIFieldController::GetLastIdleTime() {
    if (!PrefsManager::HasKey(EPrefsKey::last_idle_time)) return -1.f;
    return PrefsManager::GetFloat(EPrefsKey::last_idle_time, -1.f);
}

void UIFieldController::TimeControllerOnUpdate(float minutes) {
    // Ticks arrive in minutes and the idle clock counts seconds: a tick of 0.5 adds 30.
    _currentIdleTimeSec += minutes * 60.f;
    OnIdleState(_currentIdleTimeSec);
    // A tick may release views (an emptied generator); walk a copy.
    _tickViews.assign(_activeObjectCells.begin(), _activeObjectCells.end());
    // Each view is looked up in the live list again, because the update of an earlier view may
    // have sent it back to the pool.
    for (UIObjectCell* view : _tickViews)
        if (std::find(_activeObjectCells.begin(), _activeObjectCells.end(), view) != _activeObjectCells.end())
            view->UpdateCall(minutes);
}

void UIFieldController::AnimateDropObject(FieldObjectCell* newObject, FieldObjectCell* sourceObject) {
    if (!newObject || !sourceObject) return;
    // The new object must already have its view; without one there is nothing to animate and the
    // call ends.
    UIObjectCell* view = FindCell(newObject->Collumn(), newObject->Row());
    if (!view) return;
    UIObjectCell* source = FindCell(sourceObject->Collumn(), sourceObject->Row());
    // The flight starts at the source's view or, when the source has none, at the anchor of its
    // slot.
    view->FlyOnCreate(source ? source->GetCellPosition() : GetPosFromIndex(sourceObject->Collumn(), sourceObject->Row()));
}

void UIFieldController::SetActiveBackpack(bool active) {
    if (_backPackButton) _backPackButton->gameObject()->SetActive(active);
}

void UIFieldController::Unsubscribe() {
    // Removed ahead of the flag test, because Awake adds this handler even if Initialize never
    // succeeds. The flag covers what Initialize added, so a Detach followed by OnDestroy does no
    // harm.
    TimeController::OnUpdate().Remove(this, &UIFieldController::TimeControllerOnUpdate);
    if (!_subscribed) return;
    _subscribed = false;
    FieldController::OnCreateObjectFromSource().Remove(this, &UIFieldController::AnimateDropObject);
    if (_subscribedStore) {
        _subscribedStore->OnObjectGenerated.Remove(this, &UIFieldController::AnimateDropObject);
        _subscribedStore->OnAddObject.Remove(this, &UIFieldController::AddObjectCell);
        _subscribedStore = nullptr;
    }
}

void UIFieldController::Detach() {
    Unsubscribe();
    // Taps and drops still arrive after this, but they skip the rules calls, which test this
    // pointer first. The idle clock stops too, as its time handler is gone.
    _fieldController = nullptr;
}

void UIFieldController::OnDestroy() { Unsubscribe(); }

void UIFieldController::OnApplicationPause(bool paused) {
    // Written only when pausing; on resume the clock goes on from its value in memory.
    if (paused) PrefsManager::SetFloat(EPrefsKey::last_idle_time, _currentIdleTimeSec, false, true);
}

}  // namespace game
