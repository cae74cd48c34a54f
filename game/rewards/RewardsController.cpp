/*
 * Turns reward requests into wallet or inventory changes. Bundles, maps and store purchases all
 * pass their entries one at a time to the single-kind AddReward, which picks the receiver and
 * reports whether the grant happened. It takes the count by reference, so callers hand it a local
 * copy and use that copy afterwards for totals or analytics. Initialize has to run while the store
 * wrapper exists, or purchases are not subscribed.
 */
#include "game/rewards/RewardsController.h"

#include <algorithm>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "game/core/AppEventsController.h"
#include "game/core/ApplicationController.h"
#include "game/core/PlayerDataController.h"
#include "game/rewards/InventoryController.h"
#include "game/rewards/RewardModel.h"
#include "game/shop/InAppPurchasesManager.h"
#include "game/shop/InappItem.h"

namespace game {

namespace {
// The subscription token of the static purchase handler.
constexpr char PurchaseHandlerToken = 0;

// Falls back to the number for a kind without a name, so a log line still identifies it.
std::string KindName(EInventoryItem kind) {
    const std::string name = engine::EnumToString(kind);
    return name.empty() ? std::to_string(static_cast<int32_t>(kind)) : name;
}
}  // namespace

void RewardsController::Initialize() {
    InAppPurchasesManager* store = InAppPurchasesManager::Instance();
    if (!store) {
        engine::Log::Error("RewardsController -> Initialize -> no store wrapper");
        return;
    }
    // Removing by the token first keeps a repeated Initialize from leaving two handlers, which
    // would grant each purchase twice.
    store->onPurchaseSucceed.Remove(&PurchaseHandlerToken);
    store->onPurchaseSucceed.Add(&PurchaseHandlerToken, [](const InAppResponse& r) { OnPurchaseSucceed(r); });
}

// Grants one kind and returns true once the receiver has been called. A count of 0 or less, a
// missing wallet or a missing inventory returns false with the count untouched; a kind the switch
// does not handle returns false with the count set to 0.
bool RewardsController::AddReward(EInventoryItem kind, int& count, bool updateCoins, ERewardsReason reason,
                                  const std::string& itemId) {
    if (count <= 0) {
        engine::Log::Error("RewardsController -> AddReward -> {0} - {1}", KindName(kind), count);
        return false;
    }
    PlayerDataController* wallet = nullptr;
    // The wallet is looked up for these four kinds only, so a daily spin can be granted without
    // one. The switch uses the pointer unchecked: a new wallet case there must be listed here too,
    // or it would call through null.
    const bool walletKind = kind == EInventoryItem::COINS || kind == EInventoryItem::GEM ||
                            kind == EInventoryItem::ENERGY || kind == EInventoryItem::EXP;
    if (walletKind) {
        wallet = ApplicationController::PlayerDataController_();
        if (!wallet) {
            // Nothing to credit: the grant did not happen, the count stays the caller's.
            engine::Log::Error("RewardsController -> AddReward -> no wallet for {0} - {1}", KindName(kind), count);
            return false;
        }
    }
    switch (kind) {
        case EInventoryItem::COINS: wallet->ChangeCoinsCount(count, updateCoins, false, reason, itemId); break;
        case EInventoryItem::GEM: wallet->ChangeGemsCount(count, updateCoins, false, reason, itemId); break;
        case EInventoryItem::ENERGY: wallet->ChangeEnergyCount(count, updateCoins, false, reason); break;
        case EInventoryItem::EXP: wallet->ChangeExpCount(count, updateCoins, false, reason); break;
        case EInventoryItem::DAILY_SPIN: {
            InventoryController* inventory = InventoryController::Instance();
            if (!inventory) {
                engine::Log::Error("RewardsController -> AddReward -> no inventory for {0} - {1}", KindName(kind),
                                   count);
                return false;
            }
            inventory->Increment(EInventoryItem::DAILY_SPIN, count, true);
            break;
        }
        default:
            engine::Log::Error("RewardsController -> AddReward -> {0} - {1}", KindName(kind), count);
            count = 0;
            return false;
    }
    engine::Log::Info("RewardsController -> AddReward ->  {0} - {1}", KindName(kind), count);
    return true;
}

// Returns nullopt for a missing bundle or one without entries, but an empty list when there were
// entries and none was kept. With applyReward off nothing is granted and the positive counts are
// just summed.
std::optional<RewardsController::RewardTotals> RewardsController::AddReward(RewardModel* bundle,
                                                                           ERewardsReason reason, bool updateCoins,
                                                                           bool /*checkLow*/, bool applyReward) {
    if (!bundle) {
        engine::Log::Error("RewardsController -> AddReward");
        return std::nullopt;
    }
    if (bundle->RewardItems.empty()) {
        engine::Log::Error("RewardsController -> AddReward -> {0}", bundle->RewardId());
        return std::nullopt;
    }
    // A leftover value above 0 would replace the coin entries' own counts when this bundle is
    // later merged by RewardModel::AddRewardItems.
    bundle->RealCoins = 0;
    RewardTotals totals;
    // A copy: a grant's listeners may touch the bundle.
    const auto items = bundle->RewardItems;
    for (const auto& item : items) {
        if (!item) continue;
        int count = item->EntityCount();
        if (count <= 0) continue;
        // A refused entry is left out of the totals and the loop goes on, so one unsupported kind
        // does not block the rest.
        if (applyReward && !(AddReward(item->EntityType(), count, updateCoins, reason, "") && count > 0)) continue;
        // Entries of 10 coins, 2 gems and 5 coins give two totals, 15 coins and then 2 gems.
        auto it = std::find_if(totals.begin(), totals.end(),
                               [kind = item->EntityType()](const auto& e) { return e.first == kind; });
        if (it == totals.end())
            totals.emplace_back(item->EntityType(), count);
        else
            it->second = SaturatedAdd(it->second, count);
    }
    return totals;
}

bool RewardsController::AddRewards(const std::map<EInventoryItem, int>& rewards, bool updateCoins,
                                   ERewardsReason reason) {
    bool any = false;
    for (const auto& [kind, value] : rewards) {
        // The map is const and AddReward may write to its count, so it gets a copy.
        int count = value;
        if (count <= 0) continue;
        if (AddReward(kind, count, updateCoins, reason, "") && count > 0) any = true;
    }
    return any;
}

void RewardsController::OnPurchaseSucceed(const InAppResponse& response) {
    // The pointer cast gives null for a purchase that is no InappItem or carries no item, and such
    // a response is ignored.
    const auto* pack = dynamic_cast<const InappItem*>(response.ShopItem.get());
    if (!pack) return;
    // A copy: a grant's listeners may touch the catalogue.
    const auto rewards = pack->GetRewards();
    for (const auto& item : rewards) {
        if (!item) continue;
        int count = item->EntityCount();
        const bool granted = AddReward(item->EntityType(), count, true, ERewardsReason::APP_SHOP_ITEM, pack->ProductId());
        // Logged per coin entry after its grant succeeded, so refused coins are not reported as
        // bought.
        if (granted && item->EntityType() == EInventoryItem::COINS && count > 0)
            AppEventsController::LogAction(EAppEvent::BuyCoins, count);
    }
}

}  // namespace game
