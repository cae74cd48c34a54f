/*
 * Numbers the reasons a wallet change can carry and registers their names for conversion to text.
 * Number and name both matter, so a member is neither renumbered nor renamed when the list grows.
 */
#pragma once
// Why a grant or a spend happens. The wallet logs the member name and analytics sends it in lower
// case, so the names keep their mixed forms exactly.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

// The underlying type is one byte, so values must stay within 0 to 255. Upper and lower case
// members are mixed on purpose of the text they produce.
enum class ERewardsReason : uint8_t {
    NONE = 0, DEFAULT = 1, DEV = 2, shop_energy_by_gem = 3, shop_energy_by_ads = 4, shop_energy_by_coins = 5,
    shop_sale_item = 6, shop_sale_update = 7, shop_special_offer = 8, shop_coins_by_gems = 9, backpack_cell = 10,
    location_reward = 11, liveops_rewards = 12, chain_of_collection = 13, SHOP_ADS_ENERGY = 14,
    APP_FB_LOGIN = 15, APP_FB_LIKE = 16, APP_INITIALIZE = 17, APP_DAILY7_CHEST = 18, APP_SHOP_ADS = 19,
    APP_SHOP_ITEM = 20, OBJECT_UNLOCK = 21, OBJECT_SELL = 22, OBJECT_REVERT_SELL = 23, OBJECT_SPEED_UP = 24,
    OBJECT_REMOVE_BUBBLE = 25, ENERGY_BUY = 26, ENERGY_WATCHED = 27, GAME_HINT_ADS = 28, GAME_NEW_LVL = 29,
    GAME_ACHIEVEMENT = 30, GAME_DAILY_TASK = 31, GAME_LEVEL_COMPLETE = 32, GAME_LEVEL_COMPLETE_X2_ADS = 33,
    GAME_LEADERBOARD_REWARD = 34, LOCATION_UPGRADE = 36, CHEST_DOUBLE = 37, COLLECT_OBJECT = 38,
};

}  // namespace game

// The numbers skip 35, so position and value part ways near the end: LOCATION_UPGRADE is at index
// 35 here but has the value 36. Never derive one from the other.
ENGINE_ENUM(game::ERewardsReason, NONE, DEFAULT, DEV, shop_energy_by_gem, shop_energy_by_ads, shop_energy_by_coins,
            shop_sale_item, shop_sale_update, shop_special_offer, shop_coins_by_gems, backpack_cell, location_reward,
            liveops_rewards, chain_of_collection, SHOP_ADS_ENERGY, APP_FB_LOGIN, APP_FB_LIKE, APP_INITIALIZE,
            APP_DAILY7_CHEST, APP_SHOP_ADS, APP_SHOP_ITEM, OBJECT_UNLOCK, OBJECT_SELL, OBJECT_REVERT_SELL,
            OBJECT_SPEED_UP, OBJECT_REMOVE_BUBBLE, ENERGY_BUY, ENERGY_WATCHED, GAME_HINT_ADS, GAME_NEW_LVL,
            GAME_ACHIEVEMENT, GAME_DAILY_TASK, GAME_LEVEL_COMPLETE, GAME_LEVEL_COMPLETE_X2_ADS,
            GAME_LEADERBOARD_REWARD, LOCATION_UPGRADE, CHEST_DOUBLE, COLLECT_OBJECT)
