#pragma once
// The daily page of the goals popup: its list, and a count-down to the set's expiry that slides in
// while the page is open and the count-down runs.
#include <tuple>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/BaseUITimerText.h"
#include "game/screens/ScrollPaginatorPage.h"

namespace game {

class DailyTasksPageUI : public engine::ClonableComponent<DailyTasksPageUI, ScrollPaginatorPage> {
public:
    static constexpr float TimerTweenSeconds = 0.5f;

    // Set by the builder.
    engine::Ref<BaseUITimerText> _timerText;
    engine::Ref<engine::RectTransform> _timerRectTransform;
    engine::Vector2 _timerHidePosition{0, 0};
    engine::Vector2 _timerShowPosition{0, 0};

    void Initialize() override;
    void SetActive(bool active) override;
    void SetVisible(bool active) override;
    void OnOpen() override;
    void OnClose() override;
    virtual void CheckTimer();
    virtual void StartTimer(engine::DateTime alarmTime);
    virtual void StopTimer();
    virtual void ShowTimer(bool animated);
    virtual void HideTimer(bool animated);
    virtual void OnDisabled();

    void Awake() override { HideTimer(false); }
    void OnDisable() override { OnDisabled(); }
    // The handles a copy remaps into the copied hierarchy.
    static constexpr auto CloneRefs() {
        using T = DailyTasksPageUI;
        return std::tuple_cat(ScrollPaginatorPage::CloneRefs(), std::tuple{&T::_timerText, &T::_timerRectTransform});
    }

private:
    void MoveTimer(engine::Vector2 to, bool animated);
    engine::Tween _timerTween;
};

}  // namespace game
