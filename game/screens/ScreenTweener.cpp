/*
 * Plays a popup's show and hide movements as keyframe sequences and moves its state through
 * OPENING, OPEN, CLOSING and CLOSE, telling listeners at each change. Show and Hide share one
 * sequence, so starting either stops the other. The animated path reaches its final state in the
 * sequence's last callback, the unanimated one before the call returns.
 */
#include "game/screens/ScreenTweener.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

ScreenTweener* ScreenTweener::AddPopIn(engine::GameObject* root, engine::RectTransform* panel, float hiddenY,
                                       float fromScale, float overshoot, float rise, float restY) {
    auto* tweener = root->AddComponent<ScreenTweener>();
    tweener->_rectTransform = panel;
    // The first point of each list is only the starting pose. With `rise` 0.3 the way in lasts 0.3
    // + 0.1 = 0.4 s. The way out starts at `restY` and scale 1, where the way in ended, so there
    // is no jump.
    tweener->_pointsShow = {{0, {0, hiddenY}, engine::Ease::Linear, {fromScale, fromScale, 1}},
                            {rise, {0, 30}, engine::Ease::OutQuad, {overshoot, overshoot, 1}},
                            {0.1f, {0, restY}, engine::Ease::InOutSine, {1, 1, 1}}};
    tweener->_pointsHide = {{0, {0, restY}}, {0.3f, {0, hiddenY}, engine::Ease::InQuad, {fromScale, fromScale, 1}}};
    return tweener;
}

engine::RectTransform* ScreenTweener::Rect() const {
    if (auto* r = _rectTransform.get()) return r;
    // Without a panel of its own the tweener moves the object it sits on.
    return gameObject() ? engine::RectTransform::Of(gameObject()) : nullptr;
}

void ScreenTweener::set_ScreenState(EScreenState value) {
    _screenState = value;
    onScreenStateChange.Invoke(value);
}

void ScreenTweener::OnCreated() {
    // Hide is entered from OPEN, so listeners see OPEN, CLOSING and CLOSE in turn. The screen ends
    // closed in its hidden pose, which is what lets a later unforced Show through.
    set_ScreenState(EScreenState::OPEN);
    Hide(false, true, nullptr);
}

void ScreenTweener::OnDestroyed() { _sequence.Kill(false); }

void ScreenTweener::Show(bool animated, bool force, Action callback) {
    // A call dropped here does not run `callback`. With `force` a hide in progress is cut short
    // and turned into a show.
    if (_screenState != EScreenState::CLOSE && !force) return;
    // Stopped before the new state is set, so the old sequence's end cannot write its state over
    // it later.
    _sequence.Kill(false);
    set_ScreenState(EScreenState::OPENING);
    if (animated) {
        // The tweener may be gone when the sequence ends, hence the checked reference; `callback`
        // is run either way.
        engine::Ref<ScreenTweener> self(this);
        PlayKeyframes(_pointsShow, [self, callback] {
            if (auto* t = self.get()) t->set_ScreenState(EScreenState::OPEN);
            if (callback) callback();
        });
        return;
    }
    if (auto* rect = Rect()) {
        rect->set_anchoredPosition({0, 0});
        rect->set_localScale({1, 1, 1});
    }
    set_ScreenState(EScreenState::OPEN);
    if (callback) callback();
}

void ScreenTweener::Hide(bool animated, bool force, Action callback) {
    // A popup still in OPENING is not hidden without `force`, and `callback` is then not run.
    if (_screenState != EScreenState::OPEN && !force) return;
    _sequence.Kill(false);
    set_ScreenState(EScreenState::CLOSING);
    if (animated) {
        engine::Ref<ScreenTweener> self(this);
        PlayKeyframes(_pointsHide, [self, callback] {
            if (auto* t = self.get()) t->set_ScreenState(EScreenState::CLOSE);
            if (callback) callback();
        });
        return;
    }
    if (auto* rect = Rect()) {
        // The hidden pose keeps scale 1 whatever the last point says.
        if (!_pointsHide.empty()) rect->set_anchoredPosition(_pointsHide.back().AnchoredPosition);
        rect->set_localScale({1, 1, 1});
    }
    set_ScreenState(EScreenState::CLOSE);
    if (callback) callback();
}

void ScreenTweener::PlayKeyframes(const std::vector<Point>& points, Action done) {
    _sequence = engine::Tweens::NewSequence();
    engine::RectTransform* rect = Rect();
    if (!rect || points.empty()) {
        engine::Log::Warning("ScreenTweener -> PlayKeyframes -> no rectangle or no points on '{0}'",
                             gameObject() ? gameObject()->name() : std::string());
    }
    if (rect) {
        _sequence.SetTarget(rect);
        if (!points.empty()) {
            // The first pose is applied at once; its `Delay` is not used, as the segments start
            // from the second point.
            rect->set_anchoredPosition(points.front().AnchoredPosition);
            rect->set_localScale(points.front().Scale);
        }
        engine::Ref<engine::RectTransform> ref(rect);
        for (size_t i = 1; i < points.size(); ++i) {
            const Point& p = points[i];
            auto move = engine::Tweens::AnchorPos(
                [ref] { return ref ? ref->anchoredPosition() : engine::Vector2{}; },
                [ref](engine::Vector2 v) {
                    if (auto* r = ref.get()) r->set_anchoredPosition(v);
                },
                p.AnchoredPosition, p.Delay, rect);
            move.SetEase(p.AnchoredPositionEase);
            auto scale = engine::Tweens::Scale(rect, p.Scale, p.Delay);
            scale.SetEase(p.ScaleEase);
            // Segments follow one another, while the move and the scale within a segment run side
            // by side over the same time.
            _sequence.Append(move).Join(scale);
        }
    }
    // Added even when there is nothing to move, so that Show and Hide still reach their final
    // state.
    if (done) _sequence.AppendCallback(std::move(done));
}

}  // namespace game
