// The leaderboard's screens: the cells' rank badges and avatars, the virtualised list that reuses
// its cells and the pinned row that follows the player's cell, the reset strip, the pages against
// a backend of the test's own, last week's reward in the popup and the friends page's login.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ApplicationController.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsManager.h"
#include "game/online/FacebookController.h"
#include "game/online/LeaderboardAvatar.h"
#include "game/online/LeaderboardRewardClaim.h"
#include "game/online/OnlineSettings.h"
#include "game/online/PlayFabAuthController.h"
#include "game/online/PlayFabController.h"
#include "game/online/UILeaderboardCellItem.h"
#include "game/online/UILeaderboardCurrentPlayerPanel.h"
#include "game/online/UILeaderboardFriendsPage.h"
#include "game/online/UILeaderboardPage.h"
#include "game/online/UILeaderboardScreen.h"
#include "game/online/UILeaderboardScrollView.h"
#include "game/rewards/UIChestOpenScreen.h"
#include "game/screens/BaseUITimerText.h"
#include "game/screens/ScreenBuild.h"
#include "support/TestRuntime.h"
#include "tests/game/online/OnlineTestBackend.h"

namespace {

using namespace game;
using Type = UILeaderboardPage::ELeaderboardType;

// Positions count from zero while the name shows the place from one, so Row(0, 900) is "Player 1".
// Without an id the row gets "p" plus its position: Row(40, s) is "p40", the id the list test
// looks for.
LeaderboardItemData Row(int position, int score, const std::string& id = {}) {
    LeaderboardItemData row;
    row.PlayFabId = id.empty() ? "p" + std::to_string(position) : id;
    row.UserName = "Player " + std::to_string(position + 1);
    row.Position = position;
    row.Score = score;
    return row;
}

// The index in the result equals the row's Position, and scores fall by 10 a row: Rows(100) runs
// from 5000 for p0 down to 4010 for p99.
std::vector<LeaderboardItemData> Rows(int count) {
    std::vector<LeaderboardItemData> rows;
    for (int i = 0; i < count; ++i) rows.push_back(Row(i, 5000 - i * 10));
    return rows;
}

// SetUp makes just the runtime and an empty canvas. Tests that need coins or the game's popups
// call StartGame themselves, and wallet stays null in the others.
class LeaderboardScreensTest : public testing_support::RuntimeTest {
protected:
    // The base SetUp has to run first, since the lines after it already use rt. The text measurer
    // and sprite sizes go in before a test builds its widgets, so that layout has real sizes to
    // work with.
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::InstallTextMeasurer(rt->runtime());
        engine::InstallSpriteSizes(rt->runtime());
        canvas = engine::RectTransform::Create("Canvas")->gameObject();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
    }
    // The controller is started by hand. The wallet pointer is read after InitAfterFRC, not before
    // it, so a test that uses the wallet must call this first.
    void StartGame() {
        auto* app = engine::GameObject::Create("Root")->AddComponent<ApplicationController>();
        app->InitAfterFRC();
        wallet = ApplicationController::PlayerDataController_();
    }
    // A global page (reset strip, list, pinned row) filling a 1000 x 1200 box of the canvas.
    UILeaderboardPage* Page() {
        auto* box = ScreenBuild::Box("Page", canvas, {0.5f, 0.5f}, {0, 0}, {1000, 1200});
        auto* page = box->gameObject()->AddComponent<UILeaderboardPage>();
        UILeaderboardPage::BuildContent(page, box->gameObject(), UILeaderboardPage::TimerHeight + 14, true, nullptr);
        // One frame runs before the page is handed out, so a test starts from a page that has
        // already been through an update.
        rt->Frames(1);
        return page;
    }
    engine::GameObject* canvas = nullptr;
    // Null until StartGame has run, and borrowed from the application controller: the tests read
    // the balance through it and never delete it.
    PlayerDataController* wallet = nullptr;
};

