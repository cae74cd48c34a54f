/*
 * Adds vibration and log lines for the click sounds to the base button's click handling.
 */
#include "game/screens/ButtonExt.h"

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/VibrationManager.h"

namespace game {

void ButtonExt::OnPointerClick(engine::PointerEventData& eventData) {
    engine::Button::OnPointerClick(eventData);
    // Checked after the base handling, so a button that is no longer interactable by then gives no
    // feedback.
    if (!IsInteractable()) return;
    const std::string& objectName = gameObject()->name();
    if (impactType != EVibrationMode::None) {
        engine::Log::Warning("ButtonExt->Vibration: {0} -> {1}", objectName, engine::EnumToString(impactType));
        VibrationManager::Play(impactType, false);
    }
    // The two flags are independent; with both set, two lines are logged.
    if (PlayClickSound) engine::Log::Warning("ButtonExt->Sound: {0} -> {1}", objectName, "button_click");
    if (PlayCloseSound) engine::Log::Warning("ButtonExt->Sound: {0} -> {1}", objectName, "button_close_click");
}

}  // namespace game
