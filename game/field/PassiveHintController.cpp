#include "game/field/PassiveHintController.h"

namespace game {

PassiveHintController::PassiveHintController() {
    _cells.reserve(60);
    _pairs.reserve(50);
}
PassiveHintController::~PassiveHintController() = default;
void PassiveHintController::Initialize(GameFieldDataController* f, UIFieldController* u) {
    _fieldDataController = f;
    _uiFieldController = u;
}
bool PassiveHintController::UpdateCells(const std::string&) { return false; }
void PassiveHintController::OnNewObjectOnField() {}
void PassiveHintController::OnNewObjectOnField(UIObjectCell*) {}
void PassiveHintController::OnNewObjectOnField(FieldObjectCell*) {}
void PassiveHintController::OnFinishedDragObject() {}
void PassiveHintController::StopHint() {}
void PassiveHintController::StartHint() {}
float PassiveHintController::GetHintDelay() { return 0; }
void PassiveHintController::SaveOnExit() {}
void PassiveHintController::Destroy() {}
int PassiveHintController::HintCount() { return 0; }
bool PassiveHintController::Waiting() const { return false; }
bool PassiveHintController::Hinting() const { return false; }
engine::Routine PassiveHintController::WaitRoutine() { co_return; }
engine::Routine PassiveHintController::ScaleRoutine() { co_return; }
void PassiveHintController::RestartWait() {}
bool PassiveHintController::TryStartOnPair(FieldObjectCell*, FieldObjectCell*) { return false; }
void PassiveHintController::Subscribe() {}
void PassiveHintController::Unsubscribe() {}

}  // namespace game
