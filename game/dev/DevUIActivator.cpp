#include "game/dev/DevUIActivator.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/dev/GUIDevController.h"

namespace game {

void DevUIActivator::OnCreated() {
    for (size_t i = 0; i < _buttons.size(); ++i)
        if (auto* button = _buttons[i].get())
            button->onClick.AddListener(this, [this, i] { OnButtonClick(static_cast<int>(i)); });
}

void DevUIActivator::OnButtonClick(int idButton) {
    if (idButton >= 0 && static_cast<size_t>(idButton) < _buttons.size())
        if (auto* button = _buttons[static_cast<size_t>(idButton)].get()) button->set_interactable(false);
    ++_currentCount;
    CheckActive();
}

void DevUIActivator::CheckActive() {
    if (_checkActiveRoutine) {
        StopCoroutine(_checkActiveRoutine);
        _checkActiveRoutine = {};
    }
    if (_currentCount >= static_cast<int>(_buttons.size())) {
        if (auto* overlay = GUIDevController::Instance()) overlay->SetIsActive(true);
        ResetClicks();
        engine::Log::Info("Activate DevUI");
        return;
    }
    _checkActiveRoutine = StartCoroutine(CheckActiveRoutine(_timer));
}

engine::Routine DevUIActivator::CheckActiveRoutine(float delay) {
    co_await engine::WaitForSeconds(delay);
    _checkActiveRoutine = {};
    ResetClicks();
}

void DevUIActivator::ResetClicks() {
    for (auto& ref : _buttons)
        if (auto* button = ref.get()) button->set_interactable(true);
    _currentCount = 0;
}

}  // namespace game
#endif
