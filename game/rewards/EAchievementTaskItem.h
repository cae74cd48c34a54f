/*
 * Gives each task kind a fixed 32-bit number and registers its name, so a kind can be carried as a
 * number and written as text. The enum and the ENGINE_ENUM list after it are two hand-kept copies
 * of the same members.
 */
#pragma once
// Task kinds of daily tasks and achievements; the member names are also the terms of the task names.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

// Values run from 0 to 30 without a gap, and none = 0 is what a zero-initialised field holds.
// Renaming a member changes the term of a task name too.
enum class EAchievementTaskItem : int32_t {
    none = 0, n_levels_no_mistake = 1, finish_n_levels = 2, finish_n_locations = 3, make_n_grades = 4,
    collect_n_words = 5, fill_extra_word_chest = 6, collect_n_extra_words = 7, use_n_boosts = 8,
    use_n_random_hint = 9, use_n_airplane = 10, use_n_target_hint = 11, spin_n_wheels = 12, collect_n_2_combo = 13,
    collect_n_3_combo = 14, collect_n_4_combo = 15, collect_n_easy_combo = 16, collect_n_x2_combo = 17,
    buy_coins = 18, buy_n_coins = 19, spend_n_coins = 20, complete_n_all_daily = 21, open_game_in_n_days = 22,
    location_complete_1001 = 23, location_complete_1002 = 24, weekly_phrase_complete = 25, leaderboard_score = 26,
    ads_rewarded_show = 27, collect_n_letters = 28, r_keys = 29, r_loc_chest = 30,
};

}  // namespace game

// Stands outside the namespace, hence the qualified type name. A new member has to be entered here
// as well.
ENGINE_ENUM(game::EAchievementTaskItem, none, n_levels_no_mistake, finish_n_levels, finish_n_locations, make_n_grades,
            collect_n_words, fill_extra_word_chest, collect_n_extra_words, use_n_boosts, use_n_random_hint,
            use_n_airplane, use_n_target_hint, spin_n_wheels, collect_n_2_combo, collect_n_3_combo, collect_n_4_combo,
            collect_n_easy_combo, collect_n_x2_combo, buy_coins, buy_n_coins, spend_n_coins, complete_n_all_daily,
            open_game_in_n_days, location_complete_1001, location_complete_1002, weekly_phrase_complete,
            leaderboard_score, ads_rewarded_show, collect_n_letters, r_keys, r_loc_chest)
