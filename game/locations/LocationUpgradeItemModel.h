/*
 * Describes one upgrade row and, through JsonFields, which JSON key belongs to each member.
 */
#pragma once
// A legacy upgrade configuration row, kept for its format.
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/json/JsonEnumAsNumber.h"
#include "engine/json/JsonField.h"
#include "game/locations/EUpgradeItem.h"
#include "game/locations/EUpgradeState.h"

namespace game {

struct LocationUpgradeItemModel {
    int32_t LocationIndex = 0;
    std::string ObjectName;
    EUpgradeItem ItemId = EUpgradeItem::None;
    EUpgradeState State = EUpgradeState::None;

    static auto JsonFields() {
        using engine::JsonField;
        // The keys are spelled apart from the member names, so members can be renamed without
        // changing the format. Both enums are stored as numbers, so renumbering their values would
        // change what existing rows mean.
        return std::tuple{
            JsonField("LOCATION", &LocationUpgradeItemModel::LocationIndex),
            JsonField("OBJECT", &LocationUpgradeItemModel::ObjectName),
            JsonField("OBJECT_ID", &LocationUpgradeItemModel::ItemId).With(engine::JsonEnumAsNumber{}),
            JsonField("UPGRADE_TIER", &LocationUpgradeItemModel::State).With(engine::JsonEnumAsNumber{}),
        };
    }
};

}  // namespace game
