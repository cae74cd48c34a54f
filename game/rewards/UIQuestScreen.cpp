#include "game/rewards/UIQuestScreen.h"

#include "game/core/PoolManager.h"

namespace game {


UIQuestScreen::UIQuestScreen() = default;
UIQuestScreen::~UIQuestScreen() = default;
void UIQuestScreen::Show(const BaseQuestItem* quest, TryCompleteAction onTryComplete) {
    _baseQuestItem = quest;
    _onTryComplete = std::move(onTryComplete);
}
void UIQuestScreen::OnBeforeShow() { IResourcesPopupScreen::OnBeforeShow(); }
void UIQuestScreen::OnAfterHide() { IResourcesPopupScreen::OnAfterHide(); }
void UIQuestScreen::OnStarted() { IResourcesPopupScreen::OnStarted(); }
void UIQuestScreen::OnCompleteButtonClicked() {}
std::vector<UIQuestObjectCell*> UIQuestScreen::GoalCells() const { return {}; }
std::vector<UIChainObjectCell*> UIQuestScreen::RewardCells() const { return {}; }
void UIQuestScreen::RegisterTemplate(engine::Runtime&) {}
UIQuestScreen* UIQuestScreen::PlaceInScene(engine::Scene&) { return nullptr; }
UIQuestScreen* UIQuestScreen::PlaceUnder(engine::GameObject*) { return nullptr; }
void UIQuestScreen::OnObjectClicked(const ObjectItemModel*) {}
void UIQuestScreen::ReturnCells() {}

}  // namespace game
