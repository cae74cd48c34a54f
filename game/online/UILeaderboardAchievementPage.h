#pragma once
// The goals popup's global leaderboard page: the base page whose reset strip slides in while the
// page is open and a count-down or days text is shown, and out otherwise.
#include <tuple>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/online/UILeaderboardPage.h"

namespace game {

class UILeaderboardAchievementPage : public engine::ClonableComponent<UILeaderboardAchievementPage, UILeaderboardPage> {
public:
    static constexpr float TimerTweenSeconds = 0.5f;

    // Set by the builder.
    engine::Ref<engine::RectTransform> _timerRectTransform;
    engine::Vector2 _timerHidePosition{0, 0};
    engine::Vector2 _timerShowPosition{0, 0};

    void SetVisible(bool visible) override;
    void OnOpen() override;
    void OnClose() override;
    void SetResetTime(std::optional<engine::DateTime> reset) override;
    void Hide() override;
    virtual void ShowTimer(bool animated);
    virtual void HideTimer(bool animated);

    static constexpr auto CloneRefs() {
        using T = UILeaderboardAchievementPage;
        return std::tuple_cat(UILeaderboardPage::CloneRefs(), std::tuple{&T::_timerRectTransform});
    }

    // Fills `page`'s object: the sliding reset strip, the list (under `listParent`) and the pinned row.
    static void BuildPage(UILeaderboardAchievementPage* page, engine::GameObject* listParent, engine::ScrollRect* pager);

private:
    void MoveTimer(engine::Vector2 to, bool animated);
    engine::Tween _timerTween;
};

}  // namespace game
