#include "game/rewards/TutorialController.h"

#include "game/core/PrefsManager.h"
#include "game/rewards/TutorialData.h"

namespace game {

namespace {
bool Done(ETutorialStep s) { return TutorialData::IsDoneTutorialStep(s); }

// The stored statistic of completed quests is at least `number`.
bool CheckNumberOfCompletedQuests(int number) {
    return PrefsManager::GetInt(EPrefsKey::questcount_completed, 0) >= number;
}
}  // namespace

TutorialController::TutorialController() { _shopOpened = Done(ETutorialStep::ShopTutorial); }

bool TutorialController::Active() {
    return !(Done(ETutorialStep::S11_backpack) && Done(ETutorialStep::ShopTutorial) &&
             Done(ETutorialStep::FeededGenFeed));
}

ETutorialStep TutorialController::Step() { return Active() ? Instance()->_tutorStep : ETutorialStep::None; }

ETutorialStep TutorialController::ParallelStep() {
    return Active() ? Instance()->_parallelStep : ETutorialStep::None;
}

bool TutorialController::StartedTutorial() {
    return Done(ETutorialStep::S1_Dog) || Done(ETutorialStep::S1_merge1) || Done(ETutorialStep::S2_q1_gen1) ||
           Done(ETutorialStep::S3_q1_complete);
}

bool TutorialController::ForceStartWithLocation() { return !Done(ETutorialStep::S1_Anna); }

bool TutorialController::CanOpenShop() {
    const auto* self = Instance();
    return self->_gameMode != EGameMode::Default || self->_locationIndex > 1 || CheckNumberOfCompletedQuests(6);
}

bool TutorialController::CanOpenLevelScreen() { return Done(ETutorialStep::S7_obj_from_chest); }

bool TutorialController::CanHintOnMarkedObject() { return Active() && !Done(ETutorialStep::S6_q3_complete); }

bool TutorialController::CanSpeedUp() { return !Active() || Done(ETutorialStep::S8_new_level); }

bool TutorialController::CanUseGen() {
    return !Active() || Instance()->_canUseGen || Instance()->_gameMode != EGameMode::Default;
}

}  // namespace game
