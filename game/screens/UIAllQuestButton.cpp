/*
 * Connects a button to the quest list screen and drives its badge from the quest controller. The
 * click is wired once in Start, while the badge changes only when UpdateNotification is called.
 */
#include "game/screens/UIAllQuestButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/field/GameDataController.h"
#include "game/field/QuestDataController.h"
#include "game/rewards/UIAllQuestsScreen.h"

namespace game {

void UIAllQuestButton::Start() {
    engine::Button* button = _button.get();
    if (!button) return;
    button->onClick.AddListener(this, [] {
        // None opens the whole quest list.
        if (UIAllQuestsScreen* screen = UIAllQuestsScreen::Instance()) screen->Show(EUpgradeItem::None, true, false);
    });
}

void UIAllQuestButton::UpdateNotification() {
    QuestDataController* quests = GameDataController::QuestDataController();
    // No quest controller counts as zero, which hides the badge. The text is then left as it was,
    // since it can't be seen.
    const int n = quests ? quests->CanCompleteQuestsCount() : 0;
    if (engine::GameObject* panel = _notificationPanel.get()) panel->SetActive(n > 0);
    if (n > 0)
        if (engine::Text* text = _countText.get()) text->text = std::to_string(n);
}

void UIAllQuestButton::SetActive(bool active) { gameObject()->SetActive(active); }

}  // namespace game
