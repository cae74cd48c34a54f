/*
 * Pairs each remote key with a number and with its spelling as text, for lookup through the
 * engine's enum names. Because the spelling itself is the outside key, renaming a member changes
 * which remote value is asked for, while renumbering one does not.
 */
#pragma once
// The remote keys. The member name is the key the remote service, the cache and the campaign table
// use; the numbers exist only in memory.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

// The spelling, mixed case included, is part of the key and must stay exactly as it is.
enum class ERemoteConfigKey : int32_t {
    NONE = 0, config = 1, start_coins_count = 10, start_gems_count = 11, ab_group = 25, inapp_items = 26,
    exchange_items = 27, app_privacy = 112, app_terms = 113, notif_ret_enable = 121, notif_game_enable = 122,
    shop_sale_update_intervalH = 200, shop_sale_update_price = 201, shop_boxes_upd_intervalH = 205,
    shop_prom_upd_intervalH = 207, dynamic_speedup_price = 221, max_gems_canbe_replaced_by_ads = 222,
    energy_price_progression = 223, enable_gem_bubble = 224, energy_rw_count = 225, enable_sidequests = 2900,
    exp_after_merge_level = 3001, bubble_condition_time = 3002, bubble_condition_merge_count = 3003,
    bubble_object_condition_time = 3004, bubble_level = 3005, anna_cooking_start_grades = 4001,
    leaderboard_rewards = 5001,
};

}  // namespace game

// The names are repeated by hand, so a key added to the enum has to be added here too.
ENGINE_ENUM(game::ERemoteConfigKey, NONE, config, start_coins_count, start_gems_count, ab_group, inapp_items,
            exchange_items, app_privacy, app_terms, notif_ret_enable, notif_game_enable, shop_sale_update_intervalH,
            shop_sale_update_price, shop_boxes_upd_intervalH, shop_prom_upd_intervalH, dynamic_speedup_price,
            max_gems_canbe_replaced_by_ads, energy_price_progression, enable_gem_bubble, energy_rw_count,
            enable_sidequests, exp_after_merge_level, bubble_condition_time, bubble_condition_merge_count,
            bubble_object_condition_time, bubble_level, anna_cooking_start_grades, leaderboard_rewards)
