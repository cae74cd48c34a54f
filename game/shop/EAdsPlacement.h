/*
 * Numbers the places where an ad can be requested and ties each number to a printable name. The
 * enum fixes the values and the table below repeats each member for the name lookup, so a change
 * to one needs the same change in the other.
 */
#pragma once
// Where an advertisement is shown; the member name goes to analytics as the placement.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {
enum class EAdsPlacement : int32_t {
    // The bare word default is a C++ keyword, hence the underscore; the name table gives the text
    // without it.
    default_ = 0,
    interstitial_default = 1,
    interstitial_level_end = 2,
    interstitial_swipe_to_game = 3,
    // The values are written out, so the gap at 4 shifts nothing. Keep them explicit when adding a
    // member.
    interstitial_close_book = 5,
    interstitial_level_start = 6,
    interstitial_solved_words = 7,
    interstitial_shuffle = 8,
    interstitial_from_min = 9,
    rewarded_video_default = 11,
    rewarded_video_store_coins = 12,
    rewarded_video_daily_spin = 13,
    rewarded_x2coins_levelend = 14,
    rewarded_clothes_select = 15,
    rewarded_hint_coins = 16,
    rewarded_fix_daily7 = 17,
    rewarded_chest_double = 18,
    rewarded_sticker_select = 19,
    // This value follows directly on the rewarded ones, and more interstitials start at 100, so a
    // number range does not tell the ad type.
    Banner_bot_test = 20,
    interstitial_open_achiev = 100,
    interstitial_open_extra = 101,
    interstitial_booster_use = 102,
    interstitial_sticker_select = 103,
    // These members start with rw_ and not rewarded_; code that goes by the prefix has to know
    // both.
    rw_energy = 201,
    rw_speed_up = 202,
    rw_bubble_remove = 203,
    rw_shop_energy = 204,
    rw_speed_up_shop = 205,
};
}  // namespace game

#define GAME_ADS_PLACEMENT_ENTRY(m) ENGINE_ENUM_ENTRY(game::EAdsPlacement, m)
// The first entry is spelled out because its text differs from its member; the others go through
// the macro.
ENGINE_ENUM_NAMES(game::EAdsPlacement, ::engine::EnumEntry<game::EAdsPlacement>{game::EAdsPlacement::default_, "default"},
                  GAME_ADS_PLACEMENT_ENTRY(interstitial_default), GAME_ADS_PLACEMENT_ENTRY(interstitial_level_end),
                  GAME_ADS_PLACEMENT_ENTRY(interstitial_swipe_to_game), GAME_ADS_PLACEMENT_ENTRY(interstitial_close_book),
                  GAME_ADS_PLACEMENT_ENTRY(interstitial_level_start), GAME_ADS_PLACEMENT_ENTRY(interstitial_solved_words),
                  GAME_ADS_PLACEMENT_ENTRY(interstitial_shuffle), GAME_ADS_PLACEMENT_ENTRY(interstitial_from_min),
                  GAME_ADS_PLACEMENT_ENTRY(rewarded_video_default), GAME_ADS_PLACEMENT_ENTRY(rewarded_video_store_coins),
                  GAME_ADS_PLACEMENT_ENTRY(rewarded_video_daily_spin), GAME_ADS_PLACEMENT_ENTRY(rewarded_x2coins_levelend),
                  GAME_ADS_PLACEMENT_ENTRY(rewarded_clothes_select), GAME_ADS_PLACEMENT_ENTRY(rewarded_hint_coins),
                  GAME_ADS_PLACEMENT_ENTRY(rewarded_fix_daily7), GAME_ADS_PLACEMENT_ENTRY(rewarded_chest_double),
                  GAME_ADS_PLACEMENT_ENTRY(rewarded_sticker_select), GAME_ADS_PLACEMENT_ENTRY(Banner_bot_test),
                  GAME_ADS_PLACEMENT_ENTRY(interstitial_open_achiev), GAME_ADS_PLACEMENT_ENTRY(interstitial_open_extra),
                  GAME_ADS_PLACEMENT_ENTRY(interstitial_booster_use),
                  GAME_ADS_PLACEMENT_ENTRY(interstitial_sticker_select), GAME_ADS_PLACEMENT_ENTRY(rw_energy),
                  GAME_ADS_PLACEMENT_ENTRY(rw_speed_up), GAME_ADS_PLACEMENT_ENTRY(rw_bubble_remove),
                  GAME_ADS_PLACEMENT_ENTRY(rw_shop_energy), GAME_ADS_PLACEMENT_ENTRY(rw_speed_up_shop))
#undef GAME_ADS_PLACEMENT_ENTRY
