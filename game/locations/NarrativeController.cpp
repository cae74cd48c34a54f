#include "game/locations/NarrativeController.h"

#include "engine/core/Log.h"

namespace game {

void NarrativeController::ShowNarrativeTutorialFeededGen(Action callback) {
    Request("ShowNarrativeTutorialFeededGen", callback);
}

void NarrativeController::Request(const std::string& name, const Action& callback) {
    engine::Log::Info("NarrativeController -> {0}", name);
    Statics().OnShowRequested.Invoke(name);
    // Without an overlay the line is over at once, so whoever waits for it goes on.
    if (callback) callback();
}

}  // namespace game
