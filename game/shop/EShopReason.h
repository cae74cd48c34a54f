/*
 * Numbers the reasons for opening a shop and registers their names. Renaming a member changes the
 * text that is reported, and a new member must also go into the name list.
 */
#pragma once
#include "engine/core/EnumNames.h"

namespace game {
// Why a shop popup was opened; analytics sends the member name.
enum class EShopReason : int { none = 0, dev = 1, normal = 2, shop = 3, activate_object = 4, remove_bubble = 5,
                               gem_shop = 6, exchange = 7, backpack_cell = 8, low_hard = 9, low_soft = 10,
                               no_energy_on_object = 11, refresh_sale_items = 12, tap = 13, tutorial = 14 };
}
ENGINE_ENUM(game::EShopReason, none, dev, normal, shop, activate_object, remove_bubble, gem_shop, exchange,
            backpack_cell, low_hard, low_soft, no_energy_on_object, refresh_sale_items, tap, tutorial)
