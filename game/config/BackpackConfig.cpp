/*
 * Checks the price rows and turns them into a price list addressed by cell number. Rows numbered
 * 6, 7, 8 give 5 free cells and a maximum of 8.
 */
#include "game/config/BackpackConfig.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace game {

BackpackConfig::BackpackConfig(const std::vector<BackpackCellPriceModel>& prices) {
    // With no rows both capacities stay 0, so no cell number has a price.
    if (prices.empty()) return;
    int defaultCapacity = prices.front().Number - 1;
    std::vector<int> list;
    for (size_t i = 0; i < prices.size(); ++i) {
        if (prices[i].Number != defaultCapacity + static_cast<int>(i) + 1)
            throw std::invalid_argument("BackpackConfig -> cell number '" + std::to_string(prices[i].Number) +
                                        "' at row '" + std::to_string(i + 1) + "' is not consecutive");
        list.push_back(prices[i].CoinPrice);
    }
    _defaultCapacity = defaultCapacity;
    _maxCapacity = prices.back().Number;
    _prices = std::move(list);
}

std::optional<int> BackpackConfig::GetPriceForNumber(int number) const {
    if (number <= _defaultCapacity || number > _maxCapacity) return std::nullopt;
    // With 5 free cells, cell 7 reads index 7 - 5 - 1 = 1, the second row.
    return _prices[static_cast<size_t>(number - _defaultCapacity - 1)];
}

int BackpackConfig::NormalizeCapacity(int storedCapacity) const { return std::max(storedCapacity, _defaultCapacity); }

}  // namespace game
