#pragma once
// A tutorial finger that fades in over a control, optionally presses, and fades out, once or for
// ever: the click finger and the swipe finger.
#include "game/screens/EFingerGesture.h"
#include "game/screens/UIBaseTutorFinger.h"

namespace game {

class UITutorFinger : public engine::ClonableComponent<UITutorFinger, UIBaseTutorFinger> {
public:
    // Gesture started when the component is enabled.
    EFingerGesture _enabledState = EFingerGesture::None;
    float _swipeLength = 1.f;
    float _swipeDuration = 0.5f;

    // The component's own transform as an interface rectangle.
    engine::RectTransform* ScreenRect() const;
    using UIBaseTutorFinger::Show;
    virtual void Show(bool active, EFingerGesture fingerGesture, float delay, bool repeat);
    void InitWithClick();

    void OnEnable() override;

    // A finger under `parent`, off, with its picture.
    static UITutorFinger* Build(engine::GameObject* parent);
};

}  // namespace game
