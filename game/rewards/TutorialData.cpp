#include "game/rewards/TutorialData.h"

#include "engine/core/Runtime.h"
#include "game/core/PrefsManager.h"

namespace game {

namespace {
struct TutorialDataStatics {
    engine::Event<ETutorialStep> onTutorComplete;
};
}  // namespace

engine::Event<ETutorialStep>& TutorialData::onTutorComplete() {
    return engine::Runtime::Current().Singletons().Get<TutorialDataStatics>().onTutorComplete;
}

bool TutorialData::IsDoneTutorialStep(ETutorialStep step) {
    if (step == ETutorialStep::None) return false;
    return PrefsManager::GetInt(EPrefsKey::ETutorialStep, engine::EnumToString(step), 0) == -1;
}

void TutorialData::FinishTutorialStep(ETutorialStep step) {
    if (step == ETutorialStep::None) return;
    PrefsManager::SetInt(EPrefsKey::ETutorialStep, engine::EnumToString(step), -1, false, true);
    onTutorComplete()(step);
}

ETutorialStep TutorialData::GetStepByLocation(int locationIndex, bool immediateStartLoc) {
    if (immediateStartLoc && locationIndex >= 1 && locationIndex <= 10)
        return static_cast<ETutorialStep>(locationIndex + 42);
    return ETutorialStep::None;
}

}  // namespace game
