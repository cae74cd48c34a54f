#pragma once
// Levels of the log as the developer logger names them; a filter lets through the levels at or
// below it in this order, and exceptions always.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {
enum class ELogLevel : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
}  // namespace game

ENGINE_ENUM(game::ELogLevel, Error, Assert, Warning, Log, Exception)
