#pragma once
// Stand-in: a leaderboard page of the goals popup, until the leaderboard's own screens: with the
// leaderboard service off (nothing switches it on) the page stays inactive and loading it only
// says so.
#include "game/screens/ScrollPaginatorPage.h"

namespace game {

class UILeaderboardPage : public engine::ClonableComponent<UILeaderboardPage, ScrollPaginatorPage> {
public:
    virtual void InitializeLeaderboard();
};

}  // namespace game
