#pragma once
// One imported row of the backpack price table.
#include <cstdint>
#include <tuple>

#include "engine/json/JsonField.h"

namespace game {

struct BackpackCellPriceModel {
    int32_t Number = 0;
    int32_t CoinPrice = 0;

    static auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField("cellNumber", &BackpackCellPriceModel::Number),
                          JsonField("coinPrice", &BackpackCellPriceModel::CoinPrice)};
    }
};

}  // namespace game
