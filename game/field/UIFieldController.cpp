#include "game/field/UIFieldController.h"

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "game/field/FieldController.h"
#include "game/field/UIBaseObjectCell.h"

namespace game {

class UIObjectCell;

namespace {
struct Slot {
    engine::Ref<UIFieldController> instance;
};
Slot& TheSlot() { return engine::Runtime::Current().Singletons().Get<Slot>(); }
}  // namespace

UIFieldController::UIFieldController() = default;
UIFieldController::~UIFieldController() = default;

UIFieldController* UIFieldController::Instance() {
    return engine::Runtime::HasCurrent() ? TheSlot().instance.get() : nullptr;
}

void UIFieldController::Awake() { TheSlot().instance = engine::Ref<UIFieldController>(this); }
void UIFieldController::Initialize(FieldController* rules) { _fieldController = rules; }
void UIFieldController::AddObjectCell(FieldObjectCell*) {}
void UIFieldController::PutUICellToPool(UIBaseObjectCell*) {}
engine::Vector3 UIFieldController::GetPosFromIndex(int, int) { return {}; }
std::pair<int, int> UIFieldController::FindNearestCells(engine::Vector3) { return {0, 0}; }
UIObjectCell* UIFieldController::FindCell(int, int) { return nullptr; }
UIObjectCell* UIFieldController::FindUICellByData(FieldObjectCell*) { return nullptr; }
void UIFieldController::OnClickedObject(UIBaseObjectCell*) {}
void UIFieldController::SelectObject(UIBaseObjectCell*) {}
void UIFieldController::SelectObject(FieldObjectCell*) {}
void UIFieldController::PutSelectionInObject(UIBaseObjectCell*) {}
void UIFieldController::HideSelection() {}
void UIFieldController::OnCellDragBegin(UIBaseObjectCell*) {}
void UIFieldController::OnDrag(UIBaseObjectCell*) {}
void UIFieldController::OnCellDragEnd(UIBaseObjectCell*) {}
float UIFieldController::GetLastIdleTime() { return -1; }
void UIFieldController::TimeControllerOnUpdate(float) {}
void UIFieldController::AnimateDropObject(FieldObjectCell*, FieldObjectCell*) {}
void UIFieldController::SetActiveBackpack(bool) {}
void UIFieldController::Update() {}
void UIFieldController::OnDestroy() {}
void UIFieldController::OnApplicationPause(bool) {}
void UIFieldController::Unsubscribe() {}
void UIFieldController::CollectSameObjects(UIBaseObjectCell*) {}
void UIFieldController::SwitchHover(UIObjectCell*, bool) {}

}  // namespace game
