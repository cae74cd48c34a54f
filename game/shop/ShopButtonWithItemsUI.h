#pragma once
// A pack button that also lists its contents: one line per reward kind.
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "game/rewards/EInventoryItem.h"
#include "game/shop/ShopButtonWithCountUI.h"

namespace game {

class ShopButtonInventoryItemUI;

class ShopButtonWithItemsUI : public ShopButtonWithCountUI {
public:
    using ItemsDictionary = std::map<EInventoryItem, engine::Ref<ShopButtonInventoryItemUI>>;

    void SetShopInfo(const InappItem* item) override;
    void SetStateAnimator(bool state) override;

    ItemsDictionary _inventoryItems;
    int _packIdForAnimator = 0;
    std::string _packIdKeyAnimator = "pack_id";
};

}  // namespace game
