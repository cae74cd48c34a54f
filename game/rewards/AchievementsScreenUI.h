#pragma once
// The goals popup: the daily tasks and the achievements as two pages of a paged scroll view (and,
// with the leaderboard service on, its pages). Opened by the top bar's goals button, which stays
// hidden, and by the developer action `goals-show`.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/EnumNames.h"
#include "game/screens/IResourcesPopupScreen.h"

namespace game {

class DailyTasksPageUI;
class ScrollPaginator;
class ScrollPaginatorPage;
class TaskRewardsItem;
class UIAchievementTasksPanel;
class UIDailyTasksPanel;
class UILeaderboardPage;

class AchievementsScreenUI : public IResourcesPopupScreen<AchievementsScreenUI> {
public:
    static constexpr ResourceScreenInfo RESOURCE{"Screens/AchievementsScreenUI", "AchievementsScreen", 130};

    enum class EPage : uint8_t { NONE = 0, DAILY_TASKS = 10, ACHIEVEMENTS = 11, LEADERBOARD_GLOBAL = 20, LEADERBOARD_FRIENDS = 21 };

    // Set by the builder.
    engine::Ref<ScrollPaginator> _scrollPaginator;
    engine::Ref<DailyTasksPageUI> _dailyTasksPage;
    engine::Ref<UIDailyTasksPanel> _dailyTasksPanel;
    engine::Ref<ScrollPaginatorPage> _achievementTasksPage;
    engine::Ref<UIAchievementTasksPanel> _achievementTasksPanel;
    engine::Ref<UILeaderboardPage> _globalLeaderboard;
    engine::Ref<UILeaderboardPage> _friendsLeaderboard;
    engine::Ref<TaskRewardsItem> _taskRewardsItem;
    bool _disableAdsBanner = true;

    void Show(bool animated, bool force) override;
    virtual void Show(bool tasks, bool leaderboard, bool animated, bool force);
    virtual void Show(EPage page, bool tasks, bool leaderboard, bool animated, bool force);
    virtual void Show(EPage page, bool animated, bool force);
    void OnBeforeShow() override;
    void OnAfterShow() override;
    void OnBeforeHide() override;
    void OnAfterHide() override;
    void OnCloseClick() override;
    virtual void UpdateScrollPaginator();
    virtual void UpdateTasksPages(bool canActive);
    virtual void InitTasksPages();
    virtual void UpdateLeaderboardPages(bool canActive);
    virtual void InitLeaderboardPages();
    virtual void CheckAdsBanner(bool forShowScreen);
    void OpenStartPage();

    EPage StartPage() const { return _startPage; }

    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

private:
    bool _tasks = false;
    bool _leaderboard = false;
    EPage _startPage = EPage::NONE;
};

}  // namespace game

ENGINE_ENUM(game::AchievementsScreenUI::EPage, NONE, DAILY_TASKS, ACHIEVEMENTS, LEADERBOARD_GLOBAL, LEADERBOARD_FRIENDS)
