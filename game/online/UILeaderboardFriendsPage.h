#pragma once
// The goals popup's friends page: the friends' leaderboard once the player is logged in with the
// social network (and granted its permissions), otherwise an invitation to log in with the
// player's global row pinned. The first successful login from here pays 5 coins, once.
#include <tuple>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/online/UILeaderboardAchievementPage.h"

namespace game {

class UILeaderboardFriendsPage : public engine::ClonableComponent<UILeaderboardFriendsPage, UILeaderboardAchievementPage> {
public:
    static constexpr int LoginRewardCoins = 5;

    // Set by the builder.
    engine::Ref<engine::CanvasGroup> _leaderboardCanvasGroup;
    engine::Ref<engine::CanvasGroup> _facebookCanvasGroup;
    engine::Ref<engine::CanvasGroup> _blockCanvasGroup;
    engine::Ref<engine::Button> _loginButton;

    void ReloadLeaderboard() override;
    virtual void OnCreated();
    virtual void OnLoginButton();
    virtual void OnFacebookLogin(bool success);
    // Pays the first login's coins (again when `force`); false when it paid nothing.
    virtual bool AddFacebookLoginReward(bool force);

    void Awake() override { OnCreated(); }
    static constexpr auto CloneRefs() {
        using T = UILeaderboardFriendsPage;
        return std::tuple_cat(UILeaderboardAchievementPage::CloneRefs(),
                              std::tuple{&T::_leaderboardCanvasGroup, &T::_facebookCanvasGroup, &T::_blockCanvasGroup,
                                         &T::_loginButton});
    }

    // Fills `page`'s object: the board (strip, list, pinned row), the invitation and the overlay.
    static void BuildPage(UILeaderboardFriendsPage* page, engine::ScrollRect* pager);

private:
    engine::RoutineHandle _afterLogin;
};

}  // namespace game
