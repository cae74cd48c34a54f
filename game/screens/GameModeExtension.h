#pragma once
#include <string>

#include "game/core/EGameMode.h"

namespace game {

class GameModeExtension {
public:
    // The game mode's name for analytics (the game mode or event id).
    static std::string GameModeString(EGameMode gameMode);
};

}  // namespace game
