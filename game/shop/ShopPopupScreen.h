#pragma once
// The base of the shop popups: the cover that blocks one during a purchase, the store's events it
// listens to while shown, a purchase and a failed one's message, its place among the shown shop
// popups, and the open and close of the shops that list products (`T` gives ShopType, OpenActionName,
// CloseActionName, OpenReason() and SetShopItemsActive for them).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/core/AppEventsController.h"
#include "game/core/SoundManager.h"
#include "game/online/AnalyticsController.h"
#include "game/screens/EMessageType.h"
#include "game/screens/EScreenId.h"
#include "game/screens/GameStrings.h"
#include "game/screens/IResourcesPopupScreen.h"
#include "game/screens/UIMessagesScreen.h"
#include "game/shop/EInAppPurchaseItem.h"
#include "game/shop/IShopPopup.h"
#include "game/shop/InAppPurchasesManager.h"
#include "game/shop/ShopButtonUI.h"
#include "game/shop/ShopDataConfigs.h"
#include "game/shop/ShopPopups.h"
#include "game/shop/UIRewardedAdsOfferScreen.h"
#include "platform/store/PurchaseFailureReason.h"

namespace game {

class BaseShopItem;
struct InAppResponse;

template <class T>
class ShopPopupScreen : public IResourcesPopupScreen<T>, public IShopPopup {
public:
    virtual void SubscribeStoreEvents() {
        auto* store = InAppPurchasesManager::Instance();
        if (!store) return;
        store->onInitialized.Add(this, [this] { SetShopInfo(); });
        store->onPurchaseSucceed.Add(this, &ShopPopupScreen::OnPurchaseSuccess);
        store->onPurchaseFailed.Add(this, &ShopPopupScreen::OnPurchaseFailed);
    }
    virtual void UnsubscribeStoreEvents() {
        if (!engine::Runtime::HasCurrent() || !InAppPurchasesManager::HasInstance()) return;
        auto* store = InAppPurchasesManager::Instance();
        if (!store) return;
        store->onInitialized.Remove(this);
        store->onPurchaseSucceed.Remove(this, &ShopPopupScreen::OnPurchaseSuccess);
        store->onPurchaseFailed.Remove(this, &ShopPopupScreen::OnPurchaseFailed);
    }
    virtual void OnPurchaseSuccess(const InAppResponse& response) = 0;
    virtual void OnPurchaseFailed(const BaseShopItem* /*item*/, platform::PurchaseFailureReason reason) {
        if (!IsBlocked()) return;
        DeactivateBlockImage();
        if (reason != platform::PurchaseFailureReason::UserCancelled) ShowErrorMessage(EMessageType::PurchaseError);
    }
    virtual void ActivateBlockImage() {
        if (auto* block = _blockImage.get()) block->SetActive(true);
    }
    virtual void DeactivateBlockImage() {
        if (auto* block = _blockImage.get()) block->SetActive(false);
    }
    virtual void ShowErrorMessage(EMessageType type) {
        UIMessagesScreen::ShowMessage(GameStrings::GetLocalizedMessageText(type), true, {});
    }

    bool IsBlocked() const override {
        const auto* block = _blockImage.get();
        return block && block->activeSelf();
    }

    void OnDestroyed() override {
        ShopPopups::Hidden(this);
        IResourcesPopupScreen<T>::OnDestroyed();
        UnsubscribeStoreEvents();
    }

    // Set by the builder.
    engine::Ref<engine::GameObject> _blockImage;

protected:
    // The store's products are known (again): the buttons show their prices.
    virtual void SetShopInfo() = 0;

    // The cover stays up until the store answers; a purchase the store refuses at once is an error.
    void BuyProduct(EInAppPurchaseItem item, const std::string& offer = std::string()) {
        if (auto* sound = SoundManager::Instance()) sound->PlaySound(ESound::button_buy_gold);
        ActivateBlockImage();
        auto* store = InAppPurchasesManager::Instance();
        if (!store || !store->MakePurchase(InAppDataRequest(item, EScreenId::Shop, offer))) {
            DeactivateBlockImage();
            ShowErrorMessage(EMessageType::PurchaseError);
        }
    }

    // The product buttons show the store's prices; with `bindClicks` (once) a click buys the product.
    void ShowProducts(std::vector<engine::Ref<ShopButtonUI>>& buttons, bool bindClicks) {
        ShopDataConfigs* catalogue = ShopDataConfigs::Instance();
        for (auto& ref : buttons) {
            ShopButtonUI* button = ref.get();
            if (!button) continue;
            if (bindClicks)
                button->onClick.AddListener(this,
                                            [this](EInAppPurchaseItem id) { static_cast<T*>(this)->OnBuyClick(id); });
            button->SetShopInfo(catalogue ? catalogue->GetStoreItemByItemId(button->ItemId()).get() : nullptr);
        }
    }

    // The before-show of a shop that lists products, once it is the real popup: the store's events
    // afresh, and the open reported.
    void BeforeShopShow() {
        UnsubscribeStoreEvents();
        SubscribeStoreEvents();
        static_cast<T*>(this)->SetShopItemsActive(false);
        this->ReportShow(EScreenId::Shop, T::OpenReason());
        AppEventsController::LogAction(EAppEvent::StoreEnable);
        AnalyticsController::TrackShopAction(T::ShopType, T::OpenActionName, T::OpenReason(), EAnalyticsFlags::AppMetrica);
    }

    // The after-hide of a shop that lists products. Only a real show is reported closed; the
    // watched-ad offer comes up unless an ad was watched in the shop already.
    void AfterShopHide(bool purchaseDone, bool adsWatched) {
        if (!this->IsResourcesWrapper() && this->_showEvent) {
            AnalyticsController::TrackPopup(EScreenId::Shop, T::OpenReason(), purchaseDone, EAnalyticsFlags::AppMetrica);
            this->ReportHide(EScreenId::Shop);
            AppEventsController::LogAction(EAppEvent::StoreDisable);
            AnalyticsController::TrackShopAction(T::ShopType, T::CloseActionName, T::OpenReason(),
                                                 EAnalyticsFlags::AppMetrica);
            UnsubscribeStoreEvents();
            if (!adsWatched) UIRewardedAdsOfferScreen::CheckOnShopClosed(T::ShopType);
        }
        ShopPopups::Hidden(this);
        IResourcesPopupScreen<T>::OnAfterHide();
    }

    // A shop that lists products closes by its button only when fully open.
    void CloseWhenOpen() {
        if (this->ScreenState() != EScreenState::OPEN) return;
        IResourcesPopupScreen<T>::OnCloseClick();
    }
};

}  // namespace game
