/*
 * Numbers the text groups in one byte; 0 is a real group, Default, not an empty value.
 */
#pragma once
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {
enum class ELocalizationGroup : uint8_t { Default = 0, Narrative = 1, BackNarrative = 2, Tasks = 3, Locations = 4, Comics = 5, IAP = 6, Objects = 7 };
}
ENGINE_ENUM(game::ELocalizationGroup, Default, Narrative, BackNarrative, Tasks, Locations, Comics, IAP, Objects)
