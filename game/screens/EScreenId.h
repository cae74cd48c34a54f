/*
 * Gives each screen a fixed number and a printable name, with zero for no screen.
 */
#pragma once
// Screens as analytics and log lines name them (by member name).
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

// 17 is unused, so the values are not a dense index; explicit numbers keep existing screens stable
// when one is added.
enum class EScreenId : int32_t {
    None = 0, MainMenu = 1, Gameplay = 2, LevelsMap = 3, FinishGame = 4, LevelStart = 5, Location = 6,
    LocationUpgrades = 7, ObjectChain = 8, QuestScreen = 9, Shop = 10, EnergyShop = 11, GemShop = 12,
    Settings = 13, Story = 14, StarterPack = 15, ChainsAlbum = 16, Achievements = 18, Narrative = 19,
    KeysAndChests = 20, Daily7 = 21, WeeklyPhrases = 22, Leaderboard = 23,
};

}  // namespace game

ENGINE_ENUM(game::EScreenId, None, MainMenu, Gameplay, LevelsMap, FinishGame, LevelStart, Location, LocationUpgrades,
            ObjectChain, QuestScreen, Shop, EnergyShop, GemShop, Settings, Story, StarterPack, ChainsAlbum,
            Achievements, Narrative, KeysAndChests, Daily7, WeeklyPhrases, Leaderboard)
