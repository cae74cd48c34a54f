#pragma once
// What a player's action on the field lacked. The field's rules report it; the screen shell opens
// the popup that sells it (energy, gems for a generator's speed-up, or the shop on its gems page).
#include "game/rewards/EInventoryItem.h"
#include "game/shop/EShopReason.h"

namespace game {

class FieldObjectCell;

struct ResourceShortage {
    // ENERGY or GEM.
    EInventoryItem item = EInventoryItem::ENERGY;
    // Why the shop opens: "no_energy_on_object", "low_hard".
    EShopReason shopReason = EShopReason::none;
    // The action that needed the gems ("activate_object", "remove_bubble"); none for the others.
    EShopReason commonReason = EShopReason::none;
    // The generator whose speed-up needed the gems; null for every other action.
    FieldObjectCell* generator = nullptr;
};

}  // namespace game
