/*
 * Decides, before the popup appears, whether last week's row earns a bundle, and sets up the
 * buttons, the chest and the page from that one answer. The bundle, its version and the claimed
 * flag are shared state: CheckRewardItem fills them, the claim and the close both spend them
 * through TryAddReward, and OnAfterHide clears the bundle and the flag. A claim first grants the
 * bundle and then opens the chest popup, whose callbacks may run after this screen is gone, so
 * they hold references that are checked again. BuildTemplate creates the object tree and wires the
 * fields the other methods test for null.
 */
#include "game/online/UILeaderboardScreen.h"

#include "engine/anim/LoopType.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ApplicationController.h"
#include "game/core/ESound.h"
#include "game/core/EVibrationMode.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerDataController.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/online/AnalyticsController.h"
#include "game/online/LeaderboardRewardClaim.h"
#include "game/online/PlayFabController.h"
#include "game/online/UILeaderboardCurrentPlayerPanel.h"
#include "game/online/UILeaderboardPage.h"
#include "game/rewards/ChestController.h"
#include "game/rewards/EChestState.h"
#include "game/rewards/RewardModel.h"
#include "game/rewards/UIChestOpenScreen.h"
#include "game/screens/EScreenId.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/ScreenTweener.h"
#include "game/shop/AdsController.h"

namespace game {

namespace {

// Layout, in 1080x1920 reference units.
constexpr engine::Vector2 kPanelSize{1000, 1640};
// The panel is 1640 tall and centred, so at -2000 its top edge lies at -2000 + 820 = -1180, below
// the screen's lower edge at -960.
constexpr float kPanelHiddenY = -2000;
constexpr float kHeaderHeight = 160;
constexpr float kFooterHeight = 250;
constexpr engine::Vector2 kCloseSize{110, 110};
constexpr engine::Vector2 kButtonSize{440, 150};
constexpr float kChestSize = 190;

// Rows of the list and the pinned row go through here alike, so both have the same keys in the
// dump.
nlohmann::json RowDump(const LeaderboardItemData& row) {
    return {{"id", row.PlayFabId}, {"name", row.UserName}, {"position", row.Position}, {"score", row.Score}};
}

}  // namespace

// The resources wrapper gets no listeners, since it leaves before they are added. The OK button
// shares OnCloseClick with the close button, so it obeys the same hide check and the same late
// grant.
void UILeaderboardScreen::OnStarted() {
    IResourcesPopupScreen::OnStarted();
    if (IsResourcesWrapper()) return;
    engine::Ref<UILeaderboardScreen> self(this);
    if (auto* claim = _claimRewardButton.get())
        claim->onClick.AddListener(this, [self] {
            if (auto* s = self.get()) s->OnClaimRewardButtonClick();
        });
    if (auto* ok = _okRewardButton.get())
        ok->onClick.AddListener(this, [self] {
            if (auto* s = self.get()) s->OnCloseClick();
        });
}

// The reward is settled first because the buttons, the pulse and the chest below read
// _currentRewardItem. Without a controller or a row of last week, position -1 is passed, which
// means no reward.
void UILeaderboardScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    if (IsResourcesWrapper()) return;
    CheckAdsBanner(true);
    ReportShow(EScreenId::Leaderboard, "");
    // Last week's row; while a test position is set, that position with 400 points.
    std::optional<LeaderboardItemData> previous;
    if (auto* service = PlayFabController::HasInstance() ? PlayFabController::Instance() : nullptr)
        previous = service->PreviousLeaderboardUserStats;
    const int testPosition = PlayFabController::UseTestPositionAndShowRewardScreen();
    // The test position replaces a real row and does not invent one: with no row of last week
    // there is still no reward. Zero is a valid position, and a negative value turns the override
    // off.
    if (previous && testPosition >= 0) {
        LeaderboardItemData copy(*previous, testPosition, 400);
        // The version is carried over so that the claim is checked and later marked against the
        // same version as the real row.
        copy.Version = previous->Version;
        previous = copy;
    }
    if (previous) CheckRewardItem(previous->Position, previous->Score, previous->Version);
    else CheckRewardItem(-1, 0, 0);
    const bool reward = _currentRewardItem != nullptr;
    if (auto* ok = _okRewardButton.get()) {
        ok->gameObject()->SetActive(!reward);
        // A claim shrinks one button and grows the other from zero, and hiding may cut that short,
        // so both scales go back to 1 on each show.
        ok->transform()->set_localScale({1, 1, 1});
    }
    if (auto* claim = _claimRewardButton.get()) {
        claim->gameObject()->SetActive(reward);
        claim->transform()->set_localScale({1, 1, 1});
        // The claim click switches the button off against a second press; a new reward has to
        // switch it on again.
        claim->set_interactable(reward);
    }
    // Started after the scale was reset, so the pulse swings between 1 and 1.06 and not from a
    // half-shrunk size.
    if (reward) StartClaimPulse();
    if (auto* chest = _chestController.get()) {
        chest->gameObject()->SetActive(reward);
        if (reward) chest->Initialize(EChestState::CLOSE, _currentRewardItem, true);
    }
    if (auto* page = _leaderboardScrollView.get()) {
        // The page must be active before it loads, as answers for an inactive page are dropped.
        page->SetActive(true);
        page->InitializeLeaderboard();
    }
}

