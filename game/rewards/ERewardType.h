#pragma once
// How a reward line writes its number.
#include <cstdint>
#include <string>

#include "engine/core/EnumNames.h"

namespace game {

enum class ERewardType : int32_t { DEFAULT = 0, X = 10, PLUS = 20, TIME = 30 };

// "100", "x100", "+100"; TIME reads the number as seconds: "01:02:05", "02:05" or "45".
std::string FormatReward(ERewardType type, int value);

}  // namespace game

ENGINE_ENUM(game::ERewardType, DEFAULT, X, PLUS, TIME)
