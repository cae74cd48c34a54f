#pragma once
// One leaderboard page: up to `_count` rows of this or last week (global or among the player's
// social friends) in a virtualised list, the player's own row pinned over it and a count-down to
// the weekly reset (a days-left text while more than a day is left). The goals popup shows two of
// them (UILeaderboardAchievementPage, UILeaderboardFriendsPage) and the leaderboard popup one.
// Answers that arrive after the page went inactive are dropped.
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "game/online/LeaderboardItemData.h"
#include "game/online/PlayerLeaderboardEntry.h"
#include "game/screens/ScrollPaginatorPage.h"

namespace engine {
class ScrollRect;
}

namespace game {

class BaseUITimerText;
class LocalizationParamsManager;
class UILeaderboardCurrentPlayerPanel;
class UILeaderboardScrollView;

class UILeaderboardPage : public engine::ClonableComponent<UILeaderboardPage, ScrollPaginatorPage> {
public:
    enum class ELeaderboardType : uint8_t { GLOBAL = 0, GLOBAL_PREVIOUS = 1, FRIENDS = 10, FRIENDS_PREVIOUS = 11 };
    using Rows = std::optional<std::vector<PlayerLeaderboardEntry>>;

    // Set by the builder.
    ELeaderboardType _type = ELeaderboardType::GLOBAL;
    engine::Ref<UILeaderboardScrollView> _scrollView;
    engine::Ref<UILeaderboardCurrentPlayerPanel> _userPanel;
    int _count = 100;
    engine::Ref<BaseUITimerText> _timerText;
    engine::Ref<engine::GameObject> _countDownObject;
    engine::Ref<engine::GameObject> _leftDaysTextObjects;
    engine::Ref<LocalizationParamsManager> _leftDaysTextParams;

    void SetActive(bool active) override;
    virtual void InitializeLeaderboard();
    virtual void ReloadLeaderboard();
    virtual void InitializeCurrentUserPanel(bool loadStats);
    virtual void LoadLeaderboard(ELeaderboardType type);
    virtual void SetResetTime(std::optional<engine::DateTime> reset);
    virtual void LoadCurrentPlayerStats(ELeaderboardType type);
    virtual void Hide();
    virtual void OnPlayFabUpdate();
    virtual void OnLoadLeaderboard(const Rows& rows);
    virtual void OnLoadLeaderboardAroundPlayer(const Rows& rows);
    virtual void OnDisabled();
    void OnLoadCurrentPlayerStats(const LeaderboardItemData& row);

    const std::vector<LeaderboardItemData>& Items() const { return _items; }
    bool TimerActive() const { return _timerActive; }
    // Active in the scene: answers for an inactive page are dropped.
    bool IsActiveInScene() const;

    void OnDisable() override { OnDisabled(); }
    void OnDestroy() override;
    static constexpr auto CloneRefs() {
        using T = UILeaderboardPage;
        return std::tuple_cat(ScrollPaginatorPage::CloneRefs(),
                              std::tuple{&T::_scrollView, &T::_userPanel, &T::_timerText, &T::_countDownObject,
                                         &T::_leftDaysTextObjects, &T::_leftDaysTextParams});
    }

    // Fills `page`'s object: the reset strip (when `withTimer`), the list below `top` and the
    // pinned panel; `pager` (when given) takes sideways drags from the list.
    static void BuildContent(UILeaderboardPage* page, engine::GameObject* listParent, float top, bool withTimer,
                             engine::ScrollRect* pager);
    // The strip's height in the builder's units.
    static constexpr float TimerHeight = 84;

protected:
    static bool IsPrevious(ELeaderboardType type) {
        return type == ELeaderboardType::GLOBAL_PREVIOUS || type == ELeaderboardType::FRIENDS_PREVIOUS;
    }
    static bool IsFriends(ELeaderboardType type) {
        return type == ELeaderboardType::FRIENDS || type == ELeaderboardType::FRIENDS_PREVIOUS;
    }
    void StopTimer();
    void Unsubscribe();

    std::vector<LeaderboardItemData> _items;
    bool _timerActive = false;
    // A new load or a hide makes earlier answers stale.
    int _generation = 0;
    bool _subscribed = false;
};

}  // namespace game

ENGINE_ENUM(game::UILeaderboardPage::ELeaderboardType, GLOBAL, GLOBAL_PREVIOUS, FRIENDS, FRIENDS_PREVIOUS)
