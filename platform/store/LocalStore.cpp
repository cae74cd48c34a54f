/*
 * Keeps every purchase as a row in a SQLite file and moves it between states, so the file, not
 * memory, decides what is still owed to the game. Initialize opens the file, builds the product
 * list and posts the start answer, after which paid rows are delivered again. InitiatePurchase
 * adds a held row; a decision then goes through Decidable to Pay, Fail or Defer, which write the
 * new state first and post the listener's answer afterwards. Deliver hands a paid purchase to the
 * listener, and ConfirmPendingPurchase closes it. Post ties each answer to the current generation,
 * so a new start or a forgotten listener drops those still queued.
 */
#include "platform/store/LocalStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace platform {

namespace {

// AUTOINCREMENT never reuses a row number, and Pay derives the transaction id from it, so ids stay
// unique too. transaction_id is NULL until payment; SQLite lets a UNIQUE column hold many NULLs,
// so unpaid rows don't clash.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS purchases("
    "row INTEGER PRIMARY KEY AUTOINCREMENT, "
    "transaction_id TEXT UNIQUE, "
    "product TEXT NOT NULL, "
    "state TEXT NOT NULL)";

// SQLite owns the returned bytes only until the next step or finalize, so they are copied here. A
// NULL column, such as the transaction id of an unpaid row, becomes an empty string.
std::string Text(sqlite3_stmt* st, int column) {
    const unsigned char* t = sqlite3_column_text(st, column);
    return t ? reinterpret_cast<const char*>(t) : std::string();
}

// The process ends here as a kill would end it: nothing runs after.
[[noreturn]] void KillProcess(const char* why) {
    engine::Log::Warning("LocalStore -> {0} -> the process ends now", why);
    // SIGKILL runs no exit handlers, so buffered output, the warning above included, has to be
    // flushed by hand first.
    std::fflush(nullptr);
    std::raise(SIGKILL);
    std::_Exit(137);
}

}  // namespace

LocalStore& LocalStore::Instance() { return engine::Runtime::Current().Service<LocalStore>(); }

LocalStore::LocalStore() = default;

LocalStore::~LocalStore() {
    if (_db) sqlite3_close(_db);
}

// The message from sqlite3_exec is allocated by SQLite and must go back through sqlite3_free; when
// there is none, the text for the result code is logged instead.
bool LocalStore::Exec(const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        engine::Log::Error("LocalStore -> '{0}' -> {1}", sql, error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        return false;
    }
    return true;
}

// Returns at once when the connection is already open, so a second Initialize reuses it. Otherwise
// it tries twice: if the first try fails, the existing file is moved aside and the second try
// creates a new one. False means that both tries failed, and _db is then null.
bool LocalStore::OpenDatabase() {
    if (_db) return true;
    const std::string dir = engine::Application::persistentDataPath();
    const std::filesystem::path path = std::filesystem::path(dir) / DatabaseFile;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (sqlite3_open(path.string().c_str(), &_db) == SQLITE_OK) {
            sqlite3_busy_timeout(_db, 2000);
            sqlite3_stmt* st = nullptr;
            // sqlite3_open barely touches the file, so damage shows up only when it is read.
            // quick_check answers with a single row "ok" for a sound file and with descriptions of
            // the problems otherwise.
            bool sound = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
                         sqlite3_step(st) == SQLITE_ROW && Text(st, 0) == "ok";
            sqlite3_finalize(st);
            // With synchronous=FULL each commit is synced to disk before the statement returns,
            // which is what lets a row marked paid outlast a sudden end of the process.
            if (sound) sound = Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL") && Exec(kSchema);
            if (sound) return true;
        }
        engine::Log::Error("LocalStore -> OpenDatabase -> '{0}' -> {1}", path.string(),
                           _db ? sqlite3_errmsg(_db) : "cannot open");
        // SQLite usually hands out a handle even when opening fails, so it has to be closed here
        // too. The log line above needs the handle for its message and therefore comes first.
        if (_db) sqlite3_close(_db);
        _db = nullptr;
        if (attempt == 0 && std::filesystem::exists(path)) {
            // A corrupt record file is kept aside, never deleted, and the store starts anew.
            const std::string aside = path.string() + ".corrupt-" + std::to_string(std::time(nullptr));
            std::error_code ec;
            std::filesystem::rename(path, aside, ec);
            // These side files belong to the database that was just moved; left in place, they
            // would sit beside the new file under its name.
            for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path.string() + suffix, ec);
            engine::Log::Error("LocalStore -> OpenDatabase -> the unreadable records are moved to '{0}'", aside);
        }
    }
    return false;
}