TEST_F(LeaderboardScreensTest, RankBadgesAndAvatarsFollowTheRow) {
    // One cell serves all the cases, as in the list, where cells are reused. SetData therefore has
    // to hide the badge of the previous row as well as show the new one.
    auto* cell = UILeaderboardCellItem::Build(canvas, "Cell", 900, 150, false);
    // The position counts from zero and the text from one. The last place written out is position
    // 9998, shown as "9999"; from the next one on, 9999, the text is "10k+".
    struct Case {
        int position;
        const char* badge;
        const char* text;
    };
    // The gold badge takes rank 0, the bronze one (up to rank 2) ranks to 2, the plain one the rest.
    for (const Case& c : {Case{0, "Place1", "1"}, Case{1, "Place2", "2"}, Case{2, "Place3", "3"}, Case{3, "PlaceAny", "4"},
                          Case{9998, "PlaceAny", "9999"}, Case{9999, "PlaceAny", "10k+"}}) {
        cell->SetData("id", c.position, "Name", "", 10);
        std::vector<std::string> shown;
        std::string text;
        // All active badges are gathered, not just the first, so the comparison with a one-name
        // vector also fails when an old badge was left on beside the right one.
        for (auto& badge : cell->_positionItems)
            if (badge._sceneObject->activeSelf()) {
                shown.push_back(badge._sceneObject->name());
                text = badge._text->text;
            }
        EXPECT_EQ(shown, std::vector<std::string>{c.badge}) << c.position;
        EXPECT_EQ(text, c.text) << c.position;
    }
    // Names are shown as they are, markup and all; a long one is cut by whole characters.
    cell->SetData("id", 5, "<b>Bold</b>", "", 10);
    EXPECT_EQ(cell->_nameText->text, "<b>Bold</b>");
    // With rich text off the component draws the tags as plain letters, so a player's name cannot
    // change its own size, weight or colour in the list.
    EXPECT_FALSE(cell->_nameText->supportRichText);
    cell->SetData("id", 5, "Жжжжжжжжжжжжжжжжжжжжжжжжжжжжжж", "", 10);
    // Cyrillic letters take two bytes each in UTF-8, so a cut counted in bytes could split one.
    // The cut is marked by the single ellipsis character, not by three dots.
    EXPECT_EQ(cell->_nameText->text, "Жжжжжжжжжжжжжжжжжжж\u2026");

    // The address the avatars are expected under. A URL gives a sprite when it starts here, goes
    // on with the avatars path and ends in a known number.
    const std::string base = "http://127.0.0.1:4000";
    struct Avatar {
        std::string url;
        std::string sprite;
    };
    // The numbers 3 and 8 have sprites, while 0 and 9 fall outside the set. "3x" is refused
    // although it starts with a valid number, so the whole tail must be digits, and the right path
    // on a foreign host does not count either.
    for (const Avatar& a : {Avatar{base + "/avatars/3", "avatar_3"}, Avatar{base + "/avatars/8", "avatar_8"},
                            Avatar{base + "/avatars/9", ""}, Avatar{base + "/avatars/0", ""}, Avatar{base + "/avatars/3x", ""},
                            Avatar{"http://example.com/avatars/3", ""}, Avatar{base + "/other/3", ""}, Avatar{"", ""}})
        EXPECT_EQ(LeaderboardAvatar::SpriteName(a.url, base), a.sprite) << a.url;
    EXPECT_EQ(LeaderboardAvatar::SpriteName(base + "/avatars/3", ""), "");
}

