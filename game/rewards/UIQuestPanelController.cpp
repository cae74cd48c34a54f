#include "game/rewards/UIQuestPanelController.h"

#include "game/rewards/UIQuestPanelItem.h"

namespace game {

engine::RectTransform* UIQuestPanelController::RewardObjectTransform() const { return _rewardObjectTransform.get(); }
void UIQuestPanelController::Initialize() {}
void UIQuestPanelController::UpdateLocQuests() {}
void UIQuestPanelController::CheckSideQuests() {}
void UIQuestPanelController::UpdateQuestsStates(FieldObjectCell*) {}
void UIQuestPanelController::OnQuestCompleted(const BaseQuestItem*) {}
void UIQuestPanelController::SetupRewaedObject() {}
UIQuestPanelItem* UIQuestPanelController::FindCard(const std::string&) const { return nullptr; }
void UIQuestPanelController::Start() {}
void UIQuestPanelController::OnDestroy() {}
UIQuestPanelController* UIQuestPanelController::Build(engine::GameObject*) { return nullptr; }

}  // namespace game