void UILeaderboardScreen::OnAfterShow() { IResourcesPopupScreen::OnAfterShow(); }

void UILeaderboardScreen::OnBeforeHide() { IResourcesPopupScreen::OnBeforeHide(); }

// Wipes the former result before looking at the new row, so an early return leaves no old bundle
// behind. The version is kept because TryAddReward needs it later, when the row itself is no
// longer at hand.
void UILeaderboardScreen::CheckRewardItem(int position, int score, int version) {
    _rewardClaim = false;
    _currentRewardItem = nullptr;
    _rewardVersion = version;
    // No row of last week: no reward.
    if (position < 0) return;
    _currentRewardItem = LeaderboardRewardClaim::CheckRewardItem(position, score, version);
}

// Kills a running pulse first so that two tweens never drive the same scale. The loop has no end:
// 0.6 s up and 0.6 s back, until the claim or the hide kills it.
void UILeaderboardScreen::StartClaimPulse() {
    auto* claim = _claimRewardButton.get();
    if (!claim) return;
    _claimPulse.Kill();
    _claimPulse = engine::Tweens::Scale(claim->transform(), 1.06f, 0.6f);
    _claimPulse.SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
}

// Reacts to "finish" and ignores other names. The claim click calls it directly to stop the pulse.
void UILeaderboardScreen::OnClaimButtonAnimationEventHandler(const std::string& name) {
    if (name == "finish") _claimPulse.Kill();
}

// Starts the button swap before the grant. If the grant fails, the chest popup is skipped and
// _rewardClaim stays false, so OnCloseClick tries once more.
void UILeaderboardScreen::OnClaimRewardButtonClick() {
    if (_rewardClaim || !_currentRewardItem) return;
    auto* claim = _claimRewardButton.get();
    if (claim) {
        claim->set_interactable(false);
        // The pulse and the shrinking tween change the same scale, so the endless one has to stop
        // first.
        OnClaimButtonAnimationEventHandler("finish");
        engine::Ref<engine::Button> claimRef(claim);
        engine::Ref<engine::Button> okRef(_okRewardButton.get());
        _buttonTween.Kill();
        _buttonTween = engine::Tweens::Scale(claim->transform(), 0.f, ButtonTweenSeconds);
        // Holds references to the two buttons and not to the screen, and checks them when it runs.
        // The claim button is hidden before its scale returns to 1, otherwise it would flash at
        // full size. Shrinking and growing take 0.25 s each, half a second for the swap.
        _buttonTween.OnComplete([claimRef, okRef] {
            if (auto* c = claimRef.get()) {
                c->gameObject()->SetActive(false);
                c->transform()->set_localScale({1, 1, 1});
            }
            if (auto* ok = okRef.get()) {
                ok->transform()->set_localScale({0, 0, 1});
                ok->gameObject()->SetActive(true);
                engine::Tweens::Scale(ok->transform(), 1.f, ButtonTweenSeconds);
            }
        });
    }
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light);
    // Own share of the bundle: the chest callbacks run later, and OnAfterHide may have cleared the
    // member by then.
    auto bundle = _currentRewardItem;
    // Passes false because the wallet's coin change is announced by the callback below, once the
    // chest popup has finished. The close path has no chest to wait for and passes true.
    if (!TryAddReward(false)) return;
    OpenChest(bundle, [] {
        if (auto* wallet = ApplicationController::PlayerDataController_()) wallet->OnChangeCoins(true, true);
    });
}

// The flag is set after a successful grant, so a failed one can be tried again while a second call
// after success returns false. This is what keeps claim and close from both granting the bundle in
// one show.
bool UILeaderboardScreen::TryAddReward(bool update) {
    if (_rewardClaim || !_currentRewardItem) return false;
    if (!LeaderboardRewardClaim::TryAddReward(_currentRewardItem.get(), _rewardVersion, update)) return false;
    _rewardClaim = true;
    return true;
}

