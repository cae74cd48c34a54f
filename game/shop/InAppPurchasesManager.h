#pragma once
// The store wrapper: registers the catalogue's products with the store, copies the store's prices
// and titles back into the catalogue, starts purchases and turns the store's answers into events.
// Every request is a row of the receipts ledger before the store hears of it. A delivered purchase
// is fulfilled in one prefs transaction (the success event's grants, a special offer's contents, the
// starter pack's mark, the game state and the row's "granted"); only then is it confirmed to the
// store. A purchase delivered before the wallet exists (or, for an offer, the default mode's state)
// waits for it; one the catalogue does not know stays unconfirmed ("unknown") until it does.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/StaticValue.h"
#include "game/core/CreatedComponentSingleton.h"
#include "game/shop/InAppDataRequest.h"
#include "game/shop/InAppResponse.h"
#include "platform/store/IStoreListener.h"

namespace platform {
class IStoreController;
}

namespace game {

class InAppPurchasesManager : public CreatedComponentSingleton<InAppPurchasesManager>,
                              public platform::IStoreListener {
public:
    // True from the hand-over of a purchase to the store until its answer arrives.
    static bool WaitPurchase() { return _waitPurchase.Get(); }
    static void SetWaitPurchase(bool value) { _waitPurchase = value; }
    // The open reason of the shop popup the player buys from (the payment report reads it).
    static std::string InAppReason() { return _inAppReason.Get(); }
    static void SetInAppReason(const std::string& value) { _inAppReason = value; }

    engine::Event<> onInitialized;
    engine::Event<platform::InitializationFailureReason> onInitializeFailed;
    engine::Event<> onPurchaseStarted;
    // Raised once for each granted purchase, inside its grant's prefs transaction.
    engine::Event<const InAppResponse&> onPurchaseSucceed;
    // The item may be null.
    engine::Event<const BaseShopItem*, platform::PurchaseFailureReason> onPurchaseFailed;

    void OnWake() override;
    void Update() override;
    void OnDestroy() override;

    bool IsInitialized() const { return _storeController != nullptr; }
    virtual bool IsUnrequested() const { return _isUnrequested; }
    virtual void SetIsUnrequested(bool value) { _isUnrequested = value; }

    virtual bool MakePurchase(const InAppDataRequest& request);
    bool MakePurchase(const std::string& productId, EScreenId screenId, const std::string& offerId);
    bool MakePurchase(const std::shared_ptr<BaseShopItem>& item, EScreenId screenId, const std::string& offerId);
    bool IsAvailable(EInAppPurchaseItem item) const;
    const platform::StoreProduct* GetProductByItemId(EInAppPurchaseItem item) const;
    const platform::StoreProduct* GetProductById(const std::string& id) const;
    const platform::StoreProduct* GetProductByStoreId(const std::string& storeId) const;

    void Initialize();
    virtual void OnSceneChanged();

    // Store listener.
    void OnInitialized(platform::IStoreController* controller) override;
    void OnInitializeFailed(platform::InitializationFailureReason reason) override;
    platform::PurchaseProcessingResult ProcessPurchase(const platform::StoreProduct& product) override;
    void OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason) override;

    // Delivered purchases waiting for what their fulfilment needs.
    size_t WaitingDeliveries() const { return _waiting.size(); }

private:
    struct Delivery {
        int64_t row = 0;
        std::string transaction;
        std::shared_ptr<BaseShopItem> item;
        EScreenId screenId = EScreenId::None;
        std::string offerId;
    };
    void SetShopItemsInfo(platform::IStoreController* controller);
    bool PurchaseProduct(const std::shared_ptr<BaseShopItem>& item, const std::string& offerId, EScreenId screenId);
    bool CanFulfil(const Delivery& delivery) const;
    void Fulfil(const Delivery& delivery);
    void GrantOfferContents(const Delivery& delivery);
    void Confirm(int64_t row, const std::string& transaction);

    platform::IStoreController* _storeController = nullptr;
    bool _initializing = false;
    bool _isUnrequested = true;
    EScreenId _screenId = EScreenId::None;
    std::string _offerId;
    std::vector<Delivery> _waiting;

    static inline engine::StaticValue<bool> _waitPurchase{false};
    static inline engine::StaticValue<std::string> _inAppReason{std::string()};
};

}  // namespace game