TEST_F(LeaderboardScreensTest, TheListReusesItsCellsAndThePinnedRowFollowsThePlayersCell) {
    auto* page = Page();
    auto* list = page->_scrollView.get();
    auto* panel = page->_userPanel.get();
    // The player's id is set before the rows arrive, so the list can tell the player's cell from
    // the others while it fills them. Row 40 lies far enough down to be hidden at first and can be
    // scrolled past on both sides.
    list->SetMainItemId("p40");
    panel->Initialize(list);
    list->UpdateData(Rows(100));
    // The panel's range: x is its lowest position and y its highest. The checks below compare
    // against both ends, so the test stops here when there is no upper limit to compare with.
    const auto limits = panel->Limits();
    ASSERT_GT(limits.y, 0);
    // How many rows fit in the view, counting one cell and one gap per row. With a view of 800,
    // cells of 150 and gaps of 10 it would be 5.
    const float perView = list->ViewportSize() / (list->CellSize() + list->Spacing());
    // Checks that a cell which is in use shows the row its index names. A negative index marks a
    // cell parked in the pool, whose old contents don't matter. A reused cell that kept its
    // previous row would return false here.
    auto visibleMatch = [&] {
        for (size_t k = 0; k < list->Cells().size(); ++k) {
            const int index = list->CellIndex(k);
            if (index < 0) continue;
            if (list->Cells()[k]->ItemId() != list->Items()[index].PlayFabId) return false;
        }
        return true;
    };
    // The player's row is below the view: no cell shows it, the panel waits at the bottom.
    EXPECT_EQ(list->Context().MainCellItemRectTransform(), nullptr);
    EXPECT_FLOAT_EQ(panel->Followed() ? 1.f : 0.f, 0.f);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(panel->gameObject())->anchoredPosition().y, limits.x);

    // The middle alignment keeps row 40 clear of both edges, so the panel has to stand strictly
    // between its limits instead of resting on one of them.
    list->JumpTo(40, UILeaderboardScrollView::Alignment::Middle);
    ASSERT_NE(list->Context().MainCellItemRectTransform(), nullptr);
    // The panel holds the very transform the list's context reports, so when that cell is given to
    // another row the panel has to let go of it.
    EXPECT_EQ(panel->Followed(), list->Context().MainCellItemRectTransform());
    const float followed = engine::RectTransform::Of(panel->gameObject())->anchoredPosition().y;
    EXPECT_GT(followed, limits.x);
    EXPECT_LT(followed, limits.y);
    EXPECT_TRUE(visibleMatch());

    // Down to the last row: the player's cell went back to the pool, the panel sticks to the top.
    for (int i = 41; i < 100; i += 7) list->JumpTo(i, UILeaderboardScrollView::Alignment::Lower);
    // The loop ends at row 97 (41 plus eight steps of 7), so the last row needs a jump of its own.
    // The many small jumps make the cells change rows again and again on the way.
    list->JumpTo(99, UILeaderboardScrollView::Alignment::Lower);
    EXPECT_EQ(list->Context().MainCellItemRectTransform(), nullptr);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(panel->gameObject())->anchoredPosition().y, limits.y);
    EXPECT_TRUE(visibleMatch());
    // A view that stops between rows shows a cut row at both ends, hence the two extra cells. If
    // 5.4 rows fit, up to 7 cells may exist, far fewer than the 100 rows.
    EXPECT_LE(static_cast<float>(list->Cells().size()), perView + 2);
    EXPECT_EQ(list->Items().back().PlayFabId, "p99");

    // Fewer rows than the view holds: every row has a cell, and none is made twice.
    const size_t made = list->Cells().size();
    // The list stands at row 99 when the data shrinks to three rows, so its old scroll position
    // lies past the new end and it has to come back to show them.
    list->UpdateData(Rows(3));
    int shown = 0;
    // Adds one for a cell with a row and nothing for a parked one, as the comparison counts as 1
    // or 0.
    for (size_t k = 0; k < list->Cells().size(); ++k) shown += list->CellIndex(k) >= 0;
    EXPECT_EQ(shown, 3);
    // Cells() includes the parked ones, so an unchanged size means the surplus cells went to the
    // pool and no new ones were built.
    EXPECT_EQ(list->Cells().size(), made);
}

