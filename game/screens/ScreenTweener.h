#pragma once
// Moves a popup's rectangle in and out along keyframes, and holds the popup's state.
#include <functional>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/anim/Sequence.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/EScreenState.h"

namespace game {

class ScreenTweener : public engine::Component {
public:
    // One pose; `Delay` is the length of the segment that ends here.
    struct Point {
        float Delay = 0;
        engine::Vector2 AnchoredPosition{0, 0};
        engine::Ease AnchoredPositionEase = engine::Ease::Linear;
        engine::Vector3 Scale{1, 1, 1};
        engine::Ease ScaleEase = engine::Ease::Linear;
    };
    using Action = std::function<void()>;

    virtual EScreenState ScreenState() const { return _screenState; }
    virtual void set_ScreenState(EScreenState value);
    virtual void OnDestroyed();

    bool CanShow() const { return _screenState == EScreenState::CLOSE; }
    bool CanHide() const { return _screenState == EScreenState::OPEN; }
    void OnCreated();
    void Show(bool animated, bool force, Action callback);
    void Hide(bool animated, bool force, Action callback);
    void PlayKeyframes(const std::vector<Point>& points, Action done);

    // The pop-in the popups share: up from `hiddenY` at `fromScale`, past its place (30 up, at
    // `overshoot`) in `rise` s, settling at `restY` in 0.1 s; out the same way in 0.3 s.
    static ScreenTweener* AddPopIn(engine::GameObject* root, engine::RectTransform* panel, float hiddenY,
                                   float fromScale, float overshoot, float rise = 0.3f, float restY = 0);

    void Awake() override { OnCreated(); }
    void OnDestroy() override { OnDestroyed(); }

    engine::Ref<engine::RectTransform> _rectTransform;
    std::vector<Point> _pointsShow;
    std::vector<Point> _pointsHide;
    engine::Event<EScreenState> onScreenStateChange;

    const engine::Sequence& sequence() const { return _sequence; }

private:
    engine::RectTransform* Rect() const;
    EScreenState _screenState = EScreenState::NONE;
    engine::Sequence _sequence;
};

}  // namespace game
