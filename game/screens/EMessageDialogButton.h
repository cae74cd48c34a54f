/*
 * Identifies dialog buttons; a zero-initialised value reads as CLOSE.
 */
#pragma once
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EMessageDialogButton : uint8_t { CLOSE = 0, OK = 1, CANCEL = 2, RETRY = 3 };

}  // namespace game

ENGINE_ENUM(game::EMessageDialogButton, CLOSE, OK, CANCEL, RETRY)
