#pragma once
// The store's real-money products. Member names are data: product names of the settings JSON, the
// store registration's ids and analytics values.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {
enum class EInAppPurchaseItem : int32_t {
    NONE = 0, gold_1 = 1, gold_2 = 2, gold_3 = 3, gold_4 = 4, gold_5 = 5, gold_6 = 6, gold_10 = 10, gold_25 = 25,
    gold_60 = 60, gem1 = 101, gem2 = 102, gem3 = 103, gem4 = 104, gem5 = 105, gem6 = 106, gem1_minishop = 107,
    starter_pack = 201, iap1usd = 301, iap3usd = 302, iap5usd = 303, iap10usd = 304, iap15usd = 305, iap20usd = 306,
};
}  // namespace game
ENGINE_ENUM(game::EInAppPurchaseItem, NONE, gold_1, gold_2, gold_3, gold_4, gold_5, gold_6, gold_10, gold_25, gold_60,
            gem1, gem2, gem3, gem4, gem5, gem6, gem1_minishop, starter_pack, iap1usd, iap3usd, iap5usd, iap10usd,
            iap15usd, iap20usd)
