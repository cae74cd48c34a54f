/*
 * Adds a second chest picture to an achievement banner. GetAnimators clones the marked chest once
 * and keeps the clone hidden under it; the "shown" animation event moves the clone onto this item
 * and reveals it, and the next ShowMessage puts it back.
 */
#include "game/screens/MessageAchievementsItemController.h"

#include "engine/core/Transform.h"
#include "game/screens/UITopBarManager.h"

namespace game {

void MessageAchievementsItemController::GetAnimators() {
    MessageItemController::GetAnimators();
    // A repeated call keeps the first clone; without this each call would add another chest.
    if (_chestItem) return;
    auto* marker = gameObject()->GetComponentInChildren<MessageAdditionalItem>(true);
    if (!marker) return;
    _mainChestItem = engine::Ref<MessageAdditionalItem>(marker);
    engine::GameObject* copy = engine::GameObject::Instantiate(*marker->gameObject(), gameObject());
    if (!copy) return;
    copy->transform()->SetParent(marker->transform(), false);
    copy->SetActive(false);
    _chestItem = engine::Ref<engine::GameObject>(copy);
}

void MessageAchievementsItemController::ShowMessage(Action callback) {
    if (auto* chest = _chestItem.get(); chest && _mainChestItem) {
        chest->SetActive(false);
        // The last show may have left the clone on this item, so it goes back under the marker,
        // hidden, before the banner plays again.
        chest->transform()->SetParent(_mainChestItem->transform(), false);
    }
    MessageItemController::ShowMessage(std::move(callback));
}

void MessageAchievementsItemController::OnAnimationEvent(const std::string& text) {
    if (text == "shown") MoveToTopBanner();
}

void MessageAchievementsItemController::MoveToTopBanner() {
    auto* chest = _chestItem.get();
    if (!UITopBarManager::Instance() || !chest) return;
    // Reset while still under the marker, so the clone lies exactly over the chest. Only then is
    // it reparented with its world placement kept; in the other order it would jump to this item's
    // origin.
    chest->transform()->set_localScale({1, 1, 1});
    chest->transform()->set_localPosition({0, 0, 0});
    chest->transform()->SetParent(transform(), true);
    chest->SetActive(true);
}

}  // namespace game
