/*
 * Takes a purchase from request to confirmation. Initialize gives the store the catalogue's
 * products, MakePurchase records the request in PurchaseLedger and starts it, and ProcessPurchase
 * matches the paid transaction with that request. Fulfil then grants the goods inside one prefs
 * transaction, and Confirm tells the store only after that was kept. The ledger row moves from
 * delivered to granted to confirmed, which is how a repeated delivery is recognised. Deliveries
 * that arrive before the game state is ready sit in _waiting until Update can fulfil them.
 */
#include "game/shop/InAppPurchasesManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/config/GameConfigModel.h"
#include "game/config/RemoteConfigValues.h"
#include "game/config/ShopOffersConfig.h"
#include "game/core/AppCallbacksManager.h"
#include "game/core/ApplicationController.h"
#include "game/core/PrefsManager.h"
#include "game/core/PrefsTransactionScope.h"
#include "game/field/GameDataController.h"
#include "game/field/RewardQueueDataController.h"
#include "game/shop/PurchaseLedger.h"
#include "game/shop/ShopDataConfigs.h"
#include "game/shop/ShopDataController.h"
#include "platform/store/IStoreController.h"
#include "platform/store/LocalStore.h"
#include "platform/store/StoreDialog.h"

namespace game {

namespace {

// The enum's member name is the item's key in the ledger and is compared with an offer's IAPType.
// ProductId() will not do for that, as it gives the store id when there is one.
std::string ItemName(const BaseShopItem& item) { return engine::EnumToString(item.ItemId()); }

// The store's title without the application's name it appends in brackets.
std::string CutTitle(const std::string& title) {
    const size_t bracket = title.find('(');
    // A title that begins with the bracket is kept whole, since cutting there would leave nothing.
    // "Gem Pack (Word Game)" is cut at index 9 and trimmed to "Gem Pack".
    if (title.empty() || bracket == std::string::npos || bracket == 0) return title;
    std::string cut = title.substr(0, bracket);
    while (!cut.empty() && (cut.back() == ' ' || cut.back() == '\t')) cut.pop_back();
    size_t b = 0;
    while (b < cut.size() && (cut[b] == ' ' || cut[b] == '\t')) ++b;
    return cut.substr(b);
}

}  // namespace

void InAppPurchasesManager::OnWake() {
    CreatedComponentSingleton::OnWake();
    if (!IsInstance()) return;
    AppCallbacksManager* callbacks = AppCallbacksManager::Instance();
    if (!callbacks) return;
    SetDontDestroy();
    platform::StoreDialog::Ensure();
    Initialize();
    // Removing first keeps a repeated wake from subscribing the handler twice.
    callbacks->onSceneChanged.Remove(this, &InAppPurchasesManager::OnSceneChanged);
    callbacks->onSceneChanged.Add(this, &InAppPurchasesManager::OnSceneChanged);
}

void InAppPurchasesManager::OnDestroy() {
    // The store was given this object as its listener and must drop the pointer before the object
    // goes. Without a current runtime neither service is touched.
    if (engine::Runtime::HasCurrent()) {
        platform::LocalStore::Instance().ForgetListener(this);
        if (AppCallbacksManager::HasInstance())
            if (auto* callbacks = AppCallbacksManager::Instance())
                callbacks->onSceneChanged.Remove(this, &InAppPurchasesManager::OnSceneChanged);
    }
    _storeController = nullptr;
}

void InAppPurchasesManager::Initialize() {
    // The flag stays set until OnInitialized or OnInitializeFailed clears it, so a scene change in
    // between starts no second attempt. It is set before the store is called, so that a callback
    // arriving during the call can clear it.
    if (_initializing) return;
    _initializing = true;
    ShopDataConfigs* configs = ShopDataConfigs::Instance();
    std::vector<platform::ProductDefinition> products;
    if (configs) {
        configs->SetShopInfo(RemoteConfigValues::inapp_items());
        for (const auto& item : configs->InAppItems()) {
            const std::string productId = item->ProductId(), storeId = item->StoreProductId();
            // An item without a store id on this platform is not offered to the store, even though
            // ProductId still gives its member name.
            if (productId.empty() || storeId.empty()) continue;
            engine::Log::Info(
                "InAppPurchasesManager -> InitializeShopItems -> AddProduct itemId = '{0}' productId = '{1}' "
                "productType = '{2}'",
                productId, storeId, engine::EnumToString(item->ProductType()));
            products.push_back({productId, item->ProductType(), "GooglePlay", storeId});
        }
    }
    // The table has to exist before the store gets its listener, because deliveries can arrive
    // from then on and ProcessPurchase reads and writes it.
    PurchaseLedger::EnsureTable();
    platform::LocalStore::Instance().Initialize(std::move(products), this);
}

void InAppPurchasesManager::OnSceneChanged() {
    // This is the retry after a failed start; an attempt still under way is left alone by the
    // check in Initialize.
    if (!IsInitialized()) Initialize();
}

void InAppPurchasesManager::OnInitialized(platform::IStoreController* controller) {
    engine::Log::Info("InAppPurchasesManager -> OnInitialized");
    _initializing = false;
    _storeController = controller;
    // The items get their store data before the event goes out, so its listeners can already read
    // store prices.
    SetShopItemsInfo(controller);
    onInitialized.Invoke();
}

void InAppPurchasesManager::OnInitializeFailed(platform::InitializationFailureReason reason) {
    engine::Log::Error("InAppPurchasesManager -> OnInitializeFailed -> {0}", engine::EnumToString(reason));
    _initializing = false;
    onInitializeFailed.Invoke(reason);
}

void InAppPurchasesManager::SetShopItemsInfo(platform::IStoreController* controller) {
    ShopDataConfigs* configs = ShopDataConfigs::Instance();
    if (!controller || !configs) return;
    for (const auto& p : controller->Products()) {
        auto item = configs->GetStoreItemByIds(p.id, p.storeSpecificId);
        if (!item) {
            engine::Log::Error("InAppPurchasesManager -> OnInitialized -> shopItem is NULL! id = '{0}', "
                               "storeSpecificId = '{1}'",
                               p.id, p.storeSpecificId);
            // One product the catalogue does not know must not keep the rest from getting their
            // prices.
            continue;
        }
        item->SetStoreProductData(std::make_shared<StoreProductData>(
            p.storeSpecificId, p.localizedPrice, p.localizedPriceString, p.isoCurrencyCode, CutTitle(p.localizedTitle),
            p.localizedDescription, p.transactionId));
    }
}

// The other overloads end here, so the request fields and the unrequested flag are set in one
// place. True means only that the purchase was started; its outcome comes later through
// ProcessPurchase or OnPurchaseFailed.
bool InAppPurchasesManager::MakePurchase(const InAppDataRequest& request) {
    ShopDataConfigs* configs = ShopDataConfigs::Instance();
    auto item = configs ? configs->GetStoreItemByItemId(request.InAppPurchaseItem()) : nullptr;
    if (!item) {
        engine::Log::Error("InAppPurchasesManager -> MakePurchase -> failed to search inApp with itemId: '{0}'",
                           engine::EnumToString(request.InAppPurchaseItem()));
        return false;
    }
    _offerId = request.OfferID();
    _screenId = request.ScreenId();
    SetIsUnrequested(false);
    return PurchaseProduct(item, _offerId, _screenId);
}

bool InAppPurchasesManager::MakePurchase(const std::string& productId, EScreenId screenId, const std::string& offerId) {
    ShopDataConfigs* configs = ShopDataConfigs::Instance();
    auto item = configs ? configs->GetStoreItemById(productId) : nullptr;
    if (!item) {
        engine::Log::Error("InAppPurchasesManager -> MakePurchase -> failed to search inApp with productId: '{0}'",
                           productId);
        return false;
    }
    return MakePurchase(InAppDataRequest(item->ItemId(), screenId, offerId));
}

bool InAppPurchasesManager::MakePurchase(const std::shared_ptr<BaseShopItem>& item, EScreenId screenId,
                                         const std::string& offerId) {
    if (!item) return false;
    return MakePurchase(InAppDataRequest(item->ItemId(), screenId, offerId));
}

bool InAppPurchasesManager::PurchaseProduct(const std::shared_ptr<BaseShopItem>& item, const std::string& offerId,
                                            EScreenId screenId) {
    if (!IsInitialized()) {
        engine::Log::Warning("InAppPurchasesManager -> PurchaseProduct -> Not initialized.");
        return false;
    }
    const platform::StoreProduct* product = _storeController->WithId(item->ProductId());
    if (!product || !product->availableToPurchase) {
        engine::Log::Warning(
            "InAppPurchasesManager -> PurchaseProduct -> Not purchasing product ItemId = '{0}', StoreProductId = "
            "'{1}', either is not found or is not available for purchase",
            item->ProductId(), item->StoreProductId());
        return false;
    }
    // The request is on record before the store hears of it, so its offer survives any kill.
    if (PurchaseLedger::AddRequest(ItemName(*item), offerId, static_cast<int32_t>(screenId)) == 0) {
        // A row id of 0 means that nothing was recorded. The purchase is then not started, since
        // its delivery could not be matched with the offer and screen.
        engine::Log::Error("InAppPurchasesManager -> PurchaseProduct -> the request of '{0}' cannot be recorded",
                           item->ProductId());
        return false;
    }
    engine::Log::Info(
        "InAppPurchasesManager -> PurchaseProduct -> Purchasing product asynchronously: id = '{0}', storeSpecificId = "
        "'{1}'",
        product->id, product->storeSpecificId);
    // Set before the store is called, because ProcessPurchase and OnPurchaseFailed clear it and
    // may run during that call; set afterwards, the wait could stay on with nothing left to end
    // it.
    SetWaitPurchase(true);
    _storeController->InitiatePurchase(product->id);
    onPurchaseStarted.Invoke();
    return true;
}

// Each path returns Pending, which leaves the purchase open at the store; closing it is left to
// Confirm. A purchase that cannot be granted yet can therefore be delivered again.
platform::PurchaseProcessingResult InAppPurchasesManager::ProcessPurchase(const platform::StoreProduct& product) {
    engine::Log::Info("InAppPurchasesManager -> ProcessPurchase: Product: id = '{0}', storeSpecificId = '{1}'",
                      product.id, product.storeSpecificId);
    SetWaitPurchase(false);
    const std::string& transaction = product.transactionId;
    // The transaction id is what a repeat is recognised by. Without it a second delivery would
    // look like a new purchase.
    if (transaction.empty()) {
        engine::Log::Error("InAppPurchasesManager -> ProcessPurchase -> id = '{0}' has no transaction id, nothing granted",
                           product.id);
        return platform::PurchaseProcessingResult::Pending;
    }
    // The store may deliver a transaction again while the first delivery still waits. A second
    // entry would be granted as well, since Fulfil does not look at the row's state.
    for (const auto& w : _waiting)
        if (w.transaction == transaction) return platform::PurchaseProcessingResult::Pending;

    std::optional<PurchaseLedger::Row> row = PurchaseLedger::ByTransaction(transaction);
    // A row left at granted means the goods were kept but the last step was not finished, for
    // example because the program ended in between. Only the confirmation is repeated.
    if (row && (row->state == "granted" || row->state == "confirmed")) {
        engine::Log::Info("InAppPurchasesManager -> ProcessPurchase -> '{0}' was granted already, only confirmed",
                          transaction);
        Confirm(row->id, transaction);
        return platform::PurchaseProcessingResult::Pending;
    }

    ShopDataConfigs* configs = ShopDataConfigs::Instance();
    auto item = configs ? configs->GetStoreItemByIds(product.id, product.storeSpecificId) : nullptr;
    if (!item) {
        // Paid for, but unknown here: kept unconfirmed until a catalogue knows it.
        engine::Log::Error("InAppPurchasesManager -> ProcessPurchase -> id = '{0}'", product.id);
        // Written once, under the product id, because a repeat finds the row by its transaction.
        // When a later catalogue knows the product, SetDelivered below puts the item's name in the
        // row.
        if (!row) PurchaseLedger::AddDelivery(product.id, transaction, "unknown");
        return platform::PurchaseProcessingResult::Pending;
    }
    const std::string name = ItemName(*item);
    // The store data is rebuilt with this transaction id and otherwise unchanged, so listeners of
    // the success event can read the id from the item.
    if (const auto& data = item->StoreProductData())
        item->SetStoreProductData(std::make_shared<StoreProductData>(
            data->StoreProductId(), data->StorePrice(), data->StorePriceLabel(), data->StoreCurrencyCode(),
            data->StoreTitle(), data->StoreDescription(), transaction));
    // A transaction with no row of its own takes over an open request for the same item, and with
    // it the offer and screen. If there is none, a new row is added and the delivery carries no
    // offer.
    if (!row) row = PurchaseLedger::OpenRequest(name);
    Delivery d;
    d.transaction = transaction;
    d.item = item;
    if (row) {
        d.row = row->id;
        d.offerId = row->offer;
        d.screenId = static_cast<EScreenId>(row->screen);
        PurchaseLedger::SetDelivered(row->id, name, transaction, "delivered");
    } else {
        d.row = PurchaseLedger::AddDelivery(name, transaction, "delivered");
    }
    // Granting without a row would leave no trace to recognise a repeat by, so the purchase stays
    // open instead.
    if (d.row == 0) {
        engine::Log::Error("InAppPurchasesManager -> ProcessPurchase -> '{0}' cannot be recorded, kept for later",
                           transaction);
        return platform::PurchaseProcessingResult::Pending;
    }
    if (CanFulfil(d)) {
        Fulfil(d);
    } else {
        engine::Log::Info("InAppPurchasesManager -> ProcessPurchase -> '{0}' waits for the game state", transaction);
        _waiting.push_back(std::move(d));
    }
    return platform::PurchaseProcessingResult::Pending;
}

// A plain product needs just the player data. An offer or the starter pack also changes the
// default game mode's state and has to wait for it: fulfilled too early, GrantOfferContents would
// only log an error and the purchase would still be confirmed without its contents.
bool InAppPurchasesManager::CanFulfil(const Delivery& d) const {
    if (!ApplicationController::PlayerDataController_()) return false;
    const bool needsMode = !d.offerId.empty() || d.item->ItemId() == EInAppPurchaseItem::starter_pack;
    if (needsMode) {
        GameDataController* root = GameDataController::DefaultDataController();
        if (!root || !root->Initialized() || !root->InstanceShopDataController()) return false;
    }
    return true;
}

void InAppPurchasesManager::Update() {
    if (_waiting.empty()) return;
    // Ready deliveries leave _waiting before the first is fulfilled. Fulfil raises an event, and a
    // listener that led to a new delivery would change the vector during the loop.
    std::vector<Delivery> ready;
    for (auto it = _waiting.begin(); it != _waiting.end();) {
        if (CanFulfil(*it)) {
            ready.push_back(std::move(*it));
            it = _waiting.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& d : ready) Fulfil(d);
}

void InAppPurchasesManager::GrantOfferContents(const Delivery& d) {
    if (d.offerId.empty()) return;
    GameDataController* root = GameDataController::DefaultDataController();
    const GameConfigModel* config = root ? root->InstanceGameConfigModel() : nullptr;
    ShopDataController* shop = root ? root->InstanceShopDataController() : nullptr;
    RewardQueueDataController* queue = root ? root->InstanceRewardQueueDataController() : nullptr;
    if (!config || !shop || !queue) {
        engine::Log::Error("InAppPurchasesManager -> GrantOfferContents -> no default game state for '{0}'", d.offerId);
        return;
    }
    const ShopSpecialOfferItemModel* offer = nullptr;
    // An offer has two ids: it is found by OfferId here, while the completed list below is
    // searched for its Id.
    for (const auto& o : config->ShopSpecialOfferConfig().ShopSpecialOfferItemModels())
        if (o.OfferId == d.offerId) {
            offer = &o;
            break;
        }
    if (!offer) {
        engine::Log::Error("InAppPurchasesManager -> GrantOfferContents -> no offer '{0}'", d.offerId);
        return;
    }
    // The contents go only with the product the offer is sold as; otherwise paying for one product
    // could hand over what is priced as another.
    if (offer->IAPType != ItemName(*d.item)) {
        engine::Log::Error("InAppPurchasesManager -> GrantOfferContents -> offer '{0}' is sold as '{1}', not '{2}'",
                           d.offerId, offer->IAPType, ItemName(*d.item));
        return;
    }
    const auto& completed = *shop->CompletedSpecialOffersIds();
    if (std::find(completed.begin(), completed.end(), offer->Id) != completed.end()) {
        engine::Log::Error("InAppPurchasesManager -> GrantOfferContents -> offer '{0}' was granted already", d.offerId);
        return;
    }
    const ObjectsConfig& objects = config->ObjectsConfig();
    for (size_t i = 0; i < offer->Items.size(); ++i) {
        const ObjectItemModel* model = objects.GetObjectItemById(offer->Items[i]);
        if (!model) continue;
        // A missing count means 1, and a count of 0 or less skips the item. Three items with the
        // counts 5 and 0 give five of the first, none of the second and one of the third.
        const int count = i < offer->ItemsCount.size() ? offer->ItemsCount[i] : 1;
        if (count <= 0) continue;
        if (model->CanBeObtained())
            queue->AddCurrencyCount(model, count, ERewardsReason::shop_special_offer);
        else
            queue->AddRewardObject(model, count, true, ERewardsReason::shop_special_offer);
    }
    // Completed first, so the new selection is made with this offer already done.
    shop->CompleteSpecialOffer(offer->Id);
    shop->GenerateSpecialOffers();
}

void InAppPurchasesManager::Fulfil(const Delivery& d) {
    bool kept = false;
    {
        // Preferences, game state and ledger row are written within this scope, and Commit says
        // whether they were kept. The inner block ends the scope before the store hears anything.
        PrefsTransactionScope grant;
        PrefsManager::SetDateTime(EPrefsKey::iap_purchase_last_time, engine::Runtime::Current().Clock().NowLocal());
        PrefsManager::IncInt(EPrefsKey::iap_item, d.item->ProductId(), 1);
        // Listeners run inside the scope, so preferences they write belong to the same commit.
        // Beyond the offer's contents and the starter pack flag, this method adds no goods itself.
        onPurchaseSucceed.Invoke(InAppResponse(d.item, d.screenId, d.offerId));
        GrantOfferContents(d);
        if (d.item->ItemId() == EInAppPurchaseItem::starter_pack)
            if (GameDataController* root = GameDataController::DefaultDataController())
                if (ShopDataController* shop = root->InstanceShopDataController()) shop->StarterPackBought = true;
        // The game state (reward queue, offer state) is written now, not at the next throttled save.
        for (GameDataController* root : GameDataController::LoadedControllers())
            GameDataController::SaveData(GameDataController::GetCurrentStateSaveString(root), root->InstanceGameMode());
        // Marked before Commit, so that the state and the goods are kept together. Marked later, a
        // stop in between would let a repeated delivery grant them again.
        PurchaseLedger::SetState(d.row, "granted");
        kept = grant.Commit();
    }
    if (!kept) {
        engine::Log::Error("InAppPurchasesManager -> Fulfil -> the grant of '{0}' was not kept; it comes again",
                           d.transaction);
        // Returning without Confirm leaves the purchase open at the store, which can then deliver
        // it again.
        return;
    }
    engine::Log::Info("InAppPurchasesManager -> Fulfil -> '{0}' ({1}) granted", d.transaction, ItemName(*d.item));
    Confirm(d.row, d.transaction);
}

void InAppPurchasesManager::Confirm(int64_t row, const std::string& transaction) {
    // The store is told before the row is closed. If the program stops between the two, the row
    // still says granted and a repeat is only confirmed.
    if (_storeController) _storeController->ConfirmPendingPurchase(transaction);
    PurchaseLedger::SetState(row, "confirmed");
}

void InAppPurchasesManager::OnPurchaseFailed(const platform::StoreProduct& product,
                                             platform::PurchaseFailureReason reason) {
    SetWaitPurchase(false);
    engine::Log::Info("OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}", product.storeSpecificId,
                      engine::EnumToString(reason));
    // Nothing is confirmed here: only a fulfilment closes a purchase.
    ShopDataConfigs* configs = ShopDataConfigs::Instance();
    auto item = configs ? configs->GetStoreItemByIds(product.id, product.storeSpecificId) : nullptr;
    if (item) {
        // The failure names a product but no request, so the oldest requested row of that item
        // takes the outcome. A purchase that is still pending is marked deferred, apart from the
        // real failures.
        if (auto row = PurchaseLedger::OldestRequested(ItemName(*item)))
            PurchaseLedger::SetState(row->id, reason == platform::PurchaseFailureReason::ExistingPurchasePending
                                                  ? "deferred"
                                                  : "failed");
    }
    // The item is null when the catalogue does not know the product, so listeners must allow for
    // that.
    onPurchaseFailed.Invoke(item.get(), reason);
}

bool InAppPurchasesManager::IsAvailable(EInAppPurchaseItem item) const {
    const platform::StoreProduct* p = GetProductByItemId(item);
    // Also false before the store has started, because the lookup then gives null.
    return p && p->availableToPurchase;
}

const platform::StoreProduct* InAppPurchasesManager::GetProductByItemId(EInAppPurchaseItem item) const {
    return _storeController ? _storeController->WithId(engine::EnumToString(item)) : nullptr;
}

const platform::StoreProduct* InAppPurchasesManager::GetProductById(const std::string& id) const {
    return _storeController ? _storeController->WithId(id) : nullptr;
}

// Searches by the store's own id, whereas GetProductById takes the id the product was registered
// under. Both give null while there is no controller.
const platform::StoreProduct* InAppPurchasesManager::GetProductByStoreId(const std::string& storeId) const {
    return _storeController ? _storeController->WithStoreSpecificId(storeId) : nullptr;
}

}  // namespace game
