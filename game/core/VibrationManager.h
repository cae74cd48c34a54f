#pragma once
// Short vibrations for buttons and game moments, when the device can and the player allows it.
#include <memory>

#include "game/core/IVibrationWrapper.h"

namespace platform {
class IVibratorService;
}

namespace game {

class VibrationManager {
public:
    static bool IsEnable();
    static void SetIsEnable(bool value);
    static bool IsAvailable();
    static void Play(EVibrationMode mode, bool force = false);
    // The back-end over this device's vibrator; tests hand in their own service.
    static void UseVibratorService(std::shared_ptr<platform::IVibratorService> service);
    static IVibrationWrapper& vibrationWrapper();
};

}  // namespace game
