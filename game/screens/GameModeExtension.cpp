/*
 * Gives VoraZadever its own name; other modes, including any added later, become "default".
 */
#include "game/screens/GameModeExtension.h"

namespace game {

std::string GameModeExtension::GameModeString(EGameMode gameMode) {
    return gameMode == EGameMode::VoraZadever ? "anna_cooking" : "default";
}

}  // namespace game
