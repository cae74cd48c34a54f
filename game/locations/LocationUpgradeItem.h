#pragma once
// A legacy slot record, kept for its format ("item").
#include <tuple>
#include <vector>

#include "engine/json/JsonEnumAsNumber.h"
#include "engine/json/JsonField.h"
#include "game/locations/EUpgradeItem.h"
#include "game/locations/EUpgradeState.h"
#include "game/locations/LocationUpgradeItemModel.h"

namespace game {

class LocationUpgradeItem {
public:
    LocationUpgradeItem() = default;
    // The rows are not kept, only the slot.
    LocationUpgradeItem(EUpgradeItem upgradeItem, const std::vector<LocationUpgradeItemModel>& rows);

    EUpgradeItem UpgradeItem() const { return _upgradeItem; }
    EUpgradeState CurrentUpgradeState = EUpgradeState::Empty;
    bool IsDone() const { return CurrentUpgradeState == EUpgradeState::Fourth; }

    EUpgradeItem _upgradeItem = EUpgradeItem::None;

    static auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField("item", &LocationUpgradeItem::_upgradeItem).With(engine::JsonEnumAsNumber{})};
    }
};

}  // namespace game
