/*
 * Reads and records tutorial progress: a finished step is stored as -1 in the prefs and announced
 * through a shared event. Reads use a table of prebuilt keys, while writes hand the step's name to
 * PrefsManager. A separate lookup turns a location number into its step.
 */
#include "game/rewards/TutorialData.h"

#include <array>
#include <string>

#include "engine/core/Runtime.h"
#include "game/core/PrefsManager.h"

namespace game {

namespace {
struct TutorialDataStatics {
    engine::Event<ETutorialStep> onTutorComplete;
};

// A step added after FeededGenFeed reads as not done until this bound moves with it.
constexpr size_t StepCount = static_cast<size_t>(ETutorialStep::FeededGenFeed) + 1;

// Every step's stored key, built once: views ask the flags every frame.
const std::string& StepKey(ETutorialStep step) {
    static const std::array<std::string, StepCount> keys = [] {
        std::array<std::string, StepCount> out;
        for (size_t i = 0; i < StepCount; ++i)
            out[i] = PrefsManager::GetKey(EPrefsKey::ETutorialStep, false,
                                          engine::EnumToString(static_cast<ETutorialStep>(i)));
        return out;
    }();
    return keys[static_cast<size_t>(step)];
}

bool Known(ETutorialStep step) {
    return static_cast<int>(step) > 0 && static_cast<size_t>(step) < StepCount;
}
}  // namespace

engine::Event<ETutorialStep>& TutorialData::onTutorComplete() {
    return engine::Runtime::Current().Singletons().Get<TutorialDataStatics>().onTutorComplete;
}

bool TutorialData::IsDoneTutorialStep(ETutorialStep step) {
    if (!Known(step)) return false;
    // A value of another kind reads as the default: not done.
    return engine::Runtime::Current().Prefs().GetInt(StepKey(step), 0) == -1;
}

// The flag is written before the event goes out, and a repeated call raises the event again.
void TutorialData::FinishTutorialStep(ETutorialStep step) {
    if (step == ETutorialStep::None) return;
    PrefsManager::SetInt(EPrefsKey::ETutorialStep, engine::EnumToString(step), -1, false, true);
    onTutorComplete()(step);
}

// Locations 1 to 10 give steps 43 to 52, so 3 gives 45; other input gives None.
ETutorialStep TutorialData::GetStepByLocation(int locationIndex, bool immediateStartLoc) {
    if (immediateStartLoc && locationIndex >= 1 && locationIndex <= 10)
        return static_cast<ETutorialStep>(locationIndex + 42);
    return ETutorialStep::None;
}

}  // namespace game
