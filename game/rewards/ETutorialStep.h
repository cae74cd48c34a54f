/*
 * Numbers the tutorial steps and registers their names for conversion to and from text. Because a
 * name ends up in a stored key, renaming a step would make progress saved under the old name
 * unreachable. The enum and the ENGINE_ENUM list have to be extended together.
 */
#pragma once
// The tutorial steps. The member name is part of the stored key and of the analytics text, so
// names and values are fixed.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

// Values are identifiers and no order of play can be read from them: S1_Anna is 43 while the other
// S1_ members are 7 to 10. A new step takes a free number after 56 instead of being squeezed in
// between.
enum class ETutorialStep : int32_t {
    None = 0, FirstSwipeToGame = 1, SwipeToGame = 2, SwipeToLocation = 3, UpgradeItem = 4,
    SwipeToGameAfterFirstUpgrade = 5, Location_Finish_Click = 6, S1_Dog = 7, S1_merge1 = 8, S1_merge2 = 9,
    S1_merge3 = 10, S2_q1_gen1 = 11, S2_q1_merge1 = 12, S2_q1_merge2 = 13, S3_q1_complete = 14, S4_q2_gen1 = 15,
    S4_q2_gen2 = 16, S4_q2_gen3 = 17, S4_q2_merge1 = 18, S4_q2_merge2 = 19, S4_q2_merge3 = 20, S4_q2_merge4 = 21,
    S4_q2_complete = 22, S5_q3_gen1 = 23, S5_q3_gen2 = 24, S5_q3_gen3 = 25, S5_q3_gen4 = 26, S6_q3_waitPM1 = 27,
    S6_q3_waitPM4 = 28, S6_q3_gen5 = 29, S6_q3_gen6 = 30, S6_q3_gen7 = 31, S6_q3_merge1 = 32, S6_q3_merge2 = 33,
    S6_q3_merge3 = 34, S6_q3_complete = 35, S7_get_chest = 36, S7_obj_from_chest = 37, S8_new_level = 38,
    S9_open_chest = 39, S10_speed_up = 40, S11_backpack = 41, ShopTutorial = 42, S1_Anna = 43,
    FirstL2Narrative = 44, FirstL3Narrative = 45, FirstL4Narrative = 46, FirstL5Narrative = 47,
    FirstL6Narrative = 48, FirstL7Narrative = 49, FirstL8Narrative = 50, FirstL9Narrative = 51,
    FirstL10Narrative = 52, FirstL1001Narrative = 53, FirstL1002Narrative = 54, FeededGen = 55, FeededGenFeed = 56,
};

}  // namespace game

// Spelling and case must match the enumerators exactly, mixed forms such as Location_Finish_Click
// included, since these words become the text.
ENGINE_ENUM(game::ETutorialStep, None, FirstSwipeToGame, SwipeToGame, SwipeToLocation, UpgradeItem,
            SwipeToGameAfterFirstUpgrade, Location_Finish_Click, S1_Dog, S1_merge1, S1_merge2, S1_merge3, S2_q1_gen1,
            S2_q1_merge1, S2_q1_merge2, S3_q1_complete, S4_q2_gen1, S4_q2_gen2, S4_q2_gen3, S4_q2_merge1,
            S4_q2_merge2, S4_q2_merge3, S4_q2_merge4, S4_q2_complete, S5_q3_gen1, S5_q3_gen2, S5_q3_gen3,
            S5_q3_gen4, S6_q3_waitPM1, S6_q3_waitPM4, S6_q3_gen5, S6_q3_gen6, S6_q3_gen7, S6_q3_merge1,
            S6_q3_merge2, S6_q3_merge3, S6_q3_complete, S7_get_chest, S7_obj_from_chest, S8_new_level,
            S9_open_chest, S10_speed_up, S11_backpack, ShopTutorial, S1_Anna, FirstL2Narrative, FirstL3Narrative,
            FirstL4Narrative, FirstL5Narrative, FirstL6Narrative, FirstL7Narrative, FirstL8Narrative,
            FirstL9Narrative, FirstL10Narrative, FirstL1001Narrative, FirstL1002Narrative, FeededGen, FeededGenFeed)
