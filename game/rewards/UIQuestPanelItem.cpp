#include "game/rewards/UIQuestPanelItem.h"

#include "game/config/BaseQuestItem.h"

namespace game {

EUpgradeState UIQuestPanelItem::State() const { return EUpgradeState::Empty; }
EUpgradeItem UIQuestPanelItem::UpgradeItem() const { return EUpgradeItem::None; }
void UIQuestPanelItem::Initialize(const BaseQuestItem* quest) { _baseQuestItemModel = quest; }
void UIQuestPanelItem::UpdateState(bool ready, const std::vector<bool>&) { _previousState = ready; }
void UIQuestPanelItem::OnQuestButtonClicked() {}
bool UIQuestPanelItem::TryComplete() { return false; }
void UIQuestPanelItem::Awake() {}
void UIQuestPanelItem::RemapRefs(const engine::CloneMap&) {}
UIQuestPanelItem* UIQuestPanelItem::BuildTemplate(engine::GameObject*, int) { return nullptr; }
void UIQuestPanelItem::PlayCompleteAnim() {}

}  // namespace game