// Runs the action later on the main thread, but only if the generation is still the one seen here.
// An action posted at generation 1 is dropped once Initialize has raised it to 2. A dropped
// delivery isn't lost: its row stays paid, and the next successful start finds it.
void LocalStore::Post(std::function<void()> action) {
    const uint64_t generation = _generation;
    engine::Runtime::Current().MainThread().Post([this, generation, action = std::move(action)] {
        if (generation == _generation) action();
    });
}

void LocalStore::Initialize(std::vector<ProductDefinition> definitions, IStoreListener* listener) {
    _listener = listener;
    // Raised before anything is posted, so answers meant for the earlier start are dropped while
    // those posted below carry the new number.
    ++_generation;
    _initialized = false;
    _products.clear();
    if (!OpenDatabase()) {
        Post([this] {
            if (_listener) _listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        });
        return;
    }
    // A purchase whose dialog was open when the process ended was never paid.
    Exec("UPDATE purchases SET state = 'failed' WHERE state = 'held'");

    const nlohmann::json* asset = engine::Runtime::Current().Assets().LoadJson(ProductsAsset);
    const nlohmann::json* listed = nullptr;
    if (asset && asset->is_object()) {
        auto it = asset->find("products");
        if (it != asset->end() && it->is_object()) listed = &*it;
    }
    if (!listed) engine::Log::Error("LocalStore -> Initialize -> no product list in '{0}'", ProductsAsset);
    // Every definition becomes a product, even when the asset doesn't list it; such a product
    // stays unavailable, and InitiatePurchase refuses it. The asset is searched by the
    // store-specific id, not by the game's own id.
    for (const auto& d : definitions) {
        StoreProduct p;
        p.id = d.id;
        p.storeSpecificId = d.storeSpecificId;
        p.type = d.type;
        if (listed) {
            auto it = listed->find(d.storeSpecificId);
            if (it != listed->end() && it->is_object()) {
                const auto& e = *it;
                p.availableToPurchase = true;
                p.localizedPrice = e.value("price", 0.f);
                p.localizedPriceString = e.value("priceString", std::string());
                p.isoCurrencyCode = e.value("currency", std::string());
                p.localizedTitle = e.value("title", std::string());
                p.localizedDescription = e.value("description", std::string());
            }
        }
        if (!p.availableToPurchase)
            engine::Log::Warning("LocalStore -> Initialize -> product '{0}' is not on sale", d.storeSpecificId);
        _products.push_back(std::move(p));
    }
    Post([this] {
        if (!_listener) return;
        // Since each definition yields a product, this is reached only when the game registered
        // none; a missing asset doesn't lead here.
        if (_products.empty()) {
            _listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
            return;
        }
        // Set before the call, so that the listener can already start a purchase from inside
        // OnInitialized. Redelivery comes last, when the listener has its controller.
        _initialized = true;
        _listener->OnInitialized(this);
        // Every paid purchase that was never confirmed is delivered again.
        for (const auto& p : Query("state = 'paid'")) Deliver(p.transactionId, p.productId);
    });
}

void LocalStore::ForgetListener(IStoreListener* listener) {
    // A listener that has already been replaced must not silence its successor, so a call for any
    // other listener changes nothing.
    if (_listener != listener) return;
    _listener = nullptr;
    _initialized = false;
    ++_generation;
}

// The pointer leads into _products and holds only until the next Initialize rebuilds that list.
StoreProduct* LocalStore::Find(const std::string& id) {
    for (auto& p : _products)
        if (p.id == id) return &p;
    return nullptr;
}

const StoreProduct* LocalStore::WithId(const std::string& id) const {
    for (const auto& p : _products)
        if (p.id == id) return &p;
    return nullptr;
}

const StoreProduct* LocalStore::WithStoreSpecificId(const std::string& storeSpecificId) const {
    for (const auto& p : _products)
        if (p.storeSpecificId == storeSpecificId) return &p;
    return nullptr;
}

