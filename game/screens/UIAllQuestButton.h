#pragma once
// The button that opens the quests popup, with a badge counting the quests that can be completed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class UIAllQuestButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _notificationPanel;
    engine::Ref<engine::CanvasGroup> _notificationCanvasGroup;
    engine::Ref<engine::Text> _countText;

    void UpdateNotification();
    void SetActive(bool active);

    void Start() override;
};

}  // namespace game
