#pragma once
#include "engine/core/EnumNames.h"

namespace game {
// Start-up milestones of the "technical" analytics event.
enum class ETechnicalStep : int { loading_scene = 10, appctrl_awake = 20, gdata_load = 30, menu_start = 40 };
}
ENGINE_ENUM(game::ETechnicalStep, loading_scene, appctrl_awake, gdata_load, menu_start)
