/*
 * Controls a help button that offers coins for a rewarded video. CheckVisibility(int) decides from
 * the item count and the ad's readiness whether the panel slides in or out, and a tap leads to the
 * ad, whose result callback pays the coins. Inventory and ad events are subscribed in OnCreated
 * and dropped in OnDestroyed. Callbacks that run later hold an engine::Ref and test it, because
 * the button may be gone by then.
 */
#include "game/shop/UIShowAdsButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AppEventsController.h"
#include "game/core/ApplicationController.h"
#include "game/core/ELocalizationItem.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerDataController.h"
#include "game/core/RoutineExecutor.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/rewards/InventoryController.h"
#include "game/screens/EffectsManager.h"
#include "game/screens/UIMessagesScreen.h"
#include "game/shop/AdsController.h"

namespace game {

void UIShowAdsButton::OnCreated() {
    UIBaseGameHelpButton::OnCreated();
    if (auto* inventory = InventoryController::Instance()) {
        // Removing before adding keeps a single subscription if OnCreated runs more than once; the
        // ad events below follow the same pattern.
        inventory->onChangeInventoryItemCount.Remove(this, &UIShowAdsButton::OnChangeInventoryItemCount);
        inventory->onChangeInventoryItemCount.Add(this, &UIShowAdsButton::OnChangeInventoryItemCount);
    }
    AdsController::onAdLoaded().Remove(this, &UIShowAdsButton::OnAdsUpdateHandler);
    AdsController::onAdLoaded().Add(this, &UIShowAdsButton::OnAdsUpdateHandler);
    AdsController::onAdOpening().Remove(this, &UIShowAdsButton::OnAdsUpdateHandler);
    AdsController::onAdOpening().Add(this, &UIShowAdsButton::OnAdsUpdateHandler);
}

void UIShowAdsButton::OnStarted() {
    UIBaseGameHelpButton::OnStarted();
    if (auto* text = _coinsText.get()) text->text = "+" + std::to_string(coinsForAds);
}

void UIShowAdsButton::OnDestroyed() {
    UIBaseGameHelpButton::OnDestroyed();
    AdsController::onAdLoaded().Remove(this, &UIShowAdsButton::OnAdsUpdateHandler);
    AdsController::onAdOpening().Remove(this, &UIShowAdsButton::OnAdsUpdateHandler);
    // HasInstance is asked first, so that teardown does not reach for a controller that no longer
    // exists.
    if (InventoryController::HasInstance())
        if (auto* inventory = InventoryController::Instance())
            inventory->onChangeInventoryItemCount.Remove(this, &UIShowAdsButton::OnChangeInventoryItemCount);
}

void UIShowAdsButton::CheckVisibility(const leveltables::LevelItem*) {
    auto* inventory = InventoryController::Instance();
    // Without an inventory the count is taken as 0, which means run out, so a ready ad is then
    // enough to show the button.
    CheckVisibility(inventory ? inventory->GetCount(_inventoryItem) : 0);
}

void UIShowAdsButton::CheckVisibility(int count) {
    const bool ready = AdsController::IsReadyRewardedAd(_adsPlacement);
    // Both conditions must hold: a count of 0 with a ready ad shows the panel, while a count of 3,
    // or 0 without an ad, hides it.
    const bool wanted = count <= 0 && ready;
    auto* panel = _mainPanel.get();
    if (!panel) return;
    engine::Ref<UIShowAdsButton> self(this);
    if (panel->gameObject()->activeSelf()) {
        if (wanted) return;
        // The panel is switched off in the end callback, not here, or the slide-out would never be
        // seen.
        PlayMove(false, [self] {
            auto* s = self.get();
            if (!s) return;
            if (auto* p = s->_mainPanel.get()) p->gameObject()->SetActive(false);
            s->StopIdle();
        });
        return;
    }
    if (!wanted) return;
    if (auto* text = _coinsText.get()) text->text = "+" + std::to_string(coinsForAds);
    // The panel becomes active at once although the slide starts after SlideInDelay. A further
    // check during the wait therefore finds it active and does not schedule a second slide.
    panel->gameObject()->SetActive(true);
    RoutineExecutor::Perform(
        [self] {
            auto* s = self.get();
            if (!s) return;
            s->PlayMove(true, nullptr);
            s->ResetIdleTimer();
        },
        SlideInDelay, gameObject());
}

// Only the parameterless check runs here, which does nothing: as the layout has it.
void UIShowAdsButton::OnChangeInventoryItemCount(EInventoryItem kind, int) {
    if (kind == _inventoryItem) UIBaseGameHelpButton::CheckVisibility();
}

void UIShowAdsButton::OnAdsUpdateHandler(EAdsType type) {
    if (type == EAdsType::REWARDED_VIDEO) UIBaseGameHelpButton::CheckVisibility();
}

bool UIShowAdsButton::IsCanUse() { return AdsController::IsReadyRewardedAd(_adsPlacement); }

void UIShowAdsButton::OnButtonClick() {
    // Readiness is asked again at the tap, because the ad may have gone since the panel appeared.
    if (IsCanUse()) OnPlayAdsClick();
    else OnUnavailableClick();
}

void UIShowAdsButton::OnUnavailableClick() {
    UIMessagesScreen::ShowMessage(LocalizationManager::GetLocalization(ELocalizationItem::Message_Ads_Unavailable), true,
                                  nullptr);
}

void UIShowAdsButton::OnPlayAdsClick() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::check_box_click);
    VibrationManager::Play(EVibrationMode::Light);
    engine::Ref<UIShowAdsButton> self(this);
    AdsController::ShowRewardedVideo(
        _adsPlacement, std::string(),
        [self](EAdsShownResult result) {
            if (auto* s = self.get()) s->OnAdsShow(result);
        },
        false);
}

void UIShowAdsButton::OnAdsShow(EAdsShownResult result) {
    // A result that earns no reward ends here, before the coins, the effect and the analytics
    // event.
    if (!EAdsShownResultExtension::CanReward(result)) return;
    // Pays the same constant that the label shows, so the "+10" on the button and the amount
    // credited change together.
    if (auto* wallet = ApplicationController::PlayerDataController_())
        wallet->ChangeCoinsCount(coinsForAds, true, true, ERewardsReason::GAME_HINT_ADS, std::string());
    if (auto* effects = EffectsManager::Instance()) effects->Play(EEffect::COINS_3, nullptr);
    AppEventsController::LogAction(EAppEvent::AddCoinsByHintReward);
}

}  // namespace game
