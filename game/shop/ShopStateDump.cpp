/*
 * Registers three sections of the state dump, each a callback that builds its JSON from live data
 * when it is called. "store" reads the local store, "purchases" lists the ledger's rows, and
 * "shop" joins the topmost popup's state with the offer state of the shop data controller. Nothing
 * is cached between dumps.
 */
#include "game/shop/ShopStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/app/StateDump.h"
#include "game/field/GameDataController.h"
#include "game/shop/PurchaseLedger.h"
#include "game/shop/ShopDataController.h"
#include "game/shop/ShopPopups.h"
#include "platform/store/LocalStore.h"

namespace game {

namespace {

// A null list gives an empty array, so a reader of the dump can't tell it from a list without
// items.
nlohmann::json Items(const ShopDataController::ItemList& list) {
    auto a = nlohmann::json::array();
    if (list)
        for (const auto& i : *list) a.push_back({{"obj", i.ObjectId()}, {"used", i.UsedCount()}, {"max", i.MaxUseCount()}});
    return a;
}

}  // namespace

void ShopStateDump::Register(engine::Runtime& runtime) {
    auto& dump = engine::StateDump::Of(runtime);
    dump.Register("store", [](engine::Runtime&, nlohmann::json& out) {
        auto& store = platform::LocalStore::Instance();
        nlohmann::json s;
        s["initialized"] = store.IsInitialized();
        auto held = store.Held();
        // Null means that no purchase is held, which keeps the key present in every dump.
        s["held"] = held ? nlohmann::json(held->productId) : nlohmann::json(nullptr);
        // With withTransaction each purchase becomes an object of product and transaction; without
        // it, just the product id. Deferred purchases use the short form, unconfirmed ones the
        // long.
        auto list = [](const std::vector<platform::LocalStore::Purchase>& ps, bool withTransaction) {
            auto a = nlohmann::json::array();
            for (const auto& p : ps)
                a.push_back(withTransaction ? nlohmann::json{{"product", p.productId}, {"transaction", p.transactionId}}
                                            : nlohmann::json(p.productId));
            return a;
        };
        s["deferred"] = list(store.Deferred(), false);
        s["unconfirmed"] = list(store.Unconfirmed(), true);
        s["owned"] = store.OwnedProducts();
        out["store"] = std::move(s);
    });
    dump.Register("purchases", [](engine::Runtime&, nlohmann::json& out) {
        auto rows = nlohmann::json::array();
        // An empty transaction id is written as null, so a row without one stands out from a row
        // that has an id.
        for (const auto& r : PurchaseLedger::All())
            rows.push_back({{"transaction", r.transaction.empty() ? nlohmann::json(nullptr) : nlohmann::json(r.transaction)},
                            {"product", r.product},
                            {"offer", r.offer},
                            {"state", r.state}});
        out["purchases"] = std::move(rows);
    });
    dump.Register("shop", [](engine::Runtime&, nlohmann::json& out) {
        nlohmann::json s;
        // The empty name that OpenPopupName returns with no popup shown becomes null.
        s["popup"] = ShopPopups::OpenPopupName().empty() ? nlohmann::json(nullptr)
                                                          : nlohmann::json(ShopPopups::OpenPopupName());
        s["blocked"] = ShopPopups::Blocked();
        // The instance is tested before the controller is asked for, so a dump can be taken before
        // the game data exists. The section then holds just "popup" and "blocked", and readers
        // must expect the offer keys to be absent.
        ShopDataController* shop = GameDataController::HasInstance() ? GameDataController::ShopDataController() : nullptr;
        if (shop) {
            s["sale"] = Items(shop->ShopSaleItems());
            s["boxes"] = Items(shop->BoxesStates());
            s["prom"] = Items(shop->PromItemsStates());
            s["offers"] = *shop->ActiveSpecialOffersIds();
            s["completedOffers"] = *shop->CompletedSpecialOffersIds();
            s["starterPack"] = {{"activated", shop->StarterPackActivated()},
                                {"running", shop->StarterPackIsRunning()},
                                {"bought", shop->StarterPackBought}};
        }
        out["shop"] = std::move(s);
    });
}

}  // namespace game
