/*
 * Drives the gems popup, which offers a store product, a way to the full shop and an ad that
 * speeds up the generator it was opened for. Show announces the request and hands it to the placed
 * instance; if that is only a resources wrapper, ShowGems loads the real popup and repeats the
 * call there. The real popup stores the generator and reason, sets up its rows and listens to the
 * store until hiding begins. Purchases and successful speed-ups set _purchaseDone, which is
 * reported once the popup has hidden.
 */
#include "game/shop/UIShopGemsScreen.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LocalizationManager.h"
#include "game/field/FieldObjectCell.h"
#include "game/field/UIObjectInfoPanel.h"
#include "game/online/AnalyticsController.h"
#include "game/screens/ScreenBuild.h"
#include "game/screens/UIGameManager.h"
#include "game/shop/InAppPurchasesManager.h"
#include "game/shop/ShopButtonWithCountUI.h"
#include "game/shop/ShopDataConfigs.h"
#include "game/shop/ShopPopups.h"
#include "game/shop/UIShopAdsRewardButton.h"
#include "game/shop/UIShopExchangeButton.h"
#include "game/shop/UIShopLayout.h"
#include "game/shop/UIShopScreen.h"

namespace game {

namespace {

// The list takes 440 of the panel's 820 units of height, which leaves 380 for what lies outside
// it, such as the 120 high Shop button.
constexpr engine::Vector2 kPanelSize{980, 820};
constexpr engine::Vector2 kListSize{920, 440};

}  // namespace

void UIShopGemsScreen::Show(FieldObjectCell* generator, EShopReason reason, bool animated, bool force) {
    engine::Log::Info("UIShopGemsScreen -> Show -> reason = '{0}'", engine::EnumToString(reason));
    // Raised before the instance is looked up, so subscribers hear of the request even where no
    // popup is placed.
    Statics().OnShowRequested.Invoke(generator, reason, animated, force);
    UIShopGemsScreen* screen = Instance();
    if (!screen) {
        engine::Log::Warning("UIShopGemsScreen -> Show -> the gems popup is not placed here");
        return;
    }
    screen->ShowGems(generator, reason, animated, force);
}

void UIShopGemsScreen::ShowGems(FieldObjectCell* generator, EShopReason reason, bool animated, bool force) {
    if (IsResourcesWrapper()) {
        UIShopGemsScreen* target = Load();
        // A wrapper must not forward to itself or to another wrapper, since the call below would
        // then recurse without ever reaching a real popup.
        if (!target || target == this || target->IsResourcesWrapper()) {
            engine::Log::Error("UIShopGemsScreen -> Show -> the gems popup did not load");
            return;
        }
        target->ShowGems(generator, reason, animated, force);
        return;
    }
    // This reason is fixed whatever the caller passed; the caller's own is kept in _openReason for
    // analytics and the dump.
    InAppPurchasesManager::SetInAppReason("low_hard");
    _genObject = generator;
    _openReason = engine::EnumToString(reason);
    // The same instance can be opened again, so a purchase from an earlier opening must not count
    // for this one.
    _purchaseDone = false;
    // The ad row needs a generator that can be sped up with ads; opened with null, the popup hides
    // it.
    if (auto* slot = _adsSlot.get()) slot->SetActive(generator && generator->CanSpeedUpWithAds());
    SetShopInfo();
    // Unsubscribing first keeps a single subscription when the popup is requested again without
    // having been hidden.
    UnsubscribeStoreEvents();
    SubscribeStoreEvents();
    IResourcesPopupScreen::Show(animated, force);
}

void UIShopGemsScreen::OnStarted() {
    IResourcesPopupScreen::OnStarted();
    // The wrapper gets no listeners, as it only forwards, and _started keeps a second call from
    // adding them twice.
    if (IsResourcesWrapper() || _started) return;
    _started = true;
    // The cover is built shown; left so, it would hide and block every button of the popup.
    DeactivateBlockImage();
    if (auto* b = _shopButton.get()) b->onClick.AddListener(this, [this] { GoToShop(); });
    if (auto* b = _inappButton.get()) b->onClick.AddListener(this, [this](EInAppPurchaseItem id) { OnBuyClick(id); });
    for (auto& ref : _exchangeButtons)
        if (auto* b = ref.get()) b->OnSuccess.Add(this, &UIShopGemsScreen::OnExchangeSuccess);
    // ShowGems may have hidden the slot before this runs, so the search is told to include
    // inactive children.
    if (auto* slot = _adsSlot.get())
        if (auto* watch = slot->GetComponentInChildren<UIShopAdsRewardButton>(true))
            watch->OnAdsWatched.AddListener(this, [this] { OnAdsWatched(); });
}

void UIShopGemsScreen::GoToShop() {
    UIShopScreen::Show(EInventoryItem::GEM, EShopReason::low_hard, EShopReason::gem_shop, true, false);
    Hide(true, false);
}

void UIShopGemsScreen::SetShopInfo() {
    ShopDataConfigs* catalogue = ShopDataConfigs::Instance();
    // The product is looked up by the button's own item id at each show; without a catalogue the
    // button is given null.
    if (auto* b = _inappButton.get()) b->SetShopInfo(catalogue ? catalogue->GetStoreItemByItemId(b->ItemId()).get() : nullptr);
}

void UIShopGemsScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    // The wrapper stays silent, so an opening is reported by the real popup alone.
    if (IsResourcesWrapper()) return;
    ReportShow(EScreenId::GemShop, "");
    ShopPopups::Shown(this);
}

