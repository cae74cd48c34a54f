/*
 * Runs the energy popup and the daily allowance of energy ads. A request enters through the static
 * Show, which announces it and hands it to the placed instance; a resource wrapper loads the real
 * popup and forwards the call. Exchanges and watched ads set _purchaseDone, which the closing
 * report sends. Closing a real show may then open the starter pack. The ad allowance lives in two
 * preferences, the last ad day and that day's count, so it outlasts the popup.
 */
#include "game/shop/UIAddEnergyScreen.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/config/RemoteConfigValues.h"
#include "game/core/PrefsManager.h"
#include "game/field/GameDataController.h"
#include "game/field/GameFieldDataController.h"
#include "game/online/AnalyticsController.h"
#include "game/screens/ScreenBuild.h"
#include "game/shop/ShopDataController.h"
#include "game/shop/ShopPopups.h"
#include "game/shop/UIEnergyOffers.h"
#include "game/shop/UIShopAdsRewardButton.h"
#include "game/shop/UIShopExchangeButton.h"
#include "game/shop/UIShopLayout.h"
#include "game/shop/UIStarterPackScreen.h"

namespace game {

namespace {

constexpr engine::Vector2 kPanelSize{980, 900};
constexpr engine::Vector2 kListSize{920, 680};

// The time of day is dropped, so the allowance renews at local midnight and not 24 hours after the
// last ad.
engine::DateTime Today() { return engine::Runtime::Current().Clock().NowLocal().Date(); }

}  // namespace

engine::DateTime UIAddEnergyScreen::LastDayUseEnergyAds() {
    return PrefsManager::GetDateTime(EPrefsKey::energy_ads_used_last_day).Date();
}

int UIAddEnergyScreen::UseEnergyAdsCount() { return PrefsManager::GetInt(EPrefsKey::energy_ads_used); }

bool UIAddEnergyScreen::CanUseEnergyAds() {
    const engine::DateTime today = Today(), last = LastDayUseEnergyAds();
    // On a new day the stored count is ignored because it belongs to the earlier day; IncAdsEnergy
    // resets it with the next ad. If 6 ads were used yesterday, today allows one at once, while a
    // count of 5 from today allows one more and 6 none.
    if (today > last) return true;
    // A last ad day in the future allows none.
    return today == last && UseEnergyAdsCount() < MaxEnergyAdsPerDay;
}

void UIAddEnergyScreen::IncAdsEnergy() {
    const engine::DateTime today = Today();
    // The first ad of a new day stores the day and starts the count at 1, replacing the old count.
    // Later ads of that day only add to it.
    if (today > LastDayUseEnergyAds()) {
        PrefsManager::SetDateTime(EPrefsKey::energy_ads_used_last_day, today, false, true);
        PrefsManager::SetInt(EPrefsKey::energy_ads_used, 1, false, true);
        return;
    }
    PrefsManager::IncInt(EPrefsKey::energy_ads_used, 1, false, true);
}

void UIAddEnergyScreen::Show(EShopReason reason, bool animated, bool force) {
    engine::Log::Info("UIAddEnergyScreen -> Show -> reason = '{0}'", engine::EnumToString(reason));
    // Invoked before the instance is looked up, so listeners hear of requests that end without a
    // popup.
    Statics().OnShowRequested.Invoke(reason, animated, force);
    UIAddEnergyScreen* screen = Instance();
    if (!screen) {
        engine::Log::Warning("UIAddEnergyScreen -> Show -> the energy popup is not placed here");
        return;
    }
    screen->ShowEnergy(reason, animated, force);
}

void UIAddEnergyScreen::ShowEnergy(EShopReason reason, bool animated, bool force) {
    if (IsResourcesWrapper()) {
        UIAddEnergyScreen* target = Load();
        // Forwarding goes only to a different, real popup. A failed load, this same object or
        // another wrapper would otherwise mean a null call or endless recursion.
        if (!target || target == this || target->IsResourcesWrapper()) {
            engine::Log::Error("UIAddEnergyScreen -> Show -> the energy popup did not load");
            return;
        }
        target->ShowEnergy(reason, animated, force);
        return;
    }
    // Stored ahead of the base Show because OnBeforeShow reports this reason.
    _openReason = engine::EnumToString(reason);
    IResourcesPopupScreen::Show(animated, force);
    _purchaseDone = false;
    // Evaluated at each show, so the ad rows follow the allowance as it stands when the popup
    // opens.
    UIShopAdsRewardButton::SetRowsActive(_adsButtons, CanUseEnergyAds());
    if (auto* offers = _uiEnergyOffers.get()) offers->Init();
}

void UIAddEnergyScreen::OnStarted() {
    IResourcesPopupScreen::OnStarted();
    // A wrapper binds nothing, and _started keeps a repeated start from adding the listeners
    // twice, which would count one watched ad as two.
    if (IsResourcesWrapper() || _started) return;
    _started = true;
    if (auto* offers = _uiEnergyOffers.get()) offers->OnSuccess.Add(this, &UIAddEnergyScreen::OnExchangeSuccess);
    for (auto& ref : _adsButtons)
        if (auto* watch = ref.get()) watch->OnAdsWatched.AddListener(this, [this] { OnAdsWatched(); });
}

void UIAddEnergyScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    if (IsResourcesWrapper()) return;
    ReportShow(EScreenId::EnergyShop, _openReason, false);
    // Entered only for the real popup; a wrapper has returned above and never covers another entry
    // in ShopPopups.
    ShopPopups::Shown(this);
}

