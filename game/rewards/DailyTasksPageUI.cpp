#include "game/rewards/DailyTasksPageUI.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/rewards/AchievementsController.h"

namespace game {

void DailyTasksPageUI::Initialize() {
    ScrollPaginatorPage::Initialize();
    CheckTimer();
}

void DailyTasksPageUI::SetActive(bool active) {
    ScrollPaginatorPage::SetActive(active);
    if (active) CheckTimer();
    else HideTimer(false);
}

void DailyTasksPageUI::SetVisible(bool active) { ScrollPaginatorPage::SetVisible(active); }

void DailyTasksPageUI::OnOpen() {
    ScrollPaginatorPage::OnOpen();
    if (!_timerText) return;
    CheckTimer();
    if (_timerText->IsActive()) ShowTimer(true);
    else HideTimer(false);
}

void DailyTasksPageUI::OnClose() {
    ScrollPaginatorPage::OnClose();
    if (!_timerText || !_timerText->IsActive()) {
        HideTimer(false);
        return;
    }
    StopTimer();
    HideTimer(true);
}

void DailyTasksPageUI::CheckTimer() {
    auto* goals = AchievementsController::HasInstance() ? AchievementsController::Instance() : nullptr;
    const engine::DateTime now = engine::Runtime::Current().Clock().NowLocal();
    if (goals && goals->ExpirationDailyTasksDate > now) {
        StartTimer(goals->ExpirationDailyTasksDate);
        return;
    }
    if (auto* panel = _timerRectTransform.get()) panel->gameObject()->SetActive(false);
}

void DailyTasksPageUI::StartTimer(engine::DateTime alarmTime) {
    StopTimer();
    engine::Ref<DailyTasksPageUI> self(this);
    if (auto* timer = _timerText.get())
        timer->StartTimer(alarmTime, false, [self] {
            if (auto* s = self.get()) s->CheckTimer();
        });
    if (IsOpen)
        if (auto* panel = _timerRectTransform.get()) panel->gameObject()->SetActive(true);
}

void DailyTasksPageUI::StopTimer() {
    if (auto* timer = _timerText.get()) timer->StopTimer();
}

void DailyTasksPageUI::MoveTimer(engine::Vector2 to, bool animated) {
    auto* panel = _timerRectTransform.get();
    if (!panel) return;
    _timerTween.Kill();
    if (!animated) {
        panel->set_anchoredPosition(to);
        return;
    }
    engine::Ref<engine::RectTransform> ref(panel);
    _timerTween = engine::Tweens::AnchorPos([ref] { return ref ? ref->anchoredPosition() : engine::Vector2{}; },
                                            [ref](engine::Vector2 v) {
                                                if (auto* r = ref.get()) r->set_anchoredPosition(v);
                                            },
                                            to, TimerTweenSeconds, panel);
}

void DailyTasksPageUI::ShowTimer(bool animated) {
    if (!_timerRectTransform) return;
    if (!_timerText || !_timerText->IsActive()) {
        HideTimer(animated);
        return;
    }
    MoveTimer(_timerShowPosition, animated);
}

void DailyTasksPageUI::HideTimer(bool animated) {
    if (!_timerRectTransform) return;
    MoveTimer(_timerHidePosition, animated && _timerText);
}

void DailyTasksPageUI::OnDisabled() {
    StopTimer();
    HideTimer(false);
}

}  // namespace game
