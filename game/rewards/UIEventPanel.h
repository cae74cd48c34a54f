#pragma once
// One card of the events list: the event's icon, title and description; before it starts, its
// length in days and the start button; once running (or waiting for its bag to be claimed), the
// running note in place of both.
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/core/Transform.h"

namespace engine {
class GameObject;
}

namespace game {

struct GameEventData;
class LocalizationParamsManager;
class LocalizedLabel;

class UIEventPanel : public engine::ClonableComponent<UIEventPanel> {
public:
    engine::Event<> OnStartButtonClicked;

    // Set by the builder.
    engine::Ref<engine::Image> _eventIcon;
    engine::Ref<engine::Button> _startButton;
    engine::Ref<engine::GameObject> _eventButton;
    engine::Ref<engine::Transform> _inactiveEventDescriptionPosition;
    engine::Ref<engine::Transform> _activeEventDescriptionPosition;
    engine::Ref<engine::GameObject> _eventDescriptionPanel;
    engine::Ref<engine::GameObject> _inactiveEventDescription;
    engine::Ref<engine::GameObject> _activeEventDescription;
    engine::Ref<LocalizedLabel> _eventTitle;
    engine::Ref<LocalizedLabel> _eventDescription;
    engine::Ref<LocalizationParamsManager> _timerText;

    static constexpr auto CloneRefs() {
        return std::tuple{&UIEventPanel::_eventIcon,
                          &UIEventPanel::_startButton,
                          &UIEventPanel::_eventButton,
                          &UIEventPanel::_inactiveEventDescriptionPosition,
                          &UIEventPanel::_activeEventDescriptionPosition,
                          &UIEventPanel::_eventDescriptionPanel,
                          &UIEventPanel::_inactiveEventDescription,
                          &UIEventPanel::_activeEventDescription,
                          &UIEventPanel::_eventTitle,
                          &UIEventPanel::_eventDescription,
                          &UIEventPanel::_timerText};
    }

    UIEventPanel() = default;
    // A copy starts unsubscribed and without an event.
    UIEventPanel(const UIEventPanel& other);

    void Start() override;
    void Initialize(GameEventData* gameEventData);
    void UpdateState() { ChangeEventDescriptionState(); }
    void ChangeEventDescriptionState();
    void ActivateEvent();

    GameEventData* GetGameEventData() const { return _gameEventData; }
    bool ShowsRunning() const;

    // The card template, `size` wide and high, under `parent` (inactive).
    static UIEventPanel* BuildTemplate(engine::GameObject* parent, engine::Vector2 size);

private:
    GameEventData* _gameEventData = nullptr;
};

}  // namespace game
