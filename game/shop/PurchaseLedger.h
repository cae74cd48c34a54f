#pragma once
// The receipts ledger: table "purchases" in prefs.db, one row per purchase request (product, offer
// and screen, the store's transaction id once delivered, and its state), so a purchase is granted
// exactly once whatever ends the process. The grant and the row's "granted" commit in one prefs
// transaction.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class PurchaseLedger {
public:
    struct Row {
        int64_t id = 0;
        std::string product;  // the catalogue item's member name
        std::string offer;
        int32_t screen = 0;
        std::string transaction;
        std::string state;  // requested, deferred, delivered, granted, confirmed, failed, unknown
    };

    static bool EnsureTable();
    // A new request, written before the store is asked; its row id (0 when it could not be written).
    static int64_t AddRequest(const std::string& product, const std::string& offer, int32_t screen);
    static std::optional<Row> ByTransaction(const std::string& transaction);
    // The oldest request of that product still waiting for the store (requested or deferred).
    static std::optional<Row> OpenRequest(const std::string& product);
    // The oldest request of that product waiting for the store's answer (the store answers in order).
    static std::optional<Row> OldestRequested(const std::string& product);
    // A delivery that no request of ours matches.
    static int64_t AddDelivery(const std::string& product, const std::string& transaction, const std::string& state);
    static bool SetDelivered(int64_t id, const std::string& product, const std::string& transaction,
                             const std::string& state);
    static bool SetState(int64_t id, const std::string& state);
    static std::vector<Row> All();
};

}  // namespace game
