/*
 * Fades a badge in, lifts it, then bobs it up and down until it is hidden. _notif1Sequence does
 * the fade and the lift, and its closing callback starts the endless _notif2Sequence. Show builds
 * the pair when needed and restarts the first; Hide only pauses both, so they can be used again.
 * ResetAnim discards them, which makes the next build read the config afresh.
 */
#include "game/screens/UIBouncedRedPimp.h"

#include <string>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "game/config/TweenVariablesConfig.h"
#include "game/screens/ScreenBuild.h"

namespace game {

// The sequences are not copied: their setters hold the source's rectangle and canvas group, so the
// copy has to build its own pair.
UIBouncedRedPimp::UIBouncedRedPimp(const UIBouncedRedPimp& other)
    : engine::ClonableComponent<UIBouncedRedPimp>(other),
      _notificationMoveRectTransform(other._notificationMoveRectTransform),
      _notificationCanvasGroup(other._notificationCanvasGroup),
      _setTextCount(other._setTextCount),
      _notificationText(other._notificationText),
      _startOnEnable(other._startOnEnable) {}

void UIBouncedRedPimp::OnEnable() {
    // A count of 0 leaves the text as it is.
    if (_startOnEnable) Show(0);
}

void UIBouncedRedPimp::OnDestroy() {
    _notif1Sequence.Kill();
    _notif2Sequence.Kill();
}

void UIBouncedRedPimp::Show(int count) {
    // Written before the early return below, so a badge that is already bouncing still gets its
    // new number. Zero and negative counts keep the old text.
    if (count > 0 && _notificationText && _setTextCount) _notificationText->text = std::to_string(count);
    if (gameObject()->activeSelf() && SequencesExist() &&
        (_notif1Sequence.IsPlaying() || _notif2Sequence.IsPlaying()))
        return;  // already showing: the running animation goes on
    // Back to the starting look, transparent and at zero, from which the first sequence fades in
    // and rises.
    if (_notificationCanvasGroup) _notificationCanvasGroup->alpha = 0;
    if (_notificationMoveRectTransform) _notificationMoveRectTransform->set_anchoredPosition({0, 0});
    // With _startOnEnable set, activation can itself reach Show(0) through OnEnable; the pair may
    // then exist already, and the restart below just begins it again.
    gameObject()->SetActive(true);
    if (!SequencesExist()) BuildSequences();
    _notif1Sequence.Restart(true);
}

void UIBouncedRedPimp::Hide() {
    gameObject()->SetActive(false);
    // Once paused, neither sequence counts as playing, so the next Show passes its early return
    // and starts from the beginning.
    _notif1Sequence.Pause();
    _notif2Sequence.Pause();
}

void UIBouncedRedPimp::SetActive(bool active, int count) {
    if (active) Show(count);
    else Hide();
}

void UIBouncedRedPimp::ResetAnim() {
    _notif1Sequence.Kill(false);
    _notif2Sequence.Kill(false);
    // Empty handles make Show build a new pair. Its count of 1 also sets the text to "1" when
    // _setTextCount is on.
    _notif1Sequence = {};
    _notif2Sequence = {};
    Show(1);
}

UIBouncedRedPimp* UIBouncedRedPimp::Build(engine::GameObject* parent, engine::Vector2 anchor, engine::Vector2 pos,
                                          float size, bool setTextCount) {
    constexpr float kTextPart = 0.6f;
    auto* root = ScreenBuild::Box("RedPimp", parent, anchor, pos, {size, size});
    // Switched off before the component is added, so OnEnable does not run while the references
    // are still unset.
    root->gameObject()->SetActive(false);
    auto* group = root->gameObject()->AddComponent<engine::CanvasGroup>();
    // Taps go through the badge to whatever lies under it.
    group->blocksRaycasts = false;
    auto* move = ScreenBuild::Picture("Move", root->gameObject(), {0.5f, 0.5f}, {0, 0}, {size, size}, "badge_red");
    // The label is a child of the moving picture, so it bounces along. Its text size is 0.6 of the
    // badge, cut to a whole number: 48 gives 28.
    auto* text = ScreenBuild::Label(move->gameObject(), "", static_cast<int>(size * kTextPart), engine::Color::white());
    auto* badge = root->gameObject()->AddComponent<UIBouncedRedPimp>();
    badge->_notificationMoveRectTransform = engine::Ref<engine::RectTransform>(move->rectTransform());
    badge->_notificationCanvasGroup = engine::Ref<engine::CanvasGroup>(group);
    badge->_notificationText = engine::Ref<engine::Text>(text);
    badge->_setTextCount = setTextCount;
    return badge;
}

void UIBouncedRedPimp::BuildSequences() {
    // Built again only after ResetAnim; a half-built pair is dropped first.
    _notif1Sequence.Kill();
    _notif2Sequence.Kill();
    // Stands in when there is no config instance. It lives only during this call, so the lambdas
    // below must not capture `config`.
    TweenVariablesConfig defaults;
    const TweenVariablesConfig* config = TweenVariablesConfig::Instance();
    if (!config) config = &defaults;

    engine::Ref<engine::RectTransform> rect = _notificationMoveRectTransform;
    engine::Ref<engine::CanvasGroup> group = _notificationCanvasGroup;
    auto getPos = [rect] { return rect ? rect->anchoredPosition() : engine::Vector2{}; };
    auto setPos = [rect](engine::Vector2 v) {
        if (rect) rect->set_anchoredPosition(v);
    };

    _notif2Sequence = engine::Tweens::NewSequence();
    // Without auto-kill off, a finished sequence could not be restarted by a later Show; the same
    // holds for the first sequence.
    _notif2Sequence.SetAutoKill(false).SetTarget(this);
    // The first sequence ends at plus the move value and this one heads for minus it: with 10, the
    // badge rises from 0 to 10, then goes down towards -10.
    _notif2Sequence.Append(engine::Tweens::AnchorPosY(getPos, setPos, -config->RedNotificationYMoveValue,
                                                      config->RedNotificationYMoveTime, rect.get())
                               .SetEase(config->RedNotificationYMoveDownEase));
    // Loops without end, and Yoyo runs every second pass backwards, so the badge returns smoothly
    // instead of jumping.
    _notif2Sequence.SetLoops(-1, engine::LoopType::Yoyo);
    // Held until the first sequence's callback restarts it; otherwise both would move the same
    // rectangle at once.
    _notif2Sequence.Pause();

    _notif1Sequence = engine::Tweens::NewSequence();
    _notif1Sequence.SetAutoKill(false).SetTarget(this);
    _notif1Sequence.Append(engine::Tweens::Fade([group] { return group ? group->alpha : 1.f; },
                                                [group](float a) {
                                                    if (group) group->alpha = a;
                                                },
                                                1.f, config->RedNotificationFadeTime, group.get()));
    _notif1Sequence.Append(engine::Tweens::AnchorPosY(getPos, setPos, config->RedNotificationYMoveValue,
                                                      config->RedNotificationYMoveTime, rect.get())
                               .SetEase(config->RedNotificationYMoveUpEase));
    // Capturing `this` relies on OnDestroy killing both sequences before the component goes away.
    _notif1Sequence.AppendCallback([this] { _notif2Sequence.Restart(true); });
    _notif1Sequence.Pause();
}

}  // namespace game
