/*
 * Points the tutorial's fingers at places on the field and in the interface. A request may name a
 * field object, a cell view, a pair of coordinates, a control or a world position; it is resolved
 * to a world position, and a request that cannot be resolved leaves the finger as it was. For
 * clicks, the `ui` flag picks both the finger and the list that records its cell. The overlay
 * gives itself to TutorialController as its view on waking and withdraws when destroyed.
 */
#include "game/screens/UITutorial.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/PassiveHintController.h"
#include "game/field/UIFieldController.h"
#include "game/field/UIObjectCell.h"
#include "game/field/UIObjectInfoPanel.h"
#include "game/field/UIRewardQueueController.h"
#include "game/rewards/TutorialController.h"
#include "game/screens/EFingerGesture.h"
#include "game/screens/UIGameManager.h"
#include "game/screens/UIMergeTutorFinger.h"
#include "game/screens/UITopBarExp.h"
#include "game/screens/UITopBarManager.h"
#include "game/screens/UITutorFinger.h"

namespace game {

namespace {
constexpr float ClickDelay = 0.5f;

// Replaces the record instead of adding to it. A null object leaves it empty, which means that the
// finger points at no field object.
void Record(UITutorial::Cells& cells, FieldObjectCell* object) {
    cells.clear();
    if (object) cells.push_back(object->Position());
}
}  // namespace

void UITutorial::OnWake() {
    SceneComponentSingleton::OnWake();
    // Only the instance that holds the singleton slot becomes the view; a duplicate does not
    // displace it.
    if (Instance() == this) TutorialController::Instance()->SetView(this);
}

void UITutorial::OnDestroyed() {
    // HasInstance is asked first so that teardown does not reach for a controller that is not
    // there. The comparison keeps this overlay from clearing a view that another one has set
    // since.
    if (TutorialController::HasInstance() && TutorialController::Instance()->View() == this)
        TutorialController::Instance()->SetView(nullptr);
    SceneComponentSingleton::OnDestroyed();
}

void UITutorial::Start() {
    HideMergeFinger();
    if (auto* f = _swipeFinger.get()) f->HideFinger(true);
    HideClickFinger(true);
    HideUIClickFinger(true);
}

bool UITutorial::IsMergeFingerActive() const { return _mergeFinger && _mergeFinger->IsActive(); }
bool UITutorial::IsClickFingerActive() const { return _clickFinger && _clickFinger->IsActive(); }
bool UITutorial::IsClickUIFingerActive() const { return _clickUIFinger && _clickUIFinger->IsActive(); }

void UITutorial::HideMergeFinger() {
    if (auto* f = _mergeFinger.get()) f->HideFinger(true);
}

void UITutorial::HideClickFinger(bool immediatly) {
    if (auto* f = _clickFinger.get()) f->HideFinger(immediatly);
}

void UITutorial::HideUIClickFinger(bool immediatly) {
    if (auto* f = _clickUIFinger.get()) f->HideFinger(immediatly);
}

void UITutorial::ShowFingerSwipeToLoc() {
    // The swipe finger starts without delay and loops, while the click fingers wait for
    // ClickDelay.
    if (auto* f = _swipeFinger.get()) f->Show(true, EFingerGesture::Click, 0, true);
}

void UITutorial::PlaceClickFinger(UITutorFinger* finger, engine::Vector3 position, bool repeat) {
    if (!finger) return;
    // The finger is moved before it is shown, so it does not appear at its previous place.
    finger->transform()->set_position(position);
    finger->Show(true, EFingerGesture::Click, ClickDelay, repeat);
}

void UITutorial::ShowClickOnobject(FieldObjectCell* object, bool ui) { ShowClickOnobject(object, ui, ui); }
void UITutorial::ShowClickOnobject(UIObjectCell* cell, bool ui) { ShowClickOnobject(cell, ui, ui); }
void UITutorial::ShowClickOnobject(engine::Vector3 position, bool ui) { ShowClickOnobject(position, ui, ui); }

void UITutorial::ShowClickOnobject(FieldObjectCell* object, bool ui, bool repeat) {
    UIFieldController* field = _uiFieldController.get();
    if (!object || !field) return;
    // Position holds the column first and the row second, the order FindCell takes. A cell that is
    // not found ends the call before the record changes, so record and finger stay in step.
    UIObjectCell* cell = field->FindCell(object->Position().first, object->Position().second);
    if (!cell) return;
    Record(ui ? _clickUICells : _clickCells, object);
    PlaceClickFinger(ui ? _clickUIFinger.get() : _clickFinger.get(), cell->GetCellPosition(), repeat);
}

void UITutorial::ShowClickOnobject(UIObjectCell* cell, bool ui, bool repeat) {
    if (!cell) return;
    Record(ui ? _clickUICells : _clickCells, cell->GetFieldObjectCell());
    PlaceClickFinger(ui ? _clickUIFinger.get() : _clickFinger.get(), cell->GetCellPosition(), repeat);
}

// A bare position belongs to no cell. The chosen finger's record is cleared so that it does not go
// on naming the cell pointed at before.
void UITutorial::ShowClickOnobject(engine::Vector3 position, bool ui, bool repeat) {
    (ui ? _clickUICells : _clickCells).clear();
    PlaceClickFinger(ui ? _clickUIFinger.get() : _clickFinger.get(), position, repeat);
}

void UITutorial::ShowMergeFinger(int col1, int row1, int col2, int row2) {
    UIFieldController* field = _uiFieldController.get();
    // Either lookup may find nothing; the overload for views checks both for null.
    if (field) ShowMergeFinger(field->FindCell(col1, row1), field->FindCell(col2, row2));
}

void UITutorial::ShowMergeFinger(UIObjectCell* cell1, UIObjectCell* cell2) {
    UIMergeTutorFinger* finger = _mergeFinger.get();
    if (!cell1 || !cell2 || !finger) return;
    // The list ends up with zero to two entries, as a cell without an object adds none. If the
    // first cell is empty and the second holds an object at (3, 4), the list is just {(3, 4)}, so
    // index 0 is not always the first cell.
    _mergeCells.clear();
    if (FieldObjectCell* a = cell1->GetFieldObjectCell()) _mergeCells.push_back(a->Position());
    if (FieldObjectCell* b = cell2->GetFieldObjectCell()) _mergeCells.push_back(b->Position());
    finger->Show(true, cell1->GetCellPosition(), cell2->GetCellPosition(), 0);
}

void UITutorial::ShowMergeFinger(FieldObjectCell* cell1, FieldObjectCell* cell2) {
    UIFieldController* field = _uiFieldController.get();
    if (!field || !cell1 || !cell2) return;
    ShowMergeFinger(field->FindUICellByData(cell1), field->FindUICellByData(cell2));
}

// Uses the field finger and plays once, whatever the cell. The cell is recorded even when there is
// no finger to show.
void UITutorial::ShowClickFinger(UIObjectCell* cell) {
    if (!cell) return;
    Record(_clickCells, cell->GetFieldObjectCell());
    if (auto* f = _clickFinger.get()) {
        f->transform()->set_position(cell->GetCellPosition());
        f->Show(true, EFingerGesture::Click, ClickDelay, false);
    }
}

void UITutorial::ShowMergeFingerOnHintPair() {
    auto* shell = UIGameManager::Instance();
    PassiveHintController* hint = shell ? shell->GetPassiveHintController() : nullptr;
    // The pair is passed in reverse: the finger goes from Cell2 to Cell1, and MergeCells lists
    // them in that order too.
    if (hint && hint->Cell1() && hint->Cell2()) ShowMergeFinger(hint->Cell2(), hint->Cell1());
}

bool UITutorial::HintUpdateCells(const std::string& id) {
    auto* shell = UIGameManager::Instance();
    PassiveHintController* hint = shell ? shell->GetPassiveHintController() : nullptr;
    return hint && hint->UpdateCells(id);
}

// Carries the ITutorialView name over to the overloads, whose name differs only in the case of one
// letter.
void UITutorial::ShowClickOnObject(FieldObjectCell* object, bool ui, bool repeat) {
    ShowClickOnobject(object, ui, repeat);
}

void UITutorial::ShowClickOnControl(ETutorialControl control, bool repeat) {
    // Stays null when the panel, the bar or the button is absent. The call then ends below without
    // moving the finger or touching its record.
    engine::RectTransform* target = nullptr;
    UIFieldController* field = _uiFieldController.get();
    UIObjectInfoPanel* panel = field ? field->_objectInfoPanel.get() : nullptr;
    switch (control) {
        case ETutorialControl::InfoPanelOpenButton:
            if (panel && panel->OpenButton()) target = engine::RectTransform::Of(panel->OpenButton()->transform());
            break;
        case ETutorialControl::InfoPanelGemButton:
            if (panel && panel->GemButton()) target = engine::RectTransform::Of(panel->GemButton()->transform());
            break;
        case ETutorialControl::TopBarExperience:
            if (auto* bar = UITopBarManager::Instance(); bar && bar->Exp())
                target = engine::RectTransform::Of(bar->Exp()->transform());
            break;
    }
    engine::Vector3 world;
    if (!target || !ControlPosition(target, world)) return;
    // The position form with `ui` set uses the interface finger and clears its cell record, since
    // a control is not a field cell.
    ShowClickOnobject(world, true, repeat);
}

bool UITutorial::ControlPosition(engine::RectTransform* control, engine::Vector3& world) const {
    UIFieldController* field = _uiFieldController.get();
    engine::RectTransform* canvas = field ? field->CanvasRect() : nullptr;
    if (!canvas) return false;
    // A control may sit on another canvas, whose world positions do not fit this one. Its centre
    // on the screen is common to both, so that point is projected onto the field's canvas. When
    // this returns false, `world` must not be used.
    const engine::Vector2 point = engine::RectTransformUtility::GetScreenRect(control).center();
    return engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(canvas, point, world);
}

FieldObjectCell* UITutorial::SelectedObject() const {
    UIFieldController* field = _uiFieldController.get();
    // The selection is a view; the tutorial works with the field object behind it. No field, no
    // selection and a view without an object all come out as null.
    UIBaseObjectCell* view = field ? field->SelectedObject() : nullptr;
    return view ? view->GetFieldObjectCell() : nullptr;
}

FieldObjectCell* UITutorial::ObjectOf(UIObjectCell* view) const { return view ? view->GetFieldObjectCell() : nullptr; }

void UITutorial::SetActiveBackpack(bool active) {
    if (auto* field = _uiFieldController.get()) field->SetActiveBackpack(active);
}

void UITutorial::SetActiveShopTutorialFinger(bool active) {
    if (auto* shell = UIGameManager::Instance()) shell->SetActiveShopTutorialFinger(active);
}

void UITutorial::CheckRewardQueueFinger() {
    auto* shell = UIGameManager::Instance();
    if (auto* strip = shell ? shell->RewardQueueController() : nullptr) strip->CheckTutorStep();
}

UITutorial* UITutorial::Build(engine::GameObject* parent, UIFieldController* field, UITutorFinger* swipeFinger) {
    auto* rect = engine::RectTransform::Create("UITutorial", parent);
    rect->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    engine::GameObject* go = rect->gameObject();
    // Kept inactive until every reference is set, so that the overlay does not go live half built.
    go->SetActive(false);
    auto* overlay = go->AddComponent<UITutorial>();
    overlay->_uiFieldController = engine::Ref<UIFieldController>(field);
    overlay->_mergeFinger = engine::Ref<UIMergeTutorFinger>(UIMergeTutorFinger::Build(go));
    overlay->_clickFinger = engine::Ref<UITutorFinger>(UITutorFinger::Build(go));
    // Both click fingers come from the same Build, so the names are what tells them apart in the
    // object tree.
    overlay->_clickFinger->gameObject()->set_name("ClickFinger");
    overlay->_clickUIFinger = engine::Ref<UITutorFinger>(UITutorFinger::Build(go));
    overlay->_clickUIFinger->gameObject()->set_name("ClickUIFinger");
    overlay->_swipeFinger = engine::Ref<UITutorFinger>(swipeFinger);
    // Two cells for a merge and one for a click are the most these lists hold. Clearing a vector
    // keeps its capacity, so later requests do not allocate.
    overlay->_mergeCells.reserve(2);
    overlay->_clickCells.reserve(1);
    overlay->_clickUICells.reserve(1);
    go->SetActive(true);
    return overlay;
}

}  // namespace game