// Returns copies, oldest first, with the statement already finalized, so callers can change rows
// while looping over the result. Held and Decidable rely on the order. `where` becomes part of the
// SQL text, so callers pass fixed conditions. An error or a closed database gives an empty list.
std::vector<LocalStore::Purchase> LocalStore::Query(const char* where) const {
    std::vector<Purchase> out;
    if (!_db) return out;
    const std::string sql =
        std::string("SELECT row, transaction_id, product, state FROM purchases WHERE ") + where + " ORDER BY row";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        engine::Log::Error("LocalStore -> Query -> {0}", sqlite3_errmsg(_db));
        return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        out.push_back({sqlite3_column_int64(st, 0), Text(st, 1), Text(st, 2), Text(st, 3)});
    sqlite3_finalize(st);
    return out;
}

// An empty transactionId leaves the stored one alone, so confirming a purchase keeps the id that
// Pay gave it. True means that the statement ran, not that a row with that number existed.
bool LocalStore::SetState(int64_t row, const std::string& state, const std::string& transactionId) {
    sqlite3_stmt* st = nullptr;
    const char* sql = transactionId.empty() ? "UPDATE purchases SET state = ?1 WHERE row = ?2"
                                            : "UPDATE purchases SET state = ?1, transaction_id = ?3 WHERE row = ?2";
    if (!_db || sqlite3_prepare_v2(_db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
    sqlite3_bind_text(st, 1, state.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 2, row);
    if (!transactionId.empty()) sqlite3_bind_text(st, 3, transactionId.c_str(), -1, SQLITE_TRANSIENT);
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    if (!ok) engine::Log::Error("LocalStore -> SetState -> {0}", sqlite3_errmsg(_db));
    sqlite3_finalize(st);
    return ok;
}

// Refusals are posted like any other answer, so the listener is never called from inside this
// method. When all checks pass, the listener hears nothing yet: the row waits as held until a
// decision is made.
void LocalStore::InitiatePurchase(const std::string& productId) {
    StoreProduct* product = Find(productId);
    StoreProduct unknown;
    unknown.id = productId;
    // The product is taken by value because the posted action runs after this method and its
    // locals are gone.
    auto failNow = [this](StoreProduct p, PurchaseFailureReason reason) {
        Post([this, p, reason] {
            if (_listener) _listener->OnPurchaseFailed(p, reason);
        });
    };
    if (!_initialized || !_db) return failNow(product ? *product : unknown, PurchaseFailureReason::PurchasingUnavailable);
    if (!product || !product->availableToPurchase) return failNow(unknown, PurchaseFailureReason::ProductUnavailable);
    // One dialog at a time: the store is busy, which is not the pending answer of a deferred purchase.
    if (Held()) return failNow(*product, PurchaseFailureReason::PurchasingUnavailable);
    if (product->type == ProductType::NonConsumable) {
        for (const auto& owned : OwnedProducts())
            if (owned == productId) return failNow(*product, PurchaseFailureReason::DuplicateTransaction);
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(_db, "INSERT INTO purchases(product, state) VALUES(?1, 'held')", -1, &st, nullptr) !=
        SQLITE_OK)
        return failNow(*product, PurchaseFailureReason::Unknown);
    sqlite3_bind_text(st, 1, productId.c_str(), -1, SQLITE_TRANSIENT);
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    if (!ok) return failNow(*product, PurchaseFailureReason::Unknown);
    engine::Log::Info("LocalStore -> InitiatePurchase -> '{0}' waits for a decision", productId);
    // Raised directly, not posted, and only once the row exists, because the dialog reads it back
    // through Held.
    onHeldChanged.Invoke();
}

std::optional<LocalStore::Purchase> LocalStore::Held() const {
    auto held = Query("state = 'held'");
    if (held.empty()) return std::nullopt;
    return held.front();
}

std::vector<LocalStore::Purchase> LocalStore::Deferred() const { return Query("state = 'deferred'"); }
std::vector<LocalStore::Purchase> LocalStore::Unconfirmed() const { return Query("state = 'paid'"); }

// Rows don't record the product type, so it is looked up in the registered products; a purchase of
// a product that isn't registered is left out, and before Initialize the result is empty. Repeated
// purchases of one product give one entry.
std::vector<std::string> LocalStore::OwnedProducts() const {
    std::vector<std::string> owned;
    for (const auto& p : Query("state = 'confirmed'")) {
        bool nonConsumable = false;
        for (const auto& product : _products)
            if (product.id == p.productId) nonConsumable = product.type == ProductType::NonConsumable;
        if (nonConsumable && std::find(owned.begin(), owned.end(), p.productId) == owned.end())
            owned.push_back(p.productId);
    }
    return owned;
}

// The held purchase goes first, then the oldest deferred one. Defer passes heldOnly, since
// deferring a purchase that is already deferred would change nothing.
std::optional<LocalStore::Purchase> LocalStore::Decidable(bool heldOnly) const {
    if (auto held = Held()) return held;
    if (heldOnly) return std::nullopt;
    auto deferred = Deferred();
    if (deferred.empty()) return std::nullopt;
    return deferred.front();
}

bool LocalStore::Fail(const Purchase& purchase, PurchaseFailureReason reason) {
    SetState(purchase.row, "failed");
    engine::Log::Info("LocalStore -> '{0}' -> failed: {1}", purchase.productId, engine::EnumToString(reason));
    StoreProduct p;
    if (const StoreProduct* known = WithId(purchase.productId)) p = *known;
    p.id = purchase.productId;
    // `purchase` is a copy read before SetState, so it still shows the old state; a deferred
    // purchase has no open dialog to update.
    if (purchase.state == "held") onHeldChanged.Invoke();
    Post([this, p, reason] {
        if (_listener) _listener->OnPurchaseFailed(p, reason);
    });
    return true;
}

// The id is the row number padded to eight digits: row 42 gives "LS00000042". If the paid state
// can't be written, nothing is posted and the caller gets false.
bool LocalStore::Pay(const Purchase& purchase, bool killAfter) {
    char id[32];
    std::snprintf(id, sizeof id, "LS%08lld", static_cast<long long>(purchase.row));
    if (!SetState(purchase.row, "paid", id)) return false;
    engine::Log::Info("LocalStore -> '{0}' -> paid, transaction '{1}'", purchase.productId, id);
    // The payment is on disk but its delivery isn't posted yet, so only the redelivery at the next
    // start can bring it to the game.
    if (killAfter) KillProcess("ApproveThenKill");
    if (purchase.state == "held") onHeldChanged.Invoke();
    const std::string transactionId = id, productId = purchase.productId;
    Post([this, transactionId, productId] { Deliver(transactionId, productId); });
    return true;
}

// Without a listener the row simply stays paid for a later start. Complete closes the purchase at
// once; after Pending the game has to call ConfirmPendingPurchase itself.
void LocalStore::Deliver(const std::string& transactionId, const std::string& productId) {
    if (!_listener) return;
    StoreProduct p;
    if (const StoreProduct* known = WithId(productId)) p = *known;
    p.id = productId;
    p.transactionId = transactionId;
    if (_listener->ProcessPurchase(p) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(transactionId);
}

void LocalStore::ConfirmPendingPurchase(const std::string& transactionId) {
    // Ends the process before the row is changed, so the purchase is still paid and comes again at
    // the next start.
    if (_killAtConfirmation) KillProcess("ConfirmPendingPurchase");
    // Only paid rows are searched, so an unknown id or one confirmed earlier does nothing.
    for (const auto& p : Query("state = 'paid'"))
        if (p.transactionId == transactionId) {
            SetState(p.row, "confirmed");
            engine::Log::Info("LocalStore -> ConfirmPendingPurchase -> '{0}' closed", transactionId);
            return;
        }
}

bool LocalStore::Approve() {
    auto p = Decidable(false);
    return p && Pay(*p, false);
}

bool LocalStore::ApproveThenKill() {
    auto p = Decidable(false);
    return p && Pay(*p, true);
}

bool LocalStore::Decline(PurchaseFailureReason reason) {
    auto p = Decidable(false);
    return p && Fail(*p, reason);
}

bool LocalStore::Cancel() {
    auto p = Decidable(false);
    return p && Fail(*p, PurchaseFailureReason::UserCancelled);
}

// The listener hears of this through OnPurchaseFailed, yet the row lives on: a later Approve finds
// it through Decidable, and the purchase then arrives through ProcessPurchase.
bool LocalStore::Defer() {
    auto p = Decidable(true);
    if (!p) return false;
    SetState(p->row, "deferred");
    onHeldChanged.Invoke();
    StoreProduct product;
    if (const StoreProduct* known = WithId(p->productId)) product = *known;
    product.id = p->productId;
    Post([this, product] {
        if (_listener) _listener->OnPurchaseFailed(product, PurchaseFailureReason::ExistingPurchasePending);
    });
    return true;
}

}  // namespace platform
