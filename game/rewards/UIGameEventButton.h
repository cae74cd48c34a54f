#pragma once
// The location view's button of the timed event: the event's title, a count-down to its end (or
// the end note once it ran out) and a red badge until the first tap. It follows the first event
// that runs or waits for its bag to be claimed, and hides when there is none. A tap enters the
// running event's field, or opens the rewards popup once the event is over.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

struct GameEventData;
class LocalizedLabel;
class UIBouncedRedPimp;
class UITimer2Parts;

class UIGameEventButton : public engine::Component {
public:
    // Set by the builder.
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _eventCompleteText;
    engine::Ref<LocalizedLabel> _eventTitle;
    engine::Ref<engine::GameObject> _timerPanel;
    engine::Ref<UITimer2Parts> _timer2Parts;
    engine::Ref<UIBouncedRedPimp> _notificationPanel;

    // Binds the button's tap and the events list's close; the builder calls it once.
    void Bind();
    void TryShowGameEventButton();
    void UpdateGameEventButton();
    void Update() override;
    void OnDestroy() override;

    GameEventData* GetGameEventData() const { return _gameEventData; }
    bool Visible() const;

    // Fills `button` (the location's placed box, which stays the tap target) with the button's looks.
    static UIGameEventButton* Build(engine::GameObject* button);

private:
    void OnButtonClick();
    void OnGameEvemtListSCreenClosed();
    void PlayAppearAnimation();
    void SetVisible(bool visible);

    GameEventData* _gameEventData = nullptr;
    bool _bound = false;
};

}  // namespace game
