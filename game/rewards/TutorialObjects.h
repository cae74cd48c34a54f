#pragma once
// The objects the tutorial's steps name: the default mode's steps need the first list, the feeding
// step of an event mode the second. The validator checks the balances for them.
#include <array>

namespace game {

struct TutorialObjects {
    static constexpr const char* Toolbox = "toolbox04";
    static constexpr const char* Screwdriver = "wt01_screwdriver";
    static constexpr const char* Spatula = "wt02_spatula";
    static constexpr const char* Trowel = "wt03_trowel";
    static constexpr const char* Blade = "st01_blade";
    static constexpr const char* Pallet1 = "palletwithmaterials01";
    static constexpr const char* Pallet2 = "palletwithmaterials02";
    static constexpr const char* Pallet3 = "palletwithmaterials03";
    static constexpr const char* Pallet4 = "palletwithmaterials04";
    static constexpr const char* Wood1 = "wood01";
    static constexpr const char* Wood2 = "wood02";
    static constexpr const char* Wood3 = "wood03";
    static constexpr const char* WoodBox = "wood_box";
    static constexpr const char* Chest = "chest_basic01";
    static constexpr const char* FoodHouse = "ac_foodhouse01";

    static constexpr std::array<const char*, 14> DefaultMode{Toolbox, Screwdriver, Spatula, Trowel,  Blade,
                                                             Pallet1, Pallet2,     Pallet3, Pallet4, Wood1,
                                                             Wood2,   Wood3,       WoodBox, Chest};
    static constexpr std::array<const char*, 1> EventMode{FoodHouse};
};

}  // namespace game