TEST_F(LeaderboardScreensTest, TheResetStripShowsDaysLeftThenACountDownThatReloadsAtZero) {
    auto* page = Page();
    page->SetActive(true);
    // Taken once, and all the reset times below are reckoned from it, even after the wall clock
    // has been moved on.
    const engine::DateTime now = rt->runtime().Clock().NowUtc();
    auto* days = page->_leftDaysTextObjects.get();
    auto* countDown = page->_countDownObject.get();

    // 77 hours are three whole days and five hours, so the strip shows days and the text must
    // contain a 3. Just the digit is looked for, which leaves the wording free.
    page->SetResetTime(now.AddHours(3 * 24 + 5));
    EXPECT_TRUE(page->TimerActive());
    EXPECT_TRUE(days->activeSelf());
    EXPECT_FALSE(countDown->activeSelf());
    EXPECT_FALSE(page->_timerText->IsActive());
    rt->Frames(1);
    EXPECT_NE(days->GetComponentInChildren<engine::Text>()->text.find('3'), std::string::npos);

    // Three rows are loaded so that the later reload has something to clear. On a page that was
    // empty from the start the check at zero would pass without a reload.
    std::vector<PlayerLeaderboardEntry> entries(3);
    for (int i = 0; i < 3; ++i) entries[i].PlayFabId = "p" + std::to_string(i), entries[i].Position = i;
    page->OnLoadLeaderboard(entries);
    // With less than a day left the strip swaps the days for the running count down. Setting the
    // time alone must not touch the rows, so all three are still there.
    page->SetResetTime(now.AddSeconds(30));
    EXPECT_FALSE(days->activeSelf());
    EXPECT_TRUE(countDown->activeSelf());
    EXPECT_TRUE(page->_timerText->IsActive());
    EXPECT_EQ(page->Items().size(), 3u);
    // 31 seconds take the clock past the reset set 30 seconds ahead. The frames run after it are
    // what let the timer notice and the page load again.
    rt->AdvanceWallClock(engine::TimeSpan::FromSeconds(31));
    rt->RunFor(0.6);
    // At zero the page loads again: here the service is off, so it answers no rows and no reset.
    EXPECT_TRUE(page->Items().empty());
    EXPECT_FALSE(page->TimerActive());
    EXPECT_FALSE(countDown->activeSelf());

    // The clock has moved 31 seconds since now was read, so this reset lies 36 seconds back. A
    // time already past hides both forms of the strip instead of starting a count at zero.
    page->SetResetTime(now.AddSeconds(-5));
    EXPECT_FALSE(page->TimerActive());
    EXPECT_FALSE(days->activeSelf());
    EXPECT_FALSE(countDown->activeSelf());
}

TEST_F(LeaderboardScreensTest, APlayerOutsideTheRowsIsAskedForOnceAndOneAmongThemIsPinnedAtOnce) {
    OnlineSettings::Configure(rt->dataDir());
    PlayFabController::SetIsEnable(true);
    auto* service = PlayFabController::Instance();
    service->Login();
    // The login has to be finished before points are added: while the service is unavailable,
    // AddLeaderboardScore drops them.
    ASSERT_TRUE(online_test::WaitFor(*rt, [] { return PlayFabController::IsAvailable(); }));
    // 50 points leave the player below the hundred rows the page loads, so the own row has to come
    // from a request of its own.
    service->AddLeaderboardScore(50, true);
    ASSERT_TRUE(online_test::Settle(*rt));

    auto* page = Page();
    page->SetActive(true);
    // The login and the upload have logged lines too. Clearing them here leaves the counts below
    // to this one load.
    rt->logs().Clear();
    page->InitializeLeaderboard();
    ASSERT_TRUE(online_test::Settle(*rt));
    EXPECT_EQ(page->Items().size(), 100u);
    EXPECT_EQ(rt->logs().Count("GetLeaderboardAroundPlayer -> OnSuccess"), 1);
    auto* panel = page->_userPanel.get();
    ASSERT_TRUE(panel->IsVisible());
    EXPECT_EQ(panel->Row().PlayFabId, PlayFabAuthController::PlayFabId());
    EXPECT_EQ(panel->Row().Score, 50);
    // Positions count from zero and the loaded rows take 0 to 99, so 100 is the first place
    // outside them.
    EXPECT_GE(panel->Row().Position, 100);
    EXPECT_TRUE(page->TimerActive());

    // Enough points for the first place: the row comes with the hundred, no second request.
    service->AddLeaderboardScore(100000, true);
    ASSERT_TRUE(online_test::Settle(*rt));
    rt->logs().Clear();
    page->ReloadLeaderboard();
    ASSERT_TRUE(online_test::Settle(*rt));
    // The text is shorter than in the count above on purpose: without the ending it also matches a
    // failed request, not just an answered one.
    EXPECT_EQ(rt->logs().Count("GetLeaderboardAroundPlayer"), 0);
    EXPECT_EQ(page->Items().front().PlayFabId, PlayFabAuthController::PlayFabId());
    EXPECT_EQ(panel->Row().Position, 0);

    // A deactivated page drops what still arrives and keeps nothing.
    page->ReloadLeaderboard();
    // The reload is still on its way when the page is switched off. Settle then lets the answer
    // arrive, so the test sees it being dropped and not merely missing.
    page->SetActive(false);
    ASSERT_TRUE(online_test::Settle(*rt));
    EXPECT_TRUE(page->Items().empty());
    EXPECT_FALSE(panel->IsVisible());

    // Last week's page in the player's first week (no row of last week): empty, nothing asked.
    ASSERT_FALSE(service->PreviousLeaderboardUserStats);
    // The same page object is turned into last week's page. The type is changed while the page is
    // inactive, before it is activated and loaded again.
    page->_type = Type::GLOBAL_PREVIOUS;
    page->SetActive(true);
    rt->logs().Clear();
    page->InitializeLeaderboard();
    ASSERT_TRUE(online_test::Settle(*rt));
    EXPECT_TRUE(page->Items().empty());
    EXPECT_FALSE(panel->IsVisible());
    // The bare word matches the log lines of both leaderboard requests, so a count of zero covers
    // the hundred rows and the own row alike.
    EXPECT_EQ(rt->logs().Count("Leaderboard"), 0);
}

