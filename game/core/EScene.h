#pragma once
// The game's scenes by id; ScenesController maps each to its name.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EScene : int32_t { NONE = -1, LOADING = 0, MENU = 1, GAME = 2, LOCATION = 3, GAMEPLAY = 4, EMPTY = 5 };

}  // namespace game

ENGINE_ENUM(game::EScene, NONE, LOADING, MENU, GAME, LOCATION, GAMEPLAY, EMPTY)
