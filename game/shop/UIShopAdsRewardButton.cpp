/*
 * Takes a row's button through one rewarded video request at a time and pays out its reward. A
 * click marks the request as waiting, numbers it and passes it to AdsController; the answer, or
 * the delayed check, ends in HandleShowResult, which closes the wait, grants or reports, and
 * refreshes the button. CheckWatchAdsButton derives whether the button can be pressed from the
 * wait flag and the placement's readiness, so code that changes either has to call it afterwards.
 */
#include "game/shop/UIShopAdsRewardButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/ELocalizationItem.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefsTransactionScope.h"
#include "game/core/RoutineExecutor.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/online/AnalyticsController.h"
#include "game/rewards/RewardsController.h"
#include "game/screens/BaseUITimerText.h"
#include "game/screens/GameStrings.h"
#include "game/screens/UIMessagesScreen.h"
#include "game/screens/UITopBarManager.h"
#include "game/shop/AdsController.h"
#include "game/shop/UIShopLayout.h"

namespace game {

UIShopAdsRewardButton* UIShopAdsRewardButton::Build(engine::GameObject* row, EAdsPlacement placement,
                                                    EInventoryItem item, int count, ERewardsReason reason) {
    auto* self = row->AddComponent<UIShopAdsRewardButton>();
    // As the other offers' rows: the count on the left, the button on the right.
    self->_rewardCountText = engine::Ref<engine::Text>(UIShopLayout::RowText(row, {330, 0}, {260, 110}, ""));
    engine::Text* caption = nullptr;
    // The caption comes back through the last argument and may stay null, hence the check before
    // it is styled.
    auto* watch = UIShopLayout::BuyButton("WatchAdsButton", row, caption);
    if (caption) {
        caption->text = LocalizationManager::GetLocalization(ELocalizationItem::WatchAdsButtonTitle);
        caption->fontSize = 34;
    }
    self->_watchAdsButton = engine::Ref<engine::Button>(watch);
    self->_adsPlacement = placement;
    self->_rewardItem = item;
    self->_rewardCount = count;
    self->_rewardsReason = reason;
    self->_flyReward = true;
    self->_flyRewardLevel = 5;  // particles of the fly-in
    // The fly-in starts from the watch button itself, so the reward appears to leave the place
    // that was pressed.
    self->_flyStartRect = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(watch->transform()));
    return self;
}

void UIShopAdsRewardButton::SetRowsActive(const List& buttons, bool active) {
    for (const auto& ref : buttons)
        if (auto* b = ref.get()) {
            b->gameObject()->SetActive(active);
            // A row that has not been started yet skips the check in OnEnable, so the readiness is
            // asked for here after activation.
            if (active) b->CheckWatchAdsButton();
        }
}

void UIShopAdsRewardButton::CheckAll(const List& buttons) {
    for (const auto& ref : buttons)
        if (auto* b = ref.get()) b->CheckWatchAdsButton();
}

// A button counts as shown only if its parents are active too, so one inside a hidden popup is
// passed over. Null means that no button qualifies.
engine::GameObject* UIShopAdsRewardButton::FirstShownWatchButton(const List& buttons) {
    for (const auto& ref : buttons) {
        auto* b = ref.get();
        if (b && b->gameObject()->activeInHierarchy() && b->_watchAdsButton) return b->_watchAdsButton->gameObject();
    }
    return nullptr;
}

void UIShopAdsRewardButton::OnStarted() {
    // A repeated call must not add the click listener twice. When no ad is ready, _waitReward is
    // already false again after the first handler, so a second one would show the error message
    // once more.
    if (_bound) return;
    _bound = true;
    if (auto* b = _watchAdsButton.get()) b->onClick.AddListener(this, [this] { OnShowRewardedAdClick(); });
    CheckWatchAdsButton();
}

void UIShopAdsRewardButton::OnEnable() {
    // Removing first leaves exactly one subscription however often the row is enabled. OnDisable
    // drops it, and the check below catches up on ads that loaded in between.
    AdsController::onAdLoaded().Remove(this, &UIShopAdsRewardButton::OnAdLoaded);
    AdsController::onAdLoaded().Add(this, &UIShopAdsRewardButton::OnAdLoaded);
    // Before OnStarted has run the fields may still be unfilled, since Build sets them after
    // adding the component; OnStarted then does the first check itself.
    if (_bound) CheckWatchAdsButton();
}

void UIShopAdsRewardButton::OnDisable() { AdsController::onAdLoaded().Remove(this, &UIShopAdsRewardButton::OnAdLoaded); }

// The grant reads these two fields when the result arrives, not at the click, so a call made
// during a video changes what that video pays.
void UIShopAdsRewardButton::InitWithReward(EInventoryItem rewardType, int rewardCount) {
    _rewardItem = rewardType;
    _rewardCount = rewardCount;
    CheckWatchAdsButton();
}

