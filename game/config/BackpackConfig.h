#pragma once
// Backpack cell prices: cells up to DefaultCapacity are free, the rest up to MaxCapacity are bought.
#include <optional>
#include <vector>

#include "game/config/BackpackCellPriceModel.h"

namespace game {

class BackpackConfig {
public:
    BackpackConfig() = default;
    // Rows must number the cells DefaultCapacity + 1, + 2, ... without gaps; otherwise
    // std::invalid_argument (the import refuses the table).
    explicit BackpackConfig(const std::vector<BackpackCellPriceModel>& prices);

    int DefaultCapacity() const { return _defaultCapacity; }
    int MaxCapacity() const { return _maxCapacity; }
    const std::vector<int>& Prices() const { return _prices; }

    // The price of cell `number`; none outside (DefaultCapacity, MaxCapacity].
    std::optional<int> GetPriceForNumber(int number) const;
    // A stored capacity below the free cells (the free count grew since) counts as DefaultCapacity.
    int NormalizeCapacity(int storedCapacity) const;

private:
    int _defaultCapacity = 0;
    int _maxCapacity = 0;
    std::vector<int> _prices;
};

}  // namespace game
