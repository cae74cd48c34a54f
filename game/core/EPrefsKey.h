/*
 * Numbers the game's preference keys and passes their names to ENGINE_ENUM. A member's spelling
 * counts as much as its number: after a rename, a value saved under the old spelling is no longer
 * found. A new key needs a free number in the enum and an entry in the list at the end.
 */
#pragma once
// The preference keys. The member names are the stored key names and the numbers are fixed, so
// members no code uses any more keep their place.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

// The numbers run from 0 to 112 with holes at 24, 36 and 96 to 100. Give a new member an explicit
// number: one placed right after config = 5 without a number would become 6, the same value as
// useDevConfig, and the compiler accepts such duplicates in an enum.
enum class EPrefsKey : int32_t {
    app_abgroup = 0, gdpr_accept = 1, fl = 2, dev_debug_stack_level = 3, dev_debug_log_level = 4, config = 5,
    // Spelling styles are mixed on purpose of storage: buildVersion and build_versions are two
    // different keys, so evening out the case or the underscores would change which entry is read.
    useDevConfig = 6, devConfig = 7, buildVersion = 8, build_versions = 9, energy_ads_used = 10,
    energy_ads_used_last_day = 11, energy_coin_used = 12, energy_gems_used = 13, energy_refresh_last_day = 14,
    bubble_last_time = 15, passive_hint_count = 16, backpack_capacity = 17, game_save_data = 18,
    // 24 is unused, so objects_chain_opened needs its written value to stay at 25.
    game_session_time = 19, last_minimize_time = 20, last_session_time = 21, last_open_game_time = 22,
    last_open_game_date = 23, objects_chain_opened = 25, first_speed_up_sale_done = 26, fb_like = 27,
    // SocialConnectedTo and ETutorialStep are keys like the others, although they are spelled like
    // type names.
    fb_login_once = 28, SocialConnectedTo = 29, ETutorialStep = 30, coins = 31, energy = 32, gems = 33,
    // 36 is unused; ads_banner_active stays at 37.
    exp = 34, give_first_coins = 35, ads_banner_active = 37, settings_sound = 38, settings_music = 39,
    settings_vibration = 40, settings_enable_autozoom = 41, locale = 42, ci_localnotif = 43,
    last_rewarded_level = 44, level_finish_sent = 45, quest_completed_in_lvl = 46, last_idle_time = 47,
    tech_step = 48, loc = 49, current_level = 50, current_level_time = 51, current_level_free_game = 52,
    last_saved_level_state = 53, last_saved_level = 54, last_location_with_upgrades = 55,
    levels_completed_number = 56, completed_location = 57, coins_by_location = 58, inventory_items = 59,
    set_default_inventory_item = 60, remote_configs = 61, request_notification_permission = 62,
    // These two are separate keys from dev_debug_log_level and dev_debug_stack_level. The pairs
    // are also numbered in opposite order (63 and 64 here, 4 and 3 there), so no fixed offset
    // leads from one pair to the other.
    debug_log_level = 63, debug_stack_level = 64, ads_campaign = 65, show_dont_use_stars_for_location = 66,
    disable_show_dont_use_stars_for_location = 67, daily_tasks = 68, achievements_tasks = 69,
    activate_achievements = 70, first_open_shop = 71, payer = 72, ads_watch = 73, install_time = 74,
    level_count = 75, last_quest = 76, unlock_field = 77, first_session_per_day_start_time = 78,
    session_number = 79, session_number_per_day = 80, time_in_app = 81, questcount_completed = 82,
    ads_inter_number = 83, ads_rewarded_number = 84, ads_rewarded_show_time_shop_hint = 85, daily7_active = 86,
    daily7_next_open_time = 87, daily7_open_chests = 88, playfab_enable = 89, playfab_dev = 90,
    playfab_ask_for_enable = 91, playfab_get_scores = 92, playfab_first_scores_info = 93,
    // The numbers jump from 95 to 101 here. Without its written value iap_item would become 96.
    leaderboard_claim_reward = 94, leaderboard_temp_scores = 95, iap_item = 101, iap_purchase_last_time = 102,
    screens_rewarded_ads_show_time = 103, screens_shop_ads_show_time = 104, last_game_mode = 105,
    game_mode_enter = 106, gen_array_used = 107, game_events_data = 108, eventslist_opened_once = 109,
    notif_last_word_index = 110, notif_last_day = 111, first_feeded_gen_state = 112,
};

}  // namespace game

// Second copy of the member set, in the enum's order and without entries for the holes. A spelling
// that differs from the enum names no member, so change both places together.
ENGINE_ENUM(game::EPrefsKey,
            app_abgroup, gdpr_accept, fl, dev_debug_stack_level, dev_debug_log_level, config, useDevConfig,
            devConfig, buildVersion, build_versions, energy_ads_used, energy_ads_used_last_day,
            energy_coin_used, energy_gems_used, energy_refresh_last_day, bubble_last_time, passive_hint_count,
            backpack_capacity, game_save_data, game_session_time, last_minimize_time, last_session_time,
            last_open_game_time, last_open_game_date, objects_chain_opened, first_speed_up_sale_done, fb_like,
            fb_login_once, SocialConnectedTo, ETutorialStep, coins, energy, gems, exp, give_first_coins,
            ads_banner_active, settings_sound, settings_music, settings_vibration, settings_enable_autozoom,
            locale, ci_localnotif, last_rewarded_level, level_finish_sent, quest_completed_in_lvl,
            last_idle_time, tech_step, loc, current_level, current_level_time, current_level_free_game,
            last_saved_level_state, last_saved_level, last_location_with_upgrades, levels_completed_number,
            completed_location, coins_by_location, inventory_items, set_default_inventory_item, remote_configs,
            request_notification_permission, debug_log_level, debug_stack_level, ads_campaign,
            show_dont_use_stars_for_location, disable_show_dont_use_stars_for_location, daily_tasks,
            achievements_tasks, activate_achievements, first_open_shop, payer, ads_watch, install_time,
            level_count, last_quest, unlock_field, first_session_per_day_start_time, session_number,
            session_number_per_day, time_in_app, questcount_completed, ads_inter_number, ads_rewarded_number,
            ads_rewarded_show_time_shop_hint, daily7_active, daily7_next_open_time, daily7_open_chests,
            playfab_enable, playfab_dev, playfab_ask_for_enable, playfab_get_scores, playfab_first_scores_info,
            leaderboard_claim_reward, leaderboard_temp_scores, iap_item, iap_purchase_last_time,
            screens_rewarded_ads_show_time, screens_shop_ads_show_time, last_game_mode, game_mode_enter,
            gen_array_used, game_events_data, eventslist_opened_once, notif_last_word_index, notif_last_day,
            first_feeded_gen_state)