void UIShopGemsScreen::OnBeforeHide() {
    IResourcesPopupScreen::OnBeforeHide();
    // Done as hiding begins rather than after it, so a store event during the closing animation no
    // longer changes _purchaseDone.
    UnsubscribeStoreEvents();
}

void UIShopGemsScreen::OnAfterHide() {
    ShopPopups::Hidden(this);
    // These reports read _openReason and _purchaseDone, which keep their values until the next
    // ShowGems.
    if (!IsResourcesWrapper() && _showEvent) {
        AnalyticsController::TrackPopup(EScreenId::GemShop, _openReason, _purchaseDone, EAnalyticsFlags::AppMetrica);
        ReportHide(EScreenId::GemShop);
    }
    IResourcesPopupScreen::OnAfterHide();
}

void UIShopGemsScreen::OnAdsWatched() {
    // Asked again after the video, because the generator may have finished or become unavailable
    // while it played. In that case nothing is sped up or marked as done, but the popup still
    // closes.
    if (FieldObjectCell* gen = _genObject; gen && gen->CanSpeedUp()) {
        gen->SpeedUp();
        // The info panel is set up again so that it shows the generator's state after the
        // speed-up.
        if (auto* manager = UIGameManager::Instance())
            if (auto* info = manager->ObjectInfoPanel()) info->SetupWithObject(gen);
        // Sent after SpeedUp, so the values describe the new state. The time is held at zero or
        // above: a remaining -0.2 is reported as 0.
        if (gen->IsGen())
            AnalyticsController::TrackLootboxAction(EObjectAction::speed_up, gen->Id, gen->CurrentCap,
                                                    std::max(gen->ReloadingLeftTime, 0.f), gen->ObtainType(),
                                                    gen->Accelerated(), EAnalyticsFlags::AppMetrica);
        _purchaseDone = true;
    }
    if (auto* slot = _adsSlot.get())
        if (auto* button = slot->GetComponentInChildren<engine::Button>(true)) button->set_interactable(false);
    Hide(true, false);
}

void UIShopGemsScreen::OnPurchaseSuccess(const InAppResponse&) {
    // The gems are the store's start-up subscribers'; a purchase does not speed the generator up.
    _purchaseDone = true;
    // The cover comes off and the popup stays open, unlike after a watched ad.
    DeactivateBlockImage();
}

