/*
 * Defines the ad types; their values are not consecutive, so never index by them.
 */
#pragma once
#include "engine/core/EnumNames.h"

namespace game {
enum class EAdsType : int { INTERSTITIAL = 3, BANNER = 8, REWARDED_VIDEO = 128 };
}
ENGINE_ENUM(game::EAdsType, INTERSTITIAL, BANNER, REWARDED_VIDEO)
