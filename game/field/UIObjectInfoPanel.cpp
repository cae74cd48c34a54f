#include "game/field/UIObjectInfoPanel.h"

#include "engine/ui/Button.h"

namespace game {

UIObjectInfoPanel::~UIObjectInfoPanel() = default;
void UIObjectInfoPanel::Start() {}
void UIObjectInfoPanel::Update() {}
void UIObjectInfoPanel::OnDestroy() {}
void UIObjectInfoPanel::SetupWithObject(FieldObjectCell*) {}
void UIObjectInfoPanel::Reset() {}
void UIObjectInfoPanel::SetRevertSellState() {}
void UIObjectInfoPanel::SetupFeedObject(FieldObjectCell*) {}
void UIObjectInfoPanel::InfoButtonClicked() {}
void UIObjectInfoPanel::CoinsButtonClicked() {}
void UIObjectInfoPanel::GemsButtonClicked() {}
void UIObjectInfoPanel::AdsButtonClicked() {}
void UIObjectInfoPanel::OpenObject() {}
void UIObjectInfoPanel::RevertCell() {}
void UIObjectInfoPanel::OnUpdateViewObject() {}
void UIObjectInfoPanel::OnReleaseObject() {}
engine::Button* UIObjectInfoPanel::GemButton() const { return _gemButton.get(); }
engine::Button* UIObjectInfoPanel::OpenButton() const { return _openButton.get(); }
UIObjectInfoPanel* UIObjectInfoPanel::Build(engine::GameObject*) { return nullptr; }
FieldController* UIObjectInfoPanel::Rules() const { return nullptr; }
void UIObjectInfoPanel::OnAppEvent(EAppEvent, const std::any&) {}
void UIObjectInfoPanel::Subscribe(FieldObjectCell*) {}
void UIObjectInfoPanel::Unsubscribe(FieldObjectCell*) {}
void UIObjectInfoPanel::RefreshAdsButton(FieldObjectCell*) {}
void UIObjectInfoPanel::RefreshBubbleTime() {}
void UIObjectInfoPanel::SettleSpeedUpTutorial() {}

}  // namespace game
