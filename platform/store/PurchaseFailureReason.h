#pragma once
#include "engine/core/EnumNames.h"

namespace platform {
// Why the store did not complete a purchase; the values are the store's own.
enum class PurchaseFailureReason : int {
    PurchasingUnavailable = 0, ExistingPurchasePending = 1, ProductUnavailable = 2, SignatureInvalid = 3,
    UserCancelled = 4, PaymentDeclined = 5, DuplicateTransaction = 6, Unknown = 7,
};
}  // namespace platform
ENGINE_ENUM(platform::PurchaseFailureReason, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable,
            SignatureInvalid, UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown)