void UILeaderboardScreen::OpenChest(std::shared_ptr<RewardModel> bundle, Action callback) {
    auto* popup = UIChestOpenScreen::Instance();
    // Shown without a reason: the bundle was granted with its claim mark already.
    if (!bundle || !popup || !popup->Show(bundle, ERewardsReason::NONE, true, false)) {
        // The grant is already done here, so what is lost is the chest scene. The callback still
        // runs, so the coin change is announced on this path too.
        engine::Log::Warning("UILeaderboardScreen -> OpenChest -> the chest popup cannot be shown; the reward is granted");
        if (callback) callback();
        return;
    }
    engine::Ref<UILeaderboardScreen> self(this);
    // The popup may outlast this screen; in that case neither the chest view nor the analytics
    // event is handled. The captured bundle keeps the model alive until then.
    popup->OnChestOpen([self, bundle] {
        auto* s = self.get();
        if (!s) return;
        if (auto* chest = s->_chestController.get()) chest->Initialize(EChestState::OPEN, bundle, true);
        AnalyticsController::TrackChestOpening(EScreenId::Leaderboard, bundle->UID(), EAnalyticsFlags::ALL);
    });
    popup->OnOpenFinish(std::move(callback));
}

// A close that the tweener refuses ends before the grant, so it changes neither the reward nor the
// test position.
void UILeaderboardScreen::OnCloseClick() {
    if (IsResourcesWrapper()) {
        IResourcesPopupScreen::OnCloseClick();
        return;
    }
    auto* tweener = _screenTweener.get();
    if (!tweener || !tweener->CanHide()) return;
    // Has to come before the hide, because OnAfterHide drops the bundle.
    if (_currentRewardItem && !_rewardClaim) TryAddReward(true);
    // Ends the test override: OnBeforeShow accepts values from 0 up, so the next show uses the
    // real row.
    PlayFabController::SetUseTestPositionAndShowRewardScreen(-1);
    IResourcesPopupScreen::OnCloseClick();
}

// Kills both tweens, as the pulse would otherwise loop on a hidden button, and turns the page off
// so that late answers are dropped. OnBeforeShow repairs whatever scale or visibility a cut swap
// left.
void UILeaderboardScreen::OnAfterHide() {
    if (!IsResourcesWrapper() && _showEvent) {
        ReportHide(EScreenId::Leaderboard);
        CheckAdsBanner(false);
    }
    _claimPulse.Kill();
    _buttonTween.Kill();
    IResourcesPopupScreen::OnAfterHide();
    if (auto* page = _leaderboardScrollView.get()) page->SetActive(false);
    _currentRewardItem = nullptr;
    _rewardClaim = false;
}

// Works as a pair around the popup's time on screen. The way back asks for IsHideBanner as well,
// so a banner that is not reported as hidden is not shown a second time.
void UILeaderboardScreen::CheckAdsBanner(bool forShowScreen) {
    if (IsResourcesWrapper() || !_disableAdsBanner) return;
    if (forShowScreen) {
        if (AdsController::IsShowBanner()) AdsController::HideBanner(false);
        return;
    }
    if (AdsController::IsShowBanner() && AdsController::IsHideBanner())
        AdsController::ShowBanner(EAdsPlacement::Banner_bot_test, false);
}

void UILeaderboardScreen::WriteDumpEntry(nlohmann::json& entry) {
    IResourcesPopupScreen::WriteDumpEntry(entry);
    entry["reward"] = _currentRewardItem ? nlohmann::json(_currentRewardItem->UID()) : nlohmann::json(nullptr);
    entry["claimed"] = _rewardClaim;
}

// Gives rows while the popup is open or opening; a closing one already yields null. "pinned" stays
// null unless the player's panel is visible, even if it still holds a row.
nlohmann::json UILeaderboardScreen::PageDump() {
    auto* screen = ScreenSingletonSlot<UILeaderboardScreen>::Registered();
    if (!screen || screen->IsResourcesWrapper() || screen->IsDestroyed()) return nullptr;
    if (screen->ScreenState() != EScreenState::OPEN && screen->ScreenState() != EScreenState::OPENING) return nullptr;
    auto* page = screen->_leaderboardScrollView.get();
    if (!page) return nullptr;
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : page->Items()) rows.push_back(RowDump(row));
    nlohmann::json pinned = nullptr;
    if (auto* panel = page->_userPanel.get(); panel && panel->IsVisible()) pinned = RowDump(panel->Row());
    return {{"type", engine::EnumToString(page->_type)}, {"rows", std::move(rows)}, {"pinned", std::move(pinned)}};
}

