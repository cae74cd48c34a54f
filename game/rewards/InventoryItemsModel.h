#pragma once
// The inventory document: one counter per kind under "items", keyed by the kind's member name.
#include <map>
#include <tuple>

#include "engine/json/JsonField.h"
#include "game/core/DictionaryWithSpecialEnumKeyConverter.h"
#include "game/rewards/EInventoryItem.h"
#include "game/rewards/InventoryItemModel.h"

namespace game {

class InventoryItemsModel {
public:
    using ItemsMap = std::map<EInventoryItem, InventoryItemModel>;

    InventoryItemsModel() = default;

    ItemsMap& Items() { return _items; }
    const ItemsMap& Items() const { return _items; }

    static auto JsonFields() {
        using engine::JsonField;
        return std::tuple{
            JsonField("items", &InventoryItemsModel::_items, DictionaryWithSpecialEnumKeyConverter<EInventoryItem>{}),
        };
    }

private:
    ItemsMap _items;
};

}  // namespace game
