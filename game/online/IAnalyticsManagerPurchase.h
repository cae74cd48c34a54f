#pragma once
// A back-end that takes purchases.
#include <string>

namespace game {

class IAnalyticsManagerPurchase {
public:
    virtual ~IAnalyticsManagerPurchase() = default;
    virtual void TrackPayment(const std::string& transactionId, const std::string& productId, float amount,
                              const std::string& currencyISOCode) = 0;
};

}  // namespace game
