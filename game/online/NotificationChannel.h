/*
 * Carries one channel's texts and switches, by default public with badge and vibration, without
 * lights.
 */
#pragma once
// One notification channel's definition.
#include <string>

namespace game {

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    bool ShowsBadge = true;
    bool EnableLights = false;
    bool EnableVibration = true;
    bool HighPriority = false;
    bool Public = true;
};

}  // namespace game