TEST_F(LeaderboardScreensTest, LastWeeksRewardIsPaidOnceByTheClaimButtonOrOnClosing) {
    StartGame();
    // Both screens need a place under the canvas before the first opening, because pressing claim
    // brings up the chest from inside the popup.
    UILeaderboardScreen::PlaceUnder(canvas);
    UIChestOpenScreen::PlaceUnder(canvas);
    auto* service = PlayFabController::Instance();
    // The popup is read from the slot after it was shown and has had a second to open, not kept
    // from Instance(). The tests below take a new pointer at each opening for the same reason.
    auto open = [&] {
        UILeaderboardScreen::Instance()->Show(true, false);
        rt->RunFor(1);
        auto* popup = ScreenSingletonSlot<UILeaderboardScreen>::Registered();
        EXPECT_EQ(popup->ScreenState(), EScreenState::OPEN);
        return popup;
    };
    // Closing is more than clean-up here: a reward that is still unclaimed is paid on this path,
    // so the balance is compared after it.
    auto close = [&](UILeaderboardScreen* popup) {
        popup->OnCloseClick();
        rt->RunFor(1);
        EXPECT_EQ(popup->ScreenState(), EScreenState::CLOSE);
    };

    // No row of last week: nothing to claim, the OK button.
    auto* popup = open();
    EXPECT_EQ(popup->CurrentRewardItem(), nullptr);
    EXPECT_TRUE(popup->_okRewardButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->_claimRewardButton->gameObject()->activeSelf());
    close(popup);

    // First place of week 300, not claimed: closing without pressing claim pays it, once.
    LeaderboardItemData first = Row(0, 900);
    // The version is the number of the week and the key a claim is remembered under, as
    // IsClaimed(300) shows below.
    first.Version = 300;
    service->PreviousLeaderboardUserStats = first;
    // The balance is read just before the opening and compared as a difference, so the test does
    // not depend on how many coins a new player starts with.
    int coins = wallet->CoinsCount();
    popup = open();
    ASSERT_NE(popup->CurrentRewardItem(), nullptr);
    EXPECT_TRUE(popup->_claimRewardButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->_okRewardButton->gameObject()->activeSelf());
    close(popup);
    EXPECT_EQ(wallet->CoinsCount(), coins + 1500);
    EXPECT_TRUE(LeaderboardRewardClaim::IsClaimed(300));
    popup = open();
    // The row is still there, but week 300 is marked as claimed, so the popup offers nothing and
    // the second closing leaves the balance alone.
    EXPECT_EQ(popup->CurrentRewardItem(), nullptr);
    close(popup);
    EXPECT_EQ(wallet->CoinsCount(), coins + 1500);

    // Week 301 by the claim button: paid at the press, the chest shows it, closing pays nothing more.
    first.Version = 301;
    service->PreviousLeaderboardUserStats = first;
    coins = wallet->CoinsCount();
    popup = open();
    popup->OnClaimRewardButtonClick();
    EXPECT_TRUE(popup->RewardClaimed());
    // Compared before another frame runs: the coins are added inside the press itself and do not
    // wait for the chest's animation.
    EXPECT_EQ(wallet->CoinsCount(), coins + 1500);
    rt->RunFor(1);
    auto* chest = ScreenSingletonSlot<UIChestOpenScreen>::Registered();
    ASSERT_NE(chest, nullptr);
    // One second after the press the chest may still be opening, so any state but closed is
    // accepted.
    EXPECT_NE(chest->ScreenState(), EScreenState::CLOSE);
    EXPECT_FALSE(popup->_claimRewardButton->gameObject()->activeSelf());
    EXPECT_TRUE(popup->_okRewardButton->gameObject()->activeSelf());
    // A second press after the claim has to do nothing. The balance below is checked after this
    // press and the closing together, so neither may pay again.
    popup->OnClaimRewardButtonClick();
    close(popup);
    EXPECT_EQ(wallet->CoinsCount(), coins + 1500);
}

