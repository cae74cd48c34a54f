#pragma once
// How much stack trace a log line carries.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {
enum class EStackTraceLogType : int32_t { None = 0, ScriptOnly = 1, Full = 2 };
}  // namespace game

ENGINE_ENUM(game::EStackTraceLogType, None, ScriptOnly, Full)
