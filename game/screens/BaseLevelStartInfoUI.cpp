/*
 * Switches a panel's canvas and object together, canvas first on show and last on hide, skipping
 * an unset reference.
 */
#include "game/screens/BaseLevelStartInfoUI.h"

namespace game {

void BaseLevelStartInfoUI::Show() {
    if (auto* canvas = _canvas.get()) canvas->set_enabled(true);
    if (auto* go = _sceneObject.get()) go->SetActive(true);
}

void BaseLevelStartInfoUI::Hide() {
    if (auto* go = _sceneObject.get()) go->SetActive(false);
    if (auto* canvas = _canvas.get()) canvas->set_enabled(false);
}

}  // namespace game
