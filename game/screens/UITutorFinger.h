#pragma once
// A tutorial finger that fades in over a control, optionally presses, and fades out, once or for
// ever. Hidden with a short fade or at once; disabling it hides it at once.
#include <tuple>

#include "engine/anim/Sequence.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/screens/EFingerGesture.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class UITutorFinger : public engine::ClonableComponent<UITutorFinger> {
public:
    // Scene references: the moving finger and its picture.
    engine::Ref<engine::Transform> _fingerTransform;
    engine::Ref<engine::Image> _fingerSprite;
    // Press scale of a click; below 0 there is no press.
    float _zoomByClick = -1.f;
    // Gesture started when the component is enabled.
    EFingerGesture _enabledState = EFingerGesture::None;
    float _swipeLength = 1.f;
    float _swipeDuration = 0.5f;

    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = UITutorFinger;
        return std::tuple{&T::_fingerTransform, &T::_fingerSprite};
    }

    engine::RectTransform* FingerTransform() const;
    engine::RectTransform* ScreenRect() const;
    // On, and its sequence exists and plays.
    virtual bool IsActive() const;
    // Completes the running sequence and switches the finger on or off.
    virtual void Show(bool active);
    virtual void Show(bool active, EFingerGesture fingerGesture, float delay, bool repeat);
    virtual void HideFinger(bool immediately);
    void Hide(bool immediately) { HideFinger(immediately); }
    void InitWithClick();

    void OnEnable() override;
    void OnDisable() override;

    const engine::Sequence& CurrentSequence() const { return _sequence; }

    // A finger under `parent`, off, with its picture.
    static UITutorFinger* Build(engine::GameObject* parent);

private:
    engine::Tween HideTweener();

    engine::Sequence _sequence;
};

}  // namespace game
