/*
 * Switches a leaderboard page between the friends' board and an invitation to log in, and runs the
 * login with its one-time reward. ReloadLeaderboard picks the side from the login state and
 * permissions. The button raises a blocking overlay and starts the login; the answer lowers the
 * overlay, after a short delay on success, and then tries to pay the coins. The paid mark lives in
 * the preferences, so it holds across sessions.
 */
#include "game/online/UILeaderboardFriendsPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/core/ApplicationController.h"
#include "game/core/CanvasGroupAdvancedMethods.h"
#include "game/core/ESound.h"
#include "game/core/EVibrationMode.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsManager.h"
#include "game/core/PrefsTransactionScope.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/online/AnalyticsController.h"
#include "game/online/FacebookController.h"
#include "game/online/UILeaderboardCurrentPlayerPanel.h"
#include "game/rewards/ERewardsReason.h"
#include "game/screens/ScreenBuild.h"

namespace game {

namespace {

constexpr float kFade = 0.5f;
constexpr float kFadeAfterLogin = 1.5f;
constexpr float kDelayAfterLogin = 1.0f;
constexpr engine::Color kInk{0.30f, 0.22f, 0.15f, 1};

}  // namespace

void UILeaderboardFriendsPage::OnCreated() {
    if (auto* button = _loginButton.get()) {
        // The handler goes through a Ref and checks it, so a click arriving after the page is gone
        // does nothing.
        engine::Ref<UILeaderboardFriendsPage> self(this);
        button->onClick.AddListener(this, [self] {
            if (auto* page = self.get()) page->OnLoginButton();
        });
    }
}

// Both groups are set on each call, so it can follow a login or a logout from either state.
void UILeaderboardFriendsPage::ReloadLeaderboard() {
    if (FacebookController::IsLogin() && FacebookController::HasPermissions()) {
        CanvasGroupAdvancedMethods::Show(_leaderboardCanvasGroup.get(), true);
        CanvasGroupAdvancedMethods::Hide(_facebookCanvasGroup.get(), false);
        UILeaderboardAchievementPage::ReloadLeaderboard();
        return;
    }
    CanvasGroupAdvancedMethods::Show(_facebookCanvasGroup.get(), true);
    CanvasGroupAdvancedMethods::Hide(_leaderboardCanvasGroup.get(), false);
    // The inherited reload is not run on this path, so the generation is raised here; a friends'
    // answer still on its way is then dropped.
    ++_generation;
    // Hides and reattaches the panel before the request below, whose answer shows it again. False
    // skips the panel's own request, which would ask for this page's type instead of the global
    // one.
    InitializeCurrentUserPanel(false);
    // The player's global row stays pinned under the invitation.
    if (_userPanel) LoadCurrentPlayerStats(ELeaderboardType::GLOBAL);
}

void UILeaderboardFriendsPage::OnLoginButton() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light);
    // Raised before the login starts, so that the page is covered until OnFacebookLogin lowers it.
    CanvasGroupAdvancedMethods::Show(_blockCanvasGroup.get(), kFade, true, nullptr);
    engine::Ref<UILeaderboardFriendsPage> self(this);
    FacebookController::LogIn([self](bool success) {
        if (auto* page = self.get()) page->OnFacebookLogin(success);
    });
}

void UILeaderboardFriendsPage::OnFacebookLogin(bool success) {
    if (!success) {
        // A failed or cancelled login uncovers the page and leaves the reward for a later try.
        CanvasGroupAdvancedMethods::Hide(_blockCanvasGroup.get(), kFade, false, nullptr);
        return;
    }
    // Drops a wait still running from an earlier success, so the two do not overlap.
    StopCoroutine(_afterLogin);
    // The lambda captures nothing and takes the page as a parameter. Parameters are copied into
    // the coroutine's frame, while captures would die with the temporary lambda at the first wait.
    _afterLogin = StartCoroutine([](engine::Ref<UILeaderboardFriendsPage> self) -> engine::Routine {
        co_await engine::WaitForSeconds(kDelayAfterLogin);
        // Looked up again after the wait, since the page may have been destroyed meanwhile.
        auto* page = self.get();
        if (!page) co_return;
        // The overlay is gone 2.5 seconds after the answer: one second of waiting, then a fade of
        // 1.5.
        CanvasGroupAdvancedMethods::Hide(page->_blockCanvasGroup.get(), kFadeAfterLogin, false, nullptr);
        page->AddFacebookLoginReward(false);
    }(engine::Ref<UILeaderboardFriendsPage>(this)));
}

