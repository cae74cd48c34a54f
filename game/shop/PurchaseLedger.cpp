/*
 * Stores purchases as rows of an SQL table in the prefs database, from the request to the last
 * state. A request starts without a transaction id; SetDelivered attaches one, while AddDelivery
 * creates a row for a delivery that has no request row. Lookups go either by transaction or by
 * product among the rows still without a transaction.
 */
#include "game/shop/PurchaseLedger.h"

#include "engine/core/Log.h"
#include "game/core/PrefsManager.h"

namespace game {

namespace {

// ReadRow reads these columns by position, so the order here and its indices must change together.
constexpr const char* kColumns = "id, product, offer, screen, transaction_id, state";

PurchaseLedger::Row ReadRow(const engine::SqlRow& r) {
    PurchaseLedger::Row row;
    row.id = r.Int(0);
    row.product = std::string(r.Text(1));
    row.offer = std::string(r.Text(2));
    row.screen = static_cast<int32_t>(r.Int(3));
    if (!r.IsNull(4)) row.transaction = std::string(r.Text(4));
    row.state = std::string(r.Text(5));
    return row;
}

// Keeps the first row only, so the ORDER BY id of the product queries makes it the oldest match.
// The result is empty when nothing matches.
std::optional<PurchaseLedger::Row> One(const std::string& sql, std::initializer_list<engine::SqlValue> params) {
    std::optional<PurchaseLedger::Row> out;
    PurchaseLedger::EnsureTable();
    PrefsManager::Execute(sql, params, [&](const engine::SqlRow& r) {
        if (!out) out = ReadRow(r);
    });
    return out;
}

// SQLite keeps this value per connection, so it must be read straight after the insert, before
// another insert replaces it.
int64_t LastId() {
    int64_t id = 0;
    PrefsManager::Execute("SELECT last_insert_rowid()", {}, [&](const engine::SqlRow& r) { id = r.Int(0); });
    return id;
}

}  // namespace

// AUTOINCREMENT keeps ids from being reused. UNIQUE allows a transaction only one row, yet SQLite
// accepts many NULLs, so several requests can be open at once.
bool PurchaseLedger::EnsureTable() {
    return PrefsManager::Execute(
        "CREATE TABLE IF NOT EXISTS purchases(id INTEGER PRIMARY KEY AUTOINCREMENT, product TEXT NOT NULL, "
        "offer TEXT NOT NULL DEFAULT '', screen INTEGER NOT NULL DEFAULT 0, transaction_id TEXT UNIQUE, "
        "state TEXT NOT NULL)");
}

// Returns the new row's id, or 0 if the insert fails; generated ids start at 1, so 0 is free to
// mean failure.
int64_t PurchaseLedger::AddRequest(const std::string& product, const std::string& offer, int32_t screen) {
    EnsureTable();
    if (!PrefsManager::Execute("INSERT INTO purchases(product, offer, screen, state) VALUES(?1, ?2, ?3, 'requested')",
                               {product, offer, screen}))
        return 0;
    return LastId();
}

std::optional<PurchaseLedger::Row> PurchaseLedger::ByTransaction(const std::string& transaction) {
    return One(std::string("SELECT ") + kColumns + " FROM purchases WHERE transaction_id = ?1", {transaction});
}

std::optional<PurchaseLedger::Row> PurchaseLedger::OpenRequest(const std::string& product) {
    return One(std::string("SELECT ") + kColumns +
                   " FROM purchases WHERE product = ?1 AND transaction_id IS NULL AND state IN ('requested', "
                   "'deferred') ORDER BY id",
               {product});
}

// Unlike OpenRequest, this skips deferred rows: if row 1 is deferred and row 2 requested for the
// same product, OpenRequest returns row 1 and this returns row 2.
std::optional<PurchaseLedger::Row> PurchaseLedger::OldestRequested(const std::string& product) {
    return One(std::string("SELECT ") + kColumns +
                   " FROM purchases WHERE product = ?1 AND transaction_id IS NULL AND state = 'requested' "
                   "ORDER BY id",
               {product});
}

// Offer and screen take the table's defaults, '' and 0. A transaction already recorded breaks the
// UNIQUE rule, so the insert fails and 0 is returned.
int64_t PurchaseLedger::AddDelivery(const std::string& product, const std::string& transaction,
                                    const std::string& state) {
    EnsureTable();
    if (!PrefsManager::Execute("INSERT INTO purchases(product, transaction_id, state) VALUES(?1, ?2, ?3)",
                               {product, transaction, state}))
        return 0;
    return LastId();
}

// Once the transaction is set, the row no longer matches OpenRequest or OldestRequested, so a
// later delivery of the same product cannot claim it.
bool PurchaseLedger::SetDelivered(int64_t id, const std::string& product, const std::string& transaction,
                                  const std::string& state) {
    return PrefsManager::Execute("UPDATE purchases SET product = ?1, transaction_id = ?2, state = ?3 WHERE id = ?4",
                                 {product, transaction, state, id});
}

bool PurchaseLedger::SetState(int64_t id, const std::string& state) {
    return PrefsManager::Execute("UPDATE purchases SET state = ?1 WHERE id = ?2", {state, id});
}

std::vector<PurchaseLedger::Row> PurchaseLedger::All() {
    std::vector<Row> rows;
    EnsureTable();
    PrefsManager::Execute(std::string("SELECT ") + kColumns + " FROM purchases ORDER BY id", {},
                          [&](const engine::SqlRow& r) { rows.push_back(ReadRow(r)); });
    return rows;
}

}  // namespace game
