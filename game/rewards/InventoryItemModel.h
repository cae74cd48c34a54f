#pragma once
// One inventory counter with the defaults its document row may carry.
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace game {

class InventoryItemModel {
public:
    // Members missing from a document keep these defaults.
    explicit InventoryItemModel(int32_t count = 0) : _count(count) {}

    int32_t Count() const { return _count; }
    void SetCount(int32_t count) { _count = count; }
    int32_t DefaultCount() const { return _defaultCount; }
    int32_t CoinsPrice() const { return _coinsPrice; }
    bool CanBuyByCoins() const { return _coinsPrice > 0; }
    const std::string& InitializeLevel() const { return _initializeLevel; }

    // Stops at the 32-bit range instead of wrapping round.
    void Increment(int32_t value);
    // Never below 0.
    void Decrement(int32_t value);

    static auto JsonFields() {
        using engine::JsonField;
        return std::tuple{
            JsonField("count", &InventoryItemModel::_count),
            JsonField("default_count", &InventoryItemModel::_defaultCount),
            JsonField("coins_price", &InventoryItemModel::_coinsPrice),
            JsonField("initialize_level", &InventoryItemModel::_initializeLevel),
        };
    }

private:
    int32_t _count = 0;
    int32_t _defaultCount = 0;
    int32_t _coinsPrice = 25;
    std::string _initializeLevel = "1_1";
};

}  // namespace game
