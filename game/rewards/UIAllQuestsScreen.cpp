#include "game/rewards/UIAllQuestsScreen.h"

#include "game/core/PoolManager.h"
#include "game/locations/LocationUpgradeCell.h"

namespace game {

UIAllQuestsScreen::UIAllQuestsScreen() = default;
UIAllQuestsScreen::~UIAllQuestsScreen() = default;
void UIAllQuestsScreen::Show(EUpgradeItem, bool animated, bool force) { IResourcesPopupScreen::Show(animated, force); }
void UIAllQuestsScreen::SetTitleText(const LocationItem*) {}
void UIAllQuestsScreen::UpdateUpgradesProgress(const LocationItem*) {}
void UIAllQuestsScreen::OnCellBuyClicked(LocationUpgradeCell*) {}
void UIAllQuestsScreen::UpdateAfterBuy(const LocationItem*) {}
void UIAllQuestsScreen::ShowOnlyQuestScreen(EUpgradeItem) {}
bool UIAllQuestsScreen::TryCompleteQuest(const BaseQuestItem*, bool) { return false; }
void UIAllQuestsScreen::TryCompleteNextQuest() {}
void UIAllQuestsScreen::SwitchPanels(bool sideQuests) { _sidePanelSelected = sideQuests; }
void UIAllQuestsScreen::UpdateSidequestPanels() {}
void UIAllQuestsScreen::UpdateNotifications() {}
void UIAllQuestsScreen::OnCreated() { IResourcesPopupScreen::OnCreated(); }
void UIAllQuestsScreen::OnStarted() { IResourcesPopupScreen::OnStarted(); }
void UIAllQuestsScreen::OnBeforeShow() { IResourcesPopupScreen::OnBeforeShow(); }
void UIAllQuestsScreen::OnAfterShow() { IResourcesPopupScreen::OnAfterShow(); }
void UIAllQuestsScreen::OnBeforeHide() { IResourcesPopupScreen::OnBeforeHide(); }
void UIAllQuestsScreen::OnAfterHide() { IResourcesPopupScreen::OnAfterHide(); }
void UIAllQuestsScreen::OnCloseClick() { IResourcesPopupScreen::OnCloseClick(); }
void UIAllQuestsScreen::OnDestroyed() { IResourcesPopupScreen::OnDestroyed(); }
void UIAllQuestsScreen::RegisterTemplate(engine::Runtime&) {}
UIAllQuestsScreen* UIAllQuestsScreen::PlaceInScene(engine::Scene&) { return nullptr; }
UIAllQuestsScreen* UIAllQuestsScreen::PlaceUnder(engine::GameObject*) { return nullptr; }
void UIAllQuestsScreen::ShowFinger(engine::Vector2) {}
void UIAllQuestsScreen::HideFinger() {}
void UIAllQuestsScreen::ReturnSideRows() {}

}  // namespace game