// The root is inactive while the tree is built and goes active as the last step, when the screen's
// fields are assigned.
engine::GameObject* UILeaderboardScreen::BuildTemplate(engine::GameObject* parent) {
    auto* root = ScreenBuild::Stretch("UILeaderboardScreen", parent)->gameObject();
    root->SetActive(false);
    auto* fade = ScreenBuild::Stretch("Fade", root)->gameObject()->AddComponent<engine::Image>();
    fade->color = engine::Color(0, 0, 0, 0);
    auto* panel = ScreenBuild::Box("Panel", root, {0.5f, 0.5f}, {0, -20}, kPanelSize);
    panel->gameObject()->AddComponent<engine::Image>()->sprite = "goals_panel";
    engine::GameObject* p = panel->gameObject();
    auto* header = ScreenBuild::Picture("Header", p, {0.5f, 1}, {0, -kHeaderHeight * 0.5f}, {kPanelSize.x, kHeaderHeight},
                                        "panel_header");
    ScreenBuild::Label(header->gameObject(), LocalizationManager::GetLocalization("Leaderboard_Title"), 64,
                       engine::Color::white());
    auto* close = ScreenBuild::MakeButton("Close", p, {1, 1}, {-kCloseSize.x * 0.5f - 12, -kCloseSize.y * 0.5f - 24},
                                          kCloseSize, "button_close", "", 10);

    auto* body = ScreenBuild::Stretch("Page", p);
    // With the bottom offset below, the page gets 1640 - 176 - 250 = 1214 units of height and 1000
    // - 60 = 940 of width.
    body->set_offsetMax({-30, -kHeaderHeight - 16});
    body->set_offsetMin({30, kFooterHeight});
    auto* page = body->gameObject()->AddComponent<UILeaderboardPage>();
    page->_type = UILeaderboardPage::ELeaderboardType::GLOBAL;
    // The list starts 84 + 14 = 98 units down, leaving a gap under the reset strip. There is no
    // pager here to take sideways drags.
    UILeaderboardPage::BuildContent(page, body->gameObject(), UILeaderboardPage::TimerHeight + 14, true, nullptr);

    auto* footer = ScreenBuild::Box("Footer", p, {0.5f, 0}, {0, kFooterHeight * 0.5f + 10}, {kPanelSize.x - 60, kFooterHeight});
    // The chest and the claim button start hidden and OnBeforeShow turns them on for a reward. The
    // chest's right edge is at -300 + 95 = -205 and the claim button's left edge at 60 - 220 =
    // -160, so they stand 45 apart.
    auto* chest = ChestController::BuildView(footer->gameObject(), "Chest", {-300, 10}, kChestSize);
    chest->gameObject()->SetActive(false);
    auto* claim = ScreenBuild::MakeButton("ClaimButton", footer->gameObject(), {0.5f, 0.5f}, {60, 0}, kButtonSize,
                                          "button_green", LocalizationManager::GetLocalization("Leaderboard_Claim"), 54);
    claim->gameObject()->SetActive(false);
    auto* ok = ScreenBuild::MakeButton("OkButton", footer->gameObject(), {0.5f, 0.5f}, {0, 0}, kButtonSize, "button_blue",
                                       LocalizationManager::GetLocalization("Leaderboard_Ok"), 54);

    auto* tweener = root->AddComponent<ScreenTweener>();
    tweener->_rectTransform = panel;
    // The panel rises from below in 0.3 s, overshoots to y 30 at scale 1.03 and settles in 0.1 s
    // at -20. That is the position it was built at and the one the hide starts from, so these
    // values must change together.
    tweener->_pointsShow = {{0, {0, kPanelHiddenY}, engine::Ease::Linear, {0.6f, 0.6f, 1}},
                            {0.3f, {0, 30}, engine::Ease::OutQuad, {1.03f, 1.03f, 1}},
                            {0.1f, {0, -20}, engine::Ease::InOutSine, {1, 1, 1}}};
    tweener->_pointsHide = {{0, {0, -20}}, {0.3f, {0, kPanelHiddenY}, engine::Ease::InQuad, {0.6f, 0.6f, 1}}};

    auto* screen = root->AddComponent<UILeaderboardScreen>();
    screen->_mainSceneObject = p;
    screen->_fadeImage = fade;
    screen->_screenTweener = tweener;
    screen->_closeButtons = {close};
    screen->_leaderboardScrollView = page;
    screen->_chestController = chest;
    screen->_claimRewardButton = claim;
    screen->_okRewardButton = ok;
    // Off before the root goes on, so the page waits for OnBeforeShow to activate it.
    page->SetActive(false);
    root->SetActive(true);
    return root;
}

}  // namespace game