void UIAddEnergyScreen::OnAdsWatched() {
    IncAdsEnergy();
    _purchaseDone = true;
}

void UIAddEnergyScreen::OnAfterHide() {
    ShopPopups::Hidden(this);
    // Reports and the starter pack check belong to a real show; other hides just leave the popup
    // list and run the base step.
    if (!IsResourcesWrapper() && _showEvent) {
        AnalyticsController::TrackPopup(EScreenId::EnergyShop, _openReason, _purchaseDone, EAnalyticsFlags::AppMetrica);
        ReportHide(EScreenId::EnergyShop);
        CheckStarterPack();
    }
    IResourcesPopupScreen::OnAfterHide();
}

void UIAddEnergyScreen::CheckStarterPack() {
    GameFieldDataController* field = GameDataController::GameFieldDataController();
    ShopDataController* shop = GameDataController::ShopDataController();
    if (!field || !shop) return;
    const engine::DateTime now = engine::Runtime::Current().Clock().NowLocal();
    // The offer needs the energy threshold reached and the pack not yet bought.
    if (field->EnergyUsed() < UIStarterPackScreen::EnergyUsedCondition || shop->StarterPackBought) return;
    // More than a full day must have passed since the last showing; a gap of exactly 24 hours
    // still returns.
    if (now - shop->LastShowStarterPack <= engine::TimeSpan::FromDays(1)) return;
    // Activated before it is shown, and only if it isn't already, so a later showing doesn't
    // activate it again.
    if (!shop->StarterPackActivated()) shop->ActivateStarterPack();
    UIStarterPackScreen::ShowPopup(true, false);
}

void UIAddEnergyScreen::OnDestroyed() {
    // The popup list holds raw pointers, so a popup destroyed while shown must take itself out.
    ShopPopups::Hidden(this);
    IResourcesPopupScreen::OnDestroyed();
}

engine::GameObject* UIAddEnergyScreen::FindShopButton(const std::string& what) {
    if (what == "close") return _closeButtons.empty() || !_closeButtons[0] ? nullptr : _closeButtons[0]->gameObject();
    auto* offers = _uiEnergyOffers.get();
    if (!offers) return nullptr;
    // The exchange buttons are matched by their object's name, the coin one first; "close" and
    // "ad" are fixed words handled apart.
    for (auto* b : {offers->_exchangeCoinButtons.get(), offers->_exchangeGemButtons.get()})
        if (b && b->_button && b->_button->gameObject()->name() == what) return b->_button->gameObject();
    if (what == "ad") return UIShopAdsRewardButton::FirstShownWatchButton(_adsButtons);
    return nullptr;
}

void UIAddEnergyScreen::WriteDumpEntry(nlohmann::json& entry) {
    IResourcesPopupScreen::WriteDumpEntry(entry);
    entry["reason"] = _openReason;
    entry["ads"] = CanUseEnergyAds();
}

engine::GameObject* UIAddEnergyScreen::BuildTemplate(engine::GameObject* parent) {
    const UIShopLayout::Frame frame = UIShopLayout::MakeFrame("UIAddEnergyScreen", parent, kPanelSize, "energy_title");
    const UIShopLayout::List list = UIShopLayout::MakeList(frame, kListSize);
    auto* screen = frame.root->AddComponent<UIAddEnergyScreen>();
    auto* offers = UIEnergyOffers::Build(list.content);
    UIShopLayout::Attach(screen, frame);
    screen->_uiEnergyOffers = offers;
    // The ad button is built as part of the offers but is also listed here, since the show and
    // start steps work on _adsButtons.
    screen->_adsButtons = {offers->_adsRewardButton};
    frame.root->SetActive(true);
    return frame.root;
}

}  // namespace game
