#include "game/rewards/TutorialController.h"

#include "engine/core/Log.h"
#include "game/field/GameDataController.h"
#include "game/online/AnalyticsController.h"
#include "game/locations/LocationDataController.h"
#include "game/rewards/TutorialData.h"

namespace game {

namespace {
bool Done(ETutorialStep s) { return TutorialData::IsDoneTutorialStep(s); }

// The current location of the game state; -1 without one (an event mode, or no game yet).
int CurrentLocationIndex() {
    auto* locations = GameDataController::LocationDataController();
    return locations ? locations->CurrentLocationId() : -1;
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
    return GameDataController::GameMode() != EGameMode::Default || CurrentLocationIndex() > 1 ||
           LocationDataController::CheckNumberOfCompletedQuests(6);
}

bool TutorialController::CanOpenLevelScreen() { return Done(ETutorialStep::S7_obj_from_chest); }

bool TutorialController::CanHintOnMarkedObject() { return Active() && !Done(ETutorialStep::S6_q3_complete); }

bool TutorialController::CanSpeedUp() { return !Active() || Done(ETutorialStep::S8_new_level); }

bool TutorialController::CanUseGen() {
    return !Active() || Instance()->_canUseGen || GameDataController::GameMode() != EGameMode::Default;
}

void TutorialController::FinishTutorial(ETutorialStep step, int stepGroupNumber, bool hideFingers) {
    TutorialData::FinishTutorialStep(step);
    AnalyticsController::TrackTutorial(stepGroupNumber, step, EAnalyticsFlags::AppMetrica);
    FinishTutorialWithoutEvent(step, hideFingers);
}

void TutorialController::FinishTutorialWithoutEvent(ETutorialStep step, bool hideFingers) {
    auto* self = Instance();
    if (self) {
        self->_tempObject = nullptr;
        self->_tutorStep = ETutorialStep::None;
    }
    TutorialData::FinishTutorialStep(step);
    engine::Log::Info("TutorialController -> FinishTutorialWithoutEvent -> '{0}' hideFingers '{1}'",
                      engine::EnumToString(step), hideFingers);
    if (self) {
        self->_tempObject = nullptr;
        self->_tempObject2 = nullptr;
    }
}

}  // namespace game
