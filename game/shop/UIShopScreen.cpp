/*
 * Runs the scrolled shop popup from request to close. The static Show announces the request and
 * passes it to the placed instance; if that is only a resources wrapper, it loads the real popup
 * and forwards the call. The real popup stores the open reason and lets the base class show it,
 * and OnBeforeShow refreshes the products. Purchases, exchanges and watched ads set _purchaseDone,
 * which is handed on with _adsWatched after the popup hides. BuildTemplate creates the objects and
 * fills the button lists that the other methods walk.
 */
#include "game/shop/UIShopScreen.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"
#include "game/shop/InAppPurchasesManager.h"
#include "game/shop/ShopButtonWithCountUI.h"
#include "game/shop/ShopDataConfigs.h"
#include "game/shop/ShopDataController.h"
#include "game/shop/ShopPopups.h"
#include "game/shop/UIAddEnergyScreen.h"
#include "game/shop/UIEnergyOffers.h"
#include "game/shop/UIShopAdsRewardButton.h"
#include "game/shop/UIShopExchangeButton.h"
#include "game/shop/UIShopLayout.h"

namespace game {

namespace {

// The list is 60 narrower than the panel, and 1560 - 1330 leaves 230 of height for the header and
// margins.
constexpr engine::Vector2 kPanelSize{980, 1560};
constexpr engine::Vector2 kListSize{920, 1330};

}  // namespace

void UIShopScreen::Show(EInventoryItem item, EShopReason shopReason, EShopReason commonReason, bool animated,
                        bool force) {
    engine::Log::Info("UIShopScreen -> Show -> item = '{0}' shopReason = '{1}' commonReason = '{2}'",
                      engine::EnumToString(item), engine::EnumToString(shopReason), engine::EnumToString(commonReason));
    Statics().OnShowRequested.Invoke(item, shopReason, commonReason, animated, force);
    UIShopScreen* screen = Instance();
    if (!screen) {
        engine::Log::Warning("UIShopScreen -> Show -> the shop popup is not placed here");
        return;
    }
    screen->ShowShop(item, shopReason, commonReason, animated, force);
}

void UIShopScreen::ShowShop(EInventoryItem item, EShopReason shopReason, EShopReason commonReason, bool animated,
                            bool force) {
    if (IsResourcesWrapper()) {
        UIShopScreen* target = Load();
        // The last two tests stop a recursion: forwarding to this object or to another wrapper
        // would land in this branch again instead of opening anything.
        if (!target || target == this || target->IsResourcesWrapper()) {
            engine::Log::Error("UIShopScreen -> Show -> the shop popup did not load");
            return;
        }
        target->ShowShop(item, shopReason, commonReason, animated, force);
        return;
    }
    // Cleared before the base class shows the popup. The instance is reused between openings, so
    // an old true would make the next close look like one with a purchase.
    _purchaseDone = false;
    Statics().openReason = engine::EnumToString(shopReason);
    InAppPurchasesManager::SetInAppReason(Statics().openReason);
    UIShopAdsRewardButton::SetRowsActive(_adsButtons, UIAddEnergyScreen::CanUseEnergyAds());
    IResourcesPopupScreen::Show(animated, force);
    if (auto* scroll = _scrollbar.get()) {
        // Starts at the top of the list on each opening, whatever position the player left. Coins
        // jump to 0, the bottom, because BuildTemplate adds the coin packs last.
        scroll->set_verticalNormalizedPosition(1);
        if (item == EInventoryItem::COINS) scroll->set_verticalNormalizedPosition(0);
    }
    if (auto* offers = _uiEnergyOffers.get()) offers->Init();
}

void UIShopScreen::OnStarted() {
    IResourcesPopupScreen::OnStarted();
    _drawDevUI = true;
    // _started keeps the subscriptions below to one per handler if this runs again. A wrapper
    // leaves before setting the flag.
    if (IsResourcesWrapper() || _started) return;
    _started = true;
    UpdateShopItems(true);
    DeactivateBlockImage();
    for (auto& ref : _exchangeButtons)
        if (auto* b = ref.get()) b->OnSuccess.Add(this, &UIShopScreen::OnExchangeSuccess);
    // The two energy exchange buttons are in _exchangeButtons as well, so they are already
    // subscribed above. A second call for the same exchange would do no harm, since the handler
    // just sets a flag.
    if (auto* offers = _uiEnergyOffers.get()) offers->OnSuccess.Add(this, &UIShopScreen::OnExchangeSuccess);
    for (auto& ref : _adsButtons)
        if (auto* ad = ref.get()) ad->OnAdsWatched.AddListener(this, [this] { OnAdsWatched(); });
}

void UIShopScreen::OnBeforeShow() {
    IResourcesPopupScreen::OnBeforeShow();
    if (IsResourcesWrapper()) return;
    BeforeShopShow();
    UIShopAdsRewardButton::CheckAll(_adsButtons);
    _adsWatched = false;
    // Goes through UpdateShopItems with init false, so prices and states are refreshed on each
    // show; the init pass is made once, in OnStarted.
    SetShopInfo();
    ShopPopups::Shown(this);
}

void UIShopScreen::OnBeforeHide() {
    IResourcesPopupScreen::OnBeforeHide();
    SetShopItemsActive(false);
}

// Both flags are set before Hide, because OnAfterHide reads them and must see this ad.
void UIShopScreen::OnAdsWatched() {
    _adsWatched = true;
    _purchaseDone = true;
    UIAddEnergyScreen::IncAdsEnergy();
    Hide(true, false);
}

void UIShopScreen::DrawDevGUIContent() {
    IResourcesPopupScreen::DrawDevGUIContent();
    UIShopLayout::DrawDevContent(*this);
}

void UIShopScreen::OnPurchaseSuccess(const InAppResponse&) {
    // The grant is the store's start-up subscribers'.
    _purchaseDone = true;
    DeactivateBlockImage();
}

// Tries the fixed names first, then the product ids as text, then the exchange buttons' object
// names, so a product id wins over an exchange button of the same name. Returns null when nothing
// matches or the matching button is not set.
engine::GameObject* UIShopScreen::FindShopButton(const std::string& what) {
    if (what == "close") return _closeButtons.empty() || !_closeButtons[0] ? nullptr : _closeButtons[0]->gameObject();
    if (what == "ad") return UIShopAdsRewardButton::FirstShownWatchButton(_adsButtons);
    for (auto& ref : _shopButtons)
        if (auto* b = ref.get())
            if (engine::EnumToString(b->ItemId()) == what && b->_button) return b->_button->gameObject();
    for (auto& ref : _exchangeButtons)
        if (auto* b = ref.get())
            if (b->_button && b->_button->gameObject()->name() == what) return b->_button->gameObject();
    return nullptr;
}

void UIShopScreen::WriteDumpEntry(nlohmann::json& entry) {
    IResourcesPopupScreen::WriteDumpEntry(entry);
    entry["blocked"] = IsBlocked();
    entry["reason"] = OpenReason();
}

engine::GameObject* UIShopScreen::BuildTemplate(engine::GameObject* parent) {
    const UIShopLayout::Frame frame = UIShopLayout::MakeFrame("UIShopScreen", parent, kPanelSize, "ShopTitle");
    const UIShopLayout::List list = UIShopLayout::MakeList(frame, kListSize);
    auto* screen = frame.root->AddComponent<UIShopScreen>();
    engine::GameObject* c = list.content;
    UIShopLayout::Section("SHOP_section_gems", c);
    for (auto id : {EInAppPurchaseItem::gem1, EInAppPurchaseItem::gem2, EInAppPurchaseItem::gem3, EInAppPurchaseItem::gem4,
                    EInAppPurchaseItem::gem5, EInAppPurchaseItem::gem6})
        screen->_shopButtons.emplace_back(UIShopLayout::ProductRow(id, c, "icon_gem"));
    UIShopLayout::Section("SHOP_section_exchange", c);
    for (auto id : {EExchangeItemId::gem2coin1, EExchangeItemId::gem2coin2, EExchangeItemId::gem2coin3}) {
        auto* exchange = UIShopLayout::ExchangeRow(engine::EnumToString(id), c, "icon_gem", "icon_coin");
        exchange->_exchangeItemId = id;
        exchange->_rewardsReason = ERewardsReason::shop_coins_by_gems;
        screen->_exchangeButtons.emplace_back(exchange);
    }
    UIShopLayout::Section("SHOP_section_energy", c);
    auto* offers = UIEnergyOffers::Build(c);
    // The energy block's buttons are also registered in the screen's own lists, so that the
    // success subscriptions, the ad checks and FindShopButton cover them like the other rows.
    screen->_exchangeButtons.emplace_back(offers->_exchangeCoinButtons.get());
    screen->_exchangeButtons.emplace_back(offers->_exchangeGemButtons.get());
    screen->_adsButtons.emplace_back(offers->_adsRewardButton.get());
    // Keep this section last: ShowShop scrolls to the very bottom to bring the coin packs into
    // view.
    UIShopLayout::Section("SHOP_section_coins", c);
    for (auto id : {EInAppPurchaseItem::gold_1, EInAppPurchaseItem::gold_2, EInAppPurchaseItem::gold_3,
                    EInAppPurchaseItem::gold_4, EInAppPurchaseItem::gold_5, EInAppPurchaseItem::gold_6})
        screen->_shopButtons.emplace_back(UIShopLayout::ProductRow(id, c, "icon_coin"));

    UIShopLayout::Attach(screen, frame);
    screen->_blockImage = UIShopLayout::BlockImage(frame);
    screen->_uiEnergyOffers = offers;
    screen->_scrollbar = list.scroll;
    // Activated after the lists and references are filled, since OnStarted and OnBeforeShow read
    // them.
    frame.root->SetActive(true);
    return frame.root;
}

}  // namespace game
