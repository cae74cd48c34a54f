#pragma once
// What the store tells the game; every call comes on the main thread, through the dispatcher.
#include "platform/store/InitializationFailureReason.h"
#include "platform/store/PurchaseFailureReason.h"
#include "platform/store/PurchaseProcessingResult.h"
#include "platform/store/StoreProduct.h"

namespace platform {

class IStoreController;

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController* controller) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // A paid purchase; also, at each start, every paid purchase that was never confirmed.
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

}  // namespace platform
