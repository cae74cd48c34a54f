#include "game/field/UIRewardQueueController.h"

namespace game {

UIRewardQueueController::~UIRewardQueueController() = default;
void UIRewardQueueController::Start() {}
void UIRewardQueueController::OnDestroy() {}
void UIRewardQueueController::OnRewardItemClicked() {}
void UIRewardQueueController::SentRewardsToQueue(const std::vector<std::string>&, const std::vector<engine::Vector3>&) {}
void UIRewardQueueController::SentRewardToQueue(const std::string&, engine::Vector3) {}
void UIRewardQueueController::ResetFlyingRewards() {}
void UIRewardQueueController::CheckTutorStep() {}
bool UIRewardQueueController::FlyOutRunning() const { return false; }
bool UIRewardQueueController::ButtonShown() const { return false; }
UIRewardQueueController* UIRewardQueueController::Build(engine::GameObject*) { return nullptr; }
void UIRewardQueueController::RewardQueueDataControllerOnRewardQueueChenged() {}
void UIRewardQueueController::UpdateButton() {}
bool UIRewardQueueController::FlyCurrencyToTopBar(const std::string&, engine::Vector3) { return false; }
void UIRewardQueueController::FlyRewardToQueue(const std::string&, engine::Vector3, size_t) {}

}  // namespace game