bool UILeaderboardFriendsPage::AddFacebookLoginReward(bool force) {
    // The mark blocks a second payment; force passes over it but still writes it again.
    if (PrefsManager::GetBool(EPrefsKey::fb_login_once, false) && !force) return false;
    PlayerDataController* wallet = ApplicationController::PlayerDataController_();
    // Leaves before the mark is written, so a missing wallet does not use up the reward.
    if (!wallet) {
        engine::Log::Warning("UILeaderboardFriendsPage -> AddFacebookLoginReward -> no wallet; nothing paid");
        return false;
    }
    // The mark and the coins commit together: after a kill both or neither.
    PrefsTransactionScope grant;
    PrefsManager::SetBool(EPrefsKey::fb_login_once, true, false, true);
    // When the wallet refuses the coins the mark is rolled back with them, and a later login can
    // still pay.
    if (!wallet->ChangeCoinsCount(LoginRewardCoins, true, true, ERewardsReason::APP_FB_LOGIN, "")) {
        grant.Rollback();
        return false;
    }
    // Analytics come after the commit, so a grant that was not stored is not reported.
    if (!grant.Commit()) return false;
    AnalyticsController::TrackFbFirstLoginSuccess(LoginRewardCoins, EAnalyticsFlags::ALL);
    return true;
}

// Children added later are drawn over earlier ones, so the order of the steps below is the
// layering: board, invitation, base page parts, overlay.
void UILeaderboardFriendsPage::BuildPage(UILeaderboardFriendsPage* page, engine::ScrollRect* pager) {
    engine::GameObject* go = page->gameObject();
    auto* board = ScreenBuild::Stretch("Board", go);
    auto* boardGroup = board->gameObject()->AddComponent<engine::CanvasGroup>();

    auto* invite = ScreenBuild::Stretch("Invitation", go);
    auto* inviteGroup = invite->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* card = ScreenBuild::Box("Card", invite->gameObject(), {0.5f, 1}, {0, -380}, {860, 600});
    card->gameObject()->AddComponent<engine::Image>()->sprite = "panel";
    ScreenBuild::Picture("Friends", card->gameObject(), {0.5f, 1}, {0, -130}, {180, 180}, "lb_friends");
    auto* textBox = ScreenBuild::Box("Text", card->gameObject(), {0.5f, 0.5f}, {0, 0}, {760, 180});
    auto* text = ScreenBuild::Label(textBox->gameObject(), LocalizationManager::GetLocalization("Leaderboard_FriendsInvite"),
                                    42, kInk, false);
    text->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    auto* login = ScreenBuild::MakeButton("LoginButton", card->gameObject(), {0.5f, 0}, {0, 110}, {520, 140}, "button_blue",
                                          LocalizationManager::GetLocalization("Leaderboard_FriendsLogin"), 48);

    // The list goes under the board and fades with its group; what the base adds straight to the
    // page is outside that group and can stay up beside the invitation.
    UILeaderboardAchievementPage::BuildPage(page, board->gameObject(), pager);

    // Over everything while a login runs.
    auto* block = ScreenBuild::Stretch("Block", go);
    // Besides dimming the page, the image gives the overlay something for touches to land on.
    block->gameObject()->AddComponent<engine::Image>()->color = {0, 0, 0, 0.35f};
    auto* blockGroup = block->gameObject()->AddComponent<engine::CanvasGroup>();
    // Starts hidden at once, without a fade.
    CanvasGroupAdvancedMethods::Hide(blockGroup, false);

    page->_leaderboardCanvasGroup = boardGroup;
    page->_facebookCanvasGroup = inviteGroup;
    page->_blockCanvasGroup = blockGroup;
    page->_loginButton = login;
}

}  // namespace game
