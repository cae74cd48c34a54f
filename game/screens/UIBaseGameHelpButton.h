#pragma once
// Base of the field screen's help buttons: a button in an optional sliding container, a "Press"
// animation, and an "Idle" attention animation every `_animationHelpDelay` seconds while the field
// is being played. The derived button decides when it is visible and what a click does.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/EAppEvent.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class AnimatorEventReceiver;

namespace leveltables {
class LevelItem;
}

class UIBaseGameHelpButton : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _mainPanel;
    engine::Ref<engine::Button> _button;
    std::vector<engine::Ref<engine::Image>> _iconImages;
    std::vector<engine::Ref<engine::GameObject>> _activePanels;
    bool _hideByDefault = false;
    engine::Ref<engine::RectTransform> _containerPanel;
    engine::Vector2 _startPosition{};
    engine::Ref<engine::Animator> _buttonAnimator;
    engine::Ref<AnimatorEventReceiver> _buttonAnimatorEventReceiver;
    float _animationHelpDelay = 30;
    std::string _animationPressKey = "Press";
    std::string _animationIdleKey = "Idle";
    std::string _animationEmptyKey = "Empty";

    virtual bool Interactable() const;
    virtual void set_Interactable(bool value);
    virtual void OnCreated();
    virtual void OnStarted() {}
    virtual void OnGameActionHandler(EAppEvent appEvent, const std::any& data);
    virtual void CheckInteractive();
    virtual void ResetStatus(const leveltables::LevelItem* level);
    virtual void CheckVisibility() {}
    virtual void CheckVisibility(const leveltables::LevelItem* level) = 0;
    virtual void OnPress();
    virtual void PlayAnimState(const std::string& state);
    virtual void OnAnimationEventHandler(const std::string& name);
    virtual void StartIdle();
    virtual void StopIdle();
    virtual void ResetIdleTimer();
    virtual void PlayMove(bool forward, std::function<void()> callback);
    virtual void OnButtonClick() = 0;
    virtual void OnDestroyed();

    bool IdleRunning() const { return static_cast<bool>(_idleRoutine); }

    void Awake() override { OnCreated(); }
    void Start() override { OnStarted(); }
    void OnDestroy() override { OnDestroyed(); }

protected:
    static engine::Routine IdleRoutine(engine::Ref<UIBaseGameHelpButton> self, float seconds);
    engine::RoutineHandle _idleRoutine;
};

}  // namespace game
