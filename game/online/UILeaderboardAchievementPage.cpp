/*
 * Slides a timer strip in and out as a leaderboard page opens, closes or gets its reset time. The
 * page overrides run the base behaviour first, then go through ShowTimer or HideTimer, which both
 * end in MoveTimer.
 */
#include "game/online/UILeaderboardAchievementPage.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "game/screens/BaseUITimerText.h"

namespace game {

void UILeaderboardAchievementPage::OnOpen() {
    UILeaderboardPage::OnOpen();
    ShowTimer(true);
}

void UILeaderboardAchievementPage::OnClose() {
    UILeaderboardPage::OnClose();
    HideTimer(true);
}

void UILeaderboardAchievementPage::SetResetTime(std::optional<engine::DateTime> reset) {
    UILeaderboardPage::SetResetTime(reset);
    // The reset time may arrive after the page opened, so the strip is placed again.
    if (IsOpen) ShowTimer(true);
}

void UILeaderboardAchievementPage::Hide() {
    UILeaderboardPage::Hide();
    HideTimer(false);
}

void UILeaderboardAchievementPage::SetVisible(bool visible) {
    UILeaderboardPage::SetVisible(visible);
    if (visible) return;
    auto* timer = _timerText.get();
    // Becoming invisible parks the strip at once, unless its timer is still active.
    if (!timer || !timer->IsActive()) HideTimer(false);
}

void UILeaderboardAchievementPage::ShowTimer(bool animated) {
    if (!_timerRectTransform) return;
    // Without an active timer, a request to show becomes a hide.
    if (!_timerText || !_timerActive) {
        HideTimer(animated);
        return;
    }
    MoveTimer(_timerShowPosition, animated);
}

void UILeaderboardAchievementPage::HideTimer(bool animated) {
    if (!_timerRectTransform) return;
    MoveTimer(_timerHidePosition, animated && _timerText);
}

void UILeaderboardAchievementPage::MoveTimer(engine::Vector2 to, bool animated) {
    auto* strip = _timerRectTransform.get();
    if (!strip) return;
    // A tween still running would go on writing positions against the new move.
    _timerTween.Kill();
    if (!animated) {
        strip->set_anchoredPosition(to);
        return;
    }
    // The tween's callbacks check this reference, so a strip destroyed midway is not touched.
    engine::Ref<engine::RectTransform> ref(strip);
    _timerTween = engine::Tweens::AnchorPos([ref] { return ref ? ref->anchoredPosition() : engine::Vector2{}; },
                                            [ref](engine::Vector2 v) {
                                                if (auto* r = ref.get()) r->set_anchoredPosition(v);
                                            },
                                            to, TimerTweenSeconds, strip);
}

void UILeaderboardAchievementPage::BuildPage(UILeaderboardAchievementPage* page, engine::GameObject* listParent,
                                             engine::ScrollRect* pager) {
    BuildContent(page, listParent, TimerHeight + 14, true, pager);
    if (auto* timer = page->_timerText.get()) page->_timerRectTransform = engine::RectTransform::Of(timer->gameObject());
    // With a height of 40, shown is y -24 and hidden is y 40.
    page->_timerShowPosition = {0, -TimerHeight * 0.5f - 4};
    page->_timerHidePosition = {0, TimerHeight};
    if (auto* strip = page->_timerRectTransform.get()) strip->set_anchoredPosition(page->_timerHidePosition);
}

}  // namespace game
