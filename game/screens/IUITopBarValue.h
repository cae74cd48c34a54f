#pragma once
// One counter of the top bar: shows one wallet value, counts to a new value over a second, starts
// its little "Play" animation on gains and launches the particles that fly to it. The four
// counters also share their button, animator, gain label and click event, kept here.
#include <functional>

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Button;
class Camera;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class AnimatorEventReceiver;
class FlyingParticlesController;
class PlayerDataController;

class IUITopBarValue : public engine::Component {
public:
    engine::Ref<engine::Text> _valueText;
    float _incrementDuration = 1;
    float _incrementDefaultDelay = 0.2f;
    engine::Ref<engine::RectTransform> _panelForFly;
    engine::Ref<FlyingParticlesController> _sourceFlyParticles;
    // Shared by the four counters.
    engine::Ref<engine::Button> _openShopButton;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<AnimatorEventReceiver> _animatorEventReceiver;
    engine::Ref<engine::Text> _addCoinsText;
    engine::Event<> onClick;

    int CurrentValueCount() const { return _currentValueCount; }

    // The wallet's value for this counter.
    virtual int playerValueCount() = 0;
    virtual void Show();
    virtual void OnChangeValue(int value, bool update);
    virtual void UpdateValueCount(float delay);
    virtual void UpdateValueCount(int value, float delay);
    // Null camera: `position` is a world position; else a screen point seen through the camera.
    virtual void EmitFlyingEffect(engine::Vector3 position, int count, engine::Camera* camera);
    virtual void OnDestroyed();
    virtual void EmitFlyingTest();

    // The gain label ("+25", or "12 X2"): shown under the counter, then rising and fading.
    void PlayAddCoinsCount(int count, float delay, bool x2Coins);

    void Awake() override { OnCreated(); }
    void OnDestroy() override { OnDestroyed(); }

protected:
    virtual void OnCreated();
    // The counter's own button: the click event, then what the counter opens.
    virtual void OnButtonClicked() { onClick.Invoke(); }
    // Counts from the shown number to `value` after `delay` (0: the default delay).
    void CountTo(int value, float delay);
    // Gems and energy: an increase counts (and plays), anything else shows at once.
    void CountUpOrShow(int value, float delay);
    // Stops a running count, so it cannot write an older target over `value`.
    void ShowAtOnce(int value);
    void SetShown(int value);
    // Starts "Play" from its beginning when the animator is there and resting.
    void StartAnimator();
    static PlayerDataController* Wallet();

    int _currentValueCount = 0;
    int _countTarget = 0;  // where the running count ends
    engine::Sequence _valueSequence;
    engine::Tween _valueTween;
    engine::Sequence _addCoinsSequence;
};

}  // namespace game
