/*
 * Numbers the languages, with 0 kept for no language.
 */
#pragma once
#include "engine/core/EnumNames.h"

namespace game {
enum class ELanguage : int { None = 0, Russian = 1, English = 2, Spanish = 3 };
}
ENGINE_ENUM(game::ELanguage, None, Russian, English, Spanish)
