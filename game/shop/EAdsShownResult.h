/*
 * Lists the outcomes an ad show can report, with their printable names.
 */
#pragma once
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {
enum class EAdsShownResult : int32_t { Unknown = 0, Shown = 1, Skipped = 2, Failed = 3, Clicked = 4 };
}
ENGINE_ENUM(game::EAdsShownResult, Unknown, Shown, Skipped, Failed, Clicked)
