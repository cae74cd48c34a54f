#pragma once
// The in-process stand-in for the platform store. Products, titles and prices come from the asset
// "Store/StoreProducts"; what was bought lives in store.db (SQLite) in the data folder: one row per
// purchase (held while its dialog is open, deferred while pending, paid until the game confirms
// it, confirmed, failed), so a paid purchase outlives a kill and is delivered again at every start.
// Every answer reaches the listener through the main-thread dispatcher. A held purchase waits for a
// decision: Approve, Decline, Cancel or Pending (the store dialog's buttons, or the `store` script
// command).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "platform/store/IStoreController.h"
#include "platform/store/IStoreListener.h"
#include "platform/store/ProductDefinition.h"

struct sqlite3;

namespace platform {

class LocalStore final : public IStoreController {
public:
    // The one store of the runtime.
    static LocalStore& Instance();

    struct Purchase {
        int64_t row = 0;
        std::string transactionId;  // empty until paid
        std::string productId;
        std::string state;  // "held", "deferred", "paid", "confirmed", "failed"
    };

    LocalStore();
    ~LocalStore() override;
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    // Starts the store for these products; the answer comes through the dispatcher.
    void Initialize(std::vector<ProductDefinition> products, IStoreListener* listener);
    // The listener goes away (its object is destroyed): nothing more is told.
    void ForgetListener(IStoreListener* listener);
    bool IsInitialized() const { return _initialized; }

    const std::vector<StoreProduct>& Products() const override { return _products; }
    const StoreProduct* WithId(const std::string& id) const override;
    const StoreProduct* WithStoreSpecificId(const std::string& storeSpecificId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;

    // Decisions on the held purchase, or (approve, decline, cancel) on the oldest deferred one.
    // False when there is nothing to decide.
    bool Approve();
    bool Decline(PurchaseFailureReason reason = PurchaseFailureReason::PaymentDeclined);
    bool Cancel();
    bool Defer();
    // Test hooks: approve and record the payment, then end the process before the game hears of it;
    // end the process at the game's next confirmation.
    bool ApproveThenKill();
    void KillAtNextConfirmation() { _killAtConfirmation = true; }

    std::optional<Purchase> Held() const;
    std::vector<Purchase> Deferred() const;
    std::vector<Purchase> Unconfirmed() const;
    // Non-consumable products with a confirmed purchase.
    std::vector<std::string> OwnedProducts() const;

    // Raised when the held purchase appears or goes (the store dialog follows it).
    engine::Event<> onHeldChanged;

    // For tests: the database file and the product asset in use.
    static constexpr const char* DatabaseFile = "store.db";
    static constexpr const char* ProductsAsset = "Store/StoreProducts";

private:
    bool OpenDatabase();
    bool Exec(const char* sql);
    std::vector<Purchase> Query(const char* where) const;
    bool SetState(int64_t row, const std::string& state, const std::string& transactionId = std::string());
    std::optional<Purchase> Decidable(bool heldOnly) const;
    bool Fail(const Purchase& purchase, PurchaseFailureReason reason);
    bool Pay(const Purchase& purchase, bool killAfter);
    void Deliver(const std::string& transactionId, const std::string& productId);
    void Post(std::function<void()> action);
    StoreProduct* Find(const std::string& id);

    sqlite3* _db = nullptr;
    IStoreListener* _listener = nullptr;
    std::vector<StoreProduct> _products;
    bool _initialized = false;
    bool _killAtConfirmation = false;
    uint64_t _generation = 0;
};

}  // namespace platform
