/*
 * Opens the developer overlay through a hidden tap sequence. Each tap disables its button, raises
 * the count and restarts a timeout; when the count reaches the number of buttons the overlay is
 * switched on, and when the timeout runs out first the attempt is forgotten. Both endings go
 * through ResetClicks.
 */
#include "game/dev/DevUIActivator.h"

#if BRINDLEMOOR_DEV_TOOLS
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/dev/GUIDevController.h"

namespace game {

namespace {
// Reference units of the 1080 x 1920 canvas.
constexpr float kSpotSize = 180;
}  // namespace

DevUIActivator* DevUIActivator::PlaceCorners(engine::GameObject* canvasRoot) {
    auto* holder = engine::RectTransform::Create("DevUIActivator", canvasRoot);
    holder->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* activator = holder->gameObject()->AddComponent<DevUIActivator>();
    const std::pair<const char*, engine::Vector2> spots[] = {{"DevSpotTop", {0, 1}}, {"DevSpotBottom", {0, 0}}};
    for (const auto& [name, anchor] : spots) {
        auto* rect = engine::RectTransform::Create(name, holder->gameObject());
        // Moves each spot half its size inwards from its corner: 90 right, and 90 down at the top
        // or 90 up at the bottom.
        rect->SetLayout(anchor, anchor, {kSpotSize / 2, anchor.y > 0 ? -kSpotSize / 2 : kSpotSize / 2}, {kSpotSize, kSpotSize});
        auto* image = rect->gameObject()->AddComponent<engine::Image>();
        image->color = engine::Color(0, 0, 0, 0);
        // The listeners are added from this list in OnCreated, so it has to be filled before Start
        // runs.
        activator->_buttons.emplace_back(rect->gameObject()->AddComponent<engine::Button>());
    }
    return activator;
}

void DevUIActivator::OnCreated() {
    for (size_t i = 0; i < _buttons.size(); ++i)
        if (auto* button = _buttons[i].get())
            button->onClick.AddListener(this, [this, i] { OnButtonClick(static_cast<int>(i)); });
}

void DevUIActivator::OnButtonClick(int idButton) {
    // A disabled button cannot be tapped twice, so one spot cannot stand in for the other.
    if (idButton >= 0 && static_cast<size_t>(idButton) < _buttons.size())
        if (auto* button = _buttons[static_cast<size_t>(idButton)].get()) button->set_interactable(false);
    ++_currentCount;
    CheckActive();
}

void DevUIActivator::CheckActive() {
    // The old timeout is stopped first, or it would cut short the time that this tap has just
    // gained.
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
    // The handle is cleared because this routine is ending and CheckActive must not stop it later.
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
