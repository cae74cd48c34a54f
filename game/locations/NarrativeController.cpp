#include "game/locations/NarrativeController.h"

#include "engine/core/Log.h"

namespace game {

void NarrativeController::ShowNarrativeTutorialFeededGen(Action callback) {
    Request("ShowNarrativeTutorialFeededGen", callback);
}

void NarrativeController::ShowNarrativeTutorial_Step3_01(Action callback) {
    Request("ShowNarrativeTutorial_Step3_01", callback);
}

void NarrativeController::Show(const std::string& member, Action callback) { Request(member, callback); }

void NarrativeController::Request(const std::string& name, const Action& callback) {
    engine::Log::Info("NarrativeController -> {0}", name);
    Statics().OnShowRequested.Invoke(name);
    // Without an overlay the line is over at once, so whoever waits for it goes on.
    if (callback) callback();
}

}  // namespace game
