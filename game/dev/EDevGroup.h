#pragma once
// Tabs of the developer overlay; the member names are the tab labels.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EDevGroup : uint8_t { DEV = 0, APP = 1, MENU = 2, GAME = 3, DATA = 4, UI = 5, Ads = 6, SDK = 7, LOCATION = 8 };

}  // namespace game

ENGINE_ENUM(game::EDevGroup, DEV, APP, MENU, GAME, DATA, UI, Ads, SDK, LOCATION)
