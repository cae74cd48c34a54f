#pragma once
// The store as the game drives it once it has started.
#include <string>
#include <vector>

#include "platform/store/StoreProduct.h"

namespace platform {

class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual const std::vector<StoreProduct>& Products() const = 0;
    // The registered product with that id; null when there is none.
    virtual const StoreProduct* WithId(const std::string& id) const = 0;
    virtual const StoreProduct* WithStoreSpecificId(const std::string& storeSpecificId) const = 0;
    // Starts a purchase; the answer comes through the listener.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Closes a purchase that the listener answered Pending.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
};

}  // namespace platform
