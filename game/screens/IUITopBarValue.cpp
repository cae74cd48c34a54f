/*
 * Keeps a wallet number on screen and animates its changes. New values either start a delayed
 * count, built as a tween inside a sequence, or stop that count and appear at once; both ways
 * write the label through SetShown, which also records the number shown. The gain label runs in a
 * separate sequence, so it and the count do not interrupt each other. The tweens must be killed
 * before the counter goes away, which OnDestroyed does.
 */
#include "game/screens/IUITopBarValue.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AnimatorEventReceiver.h"
#include "game/core/ApplicationController.h"
#include "game/core/PlayerDataController.h"
#include "game/core/ScreenTool.h"
#include "game/screens/FlyingParticlesController.h"

namespace game {

PlayerDataController* IUITopBarValue::Wallet() { return ApplicationController::PlayerDataController_(); }

void IUITopBarValue::OnCreated() {
    engine::Ref<IUITopBarValue> self(this);
    if (auto* receiver = _animatorEventReceiver.get()) {
        receiver->onEvent.Add(this, [self](const std::string& text) {
            // Disabling the animator at "finish" marks it as resting, which StartAnimator requires
            // before it plays again.
            if (self && text == "finish")
                if (auto* animator = self->_animator.get()) animator->set_enabled(false);
        });
    }
    if (auto* button = _openShopButton.get()) {
        button->onClick.AddListener(this, [self] {
            if (self) self->OnButtonClicked();
        });
    }
}

void IUITopBarValue::OnDestroyed() {
    _valueSequence.Kill();
    _valueTween.Kill();
    _addCoinsSequence.Kill();
    if (auto* receiver = _animatorEventReceiver.get()) receiver->onEvent.Remove(this);
}

void IUITopBarValue::SetShown(int value) {
    _currentValueCount = value;
    if (auto* text = _valueText.get()) text->text = std::to_string(value);
}

void IUITopBarValue::ShowAtOnce(int value) {
    _valueSequence.Kill();
    _valueTween.Kill();
    SetShown(value);
}

void IUITopBarValue::Show() { ShowAtOnce(playerValueCount()); }

// With `update` false the value is ignored altogether; the label and the stored count stay as they
// are.
void IUITopBarValue::OnChangeValue(int value, bool update) {
    if (update) UpdateValueCount(value, 0);
}

void IUITopBarValue::UpdateValueCount(float delay) { UpdateValueCount(playerValueCount(), delay); }

void IUITopBarValue::UpdateValueCount(int value, float delay) { CountTo(value, delay); }

// An inactive counter skips the animation. Otherwise a new count starts where the previous one was
// to end: if 0 to 100 is at 40 when 150 arrives, the label jumps to 100 and then counts to 150.
void IUITopBarValue::CountTo(int value, float delay) {
    if (!gameObject()->activeInHierarchy()) {
        ShowAtOnce(value);
        return;
    }
    // A delay of about zero means the default, so a caller cannot ask for a count with no delay by
    // passing 0.
    if (std::fabs(delay) < 1e-4f) delay = _incrementDefaultDelay;
    // The running count jumps to its end, so the number reaches the previous target first.
    _valueSequence.Complete();
    _valueSequence.Kill();
    _valueTween.Kill();
    engine::Ref<IUITopBarValue> self(this);
    _valueTween = engine::Tweens::Counter(
        _currentValueCount, value, _incrementDuration,
        [self](int v) {
            if (self) self->SetShown(v);
        },
        this);
    _valueSequence = engine::Tweens::NewSequence();
    _valueSequence.AppendInterval(delay).Append(_valueTween).SetTarget(this);
    // Remembered for CountUpOrShow, which needs the end of the count while the label is still on
    // its way.
    _countTarget = value;
}

void IUITopBarValue::CountUpOrShow(int value, float delay) {
    // Measured against where a running count is heading: a spend during a count-up is a decrease.
    const int heading = _valueSequence.IsActive() ? _countTarget : _currentValueCount;
    if (value == heading) return;
    if (value > heading && gameObject()->activeInHierarchy()) {
        CountTo(value, delay);
        StartAnimator();
    } else {
        ShowAtOnce(value);
    }
}

void IUITopBarValue::StartAnimator() {
    engine::Animator* animator = _animator.get();
    // An enabled animator is taken as still playing, so gains in quick succession do not restart
    // it.
    if (!animator || animator->enabled()) return;
    animator->set_enabled(true);
    if (animator->HasState("Play")) animator->Play("Play", 0);
}

void IUITopBarValue::EmitFlyingEffect(engine::Vector3 position, int count, engine::Camera* camera) {
    FlyingParticlesController* fly = _sourceFlyParticles.get();
    if (!fly) return;
    // Without a camera the full position is passed on; with one only x and y are used, as a screen
    // point.
    if (!camera) fly->ShowFlyAnimation(position, count, 0);
    else fly->ShowFlyAnimation(engine::Vector2{position.x, position.y}, camera, count, 0);
}

void IUITopBarValue::EmitFlyingTest() {
    if (FlyingParticlesController* fly = _sourceFlyParticles.get())
        fly->ShowFlyAnimation(ScreenTool::size() * 0.5f, nullptr, 20, 0);
}

void IUITopBarValue::PlayAddCoinsCount(int count, float delay, bool x2Coins) {
    engine::Text* label = _addCoinsText.get();
    if (!label) return;
    // The earlier run may have stopped halfway, so position, alpha and the active flag are all set
    // again below.
    _addCoinsSequence.Kill();
    // Integer division: 25 with x2Coins reads "12 X2".
    label->text = x2Coins ? std::to_string(count / 2) + " X2" : "+" + std::to_string(count);
    auto* rect = label->gameObject()->GetComponent<engine::RectTransform>();
    if (rect) rect->set_anchoredPosition({0, -180});
    label->color.a = 1;
    label->gameObject()->SetActive(true);
    engine::Ref<engine::Text> ref(label);
    engine::Ref<engine::RectTransform> rectRef(rect);
    // All times scale with `delay`. For a delay of 1 the step is 0.1: scaling takes 0.2 s, the
    // label holds for 1 s, then rises and fades for 0.8 s, 2 s in all.
    const float step = delay / 10;
    _addCoinsSequence = engine::Tweens::NewSequence();
    _addCoinsSequence.Append(engine::Tweens::Scale(label->transform(), 1.f, 2 * step));
    _addCoinsSequence.AppendInterval(delay);
    if (rect)
        _addCoinsSequence.Append(engine::Tweens::AnchorPosY([rectRef] { return rectRef ? rectRef->anchoredPosition() : engine::Vector2{}; },
                                                            [rectRef](engine::Vector2 v) {
                                                                if (rectRef) rectRef->set_anchoredPosition(v);
                                                            },
                                                            0, 8 * step));
    // Joined, not appended, so the label fades while it rises.
    _addCoinsSequence.Join(engine::Tweens::Fade([ref] { return ref ? ref->color.a : 0.f; },
                                                [ref](float a) {
                                                    if (ref) ref->color.a = a;
                                                },
                                                0, 8 * step));
    // Runs last, switching the label off once it has faded out.
    _addCoinsSequence.AppendCallback([ref] {
        if (ref) ref->gameObject()->SetActive(false);
    });
    _addCoinsSequence.SetTarget(this);
}

}  // namespace game