TEST_F(LeaderboardScreensTest, TheFriendsPageInvitesAFailedLoginLiftsTheOverlayAndTheLoginRewardPaysOnce) {
    StartGame();
    auto* box = ScreenBuild::Box("Friends", canvas, {0.5f, 0.5f}, {0, 0}, {1000, 1200});
    auto* page = box->gameObject()->AddComponent<UILeaderboardFriendsPage>();
    page->_type = Type::FRIENDS;
    UILeaderboardFriendsPage::BuildPage(page, nullptr);
    // The page is put together by hand here, without the popup that normally holds it, so the test
    // makes this call itself, after the content is built.
    page->OnCreated();
    rt->Frames(1);
    page->SetActive(true);
    page->InitializeLeaderboard();
    // Nobody is logged in, so the invitation covers the page and the list is faded out. The bounds
    // are near 1 and 0, not exact, since the values are floats.
    EXPECT_GT(page->_facebookCanvasGroup->alpha, 0.99f);
    EXPECT_LT(page->_leaderboardCanvasGroup->alpha, 0.01f);

    // The social SDK never started: the login fails at once and the overlay fades out in 0.5 s.
    const int coins = wallet->CoinsCount();
    page->OnLoginButton();
    // 0.2 s lies inside the 0.5 s fade, so part of the overlay must still show. The 1.5 s that
    // follow are well past its end.
    rt->RunFor(0.2);
    EXPECT_GT(page->_blockCanvasGroup->alpha, 0.f);
    rt->RunFor(1.5);
    EXPECT_LT(page->_blockCanvasGroup->alpha, 0.01f);
    EXPECT_EQ(wallet->CoinsCount(), coins);
    // The failed login must not use up the single reward: the flag stays unset and the first call
    // below can still pay.
    EXPECT_FALSE(PrefsManager::GetBool(EPrefsKey::fb_login_once, false));

    EXPECT_TRUE(page->AddFacebookLoginReward(false));
    EXPECT_FALSE(page->AddFacebookLoginReward(false));
    EXPECT_EQ(wallet->CoinsCount(), coins + UILeaderboardFriendsPage::LoginRewardCoins);
    // Passing true goes past the once-only check, so the reward is paid again although the plain
    // call has just been refused. That makes two rewards in total, as the refused call added
    // nothing.
    EXPECT_TRUE(page->AddFacebookLoginReward(true));
    EXPECT_EQ(wallet->CoinsCount(), coins + 2 * UILeaderboardFriendsPage::LoginRewardCoins);
}

}  // namespace
