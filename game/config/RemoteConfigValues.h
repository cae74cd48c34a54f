#pragma once
// One typed accessor per tuning value; the rest of the game reads remote values through these.
#include <string>

#include "game/config/RemoteConfigController.h"

namespace game {

class RemoteConfigValues {
public:
    using K = ERemoteConfigKey;
    template <class T>
    static T Get(K key, const T& defaultValue) { return RemoteConfigController::GetValue<T>(key, defaultValue); }

    // A start balance below zero is no balance: the shipped one applies, logged.
    static int start_coins_count() { return StartCount(K::start_coins_count); }
    static int start_gems_count() { return StartCount(K::start_gems_count); }
    // Fixed: no remote key.
    static int coins_for_shop_ads() { return 25; }
    static std::string inventory_items() { return std::string(); }
    static std::string inapp_items() { return Get<std::string>(K::inapp_items, std::string()); }
    static std::string exchange_items() { return Get<std::string>(K::exchange_items, std::string()); }
    static float shop_sale_update_intervalH() { return Get<float>(K::shop_sale_update_intervalH, 0.f); }
    // Below zero: the shipped value, logged.
    static int shop_sale_update_price() { return StartCount(K::shop_sale_update_price); }
    static float shop_boxes_upd_intervalH() { return Get<float>(K::shop_boxes_upd_intervalH, 0.f); }
    static float shop_prom_upd_intervalH() { return Get<float>(K::shop_prom_upd_intervalH, 0.f); }
    static std::string ab_group() { return Get<std::string>(K::ab_group, std::string()); }
    static bool enable_sidequests() { return Get<bool>(K::enable_sidequests, false); }
    static int exp_after_merge_level() { return Get<int>(K::exp_after_merge_level, 0); }
    static int bubble_condition_merge_count() { return Get<int>(K::bubble_condition_merge_count, 0); }
    static int bubble_condition_time() { return Get<int>(K::bubble_condition_time, 0); }
    static int bubble_object_condition_time() { return Get<int>(K::bubble_object_condition_time, 0); }
    static int bubble_level() { return Get<int>(K::bubble_level, 0); }
    static bool dynamic_speedup_price() { return Get<bool>(K::dynamic_speedup_price, false); }
    static int max_gems_canbe_replaced_by_ads() { return Get<int>(K::max_gems_canbe_replaced_by_ads, 0); }
    static bool energy_price_progression() { return Get<bool>(K::energy_price_progression, false); }
    static bool enable_gem_bubble() { return Get<bool>(K::enable_gem_bubble, false); }
    static std::string app_privacy() { return Get<std::string>(K::app_privacy, std::string()); }
    static std::string app_terms() { return Get<std::string>(K::app_terms, std::string()); }
    // Below zero: the shipped value, logged.
    static int energy_rw_count() { return StartCount(K::energy_rw_count); }
    // Fixed: the support address is empty.
    static std::string mail_support() { return std::string(); }
    static bool notif_ret_enable() { return Get<bool>(K::notif_ret_enable, false); }
    static bool notif_game_enable() { return Get<bool>(K::notif_game_enable, false); }
    // The weekly leaderboard's reward table: {"POSITION BOUND": "reward id", ...} (JSON text).
    static std::string leaderboard_rewards() { return Get<std::string>(K::leaderboard_rewards, std::string()); }

private:
    static int StartCount(K key);
};

}  // namespace game
