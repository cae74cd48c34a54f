/*
 * Offers the player coins for watching a rewarded ad when the wallet is running low. A closing
 * shop asks CheckOnShopClosed whether the popup may appear; this only answers and opens nothing.
 * Once shown, the OK button requests the ad, and OnComplete handles its result: a watched ad pays
 * the coins and closes the popup, while a skipped or failed one leaves it open. The times of the
 * last popup and the last ad request are kept in the preferences, so they outlive the screen.
 */
#include "game/shop/UIRewardedAdsOfferScreen.h"

#include <string>

#include "engine/anim/Easing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/RemoteConfigValues.h"
#include "game/core/AppEventsController.h"
#include "game/core/ApplicationController.h"
#include "game/core/PlayerDataController.h"
#include "game/core/PrefsManager.h"
#include "game/screens/EffectsManager.h"
#include "game/screens/GameStrings.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/ScreenTweener.h"
#include "game/screens/UIMessagesScreen.h"
#include "game/shop/AdsController.h"

namespace game {

namespace {
engine::DateTime Now() { return engine::Runtime::Current().Clock().NowLocal(); }
}  // namespace

engine::DateTime UIRewardedAdsOfferScreen::LastShowTime() {
    return PrefsManager::GetDateTime(EPrefsKey::screens_rewarded_ads_show_time);
}
void UIRewardedAdsOfferScreen::SetLastShowTime(const engine::DateTime& value) {
    PrefsManager::SetDateTime(EPrefsKey::screens_rewarded_ads_show_time, value);
}
engine::DateTime UIRewardedAdsOfferScreen::LastAdsShowTime() {
    return PrefsManager::GetDateTime(EPrefsKey::ads_rewarded_show_time_shop_hint);
}
void UIRewardedAdsOfferScreen::SetLastAdsShowTime(const engine::DateTime& value) {
    PrefsManager::SetDateTime(EPrefsKey::ads_rewarded_show_time_shop_hint, value);
}
// Only read here; unlike the two times above it has no setter in this class, so its value has to
// be stored by other code.
engine::DateTime UIRewardedAdsOfferScreen::LastPurchaseTime() {
    return PrefsManager::GetDateTime(EPrefsKey::iap_purchase_last_time);
}
int UIRewardedAdsOfferScreen::coins_for_shop_ads() { return RemoteConfigValues::coins_for_shop_ads(); }

// Three conditions must hold: a wallet exists, its coins are strictly below the limit, and an ad
// is ready. A player with exactly the limit gets no offer.
bool UIRewardedAdsOfferScreen::CanShow() {
    PlayerDataController* wallet = ApplicationController::PlayerDataController_();
    return wallet && wallet->CoinsCount() < CoinsLimit && HasAds();
}

bool UIRewardedAdsOfferScreen::HasAds() { return AdsController::IsReadyRewardedAd(EAdsPlacement::rewarded_video_store_coins); }

// The callback may be empty, so it is wrapped in a check. The returned flag tells the caller
// whether the request was accepted, not whether the ad was watched; that comes through the
// callback.
bool UIRewardedAdsOfferScreen::ShowAds(std::function<void(EAdsShownResult)> callback) {
    return AdsController::ShowRewardedVideo(
        EAdsPlacement::rewarded_video_store_coins, std::string(),
        [callback = std::move(callback)](EAdsShownResult result) {
            if (callback) callback(result);
        },
        false);
}

bool UIRewardedAdsOfferScreen::CheckOnShopClosed(const char* shopType) {
    const bool can = CanShow();
    engine::Log::Info("UIRewardedAdsOfferScreen -> CheckOnShopClosed -> shop = '{0}' canShow = '{1}'", shopType, can);
    return can;
}

void UIRewardedAdsOfferScreen::OnStarted() {
    IResourcesPopupScreen::OnStarted();
    // The resources wrapper gets no click handler; only a real screen reacts to the button.
    if (IsResourcesWrapper()) return;
    if (auto* ok = _okButton.get()) {
        // The handler goes through a reference and does nothing if that no longer yields the
        // screen.
        engine::Ref<UIRewardedAdsOfferScreen> self(this);
        ok->onClick.AddListener(this, [self] {
            if (auto* s = self.get()) s->OnOkButtonClick();
        });
    }
}

void UIRewardedAdsOfferScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    AppEventsController::LogAction(EAppEvent::Popup_Enable);
    // Marks that the enable event was logged, so OnAfterHide logs exactly one disable event for it
    // and none when the popup was hidden without having been shown.
    _showEvent = true;
    // Stamped on showing, so the popup counts as shown even if the player closes it without
    // watching.
    SetLastShowTime(Now());
    // The amount is read from the remote configuration at each showing and read again at the
    // payout, so the label and the reward use the same source.
    if (auto* value = _valueText.get()) value->text = "+" + std::to_string(coins_for_shop_ads());
    if (auto* ok = _okButton.get()) ok->set_interactable(true);
}

void UIRewardedAdsOfferScreen::OnAfterHide() {
    if (_showEvent) {
        _showEvent = false;
        AppEventsController::LogAction(EAppEvent::Popup_Disable);
    }
    IResourcesPopupScreen::OnAfterHide();
}

