/*
 * Numbers the game's states from 0 to 6 and lists them for ENGINE_ENUM.
 */
#pragma once
#include "engine/core/EnumNames.h"

namespace game {
enum class EGameState : int { None = 0, Menu = 1, Location = 2, Game = 3, Popup = 4, Narrative = 5, Letter_Select = 6 };
}
ENGINE_ENUM(game::EGameState, None, Menu, Location, Game, Popup, Narrative, Letter_Select)
