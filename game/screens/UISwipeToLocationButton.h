/*
 * Holds what the location button is wired to and the calls that drive it. The owner supplies a
 * click callback and a count, and the animator reports back through named events. Scene references
 * and key strings are public so they can be set from outside, while the callback, both sequences
 * and the controller pointer stay private.
 */
#pragma once
// The field screen's button to the location view. Its icon tells the default game from an event
// game; a bouncing badge counts the location quests that can be completed.
#include <functional>
#include <string>

#include "engine/anim/Sequence.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class AnimatorEventReceiver;
class GameDataController;
class UIAllQuestButton;

class UISwipeToLocationButton : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<AnimatorEventReceiver> _animatorEventReceiver;
    engine::Ref<UIAllQuestButton> _allQuestButton;
    engine::Ref<engine::Image> _icon;
    std::string _defaultGameSprite;
    std::string _livaopsGameSprite;
    engine::Ref<engine::RectTransform> _notificationMoveRectTransform;
    engine::Ref<engine::RectTransform> _notificationRectTransform;
    engine::Ref<engine::CanvasGroup> _notificationCanvasGroup;
    engine::Ref<engine::Text> _notificationText;
    std::string _activeBoolKey = "ShowLines";
    std::string _activeAnimKey = "Play";
    std::string _emptyAnimKey = "Empty";

    // Replaces any earlier callback, so a single one is held at a time.
    void SetAction(Action action) { _clickCallback = std::move(action); }
    void InstanceOnFieldStateUpdate();
    // A bool picks this empty overload, so SetActive(true) changes nothing, while SetActive(3)
    // reaches the one that takes the count.
    void SetActive(bool /*active*/) {}
    void SetActive(int count);
    void OnAnimatorEventReceiver(const std::string& name);
    void OnButtonClick();

    bool BadgeBouncing() const { return _notif2Sequence.IsActive(); }

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Action _clickCallback;
    engine::Sequence _notif1Sequence;
    engine::Sequence _notif2Sequence;
    // A plain pointer: it does not turn null by itself when the controller is destroyed.
    GameDataController* _subscribedRoot = nullptr;
};

}  // namespace game
