#pragma once
// The game modes: the default game and the timed events, each with its own field and balance.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EGameMode : int32_t { Default = 0, VoraZadever = 1, TestEvent = 99999 };

}  // namespace game

ENGINE_ENUM(game::EGameMode, Default, VoraZadever, TestEvent)
