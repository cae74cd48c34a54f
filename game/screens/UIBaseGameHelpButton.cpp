/*
 * Connects a help button's click, its animator's events and the app's events to overridable
 * handlers, and repeats an idle animation while play goes on. Level start and game enable begin
 * the idle routine; level end, game disable and destruction stop it. Press and idle animations
 * both go through PlayAnimState, which enables the animator, and the animator's own "finish" event
 * switches it off again. Missing scene references skip the step that needs them.
 */
#include "game/screens/UIBaseGameHelpButton.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AnimatorEventReceiver.h"
#include "game/core/AppEventsController.h"
#include "game/core/RoutineExecutor.h"

namespace game {

bool UIBaseGameHelpButton::Interactable() const {
    const engine::Button* button = _button.get();
    return button && button->interactable();
}

void UIBaseGameHelpButton::set_Interactable(bool value) {
    if (engine::Button* button = _button.get()) button->set_interactable(value);
}

void UIBaseGameHelpButton::OnCreated() {
    // The listeners hold a Ref and test it on each call, so an event that arrives after the button
    // is gone does nothing.
    engine::Ref<UIBaseGameHelpButton> self(this);
    if (engine::Button* button = _button.get())
        button->onClick.AddListener(this, [self] {
            if (self) self->OnButtonClick();
        });
    if (AnimatorEventReceiver* receiver = _buttonAnimatorEventReceiver.get())
        receiver->onEvent.Add(this, [self](const std::string& name) {
            if (self) self->OnAnimationEventHandler(name);
        });
    AppEventsController::onHappenedAction().Add(this, [self](EAppEvent e, const std::any& data) {
        if (self) self->OnGameActionHandler(e, data);
    });
}

void UIBaseGameHelpButton::OnDestroyed() {
    AppEventsController::onHappenedAction().Remove(this);
    if (AnimatorEventReceiver* receiver = _buttonAnimatorEventReceiver.get()) receiver->onEvent.Remove(this);
    StopIdle();
}

void UIBaseGameHelpButton::OnGameActionHandler(EAppEvent appEvent, const std::any& /*data*/) {
    if (appEvent == EAppEvent::LevelStart || appEvent == EAppEvent::GameEnable) StartIdle();
    else if (appEvent == EAppEvent::LevelEnd || appEvent == EAppEvent::GameDisable) StopIdle();
}

void UIBaseGameHelpButton::CheckInteractive() { set_Interactable(true); }

void UIBaseGameHelpButton::ResetStatus(const leveltables::LevelItem* level) {
    // The panel goes off first, so a derived CheckVisibility starts from a hidden panel and has to
    // switch it on itself.
    if (engine::RectTransform* panel = _mainPanel.get()) panel->gameObject()->SetActive(false);
    CheckVisibility(level);
    // These are the two ends of PlayMove: _startPosition is where a backward move goes, zero where
    // a forward move goes.
    if (engine::RectTransform* container = _containerPanel.get())
        container->set_anchoredPosition(_hideByDefault ? _startPosition : engine::Vector2{0, 0});
}

void UIBaseGameHelpButton::PlayAnimState(const std::string& state) {
    engine::Animator* animator = _buttonAnimator.get();
    if (!animator || !animator->HasState(state)) return;
    // A "finish" event may have left the animator disabled, so it is enabled before Play.
    animator->set_enabled(true);
    animator->Play(state, 0);
}

void UIBaseGameHelpButton::OnPress() { PlayAnimState(_animationPressKey); }

void UIBaseGameHelpButton::OnAnimationEventHandler(const std::string& name) {
    if (name == "finish") {
        if (engine::Animator* animator = _buttonAnimator.get()) animator->set_enabled(false);
    } else if (name == "complete") {
        PlayAnimState(_animationEmptyKey);
    }
}

void UIBaseGameHelpButton::StartIdle() {
    // Stopping first keeps a single routine: GameEnable after LevelStart restarts the wait instead
    // of adding a second loop.
    StopIdle();
    engine::RectTransform* panel = _mainPanel.get();
    engine::Animator* animator = _buttonAnimator.get();
    // Visibility is tested only here, so the panel must be shown before this call. A delay of zero
    // or less turns the idle animation off.
    if (!panel || !panel->gameObject()->activeInHierarchy() || _animationHelpDelay <= 0 || !animator ||
        !animator->HasState(_animationIdleKey))
        return;
    _idleRoutine = RoutineExecutor::LocalExecute(IdleRoutine(engine::Ref<UIBaseGameHelpButton>(this), _animationHelpDelay),
                                                 gameObject());
}

// Static with its own Ref, because the routine can be resumed after the button is destroyed. It
// waits before playing: with a delay of 30 the idle state is played at about 30, 60 and 90
// seconds.
engine::Routine UIBaseGameHelpButton::IdleRoutine(engine::Ref<UIBaseGameHelpButton> self, float seconds) {
    while (self) {
        co_await engine::WaitForSeconds(seconds);
        if (!self) co_return;
        engine::Animator* animator = self->_buttonAnimator.get();
        if (animator && animator->gameObject()->activeInHierarchy()) self->PlayAnimState(self->_animationIdleKey);
    }
}

void UIBaseGameHelpButton::StopIdle() {
    if (_idleRoutine) RoutineExecutor::Stop(_idleRoutine);
    // An empty handle is what makes IdleRunning return false.
    _idleRoutine = {};
}

void UIBaseGameHelpButton::ResetIdleTimer() {
    StopIdle();
    StartIdle();
}

// Slides the container to zero (forward) or back to _startPosition in half a second. Without a
// container nothing moves and the callback is not called.
void UIBaseGameHelpButton::PlayMove(bool forward, std::function<void()> callback) {
    engine::RectTransform* container = _containerPanel.get();
    if (!container) return;
    engine::Ref<engine::RectTransform> ref(container);
    auto tween = engine::Tweens::AnchorPos([ref] { return ref ? ref->anchoredPosition() : engine::Vector2{}; },
                                           [ref](engine::Vector2 v) {
                                               if (ref) ref->set_anchoredPosition(v);
                                           },
                                           forward ? engine::Vector2{0, 0} : _startPosition, 0.5f, container);
    if (callback) tween.OnComplete(std::move(callback));
}

}  // namespace game
