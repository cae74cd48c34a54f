// The inventory counters as the prefs hold them ("inventory_items"): read at the controller's
// start, every kind asked, counted up and down and saved; what is saved reads back the same.
#include <string>

#include "engine/core/EnumNames.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "game/core/PrefsManager.h"
#include "game/rewards/InventoryController.h"

namespace {

using game::EInventoryItem;
using game::EPrefsKey;
using game::InventoryController;
using game::PrefsManager;

std::string UseAndSave() {
    auto* inventory = InventoryController::Instance();
    fuzz::Require(inventory != nullptr, "no inventory");
    for (auto& e : engine::EnumEntries<EInventoryItem>()) {
        inventory->GetCount(e.value);
        inventory->GetDefaultCount(e.value);
        inventory->GetCoinsPrice(e.value);
        inventory->CanBuyByCoins(e.value);
        inventory->GetInventoryItem(e.value, true, true);
    }
    inventory->CheckInitInventoryItems();
    inventory->Save();
    const std::string saved = PrefsManager::GetString(EPrefsKey::inventory_items);
    for (auto& e : engine::EnumEntries<EInventoryItem>()) {
        inventory->Increment(e.value, 1, false);
        inventory->Decrement(e.value, 1, false);
    }
    return saved;
}

void Run(std::string_view bytes) {
    std::string saved;
    {
        fuzz::FuzzWorld world;
        PrefsManager::SetString(EPrefsKey::inventory_items, std::string(bytes));
        saved = UseAndSave();
    }
    fuzz::FuzzWorld world;
    PrefsManager::SetString(EPrefsKey::inventory_items, saved);
    fuzz::Require(UseAndSave() == saved, "the saved inventory reads back into another one");
}

const fuzz::FuzzTarget kTarget("inventory_items", Run);

}  // namespace