void UIRewardedAdsOfferScreen::OnOkButtonClick() {
    engine::Ref<UIRewardedAdsOfferScreen> self(this);
    const bool asked = ShowAds([self](EAdsShownResult result) {
        if (auto* s = self.get()) s->OnComplete(result);
    });
    // A refused request is handled like a failed ad, so the player sees the error message instead
    // of a button that does nothing.
    if (!asked) OnComplete(EAdsShownResult::Failed);
    // Stored on every click, right after the request and whatever its outcome; it is the time of
    // asking, not of a finished ad.
    SetLastAdsShowTime(Now());
}

void UIRewardedAdsOfferScreen::OnComplete(EAdsShownResult result) {
    switch (result) {
        // A skipped ad pays nothing and is only logged; the popup stays open for another try.
        case EAdsShownResult::Skipped:
            engine::Log::Warning("UIRewardedAdsOfferScreen -> OnOkButtonClick -> result = '{0}'", engine::EnumToString(result));
            break;
        case EAdsShownResult::Failed:
            engine::Log::Error("UIRewardedAdsOfferScreen -> OnOkButtonClick -> result = '{0}'", engine::EnumToString(result));
            UIMessagesScreen::ShowMessage(GameStrings::GetLocalizedMessageText(EMessageType::AdsError), true, nullptr);
            break;
        // Clicking the ad counts as watching it, so both results are paid the same way.
        case EAdsShownResult::Shown:
        case EAdsShownResult::Clicked:
            if (auto* wallet = ApplicationController::PlayerDataController_())
                wallet->ChangeCoinsCount(coins_for_shop_ads(), true, true, ERewardsReason::APP_SHOP_ADS, std::string());
            if (auto* effects = EffectsManager::Instance()) effects->Play(EEffect::COINS_3, nullptr);
            // Hiding does not depend on the payout: without a wallet or an effects manager those
            // steps are left out and the popup still closes.
            Hide(true, false);
            break;
        default: break;
    }
}

engine::GameObject* UIRewardedAdsOfferScreen::BuildTemplate(engine::GameObject* parent) {
    auto* root = ScreenBuild::Stretch("UIRewardedAdsOfferScreen", parent)->gameObject();
    // The root stays inactive until the screen's fields are filled at the end, so it never becomes
    // active half built.
    root->SetActive(false);
    auto* fade = ScreenBuild::Stretch("Fade", root)->gameObject()->AddComponent<engine::Image>();
    fade->color = engine::Color(0, 0, 0, 0);
    auto* panel = ScreenBuild::Box("Panel", root, {0.5f, 0.5f}, {0, 0}, {860, 760});
    panel->gameObject()->AddComponent<engine::Image>()->sprite = "panel";
    engine::GameObject* p = panel->gameObject();
    auto* icon = ScreenBuild::Picture("Coins", p, {0.5f, 0.5f}, {0, 110}, {260, 260}, "coin");
    auto* valueBox = ScreenBuild::Box("Value", p, {0.5f, 0.5f}, {0, -70}, {600, 110});
    // The text is only a placeholder; OnBeforeShow replaces it with the configured amount before
    // the popup appears.
    auto* value = ScreenBuild::Label(valueBox->gameObject(), "+25", 80, engine::Color(0.30f, 0.22f, 0.15f, 1));
    (void)icon;
    auto* ok = ScreenBuild::MakeButton("OkButton", p, {0.5f, 0}, {0, 130}, {460, 150}, "button_green", "Watch", 54);
    auto* close = ScreenBuild::MakeButton("CloseButton", p, {1, 1}, {-60, -60}, {110, 110}, "button_close", "", 40);

    auto* tweener = root->AddComponent<ScreenTweener>();
    tweener->_rectTransform = panel;
    // The first number is the length of each step: the panel starts 1900 below the centre at 0.7
    // scale, rises in 0.3 to 30 above it, slightly enlarged, then settles in 0.1, so 0.4 in total.
    tweener->_pointsShow = {{0, {0, -1900}, engine::Ease::Linear, {0.7f, 0.7f, 1}},
                            {0.3f, {0, 30}, engine::Ease::OutQuad, {1.02f, 1.02f, 1}},
                            {0.1f, {0, 0}, engine::Ease::InOutSine, {1, 1, 1}}};
    // The way out ends at the same offset and scale from which the way in begins.
    tweener->_pointsHide = {{0, {0, 0}}, {0.3f, {0, -1900}, engine::Ease::InQuad, {0.7f, 0.7f, 1}}};

    auto* screen = root->AddComponent<UIRewardedAdsOfferScreen>();
    screen->_mainSceneObject = p;
    screen->_fadeImage = fade;
    screen->_screenTweener = tweener;
    screen->_closeButtons = {engine::Ref<engine::Button>(close)};
    screen->_okButton = engine::Ref<engine::Button>(ok);
    screen->_valueText = engine::Ref<engine::Text>(value);
    root->SetActive(true);
    return root;
}

}  // namespace game
