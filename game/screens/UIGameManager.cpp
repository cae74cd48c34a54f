#include "game/screens/UIGameManager.h"

#include "game/field/FieldController.h"
#include "game/field/PassiveHintController.h"
#include "game/field/UIFieldController.h"
#include "game/field/UIObjectInfoPanel.h"
#include "game/field/UIRewardQueueController.h"
#include "game/rewards/UIQuestPanelController.h"

namespace game {

UIGameManager::UIGameManager() : _passiveHintController(std::make_unique<PassiveHintController>()) {}
UIGameManager::~UIGameManager() = default;

UIFieldController* UIGameManager::FieldView() const { return _uiFieldController.get(); }
UIQuestPanelController* UIGameManager::QuestPanelController() const { return _uiQuestPanelController.get(); }
UIRewardQueueController* UIGameManager::RewardQueueController() const { return _uiRewardQueueController.get(); }
UIObjectInfoPanel* UIGameManager::ObjectInfoPanel() const { return _uiObjectInfoPanel.get(); }

void UIGameManager::SetFlyingRewards(EInventoryItem, int, engine::Vector3) {}
void UIGameManager::SetActiveShopTutorialFinger(bool) {}
void UIGameManager::OnSwipeToGame() {}
std::string UIGameManager::GetSaveString() const { return {}; }
void UIGameManager::SwitchChromakey() {}
void UIGameManager::SwitchUIObjects() {}
void UIGameManager::SaveGameData() {}
void UIGameManager::OnCreated() { ScreenSingleton::OnCreated(); }
void UIGameManager::OnBeforeShow() { ScreenSingleton::OnBeforeShow(); }
void UIGameManager::OnAfterShow() {}
void UIGameManager::OnAfterHide() { ScreenSingleton::OnAfterHide(); }
void UIGameManager::OnDisabled() { ScreenSingleton::OnDisabled(); }
void UIGameManager::OnDestroyed() { ScreenSingleton::OnDestroyed(); }
void UIGameManager::Start() {}
void UIGameManager::Update() {}
void UIGameManager::OnApplicationPause(bool) {}
void UIGameManager::OnApplicationFocus(bool) {}
void UIGameManager::OnApplicationQuit() {}
engine::Routine UIGameManager::StartedRoutine() { co_return; }
void UIGameManager::OnStarted() {}
void UIGameManager::CheckNextLocation() {}
void UIGameManager::CheckTutorialActivation() {}
void UIGameManager::OnShopButtonClicked() {}
void UIGameManager::OnNextLocationButtonClicked() {}
void UIGameManager::RefreshShopButton() {}
void UIGameManager::OnSelectObject(UIObjectCell*) {}
void UIGameManager::OnObtainObject(FieldObjectCell*) {}
void UIGameManager::Unsubscribe() {}
void UIGameManager::Close() {}

}  // namespace game
