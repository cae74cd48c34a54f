#pragma once
// The field screen's button of the running timed event: a count-down to the event's end; a tap
// opens the rewards popup. When the event runs out on its field, the end is reported once and the
// player is led out: straight to the default game with an empty bag, else through the rewards popup.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

struct GameEventData;
class UITimer2Parts;

class UIGameEventRewardButton : public engine::Component {
public:
    // Set by the builder.
    engine::Ref<engine::Button> _button;
    engine::Ref<UITimer2Parts> _timer2Parts;

    void SetActive(bool active);
    void SetGameEventData(GameEventData* gameEventData) { _gameEventData = gameEventData; }
    GameEventData* GetGameEventData() const { return _gameEventData; }
    bool Opened() const { return _opened; }

    void Awake() override;
    void Update() override;

private:
    void OnButtonClick();

    engine::Ref<engine::GameObject> _buttonGO;
    GameEventData* _gameEventData = nullptr;
    bool _opened = false;
};

}  // namespace game