// Accepts close, shop, ad or the product's enum name, such as gem2. An unknown word or an absent
// button gives null.
engine::GameObject* UIShopGemsScreen::FindShopButton(const std::string& what) {
    if (what == "close") return _closeButtons.empty() || !_closeButtons[0] ? nullptr : _closeButtons[0]->gameObject();
    if (what == "shop") return _shopButton ? _shopButton->gameObject() : nullptr;
    if (auto* b = _inappButton.get(); b && b->_button && engine::EnumToString(b->ItemId()) == what)
        return b->_button->gameObject();
    if (what == "ad")
        if (auto* slot = _adsSlot.get())
            if (auto* button = slot->GetComponentInChildren<engine::Button>(false)) return button->gameObject();
    return nullptr;
}

void UIShopGemsScreen::WriteDumpEntry(nlohmann::json& entry) {
    IResourcesPopupScreen::WriteDumpEntry(entry);
    entry["blocked"] = IsBlocked();
    entry["reason"] = _openReason;
}

engine::GameObject* UIShopGemsScreen::BuildTemplate(engine::GameObject* parent) {
    const UIShopLayout::Frame frame = UIShopLayout::MakeFrame("UIShopGemsScreen", parent, kPanelSize, "SHOP_section_gems");
    const UIShopLayout::List list = UIShopLayout::MakeList(frame, kListSize);
    auto* screen = frame.root->AddComponent<UIShopGemsScreen>();
    screen->_inappButton = UIShopLayout::ProductRow(EInAppPurchaseItem::gem2, list.content, "icon_gem");
    // The speed-up ad's row: the ads' reward button is placed here.
    auto* ads = UIShopLayout::Row("AdsSlot", list.content);
    // The generator's speed-up is the reward: the button grants nothing of its own, and its row
    // says what it does in place of a count.
    ScreenBuild::Picture("Icon", ads->gameObject(), {0, 0.5f}, {90, 0}, {110, 110}, "timer");
    // NONE and 0 make the grant empty; the actual speed-up happens in OnAdsWatched, which
    // OnStarted attaches to this button's event.
    auto* speedUp = UIShopAdsRewardButton::Build(ads->gameObject(), EAdsPlacement::rw_speed_up_shop, EInventoryItem::NONE,
                                                 0, ERewardsReason::OBJECT_SPEED_UP);
    // Build turns the fly-in on, but there is no item here that could fly.
    speedUp->_flyReward = false;
    if (auto* label = speedUp->_rewardCountText.get()) {
        label->text = LocalizationManager::GetLocalization("OBJECT_INFO_speed_up");
        // Its box wider than a count's, from the same left edge.
        if (auto* rect = engine::RectTransform::Of(label->transform()->parent())) {
            // With a centred pivot the count's box began at 330 - 130 = 200, and this one begins
            // at 380 - 180 = 200.
            rect->set_anchoredPosition({380, 0});
            rect->set_sizeDelta({360, 110});
        }
    }
    // Dropping the reference protects the label: CheckWatchAdsButton would otherwise overwrite it
    // with the count, 0.
    speedUp->_rewardCountText = {};
    auto* shop = ScreenBuild::MakeButton("Shop", frame.panel, {0.5f, 0}, {0, 110}, {520, 120}, "button_orange",
                                         LocalizationManager::GetLocalization("ShopTitle"), 52);
    UIShopLayout::Attach(screen, frame);
    screen->_shopButton = shop;
    // ShowGems switches this object on and off, and the ad button is searched for beneath it, so
    // it has to be the whole row.
    screen->_adsSlot = ads->gameObject();
    screen->_blockImage = UIShopLayout::BlockImage(frame);
    // Activated last, so that whatever activation triggers finds the references already filled.
    frame.root->SetActive(true);
    return frame.root;
}

}  // namespace game