void UIShopAdsRewardButton::CheckWatchAdsButton() {
    // The text is rewritten on each check. A row that shows words of its own has to clear
    // _rewardCountText, or the count replaces them.
    if (auto* text = _rewardCountText.get()) text->text = std::to_string(_rewardCount);
    if (_waitAdsTimer) {
        if (auto* block = _watchAdsBlockButton.get()) block->gameObject()->SetActive(false);
        return;
    }
    // While a video plays the button stays off: one request at a time.
    const bool ready = !_waitReward && AdsController::IsReadyRewardedAd(_adsPlacement);
    if (auto* b = _watchAdsButton.get()) b->set_interactable(ready);
}

void UIShopAdsRewardButton::OnAdLoaded(EAdsType type) {
    if (type == EAdsType::REWARDED_VIDEO && !_waitAdsTimer) CheckWatchAdsButton();
}

void UIShopAdsRewardButton::OnShowRewardedAdClick() {
    if (_waitReward) return;
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_click);
    VibrationManager::Play(EVibrationMode::Light);
    AnalyticsController::TrackButtonClick(EScreenId::Shop, EButtonId::Ads, EAnalyticsFlags::AppMetrica);
    // Set before the ad is requested, so that a result delivered inside ShowRewardedVideo is
    // already accepted.
    _waitReward = true;
    _requestShown = false;
    // Both callbacks below carry this number. If request 3 answers after request 4 has begun, 3 no
    // longer equals _request and the late answer is dropped.
    const int request = ++_request;
    if (!AdsController::IsReadyRewardedAd(_adsPlacement)) {
        HandleShowResult(EAdsShownResult::Failed);
        return;
    }
    // The callbacks can outlive the popup, so they hold a Ref, which gives null once the button is
    // gone, instead of a bare this.
    engine::Ref<UIShopAdsRewardButton> self(this);
    // If ShowRewardedVideo returns false and no callback comes, this check ends the wait after 2
    // seconds; without it _waitReward would stay true and keep the button off.
    RoutineExecutor::Perform(
        [self, request] {
            auto* s = self.get();
            // Only a request the facade did not show is given up: a shown one waits for its result.
            if (s && s->_request == request && s->_waitReward && !s->_requestShown)
                s->HandleShowResult(EAdsShownResult::Failed);
        },
        FailCheckSeconds, gameObject());
    _requestShown = AdsController::ShowRewardedVideo(
        _adsPlacement, std::string(),
        [self, request](EAdsShownResult result) {
            auto* s = self.get();
            if (s && s->_request == request && s->_waitReward) s->HandleShowResult(result);
        },
        true);
    // Turns the button off for the running request, unless the result has already come and ended
    // the wait.
    CheckWatchAdsButton();
}

void UIShopAdsRewardButton::HandleShowResult(EAdsShownResult result) {
    if (!gameObject()) return;
    // Cleared before the grant: a second result for the same request then fails the _waitReward
    // test in the callback, so one video pays once.
    _waitReward = false;
    switch (result) {
        // A click on the ad counts as a full view and pays the same reward.
        case EAdsShownResult::Shown:
        case EAdsShownResult::Clicked: {
            // The grant and what the listeners mark as taken commit together.
            PrefsTransactionScope grant;
            int count = _rewardCount;
            RewardsController::AddReward(_rewardItem, count, true, _rewardsReason, std::string());
            if (_flyReward)
                if (auto* bar = UITopBarManager::Instance())
                    if (auto* from = _flyStartRect.get()) bar->FlyInventoryItem(_rewardItem, _flyRewardLevel, from->position(), true);
            // Runs while the transaction scope is still open; moving it past the closing brace
            // would split the listeners' writes from the grant.
            OnAdsWatched.Invoke();
            break;
        }
        // A skipped ad pays nothing and is only logged, while a failed one also tells the player.
        case EAdsShownResult::Skipped: engine::Log::Warning("The ad was skipped before reaching the end."); break;
        case EAdsShownResult::Failed:
            engine::Log::Warning("The ad failed to be shown.");
            UIMessagesScreen::ShowMessage(GameStrings::GetLocalizedMessageText(EMessageType::AdsError), true, nullptr);
            break;
        default: break;
    }
    CheckWatchAdsButton();
}

void UIShopAdsRewardButton::OnWaitRewardedAdClick() {
    std::string time;
    if (auto* timer = _timerText.get()) time = timer->GetTimeString();
    // The localized text is a format string that takes the remaining time; without a timer the
    // time stays empty.
    const std::string text =
        LocalizationManager::GetLocalization(ELocalizationItem::Message_AdsRewarded_Timer);
    UIMessagesScreen::ShowMessage(engine::Log::Format(text, time), true, nullptr);
}

}  // namespace game
