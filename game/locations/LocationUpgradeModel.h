/*
 * Holds one price row as plain numbers and text, with JsonFields pairing each member with its JSON
 * key.
 */
#pragma once
// A legacy upgrade price row, kept for its format.
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace game {

struct LocationUpgradeModel {
    int32_t LevelIndex = 0;
    int32_t UpgradePrice = 0;
    std::string ObjectName;
    int32_t ObjectId = 0;

    static auto JsonFields() {
        using engine::JsonField;
        // The key strings are the stored format: changing one stops existing rows from matching
        // that member.
        return std::tuple{
            JsonField("LevelIndex", &LocationUpgradeModel::LevelIndex),
            JsonField("UpgradePrice", &LocationUpgradeModel::UpgradePrice),
            JsonField("ObjectName", &LocationUpgradeModel::ObjectName),
            JsonField("ObjectId", &LocationUpgradeModel::ObjectId),
        };
    }
};

}  // namespace game
